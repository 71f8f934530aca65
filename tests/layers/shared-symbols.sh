#!/bin/bash
# The engine and the model both live in the namespace dorvik, and dorvik
# links them into one program. A class, inline function or template
# instance defined on both sides with different content would be merged by
# the linker into one of them, and the other side would run code built for
# a different layout. No external symbol of the namespace may be defined by
# both.
#   shared-symbols.sh LIB_DIR
set -euo pipefail
lib=${1:?usage: shared-symbols.sh LIB_DIR}
external() { nm -g --defined-only "$@" 2>/dev/null | awk 'NF == 3 && $3 ~ /6dorvik/ { print $3 }' | sort -u; }
engine=$(mktemp)
others=$(mktemp)
trap 'rm -f "$engine" "$others"' EXIT
shopt -s nullglob
engine_archives=("$lib"/libdorvik_engine_*.a)
other_archives=("$lib"/libdorvik_model_*.a "$lib"/libdorvik_cli.a)
if [ ${#engine_archives[@]} -eq 0 ] || [ ${#other_archives[@]} -eq 0 ]; then
  echo "no engine or model archives in $lib" >&2
  exit 1
fi
external "${engine_archives[@]}" > "$engine"
external "${other_archives[@]}" > "$others"
if [ ! -s "$engine" ] || [ ! -s "$others" ]; then
  echo "nm listed no symbols of the namespace dorvik in $lib" >&2
  exit 1
fi
shared=$(comm -12 "$engine" "$others")
if [ -n "$shared" ]; then
  echo "defined by the engine and by the model or the command line:" >&2
  echo "$shared" | c++filt >&2
  exit 1
fi
echo "the engine and the model define no symbol in common ($(wc -l < "$engine") and $(wc -l < "$others") checked)"
