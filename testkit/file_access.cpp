#include "testkit/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <fstream>
#include <iterator>

bool ReadBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    ReadBytes(path, bytes);
    return bytes;
}

bool SetFileTimes(const std::string& path, std::int64_t seconds) {
    const timespec times[2] = {{static_cast<time_t>(seconds), 0},
                               {static_cast<time_t>(seconds), 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}
