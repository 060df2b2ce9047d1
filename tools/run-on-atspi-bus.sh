#!/usr/bin/env bash
# Runs a program as on a desktop with a screen reader: on a virtual display (Xvfb), with a
# D-Bus session of its own and the accessibility bus (AT-SPI) started in it, the toolkit's
# bridge switched on. Exits 77 (CTest's "skipped") where those programs are missing.
#   tools/run-on-atspi-bus.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

if (($# == 0)); then
    echo "usage: tools/run-on-atspi-bus.sh PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi
for tool in xvfb-run xauth dbus-run-session dbus-send; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (bash tools/setup-deps.sh installs it)" >&2
        exit 77
    fi
done
if ! [[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ]]; then
    echo "skipped: the accessibility bus (at-spi2-core) is missing" >&2
    exit 77
fi

# A desktop session starts the accessibility bus; Qt only looks for it, so it is started here
# (by asking for its address) before the program.
# shellcheck disable=SC2016
exec xvfb-run --auto-servernum dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$@"' bash "$@"
