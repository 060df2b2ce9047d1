#!/usr/bin/env bash
# Makes the Debian package with CPack: the release preset's configuration, built in its own
# folder build/package without the tests and benchmarks, which the package does not hold.
# Also makes the Windows archive of quillory-cli (tools/package-windows.sh). Prints the path
# of the .deb as its last line.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/setup-deps.sh
quillory_install_deps

cmake --preset release -B build/package -DQUILLORY_BUILD_TESTS=OFF -DQUILLORY_BUILD_BENCH=OFF
cmake --build build/package
rm -f build/package/quillory_*.deb
(cd build/package && cpack -G DEB) >&2
# The Windows archive of quillory-cli.exe beside it.
bash tools/package-windows.sh >&2
deb=$(ls build/package/quillory_*.deb)
dpkg-deb --info "$deb" >&2
echo "$deb"
