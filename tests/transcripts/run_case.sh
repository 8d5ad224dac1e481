#!/bin/sh
# Runs one transcript case: the real binary, the case's commands on standard
# input, in a fresh copy of the case folder; compares stderr, stdout and the
# exit status byte for byte.  UPDATE=1 rewrites the expected files instead.
set -u
bin=$1
case_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/trelvo-case.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM
cp -R "$case_dir"/. "$work"/
rm -f "$work"/expected.stderr "$work"/expected.stdout "$work"/expected.status

args=""
[ -f "$case_dir/args" ] && args=$(cat "$case_dir/args")
# A case's env file holds NAME=VALUE words for the program's environment.
envs=""
[ -f "$case_dir/env" ] && envs=$(cat "$case_dir/env")

(cd "$work" && TRELVO_TRANSCRIPT=1 TERM=dumb HOME="$work" exec env $envs "$bin" $args \
    <"$work/commands" >"$work/.actual.stdout" 2>"$work/.actual.stderr")
status=$?
echo "$status" >"$work/.actual.status"

# Timing figures vary from run to run: lines matching a pattern of the case's
# mask file have their digits replaced by '#'.
if [ -f "$case_dir/mask" ]; then
  for f in "$work/.actual.stdout" "$work/.actual.stderr"; do
    while IFS= read -r pat; do
      [ -n "$pat" ] || continue
      sed -E "/$pat/ s/[0-9]/#/g" "$f" >"$f.tmp" && mv "$f.tmp" "$f"
    done <"$case_dir/mask"
  done
fi

if [ "${UPDATE:-0}" = 1 ]; then
  cp "$work/.actual.stderr" "$case_dir/expected.stderr"
  if [ -s "$work/.actual.stdout" ] || [ -f "$case_dir/expected.stdout" ]; then
    cp "$work/.actual.stdout" "$case_dir/expected.stdout"
  fi
  if [ "$status" != 0 ] || [ -f "$case_dir/expected.status" ]; then
    echo "$status" >"$case_dir/expected.status"
  fi
  exit 0
fi

fail=0
compare() { # expected actual label
  if ! cmp -s "$1" "$2"; then
    echo "--- $3 differs:"
    diff -u "$1" "$2" | head -200
    fail=1
  fi
}
compare "$case_dir/expected.stderr" "$work/.actual.stderr" stderr
if [ -f "$case_dir/expected.stdout" ]; then
  compare "$case_dir/expected.stdout" "$work/.actual.stdout" stdout
else
  printf '' >"$work/.empty"
  compare "$work/.empty" "$work/.actual.stdout" stdout
fi
want=0
[ -f "$case_dir/expected.status" ] && want=$(cat "$case_dir/expected.status")
if [ "$status" != "$want" ]; then
  echo "--- exit status: expected $want, got $status"
  fail=1
fi
exit $fail
