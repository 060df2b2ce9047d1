#!/usr/bin/env bash
# Makes the Windows archive with CPack: the windows preset's configuration, built in its own
# folder build/package-windows without the tests. Prints the path of the .zip as its last line.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/setup-deps.sh
quillory_install_deps

cmake --preset windows -B build/package-windows -DQUILLORY_BUILD_TESTS=OFF
cmake --build build/package-windows
rm -f build/package-windows/quillory-cli-*-windows-x64.zip
(cd build/package-windows && cpack -G ZIP) >&2
ls build/package-windows/quillory-cli-*-windows-x64.zip
