#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
# The server-mode tests need a Firebird server on the loopback address.
"$root/scripts/firebird-server.sh"
build="${BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The server-mode group talks to one shared Firebird server; it runs on its
# own, one test at a time, after the rest. The 3.0 server has been seen to
# restart under bursts of attaches, so a test that lost its server is run
# again (its guardian process starts it again).
ctest --output-on-failure -j "${JOBS:-$(nproc)}" -E '^ServerModeTest\.' "$@"
ctest --output-on-failure -R '^ServerModeTest\.' --repeat until-pass:3 "$@"
