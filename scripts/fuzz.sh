#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, each in its own
# scratch folder, seeded with the bundled examples and the test projects.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS]   (SECONDS per target, default 30)
# A crash leaves its input in fuzz/findings/ of the source tree and fails.
set -euo pipefail
build=$(realpath "$1"); seconds=${2:-30}
root=$(realpath "$(dirname "$0")/..")
status=0
# Every run writes its files; a memory-backed folder keeps the rate up.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
for target in "$build"/bin/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  work=$(mktemp -d -p "${TMPDIR:-/tmp}"); corpus="$work/corpus"; mkdir -p "$corpus"
  if [ -d "$root/fuzz/corpus/$name" ]; then cp "$root/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true; fi
  case "$name" in
    fuzz_arguments) ;;  # its own seeds only: command lines, not files
    fuzz_report_outputs) ;;  # its own seeds only: a project with its outputs in one input
    fuzz_cell_entry) ;;  # its own seeds only: typed entries
    fuzz_plot_data) find "$root/tests/fixtures" -name '*.dv5p' -exec cp {} "$corpus"/ \; 2>/dev/null || true ;;
    fuzz_project)
      # Its first byte chooses the format kind: every project once per kind.
      find "$root/examples" "$root/tests/fixtures" -name '*.dv5d' -print0 2>/dev/null |
        while IFS= read -r -d '' project; do
          for kind in 0 1 2 3; do
            { printf "\\$(printf '%03o' "$kind")"; cat "$project"; } > "$corpus/$kind-$(basename "$project")"
          done
        done
      ;;
    *)
      cp "$root"/examples/*.dv5d "$corpus"/ 2>/dev/null || true
      find "$root/tests/fixtures" -name '*.dv5d' -exec cp {} "$corpus"/ \; 2>/dev/null || true
      ;;
  esac
  mkdir -p "$root/fuzz/findings"
  echo "fuzzing $name for $seconds s"
  # stderr of the target is closed (the engine prints a line per curve run);
  # libFuzzer and the sanitizers keep reporting through their own stream.
  if ! (cd "$work" && "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
          -close_fd_mask=2 -artifact_prefix="$root/fuzz/findings/" -print_final_stats=1 "$corpus"); then
    echo "$name found a failure; input saved in fuzz/findings/" >&2
    status=1
  fi
  rm -rf "$work"
  rmdir "$root/fuzz/findings" 2>/dev/null || true
done
exit $status
