#!/usr/bin/env bash
# Builds the debug configuration (warnings are errors there) and runs every test.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/setup-deps.sh
quillory_install_deps

cmake --preset debug
cmake --build --preset debug
ctest --preset debug

bash tools/test-windows.sh
