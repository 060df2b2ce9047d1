#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get (so that its dependencies are resolved as
# a user's machine resolves them), runs the installed quillory-cli on a copy of the sample
# project, and removes the package again (also one that was installed before). Needs root, as
# CI has.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [[ "$(id -u)" != 0 ]]; then
    echo "tools/package-test.sh installs a package: run it as root (sudo bash $0)." >&2
    exit 1
fi

deb=$(bash tools/package.sh | tail -n 1)
echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb --field "$deb" Depends

export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
cleanup() {
    apt-get remove -y quillory </dev/null >/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
apt-get install -y --no-install-recommends "./$deb" </dev/null

passed=0
pass() {
    passed=$((passed + 1))
}
fail() {
    echo "package test FAILED: $*" >&2
    echo "package-test: $passed passed, 1 failed"
    exit 1
}

[[ "$(command -v quillory-cli)" == /usr/bin/quillory-cli ]] || fail "quillory-cli is not in /usr/bin"
pass
for file in /usr/bin/quillory /usr/share/man/man1/quillory-cli.1.gz \
    /usr/share/applications/quillory.desktop /usr/share/icons/hicolor/48x48/apps/quillory.png; do
    [[ -f "$file" ]] || fail "$file was not installed"
    pass
done
for program in /usr/bin/quillory /usr/bin/quillory-cli; do
    if ldd "$program" | grep -q "not found"; then
        fail "$program needs libraries that are not installed: $(ldd "$program" | grep "not found")"
    fi
    pass
done

version=$(quillory-cli --version)
[[ "$version" == "quillory-cli $(dpkg-deb --field "$deb" Version)" ]] || fail "version: $version"
pass
echo "$version"

# The sample has two help IDs without page or alias, a page missing from the project file, two
# help IDs of one value and the alias of a help ID that is gone; the pages that its contents
# file leaves out are notes, which check shows only when asked.
cp -r examples/Sample "$work/Sample"
expected="Sample/HTMLDefines.h:20: error: help ID HIDD_OPTIONS has the value 0x20082 of help ID HIDR_OPTIONS_BAR on line 15, so context help opens one page for both [same-value]
Sample/SAMPLE_DIALOG.htm: error: help ID HIDD_SAMPLE_DIALOG has no page and no line in [ALIAS]: quillory-cli fix makes both [page]
Sample/PRINT_SETUP.htm: error: help ID HIDD_PRINT_SETUP has no page and no line in [ALIAS]: quillory-cli fix makes both [page]
Sample/Sample.hhp: warning: page Glossary.html is not named in the project file [project]
Sample/Sample.hhp:19: warning: the alias of HIDD_FIND_DIALOG is for a help ID that neither the help-ID header nor [MAP] defines [stale-alias]"
status=0
found=$(cd "$work" && quillory-cli check Sample/Sample.hhp) || status=$?
[[ "$status" == 1 ]] || fail "check exited with $status, not 1"
pass
[[ "$found" == "$expected" ]] || fail "check found:
$found"
pass

status=0
(cd "$work" && quillory-cli check Sample/Sample.hhp --strict --ignore page --ignore project \
    --ignore same-value --ignore stale-alias) || status=$?
[[ "$status" == 0 ]] || fail "check with every finding ignored exited with $status, not 0"
pass

# The sample's header is what its resource.h gives.
status=0
(cd "$work" && quillory-cli defines Sample/Sample.hhp --check) || status=$?
[[ "$status" == 0 ]] || fail "defines --check on the sample exited with $status, not 0"
pass

echo "The installed package runs and checks the sample project."
echo "package-test: $passed passed, 0 failed"
