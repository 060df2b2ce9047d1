#include "testkit/tiny_file_system.h"

// Windows has no file system that a test could mount on a folder: the tests of a full disk
// find nothing mounted and leave their cases to Linux.
CTinyFileSystem::CTinyFileSystem(const std::string& folder) : folder_(folder) {}

CTinyFileSystem::~CTinyFileSystem() = default;
