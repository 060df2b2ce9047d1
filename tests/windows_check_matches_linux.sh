#!/usr/bin/env bash
# Runs `quillory-cli.exe check examples\Sample\Sample.hhp` under Wine and the Linux build's
# `quillory-cli check examples/Sample/Sample.hhp`, both in the source folder, and compares their
# findings and exit statuses: the same, once the Windows paths' '\' are read as '/' and the C
# runtime's CR LF as LF. Their SARIF logs are the same with CR LF read as LF alone: a URI has
# '/' between folders on both. Then the same for a project whose folder holds one image in two
# spellings, which only a file system that keeps letter case can hold (Wine's, on Linux): the
# [FILES] entry that names one of them exactly finds it on both, without a `case` warning.
# Exits 77 (skipped) when the Linux build is not there.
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

project=$(mktemp -d) || exit 1
trap 'rm -rf "$project"' EXIT
mkdir "$project/images" || exit 1
crlf() { printf '%s\r\n' "$@"; }
crlf '// Generated Help Map file.  Used by Setup.HHP.' '' '// Dialogs (IDD_*) ' \
    '#define HIDD_INSTALL                            0x20066' >"$project/HTMLDefines.h"
crlf '[OPTIONS]' 'Compatibility=1.1 or later' 'Compiled file=Setup.chm' 'Contents file=Setup.hhc' \
    'Default topic=HIDD_INSTALL.htm' 'Display compile progress=No' \
    'Language=0x409 English (United States)' '' '' '[FILES]' 'HIDD_INSTALL.htm' \
    'images\inst_dpcm.png' '' '[ALIAS]' 'HIDD_INSTALL=HIDD_INSTALL.htm' '' '[MAP]' \
    '#include HTMLDefines.h' '' '[INFOTYPES]' '' >"$project/Setup.hhp"
crlf '<html><head><title>Installing</title></head>' \
    '<body><img src="images/inst_dpcm.png"></body></html>' >"$project/HIDD_INSTALL.htm"
crlf '<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">' '<HTML>' '<HEAD>' '</HEAD><BODY>' '<UL>' \
    '	<LI> <OBJECT type="text/sitemap">' '		<param name="Name" value="Installing">' \
    '		<param name="Local" value="HIDD_INSTALL.htm">' '		</OBJECT>' '</UL>' \
    '</BODY></HTML>' >"$project/Setup.hhc"
# The upper-case one first, so that a listing's first match is the wrong one.
printf 'PNG' >"$project/images/inst_dpcm.PNG"
printf 'png' >"$project/images/inst_dpcm.png"
cd "$project" || exit 1
linux_spelling=$("$linux_cli" check Setup.hhp --notes --ignore no-resource)
linux_spelling_status=$?
windows_spelling=$("$emulator" "$windows_cli" check Setup.hhp --notes --ignore no-resource |
    tr -d '\r')
windows_spelling_status=${PIPESTATUS[0]}
if [[ "$linux_spelling_status" != 0 || -n "$linux_spelling" ]]; then
    echo "the Linux build found something in the two-spelling project: $linux_spelling" >&2
    exit 1
fi
if [[ "$windows_spelling_status" != 0 || -n "$windows_spelling" ]]; then
    echo "the Windows build found something in the two-spelling project (exit status" \
        "$windows_spelling_status): $windows_spelling" >&2
    exit 1
fi

# defines writes the same bytes on both: over the sample's header with a dialog added to its
# resource.h, and, from a resource.h in UTF-16, a header that was missing.
for layout in stale missing; do
    for side in linux windows; do
        mkdir "$project/$layout-$side" || exit 1
        cp "$source_dir"/examples/Sample/* "$project/$layout-$side/" || exit 1
        resource="$project/$layout-$side/resource.h"
        if [[ "$layout" == stale ]]; then
            printf '#define IDD_GADGET_PICK                 132\r\n' >>"$resource"
        else
            rm "$project/$layout-$side/HTMLDefines.h"
            { printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE "$resource"; } >"$resource.16" &&
                mv "$resource.16" "$resource" || exit 1
        fi
    done
    (cd "$project/$layout-linux" && "$linux_cli" defines Sample.hhp >/dev/null 2>&1)
    linux_defines=$?
    (cd "$project/$layout-windows" && "$emulator" "$windows_cli" defines Sample.hhp >/dev/null 2>&1)
    windows_defines=$?
    if [[ "$linux_defines" != 0 || "$windows_defines" != 0 ]]; then
        echo "defines ($layout header): Linux $linux_defines, Windows $windows_defines" >&2
        exit 1
    fi
    if ! cmp "$project/$layout-linux/HTMLDefines.h" "$project/$layout-windows/HTMLDefines.h"; then
        echo "defines wrote different headers ($layout header)" >&2
        exit 1
    fi
done

echo "$(wc -l <<<"$linux_out") findings alike, in lines and in SARIF, exit status $linux_status;" \
    "none in either for an image in two spellings; defines wrote the same headers"
