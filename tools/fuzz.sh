#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang) and runs each for SECONDS (default 20)
# from its seeds in fuzz/corpus/<target>/ (and the sample project's files for the targets that take
# a whole file), then prints how many inputs every target ran.
# Inputs the fuzzer keeps go to build/fuzz/corpus/<target>/, where the next run starts from; an
# input that breaks a target is saved under build/fuzz/artifacts/<target>/ and fails the run.
# Rerun one with: build/fuzz/fuzz/<target> <file>
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-20}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: tools/fuzz.sh [SECONDS]" >&2
    exit 2
fi
source tools/setup-deps.sh
quillory_install_deps

cmake --preset fuzz
cmake --build --preset fuzz

# Project files, contents files, headers and pages are a few kilobytes; longer inputs only slow
# the search down.
max_len=8192
targets=(line_list_fuzz header_scan_fuzz title_fuzz register_fuzz contents_fuzz json_output_fuzz
    project_entries_fuzz resource_header_fuzz)
summary=()
failed=0
for target in "${targets[@]}"; do
    work=build/fuzz/corpus/$target
    artifacts=build/fuzz/artifacts/$target
    log=build/fuzz/$target.log
    mkdir -p "$work" "$artifacts"
    # Targets that take a whole file as it is start from the sample project's files as well.
    seeds=("fuzz/corpus/$target")
    case "$target" in
        line_list_fuzz | header_scan_fuzz | title_fuzz | project_entries_fuzz) seeds+=(examples/Sample) ;;
    esac
    echo "fuzz: $target for $seconds s"
    status=ok
    if ! "build/fuzz/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "${seeds[@]}" \
        >"$log" 2>&1; then
        status=FAILED
        failed=1
        tail -n 40 "$log" >&2
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
    if [[ -z "$runs" ]]; then
        runs=$(sed -n 's/^#\([0-9]*\)[[:space:]]*DONE.*/\1/p' "$log" | tail -n 1)
    fi
    summary+=("$(printf '%-20s %10s executions in %s s  %s' "$target" "${runs:-?}" "$seconds" \
        "$status")")
done

printf '%s\n' "${summary[@]}"
if ((failed)); then
    echo "fuzz: a target failed; its input is in build/fuzz/artifacts/" >&2
    exit 1
fi
