#include <cerrno>
#include <cstdio>

#include "testkit/tiny_file_system.h"

bool FillUp(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // Unbuffered, so that the write that finds no room fails itself and tells why.
    std::setvbuf(file, nullptr, _IONBF, 0);
    const std::string block(4096, 'x');
    bool full = false;
    for (;;) {
        if (std::fwrite(block.data(), 1, block.size(), file) != block.size()) {
            full = errno == ENOSPC;
            break;
        }
    }
    std::fclose(file);
    return full;
}
