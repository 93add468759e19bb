#!/usr/bin/env bash
# Runs the server-mode tests (ctest's entries named ServerModeTest...) in
# the current build folder, one entry at a time; test.sh calls it after
# starting the Firebird server. Arguments go to ctest.
#
# The 3.0 server has been seen to crash a connection's process when a
# database is attached again while it closes (docs/SERVER.md, "Classic
# mode"), which the tests do within milliseconds. An entry that failed
# having lost its connection to the server is run again, up to three runs
# in all; one that failed for any other reason is not, so a test that fails
# now and then keeps failing the run. An entry that passed only when run
# again is named at the end. Exit status 1 when an entry failed.
#
# What counts as a lost connection is what the tests print of the error: the
# Firebird client's own messages and codes for a connection lost or a
# server process gone, and the program's Turkish texts for the same.
set -uo pipefail
ctest_cmd="${CTEST:-ctest}"
runs=3
lost_pattern='Error (reading|writing) data (from|to) the connection|Connection lost to (database|pipe server)|Unable to complete network request to host|connection shutdown|\b(335544726|335544727|335544741|335544648|335544721|335544856)\b|Veritabanı sunucusu ile bağlantı koptu|Veritabanına Bağlanılamıyor'

mapfile -t names < <("$ctest_cmd" -N -R '^ServerModeTest' "$@" | sed -n 's/^ *Test *#[0-9]*: *//p')
if ((${#names[@]} == 0)); then
  echo "server-tests: no server-mode test found" >&2
  exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=()
again=()
for name in "${names[@]}"; do
  pattern="^$(printf '%s' "$name" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
  for ((run = 1; ; ++run)); do
    if "$ctest_cmd" --output-on-failure "$@" -R "$pattern" 2>&1 | tee "$log"; then
      ((run > 1)) && again+=("$name (run $run)")
      break
    fi
    if ((run < runs)) && grep -qiE "$lost_pattern" "$log"; then
      echo "server-tests: $name lost its connection to the server; run again ($((run + 1)) of $runs)" >&2
      continue
    fi
    failed+=("$name")
    break
  done
done

if ((${#again[@]} > 0)); then
  echo "server-tests: passed only when run again after a lost server connection:" >&2
  printf '  %s\n' "${again[@]}" >&2
fi
if ((${#failed[@]} > 0)); then
  echo "server-tests: failed: ${failed[*]}" >&2
  exit 1
fi
exit 0
