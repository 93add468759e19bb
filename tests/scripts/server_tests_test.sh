#!/usr/bin/env bash
# scripts/server-tests.sh against a scripted ctest: an entry is run again
# only after it lost its connection to the server, at most three runs, and
# one that passed only when run again is named.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/server-tests.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The fake ctest lists two entries; a run of one (-R '^name$') takes the
# next outcome of its plan (the file plan.<name>, one outcome a line) and
# counts the run in runs.<name>.
cat >"$work/ctest" <<'FAKE'
#!/usr/bin/env bash
dir="$(dirname "$0")"
if [[ " $* " == *" -N "* ]]; then
  printf 'Test project /x\n  Test  #1: ServerModeTest\n  Test  #2: ServerModeTest.yearend\n\nTotal Tests: 2\n'
  exit 0
fi
pattern=""
while (($#)); do
  if [[ $1 == -R ]]; then pattern=$2; shift; fi
  shift
done
name=$(printf '%s' "$pattern" | sed -e 's/^\^//' -e 's/\$$//' -e 's/\\//g')
[[ -f "$dir/plan.$name" ]] || { echo "fake ctest: no entry for '$pattern'"; exit 9; }
n=$(($(cat "$dir/runs.$name" 2>/dev/null || echo 0) + 1))
echo "$n" >"$dir/runs.$name"
outcome=$(sed -n "${n}p" "$dir/plan.$name")
case "$outcome" in
  pass) echo "100% tests passed"; exit 0 ;;
  lost) echo "C++ exception with description \"Unable to complete network request to host \"localhost\".
Error reading data from the connection.\" thrown in SetUp()"; exit 8 ;;
  lost-code) echo "Value of: q.exec() Actual: false (335544721 335544726)"; exit 8 ;;
  lost-tr) echo "ui.messages: Veritabanına Bağlanılamıyor. Ağ Bağlantılarınızı Kontrol Ediniz."; exit 8 ;;
  fail) echo "Expected equality of these values: 2 and 3"; exit 8 ;;
  *) echo "fake ctest: run $n of $name not planned"; exit 9 ;;
esac
FAKE
chmod +x "$work/ctest"

failures=0
# name | plan of ServerModeTest | plan of ServerModeTest.yearend | exit | runs of each | named as passed when run again
cases=(
  "all pass|pass|pass|0|1 1|"
  "lost then pass|lost,pass|pass|0|2 1|ServerModeTest (run 2)"
  "lost by its code, then by the Turkish text|lost-code,lost-tr,pass|pass|0|3 1|ServerModeTest (run 3)"
  "a plain failure is not run again|pass|fail,pass|1|1 1|"
  "lost three times|lost,lost,lost|pass|1|3 1|"
  "lost, then a plain failure|pass|lost,fail,pass|1|1 2|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r what planA planB code want named <<<"$c"
  rm -f "$work"/plan.* "$work"/runs.*
  tr ',' '\n' <<<"$planA" >"$work/plan.ServerModeTest"
  tr ',' '\n' <<<"$planB" >"$work/plan.ServerModeTest.yearend"
  out=$(cd "$work" && CTEST="$work/ctest" bash "$script" 2>&1)
  got=$?
  runs="$(cat "$work/runs.ServerModeTest" 2>/dev/null || echo 0) $(cat "$work/runs.ServerModeTest.yearend" 2>/dev/null || echo 0)"
  problems=()
  [[ $got == "$code" ]] || problems+=("exit $got, not $code")
  [[ $runs == "$want" ]] || problems+=("runs $runs, not $want")
  if [[ -n $named ]]; then
    grep -qF "passed only when run again" <<<"$out" && grep -qxF "  $named" <<<"$out" ||
      problems+=("'$named' not named as passed when run again")
  elif grep -qF "passed only when run again" <<<"$out"; then
    problems+=("a test named as passed when run again")
  fi
  if ((${#problems[@]})); then
    echo "FAIL $what: ${problems[*]}"
    printf '%s\n' "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok   $what"
  fi
done
exit $((failures > 0))
