#!/bin/bash
# Runs the bundled examples and the two benchmark walls through `dorvik run`
# and compares the report, plot data and run notes with the digests in
# bench/outputs/expected.sha256 (the folder's path and the date and time of
# the analysis taken out). Speed work on the engine must leave these bytes
# as they are.
#   bench/compare-outputs.sh BIN_DIR          compare (exit 1 on a difference)
#   bench/compare-outputs.sh BIN_DIR --write  write the digests anew
set -euo pipefail
bin=$(cd "${1:?usage: compare-outputs.sh BIN_DIR [--write]}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
expected="$here/outputs/expected.sha256"
work=$(mktemp -d "${TMPDIR:-/tmp}/dorvik-outputs-XXXXXX")
trap 'rm -rf "$work"' EXIT

cp "$source_dir"/examples/*.dv5d "$here"/outputs/*.dv5d "$work"/
(cd "$work" && "$bin/dorvik" run ./*.dv5d > /dev/null) || true
actual="$work/actual.sha256"
(
  cd "$work"
  for f in *.dv5o *.dv5p *.dv5r; do
    digest=$(sed -e "s|$work/|FOLDER/|g" -e '/Date:.*Time:/d' "$f" | sha256sum | cut -d' ' -f1)
    echo "$digest  $f"
  done
) > "$actual"
if [ "${2:-}" = "--write" ]; then
  cp "$actual" "$expected"
  echo "wrote $expected"
  exit 0
fi
if ! diff -u "$expected" "$actual"; then
  echo "the output files differ from bench/outputs/expected.sha256" >&2
  exit 1
fi
echo "all $(wc -l < "$expected") output files unchanged"
