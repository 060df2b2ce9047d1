#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Quillory need, and the npm packages
# that testing needs, when some are missing. Sourced by run.sh and test.sh; can also be run on
# its own.
set -euo pipefail

# The one list of build packages: add to it when the build needs more.
QUILLORY_DEB_PACKAGES=(
    cmake
    ninja-build
    g++
    libgtest-dev
    libsimpleini-dev
    pkg-config
    qt6-base-dev
    nlohmann-json3-dev
    dpkg-dev
    clang
    libclang-rt-dev
    clang-format
    fp-utils
    g++-mingw-w64-x86-64-posix
    googletest
    wine64
    wine
    # for the .NET runtime inside the SARIF multitool (below)
    libicu72
    # a virtual display: the grid heard over the accessibility bus (tools/run-on-atspi-bus.sh),
    # Wine's consoles, the screenshots
    xvfb
    xauth
    # a D-Bus session and AT-SPI for the accessibility bus
    dbus-daemon
    dbus-bin
    at-spi2-core
)

# Microsoft's SARIF multitool, which tests/cli_sarif_validation_test.cpp runs on check's SARIF
# logs; kept in the build folder, where tests/CMakeLists.txt looks for it
# (QUILLORY_SARIF_MULTITOOL). Its Linux package holds the program itself, .NET included.
QUILLORY_SARIF_MULTITOOL_PACKAGE=@microsoft/sarif-multitool@5.7.0
QUILLORY_NPM_PREFIX="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/node"
QUILLORY_NPM_MODULES="$QUILLORY_NPM_PREFIX/node_modules"
QUILLORY_SARIF_MULTITOOL="$QUILLORY_NPM_MODULES/@microsoft/sarif-multitool-linux/Sarif.Multitool"

quillory_missing_packages() {
    local package status
    for package in "${QUILLORY_DEB_PACKAGES[@]}"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        if [[ "$status" != "install ok installed" ]]; then
            printf '%s\n' "$package"
        fi
    done
}

quillory_install_deps() {
    quillory_install_deb_packages && quillory_install_npm_tools
}

quillory_install_deb_packages() {
    local missing
    mapfile -t missing < <(quillory_missing_packages)
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    if [[ "$(id -u)" != 0 ]]; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them with:" >&2
        echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        return 1
    fi
    echo "Installing missing packages: ${missing[*]}" >&2
    # Never wait for an answer: CI runs without standard input.
    export DEBIAN_FRONTEND=noninteractive
    apt-get update </dev/null || return 1
    apt-get install -y --no-install-recommends "${missing[@]}" </dev/null || return 1
}

quillory_install_npm_tools() {
    local version=${QUILLORY_SARIF_MULTITOOL_PACKAGE##*@}
    if [[ -x "$QUILLORY_SARIF_MULTITOOL" ]] &&
        grep -q "\"version\": *\"$version\"" \
            "$QUILLORY_NPM_MODULES/@microsoft/sarif-multitool/package.json" 2>/dev/null; then
        return 0
    fi
    # The validation is skipped without it on a developer's machine (and fails in CI).
    if ! command -v npm >/dev/null; then
        echo "npm is missing: the SARIF logs will not be validated (install Node.js and npm)" >&2
        return 0
    fi
    echo "Installing $QUILLORY_SARIF_MULTITOOL_PACKAGE into $QUILLORY_NPM_PREFIX" >&2
    mkdir -p "$QUILLORY_NPM_PREFIX"
    # Its one install script makes the program executable, which the chmod below does, so that
    # npm's rules for such scripts do not matter.
    npm install --prefix "$QUILLORY_NPM_PREFIX" --ignore-scripts --no-audit --no-fund \
        "$QUILLORY_SARIF_MULTITOOL_PACKAGE" </dev/null >&2 || return 1
    chmod u+x "$QUILLORY_SARIF_MULTITOOL"
}

# Run on its own rather than sourced: do the check now.
if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    quillory_install_deps
fi
