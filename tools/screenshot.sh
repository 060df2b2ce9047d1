#!/usr/bin/env bash
# Makes the README's pictures of the window, the real dialog on a virtual display (Xvfb):
# docs/screenshot.png with a copy of examples/Sample opened, docs/screenshot-start.png as the
# window starts, docs/screenshot-scale-2.png with the sample at a scale factor of 2,
# docs/screenshot-long-name.png with a page named at the longest (255 bytes), and
# docs/screenshot-find.png with the find bar finding a row.
# Installs Xvfb when it is missing, the same way the build packages are installed (as root, or
# it prints the command to run).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/setup-deps.sh
QUILLORY_DEB_PACKAGES+=(fonts-dejavu-core)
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

# A copy with a page whose name is as long as the file systems allow.
cp -r examples/Sample "$work/Long"
long_name="$(printf 'Appendix_%.0s' $(seq 1 27))Long_Page_Name_Part.htm"
long_name="${long_name:0:251}.htm"
printf '<html><head><title>A page named at length</title></head></html>\r\n' \
    >"$work/Long/$long_name"

# picture PROJECT_FILE PICTURE [SCALE [FIND]]: one picture on a screen large enough for the
# window; FIND is typed into the find bar.
picture() {
    local scale="${3:-1}"
    QT_SCALE_FACTOR="$scale" XDG_CONFIG_HOME="$work/config" xvfb-run --auto-servernum \
        --server-args="-screen 0 $((1280 * scale))x$((800 * scale))x24" \
        "$build_dir/ui/quillory-screenshot" "$1" "$2" "${@:4}"
    echo "Wrote $2"
}
picture "$work/Sample/Sample.hhp" docs/screenshot.png
picture "" docs/screenshot-start.png
picture "$work/Sample/Sample.hhp" docs/screenshot-scale-2.png 2
picture "$work/Long/Sample.hhp" docs/screenshot-long-name.png
picture "$work/Sample/Sample.hhp" docs/screenshot-find.png 1 options
