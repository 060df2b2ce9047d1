#!/usr/bin/env bash
# Cross-builds the core and quillory-cli for Windows with MinGW-w64 and runs their tests as
# Windows programs under Wine (the windows preset). Run after the debug build, whose
# quillory-cli the Windows one is compared with.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/setup-deps.sh
quillory_install_deps

cmake --preset windows
cmake --build --preset windows

# Wine makes its prefix on first use. Made here once, quietly, so that the tests do not race to
# make it; the prefix lives in the build folder, which CI can always write.
export WINEPREFIX="$PWD/build/windows/wine-prefix" WINEDEBUG=-all
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    wineboot -i >/dev/null 2>&1 </dev/null
    wineserver -w
fi
# Each test program starts a Windows process under Wine, which mostly waits: run them side by side.
# Now and then Wine ends a starting process at once, before the test's main runs (no output,
# about one test in 2,000): such a test is run once more; a test that fails twice fails the run.
ctest --preset windows -j "$(nproc)" --repeat until-pass:2

# A console under Wine without a window driver takes no text, so the tests that read what the
# tool writes to a console of their own skip above; on a virtual display they run, and must.
QUILLORY_REQUIRE_CONSOLE=1 xvfb-run --auto-servernum \
    ctest --preset windows -R '^ConsoleOutputOnWindows[.]' --no-tests=error --repeat until-pass:2

# Likewise Wine makes no window without a display: the tests of the window skip above and run here.
QUILLORY_REQUIRE_WINDOW=1 xvfb-run --auto-servernum \
    ctest --preset windows -R '^QuilloryWindowTest[.]' --no-tests=error --repeat until-pass:2
