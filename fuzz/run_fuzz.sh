#!/bin/sh
# Runs one libFuzzer harness for a number of seconds.
#   run_fuzz.sh <build dir> <surface> <seconds>
# The working corpus lives in <build dir>/fuzz-work/<surface>, seeded from the
# committed fuzz/corpus/<surface> and the regression inputs; inputs that make
# the harness fail are written to <build dir>/fuzz-work/<surface>-crashes/.
# A dictionary fuzz/dict/<surface>.dict, when there is one, gives the mutator
# the surface's keywords and markers, without which it rarely gets past the
# first token.
# Exits non-zero when the harness found a fault.
set -e
build=$(cd "$1" && pwd)  # absolute: the harnesses change directory
surface=$2
seconds=${3:-60}
here=$(cd "$(dirname "$0")" && pwd)

extra=
case $surface in
  mavik_rules|mavik_lexicon) max_len=8192 ;;
  mavik_word) max_len=128 ;;
  shell)    max_len=2048 ;;
  grammar)  max_len=8192 ;;
  lexicon)  max_len=8192 ;;
  analysis) max_len=8192 ;;
  record)   max_len=40000; extra=-len_control=0 ;;  # long inputs cross the chunk size at once
  sentence) max_len=1024 ;;
  textcontrol) max_len=8192 ;;
  changes) max_len=2048 ;;
  zandor_data|zandor_codes|zandor_dict) max_len=8192 ;;
  zandor_test) max_len=4096 ;;
  zandor_analyze) max_len=512 ;;
  keyboard) max_len=40000; extra=-len_control=0 ;;  # lines cross the 16 KB read block
  gold) max_len=8192 ;;
  pictures) max_len=2048 ;;
  *) echo "run_fuzz.sh: unknown surface $surface" >&2; exit 2 ;;
esac

work=$build/fuzz-work/$surface
crashes=$build/fuzz-work/$surface-crashes
mkdir -p "$work" "$crashes"
[ -f "$here/dict/$surface.dict" ] && extra="$extra -dict=$here/dict/$surface.dict"
echo "== fuzzing $surface for $seconds s"
"$build/fuzz/${surface}_fuzz" "$work" "$here/corpus/$surface" "$here/regressions/$surface" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
  -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$crashes/" $extra
