#!/usr/bin/env bash
# Runs `quillory-cli.exe check examples\Sample\Sample.hhp` under Wine and the Linux build's
# `quillory-cli check examples/Sample/Sample.hhp`, both in the source folder, and compares their
# findings and exit statuses: the same, once the Windows paths' '\' are read as '/' and the C
# runtime's CR LF as LF. Their SARIF logs are the same with CR LF read as LF alone: a URI has
# '/' between folders on both. Exits 77 (skipped) when the Linux build is not there.
# Usage: windows_check_matches_linux.sh SOURCE_DIR WINDOWS_CLI LINUX_CLI EMULATOR
set -uo pipefail

source_dir=$1 windows_cli=$2 linux_cli=$3 emulator=$4
if [[ ! -x "$linux_cli" ]]; then
    echo "no Linux build at $linux_cli: build the debug preset first" >&2
    exit 77
fi
cd "$source_dir" || exit 1

linux_out=$("$linux_cli" check examples/Sample/Sample.hhp)
linux_status=$?
windows_out=$("$emulator" "$windows_cli" check 'examples\Sample\Sample.hhp' | tr -d '\r')
windows_status=${PIPESTATUS[0]}

if [[ -z "$linux_out" ]]; then
    echo "the Linux build printed no findings" >&2
    exit 1
fi
if [[ "$windows_status" != "$linux_status" ]]; then
    echo "exit status: Windows $windows_status, Linux $linux_status" >&2
    exit 1
fi
if ! diff <(printf '%s\n' "$linux_out") <(printf '%s\n' "${windows_out//\\//}"); then
    echo "the findings differ (< Linux, > Windows)" >&2
    exit 1
fi
linux_sarif=$("$linux_cli" check examples/Sample/Sample.hhp --format sarif)
windows_sarif=$("$emulator" "$windows_cli" check 'examples\Sample\Sample.hhp' --format sarif |
    tr -d '\r')
if ! diff <(printf '%s\n' "$linux_sarif") <(printf '%s\n' "$windows_sarif"); then
    echo "the SARIF logs differ (< Linux, > Windows)" >&2
    exit 1
fi
echo "$(wc -l <<<"$linux_out") findings alike, in lines and in SARIF, exit status $linux_status"
