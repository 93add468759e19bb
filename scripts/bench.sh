#!/usr/bin/env bash
# Builds and runs the benchmarks.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
BUILD_TYPE=Release BUILD_DIR="${BUILD_DIR:-$root/build-release}" "$root/scripts/build.sh" -DDARVO_BUILD_BENCH=ON
# A bench that finds something unsound exits nonzero; the others still run.
status=0
for b in "${BUILD_DIR:-$root/build-release}"/bench/bench_*; do
  if [[ -x "$b" ]]; then "$b" "$@" || status=1; fi
done
exit $status
