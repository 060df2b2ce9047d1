#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture of the window: the real dialog on a virtual
# display (Xvfb), with a copy of examples/Sample opened. Installs Xvfb when it is missing, the
# same way the build packages are installed (as root, or it prints the command to run).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/setup-deps.sh
QUILLORY_DEB_PACKAGES+=(xvfb xauth fonts-dejavu-core)
quillory_install_deps

# Another build folder can be named, so that this does not disturb a build in progress.
build_dir="${QUILLORY_BUILD_DIR:-build/release}"
cmake --preset release -B "$build_dir"
cmake --build "$build_dir" --target quillory-screenshot

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r examples/Sample "$work/Sample"
# The profile of the picture is the script's own: the user's settings play no part in it.
mkdir -p "$work/config"
mkdir -p docs

XDG_CONFIG_HOME="$work/config" xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
    "$build_dir/ui/quillory-screenshot" "$work/Sample/Sample.hhp" docs/screenshot.png
echo "Wrote docs/screenshot.png"
