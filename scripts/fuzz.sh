#!/bin/bash
# fuzz.sh PROGRAM [SECONDS]: runs build/fuzz/bin/fuzz-NAME, starting from the files in tests/fuzz/seeds/NAME.
# Its corpus, its log and any input that breaks it stay in build/fuzz/runs/NAME.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")/..
name=${1##*/fuzz-}
run=$root/build/fuzz/runs/$name

mkdir -p "$run/corpus"
# Looking for leaks after every input, and the default schedule's bookkeeping, would each take a good share of the time.
# Leaks are still reported at the end.
options=(-max_total_time="${2:-120}" -timeout=20 -detect_leaks=0 -entropic=0 -print_funcs=0 -artifact_prefix="$run/")
if "$1" "${options[@]}" "$run/corpus" "$root/tests/fuzz/seeds/$name" >"$run/log" 2>&1; then
    echo "$name: $(grep -m 1 DONE "$run/log")"
else
    tail -n 60 "$run/log"
    exit 1
fi
