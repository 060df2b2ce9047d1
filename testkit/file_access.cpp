/*
 * Reads whole files through a binary stream, so no line end is translated.
 */
#include "testkit/file_access.h"

#include <fstream>
#include <iterator>

#include "support/path.h"

bool ReadBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(FileSystemPath(path), std::ios::binary);
    // On this path `bytes` keeps what the caller had in it.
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
