#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it with the repository's
# .clang-format, and names the files. Run by .ci/run; can also be run on its own.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing: bash tools/setup-deps.sh installs it" >&2
    exit 1
fi

# The .h files of the sample project and of the corpora are the tests' inputs, byte for byte
# (CR-only line ends, NUL bytes, UTF-16), not code.
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' \
    ':!:examples/' ':!:fuzz/corpus/' ':!:tests/corpus/')

unformatted=()
for file in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$file" 2>/dev/null; then
        unformatted+=("$file")
    fi
done

if ((${#unformatted[@]} > 0)); then
    echo "Not formatted as .clang-format says ($(clang-format --version)):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "Format them with: clang-format -i ${unformatted[*]}" >&2
    exit 1
fi
echo "All ${#files[@]} C++ files are formatted."
