#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#
# Both test groups always run; the script fails (exit 1) when either had a
# failing test, or the Firebird server for the second could not be started.
# The benchmarks are not built here (scripts/bench.sh builds and runs them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
started=$(date +%s)
"$root/scripts/build.sh" -DDARVO_BUILD_BENCH=OFF
built=$(date +%s)
build="${BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
status=0
# Everything but the server-mode group: the embedded engine, no server needed.
(cd "$build" && ctest --output-on-failure -j "${JOBS:-$(nproc)}" -E '^ServerModeTest' "$@") || status=1
tested=$(date +%s)
# The server-mode group talks to one shared Firebird server on the loopback
# address (Classic mode: a process per connection, so a crash ends one
# connection, not the server); it runs on its own after the rest. Only a run
# that lost its connection to a crashed process is run again, and a test
# that passed only then is named (scripts/server-tests.sh).
if "$root/scripts/firebird-server.sh"; then
  (cd "$build" && "$root/scripts/server-tests.sh" "$@") || status=1
else
  echo "test.sh: the Firebird server could not be started; the server-mode tests did not run" >&2
  status=1
fi
finished=$(date +%s)
echo "test.sh: build $((built - started)) s, tests $((tested - built)) s, server-mode tests $((finished - tested)) s"
if [[ $status -ne 0 ]]; then
  echo "test.sh: some tests failed (see above)" >&2
fi
exit $status
