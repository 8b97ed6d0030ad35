#!/bin/bash
# fuzz.sh PROGRAM [SECONDS]: runs build/fuzz/bin/fuzz-NAME, starting from the files in tests/fuzz/seeds/NAME.
# Its corpus, its log and any input that breaks it stay in build/fuzz/runs/NAME.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")/..
name=${1##*/fuzz-}
run=$root/build/fuzz/runs/$name
folders=("$run/corpus")
[[ -d $root/tests/fuzz/seeds/$name ]] && folders+=("$root/tests/fuzz/seeds/$name")

mkdir -p "$run/corpus"
if "$1" -max_total_time="${2:-120}" -timeout=20 -artifact_prefix="$run/" "${folders[@]}" >"$run/log" 2>&1; then
    echo "$name: $(tail -n 1 "$run/log")"
else
    tail -n 60 "$run/log"
    exit 1
fi
