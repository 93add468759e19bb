#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR).
#
# The build type is "Check" unless BUILD_TYPE says otherwise: optimised
# lightly, with line tables only, so a fresh build and the test run stay
# short on a small machine. For a debugger, build RelWithDebInfo or Debug in
# a folder of its own:
#   BUILD_TYPE=RelWithDebInfo BUILD_DIR=build-debug scripts/build.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
jobs="${JOBS:-$(nproc)}"
generator=()
# Ninja for a new build folder; one made earlier keeps its own generator.
if [[ ! -f "$build/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Check}" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
