#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, each in its own
# scratch directory (the engine writes NAMES.dat-relative files there).
set -euo pipefail
build=$(realpath "$1"); seconds=${2:-60}
root=$(realpath "$(dirname "$0")/..")
for target in "$build"/bin/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  work=$(mktemp -d); corpus="$work/corpus"; mkdir -p "$corpus"
  [ -d "$root/fuzz/corpus/$name" ] && cp "$root/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
  cp "$root"/examples/*.dv5d "$corpus"/ 2>/dev/null || true
  (cd "$work" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 "$corpus")
  rm -rf "$work"
done
