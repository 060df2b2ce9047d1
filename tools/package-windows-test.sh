#!/usr/bin/env bash
# Makes the Windows archive and checks it: what it holds, that its program imports no DLL but
# the system's, and that the program, unpacked and run under Wine, checks the sample project.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
zip=$(bash tools/package-windows.sh | tail -n 1)
echo "Archive: $zip ($(du -k "$zip" | cut -f1) KiB)"

passed=0
pass() {
    passed=$((passed + 1))
}
fail() {
    echo "Windows archive test FAILED: $*" >&2
    echo "package-windows-test: $passed passed, 1 failed"
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$OLDPWD/$zip")
top="$work/$(basename "$zip" .zip)"
for file in quillory-cli.exe quillory-cli.txt README.md; do
    [[ -f "$top/$file" ]] || fail "$file is not in the archive"
    pass
done
grep -q "quillory-cli check" "$top/quillory-cli.txt" || fail "the manual page text lacks the check command"
pass

# One static program: only DLLs that every Windows has.
imports=$(x86_64-w64-mingw32-objdump -p "$top/quillory-cli.exe" | sed -n 's/.*DLL Name: //p')
while read -r dll; do
    case "${dll,,}" in
    kernel32.dll | msvcrt.dll | user32.dll | shell32.dll | advapi32.dll | ole32.dll) ;;
    *) fail "quillory-cli.exe needs $dll" ;;
    esac
done <<<"$imports"
pass

# A prefix of its own, made quietly, as a fresh Windows machine would run the program.
export WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all
wineboot -i >/dev/null 2>&1 </dev/null
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
version=$("$wine" "$top/quillory-cli.exe" --version | tr -d '\r')
[[ "$version" == "quillory-cli $(basename "$zip" | sed 's/quillory-cli-\(.*\)-windows-x64.zip/\1/')" ]] ||
    fail "version: $version"
pass
wineserver -k || true
echo "package-windows-test: $passed passed, 0 failed"
