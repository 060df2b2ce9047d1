#!/usr/bin/env bash
# Builds the optimised tool and starts its window. On a machine without a display it says so
# and prints the grid of the bundled sample project with `quillory-cli rows` instead.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/setup-deps.sh
quillory_install_deps

cmake --preset release
cmake --build --preset release --target quillory quillory-cli

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    echo "Starting the window: choose examples/Sample/Sample.hhp with the \"::\" button" \
        "beside \"Help Project (*.hhp):\", or type its path and press Tab."
    exec build/release/ui/quillory
fi
echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open." \
    "The grid of examples/Sample/Sample.hhp on the command line instead:"
build/release/cli/quillory-cli rows examples/Sample/Sample.hhp
