#!/bin/bash
# Whole-process time of `dorvik run`, `resave` and `new` on the bundled
# cantilever example and of `dorvik --help` (start-up alone), median of 20
# with hyperfine; /bin/true shows what starting any process costs on the
# machine at the time.
#   bench/cli-startup.sh BIN_DIR
set -euo pipefail
bin=$(cd "${1:?usage: cli-startup.sh BIN_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/dorvik-startup-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$here/../examples/cantilever-sand-english.dv5d" "$work/"
cd "$work"
hyperfine -N --warmup 5 --runs 20 --export-json "$work/times.json" \
  "$bin/dorvik run cantilever-sand-english.dv5d" \
  "$bin/dorvik resave cantilever-sand-english.dv5d resaved.dv5d" \
  "$bin/dorvik new --force new.dv5d" \
  "$bin/dorvik --help" /bin/true > /dev/null
python3 - "$work/times.json" <<'PY'
import json, sys
for result in json.load(open(sys.argv[1]))["results"]:
    print(f'{result["command"]:70s} median {result["median"] * 1000:7.2f} ms  '
          f'(min {result["min"] * 1000:.2f} ms, user+system mean {(result["user"] + result["system"]) * 1000:.2f} ms)')
PY
