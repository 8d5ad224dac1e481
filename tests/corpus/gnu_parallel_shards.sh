#!/bin/sh
# A corpus cut into four shards by GNU parallel, each parsed by a batch run;
# the shards' results, merged and renumbered as docs/corpus.md shows, equal
# the results of one serial run apart from times.
set -eu
bin=$1
data=$2
if ! command -v parallel >/dev/null 2>&1; then
  echo "GNU parallel is not installed: the sharded run is skipped"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/trelvo-shards.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cp "$data"/toy.grm "$data"/toy.lex "$work"/
# Forty sentences of every kind, the blow-up among them.
for i in 1 2 3 4 5 6 7 8; do cat "$data"/every_status.txt; done >"$work/corpus.txt"
cd "$work"
"$bin" -g toy -l toy --sentence-edges 5000 --results serial.jsonl --parse corpus.txt >/dev/null 2>&1
parallel --will-cite -j 4 --pipe-part -a corpus.txt --block -1 --keep-order --cat \
  "$bin"' -g toy -l toy --sentence-edges 5000 --results {#}.jsonl --parse {} >/dev/null 2>&1; cat {#}.jsonl' \
  >shards.jsonl
shards=$(ls [0-9]*.jsonl | wc -l)
[ "$shards" = 4 ] || { echo "parallel made $shards shards, not 4"; exit 1; }
python3 -c '
import json, sys
for n, line in enumerate(sys.stdin, 1):
    r = json.loads(line); r["file"] = sys.argv[1]; r["number"] = n
    print(json.dumps(r, ensure_ascii=False, separators=(",", ":")))' corpus.txt <shards.jsonl >merged.jsonl
python3 -c '
import json, sys
def load(name):
    out = []
    for line in open(name):
        r = json.loads(line); r.pop("ms"); out.append(r)
    return out
a, b = load(sys.argv[1]), load(sys.argv[2])
if a != b:
    print("merged shards differ from the serial run:", len(a), "and", len(b), "records")
    for x, y in zip(a, b):
        if x != y: print(x); print(y); break
    sys.exit(1)
print(len(a), "records agree over", sys.argv[3], "shards")' serial.jsonl merged.jsonl "$shards"
