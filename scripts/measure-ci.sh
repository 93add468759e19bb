#!/usr/bin/env bash
# Times what CI does on a machine of N cores: a fresh clone of HEAD, the
# compiler cache off, every process pinned to the first N cores, the build
# and then the test run of scripts/test.sh. Prints the build and test times,
# then each test program's build time (its own compiles and its link, as CPU
# seconds) and test time (the sum of its tests' times, and the longest).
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
export CCACHE_DISABLE=1 JOBS="$cores" BUILD_DIR="$work/build" QT_QPA_PLATFORM=offscreen
pin=(taskset -c "0-$((cores - 1))")
"$root/scripts/install-deps.sh"
start=$(date +%s)
"${pin[@]}" "$work/src/scripts/build.sh" >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; exit 1; }
built=$(date +%s)
set +e
"${pin[@]}" bash -c 'cd "$BUILD_DIR" && ctest -j "$JOBS" -E "^ServerModeTest\." --output-on-failure' >"$work/test.log" 2>&1
status=$?
set -e
tested=$(date +%s)
"$root/scripts/firebird-server.sh" >/dev/null 2>&1 && \
  (cd "$work/build" && "${pin[@]}" ctest -R '^ServerModeTest\.' --repeat until-pass:3 >>"$work/test.log" 2>&1) || status=1
done_at=$(date +%s)
echo "cores: $cores  commit: $(git -C "$work/src" rev-parse --short HEAD)"
echo "build: $((built - start)) s   tests: $((tested - built)) s   server-mode tests: $((done_at - tested)) s   total: $((done_at - start)) s"
tail -3 "$work/test.log" | grep -E 'tests passed|tests failed' || true
python3 "$root/scripts/measure-report.py" "$work/build" "$work/test.log"
[[ "$keep" == "--keep" ]] && echo "kept: $work"
exit $status
