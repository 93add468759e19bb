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
# The server-mode group talks to one shared Firebird server (Classic mode:
# a process per connection, so a crash ends one connection, not the server);
# it runs on its own, one test at a time, after the rest. A test that lost
# its connection to a crashed process is run again.
ctest --output-on-failure -j "${JOBS:-$(nproc)}" -E '^ServerModeTest\.' "$@"
ctest --output-on-failure -R '^ServerModeTest\.' --repeat until-pass:3 "$@"
