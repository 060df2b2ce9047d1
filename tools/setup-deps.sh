#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Quillory need, when some are
# missing. Sourced by run.sh and test.sh; can also be run on its own.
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
)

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

# Run on its own rather than sourced: do the check now.
if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    quillory_install_deps
fi
