#!/usr/bin/env bash
# Makes the Firebird server of this machine answer on the loopback address
# with the SYSDBA password the program's settings default to, for the
# server-mode tests. Installs nothing itself (scripts/install-deps.sh does);
# gives SYSDBA the password and starts the server as the Debian service does,
# as user firebird. Quick when the server already answers with that
# password. Run as root (or with sudo).
#
# The server gets a lock folder of its own. The embedded engine of the
# programs under test keeps its lock tables in /tmp/firebird, named after
# the database file's inode; test folders come and go, inodes are reused,
# and a server sharing that folder could meet the tables of an unrelated
# database. Database files themselves are still guarded: the server and an
# embedded engine never open the same file at once.
set -euo pipefail

password="${DARVO_SERVER_PASSWORD:-plumbroot}"
service=firebird3.0
security_db=/var/lib/firebird/3.0/system/security3.fdb
run_dir=/run/firebird3.0
server_locks=$run_dir/lock
pid_file=$run_dir/firebird.pid
password_file=/etc/firebird/3.0/SYSDBA.password

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi

answers() {
  timeout 10 fbsvcmgr localhost:service_mgr -user SYSDBA -password "$password" \
    -info_server_version >/dev/null 2>&1
}

running() {
  pidof fbguard >/dev/null 2>&1 || pidof firebird >/dev/null 2>&1
}

stop_server() {
  if [[ -d /run/systemd/system ]] && command -v systemctl >/dev/null; then
    timeout 60 $SUDO systemctl stop "$service" || true
  fi
  timeout 60 $SUDO service "$service" stop || true
}

start_server() {
  $SUDO mkdir -p "$server_locks"
  $SUDO chown firebird:firebird "$run_dir" "$server_locks"
  $SUDO chmod 0770 "$run_dir" "$server_locks"
  $SUDO rm -f "$pid_file"
  $SUDO env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 FIREBIRD_LOCK="$server_locks" start-stop-daemon --start --quiet --chuid firebird \
    --pidfile "$pid_file" --exec /usr/sbin/fbguard -- -daemon -forever -pidfile "$pid_file"
}

# True when the running server keeps its locks in its own folder.
own_locks() {
  local pid environment
  pid=$(pidof -s firebird || true)
  [[ -n $pid ]] || return 1
  environment=$($SUDO cat "/proc/$pid/environ" 2>/dev/null | tr '\0' '\n' || true)
  grep -qx "FIREBIRD_LOCK=$server_locks" <<<"$environment"
}

# Waits for the server to end; one that has not ended after half a minute
# (a busy machine) is ended by force, so nothing holds the security database.
wait_stopped() {
  for _ in $(seq 150); do running || return 0; sleep 0.2; done
  $SUDO pkill -KILL -x fbguard || true
  $SUDO pkill -KILL -x firebird || true
  for _ in $(seq 50); do running || return 0; sleep 0.2; done
}

# Sets the SYSDBA password with the embedded engine. An engine of another
# process may still be letting go of the security database: try again.
set_password() {
  local quoted=$1
  for attempt in 1 2 3 4 5; do
    if echo "create or alter user SYSDBA password '$quoted';" | $SUDO isql-fb -q -user SYSDBA "$security_db"; then
      return 0
    fi
    echo "firebird-server: the security database is busy, trying again ($attempt)" >&2
    sleep 3
  done
  return 1
}

if answers; then
  if own_locks; then
    exit 0
  fi
  # Started some other way: again, with its own lock folder.
  stop_server
  wait_stopped
else
  if [[ ! -x /usr/sbin/fbguard || ! -e $security_db ]]; then
    echo "firebird-server: firebird3.0-server is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
  # The password lives in the security database, which the server holds
  # open: stop it, set the password with the embedded engine, start it again.
  if running; then
    stop_server
    wait_stopped
  fi
  quoted=${password//\'/\'\'}
  set_password "$quoted"
  if [[ -f $password_file ]]; then
    $SUDO sed -i "s/^ *ISC_PASSWORD=.*/ISC_PASSWORD=\"$quoted\"/" "$password_file"
  fi
fi

# Setting the password as root may have left files the server cannot open.
$SUDO chown -R firebird:firebird /var/lib/firebird/3.0

start_server
for _ in $(seq 75); do
  if answers; then
    echo "firebird-server: running on 127.0.0.1:3050"
    exit 0
  fi
  sleep 0.2
done
echo "firebird-server: the server does not answer" >&2
tail -n 20 /var/log/firebird/firebird3.0.log >&2 2>/dev/null || true
exit 1
