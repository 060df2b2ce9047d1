// Measures `defines` on a resource header of many symbols against the least it must do: read
// the resource header and the help-ID header, and write the header's bytes as durably as the
// writer does.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "cli/defines_command.h"
#include "testkit/file_access.h"
#include "testkit/temp_folder.h"

namespace {

/// The help-ID header, in the help project's folder.
constexpr const char* kHeader = "hlp/HTMLDefines.h";

struct Options {
    int symbols = 20000;
    int repeat = 5;
};

/// A resource header of `symbols` symbols of every section and of some that give no help ID,
/// as the resource editor writes it, CR LF.
std::string ResourceOf(int symbols) {
    constexpr const char* kPrefixes[] = {"IDD_", "ID_", "IDM_", "IDP_", "IDR_", "IDW_", "IDC_"};
    std::string text = "//{{NO_DEPENDENCIES}}\r\n// Used by Bench.rc\r\n//\r\n";
    for (int i = 0; i < symbols; ++i) {
        std::string name = std::string(kPrefixes[i % 7]) + "BENCH_SYMBOL" + std::to_string(i);
        name.append(name.size() < 32 ? 32 - name.size() : 1, ' ');
        text += "#define " + name + std::to_string(100 + i) + "\r\n";
    }
    return text + "#define _APS_NEXT_RESOURCE_VALUE        130\r\n";
}

bool ReadPlainly(const std::string& path, std::string& bytes) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    bytes.clear();
    std::vector<char> chunk(1 << 16);
    ssize_t got = 0;
    while ((got = ::read(file, chunk.data(), chunk.size())) > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return ::close(file) == 0 && got == 0;
}

/// The floor: both files read, the header's bytes written to a new file that is flushed and
/// renamed over the header, as the writer makes a rewrite durable (it does not flush the
/// folder after the rename, so neither does the floor).
bool ReadAndWritePlainly(const std::string& folder) {
    std::string resource;
    std::string header;
    if (!ReadPlainly(folder + "resource.h", resource) || !ReadPlainly(folder + kHeader, header)) {
        return false;
    }
    const std::string temporary = folder + "hlp/.HTMLDefines.h.new";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) {
        return false;
    }
    const bool written =
        ::write(file, header.data(), header.size()) == static_cast<ssize_t>(header.size()) &&
        ::fsync(file) == 0;
    return ::close(file) == 0 && written &&
           ::rename(temporary.c_str(), (folder + kHeader).c_str()) == 0;
}

/// Runs `defines` with its lines on standard output thrown away; its exit status.
int DefinesQuietly(const std::string& projectFile) {
    std::fflush(stdout);
    const int kept = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(null, STDOUT_FILENO);
    const int status = RunDefines({projectFile, "", false, false, ""});
    std::fflush(stdout);
    ::dup2(kept, STDOUT_FILENO);
    ::close(kept);
    ::close(null);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseBenchOptions(
            argc, argv,
            {CountOption("--symbols", options.symbols), CountOption("--repeat", options.repeat)},
            "[--symbols N] [--repeat R]")) {
        return 2;
    }
    CTempFolder folder;
    // The wizard's layout: the help project in hlp/, resource.h in the folder above, where
    // defines looks first and finds it without listing a folder.
    if (!MakeFolder(folder.File("hlp"))) {
        std::fprintf(stderr, "quillory-defines-bench: cannot make the help folder\n");
        return 1;
    }
    folder.Write("hlp/Bench.hhp",
                 "[OPTIONS]\r\nCompiled file=Bench.chm\r\n\r\n[MAP]\r\n"
                 "#include HTMLDefines.h\r\n");
    const std::string resource = ResourceOf(options.symbols);
    // The header that an older resource header gave, before its last seven symbols.
    folder.Write("resource.h", ResourceOf(options.symbols - 7));
    const std::string projectFile = folder.File("hlp/Bench.hhp");
    if (DefinesQuietly(projectFile) != 0) {
        std::fprintf(stderr, "quillory-defines-bench: defines failed on the older header\n");
        return 1;
    }
    folder.Write("resource.h", resource);
    const std::string stale = folder.Read(kHeader);

    std::vector<double> floors;
    std::vector<double> defines;
    // Each round's floor and defines run back to back, so that their ratio sees the same load
    // of a shared machine; the median of those ratios is the figure to go by.
    std::vector<double> ratios;
    for (int round = 0; round < options.repeat; ++round) {
        bool plain = false;
        floors.push_back(MillisecondsOf([&] { plain = ReadAndWritePlainly(folder.Path()); }));
        folder.Write(kHeader, stale);
        int status = -1;
        defines.push_back(MillisecondsOf([&] { status = DefinesQuietly(projectFile); }));
        if (!plain || status != 0 || folder.Read(kHeader) == stale) {
            std::fprintf(stderr, "quillory-defines-bench: round %d failed\n", round);
            return 1;
        }
        ratios.push_back(defines.back() / floors.back());
        folder.Write(kHeader, stale);
    }
    const Summary floor = Summarise(floors);
    const Summary made = Summarise(defines);
    const Summary ratio = Summarise(ratios);
    std::printf(
        "quillory-defines-bench: resource.h of %d symbols, header of %zu bytes, ms "
        "(best, median of %d)\n",
        options.symbols, stale.size(), options.repeat);
    std::printf("%-40s %10s %10s\n", "", "best", "median");
    std::printf("%-40s %10.1f %10.1f\n", "both files read and written plainly", floor.best,
                floor.median);
    std::printf("%-40s %10.1f %10.1f\n", "defines", made.best, made.median);
    std::printf("%-40s %10.2f %10.2f\n", "defines/floor (best/best, round median)",
                made.best / floor.best, ratio.median);
    return 0;
}
