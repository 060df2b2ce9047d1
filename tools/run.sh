#!/usr/bin/env bash
# Builds the optimised tool and runs it. Until the window exists, this prints the grid of the
# bundled sample project with `quillory-cli rows`.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/setup-deps.sh
quillory_install_deps

cmake --preset release
cmake --build --preset release --target quillory-cli
build/release/cli/quillory-cli rows examples/Sample/Sample.hhp
