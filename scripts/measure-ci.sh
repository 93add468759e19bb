#!/usr/bin/env bash
# Times what CI does on a machine of N cores: a fresh clone of HEAD, the
# compiler cache off, every process pinned to the first N cores, the clone's
# own scripts/test.sh with JOBS=N. Prints its build, test and server-mode
# test times, then each test program's build time (its own compiles and its
# link) and test time (its shards' times summed, and the longest).
#
#   scripts/measure-ci.sh 2        # 2 cores
#   scripts/measure-ci.sh 8 --keep # keep the clone for a look afterwards
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cores="${1:-2}"
keep="${2:-}"
work="$(mktemp -d /tmp/darvo-measure.XXXXXX)"
trap '[[ "$keep" == "--keep" ]] || rm -rf "$work"' EXIT
git clone -q "$root" "$work/src"
# The reference data the tests look for beside the clone.
if [[ -d "$root/../shared/refdata" ]]; then
  export DARVO_REFDATA_DIR="$(cd "$root/../shared/refdata" && pwd)"
fi
export CCACHE_DISABLE=1 JOBS="$cores" BUILD_DIR="$work/build"
start=$(date +%s)
set +e
taskset -c "0-$((cores - 1))" "$work/src/scripts/test.sh" >"$work/test.log" 2>&1
status=$?
set -e
echo "cores: $cores  commit: $(git -C "$work/src" rev-parse --short HEAD)  exit: $status  wall: $(( $(date +%s) - start )) s"
grep -E '^test\.sh: |tests passed|tests failed' "$work/test.log" || true
python3 "$root/scripts/measure-report.py" "$work/build" "$work/test.log"
[[ "$keep" == "--keep" ]] && echo "kept: $work"
exit $status
