#!/usr/bin/env bash
# Whole-process timing of `dorvik sweep`: 1,000 cases of the bundled
# cantilever (EI factors 0.501 to 1.5), two analysis processes, CSV to a
# file. Prints the machine's load with the figures, since the processors
# may be shared.
#
#   bench/sweep/sweep-1000-cases.sh [BUILD_DIR] [JOBS]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
jobs=${2:-2}
dorvik=$build/bin/dorvik
project=$here/examples/cantilever-sand-english.dv5d
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

command=("$dorvik" sweep "$project" --vary ei=0.501:1.5:0.001 --jobs "$jobs" --csv "$out/rows.csv")
"${command[@]}"
rows=$(($(wc -l <"$out/rows.csv") - 1))
closed=$(grep -c ',closed,' "$out/rows.csv" || true)
echo "cases: $rows, closed: $closed, jobs: $jobs, processors: $(nproc)"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 1 --runs "${RUNS:-5}" "$(printf '%q ' "${command[@]}")"
else
  for i in 1 2 3; do /usr/bin/time -f "%e s elapsed, %U s user, %S s system" "${command[@]}"; done
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
