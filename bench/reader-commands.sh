#!/bin/bash
# Whole-process times of the commands that read a large project: the bundled
# cantilever example with 200,000 concentrated-load rows (3.4 MB), resaved,
# plotted and exported (median of 5 with hyperfine). The engine refuses that
# many loads on 48 increments, so the results of the example's own run
# stand beside the large project for plot and export.
#   bench/reader-commands.sh BIN_DIR [ROWS]
set -euo pipefail
bin=$(cd "${1:?usage: reader-commands.sh BIN_DIR [ROWS]}" && pwd)
rows=${2:-200000}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/dorvik-reader-XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 - "$here/../examples/cantilever-sand-english.dv5d" "$work/rows.dv5d" "$rows" <<'PY'
import sys
lines = open(sys.argv[1], "rb").read().split(b"\r\n")
rows = int(sys.argv[3])
lines[4:5] = [str(rows).encode()] + [b"12\t12\t0\t100\t0\t0"] * rows
open(sys.argv[2], "wb").write(b"\r\n".join(lines))
PY
cd "$work"
echo "project: $(stat -c %s rows.dv5d) bytes, $rows rows"
cp "$here/../examples/cantilever-sand-english.dv5d" example.dv5d
"$bin/dorvik" run example.dv5d > /dev/null
for ext in dv5o dv5p dv5r; do cp "example.$ext" "rows.$ext"; done
hyperfine -N --warmup 1 --runs 5 \
  "$bin/dorvik resave rows.dv5d copy.dv5d" \
  "$bin/dorvik plot rows.dv5d --plot def --out def.png" \
  "$bin/dorvik export rows.dv5d out.xlsx"
