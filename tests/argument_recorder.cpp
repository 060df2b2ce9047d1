// A program for the tests of starting programs on Windows: it writes the arguments after its
// first, each ended by a NUL, to the file that its first argument names, so that a test sees how
// its command line was split. The file appears whole, by a rename, once the program is done.

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    const std::string part = std::string(argv[1]) + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr) {
        return 1;
    }
    for (int index = 2; index < argc; ++index) {
        std::fputs(argv[index], file);
        std::fputc('\0', file);
    }
    const bool written = std::fclose(file) == 0;
    return written && std::rename(part.c_str(), argv[1]) == 0 ? 0 : 1;
}
