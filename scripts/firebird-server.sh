#!/usr/bin/env bash
# The Firebird server of this machine, in Classic mode: one server process
# per connection, so a connection that crashes its process ends alone (in
# the default Super mode one crash drops every session; see docs/SERVER.md).
#
#   firebird-server.sh [start]   makes it answer on the loopback address with
#                                the SYSDBA password every installation's
#                                server starts with (for the server-mode
#                                tests, whose setup makes the program's own
#                                database user as the program does); quick
#                                when it already does
#   firebird-server.sh stop      stops the server this script started
#   firebird-server.sh status    exit 0 when that server runs
#
# Where systemd runs the machine and Debian's socket-activated classic
# service (firebird3.0-classic.socket) is installed, that service is used.
# Elsewhere (no systemd, as in CI, or a package without that unit) this
# script is the launcher: the `firebird` listener started with a
# configuration of its own (ServerMode = Classic), which forks a process for
# every connection, as the package's inetd entry would.
#
# It acts only on the server it started (its pid file, and the executable
# and configuration behind that pid) or on the service manager's units, never
# on processes found by name. Installs nothing itself (scripts/install-deps.sh
# does). Run as root (or with sudo).
#
# The server gets a lock folder of its own. The embedded engine of the
# programs under test keeps its lock tables in /tmp/firebird, named after
# the database file's inode; test folders come and go, inodes are reused,
# and a server sharing that folder could meet the tables of an unrelated
# database. Database files themselves are still guarded: a Classic server
# process holds a shared lock on the file and the embedded engine (Super
# mode) an exclusive one, so the two never have one file open at once.
#
# Core dumps of the server processes are on (core size unlimited, and the
# engine aborts on an internal consistency failure, BugcheckAbort); the
# script says where the kernel puts them.
set -euo pipefail

action="${1:-start}"
password="${DARVO_SERVER_PASSWORD:-plumbroot}"
old_service=firebird3.0
socket_unit=firebird3.0-classic.socket
security_db=/var/lib/firebird/3.0/system/security3.fdb
system_root=/usr/lib/x86_64-linux-gnu/firebird/3.0
system_conf=/etc/firebird/3.0/firebird.conf
run_dir=/run/firebird3.0
server_root=$run_dir/classic-root
server_locks=$run_dir/lock
pid_file=$run_dir/darvo-classic.pid
server_exe=/usr/sbin/firebird
password_file=/etc/firebird/3.0/SYSDBA.password
log_file=/var/log/firebird/firebird3.0.log

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi

say() { echo "firebird-server: $*"; }

systemd_runs() { [[ -d /run/systemd/system ]] && command -v systemctl >/dev/null; }

# Debian's classic socket unit, where systemd can run it.
use_socket_unit() {
  systemd_runs && systemctl cat "$socket_unit" >/dev/null 2>&1
}

answers() {
  timeout 10 fbsvcmgr localhost:service_mgr -user SYSDBA -password "$password" \
    -info_server_version >/dev/null 2>&1
}

# The pid of the listener this script started, when it still runs: the pid
# file names it, and that process is the server executable running with our
# configuration (a pid reused by anything else does not count).
our_pid() {
  local pid environment
  [[ -r $pid_file ]] || return 1
  pid=$(cat "$pid_file" 2>/dev/null || true)
  [[ $pid =~ ^[0-9]+$ ]] || return 1
  [[ $($SUDO readlink "/proc/$pid/exe" 2>/dev/null || true) == "$server_exe" ]] || return 1
  environment=$($SUDO cat "/proc/$pid/environ" 2>/dev/null | tr '\0' '\n' || true)
  grep -qx "FIREBIRD=$server_root" <<<"$environment" || return 1
  echo "$pid"
}

# Something other than our server listens on the server port: Debian's own
# service (Super mode, started by its init script or unit) or one of ours
# from an older run. Asked to stop through the service manager only.
stop_other_services() {
  if systemd_runs; then
    timeout 60 $SUDO systemctl stop "$old_service" >/dev/null 2>&1 || true
  elif [[ -x /etc/init.d/$old_service ]]; then
    timeout 60 $SUDO /etc/init.d/"$old_service" stop >/dev/null 2>&1 || true
  fi
}

port_busy() {
  ss -ltnH 2>/dev/null | awk '{print $4}' | grep -qE '(^|:)3050$'
}

wait_port_free() {
  for _ in $(seq 150); do port_busy || return 0; sleep 0.2; done
  return 1
}

# Stops our listener and the connection processes it forked (its children,
# found by parent pid, not by name).
stop_ours() {
  local pid
  if use_socket_unit; then
    timeout 60 $SUDO systemctl stop "$socket_unit" || true
  fi
  pid=$(our_pid) || { $SUDO rm -f "$pid_file"; return 0; }
  $SUDO start-stop-daemon --stop --quiet --oknodo --pidfile "$pid_file" --exec "$server_exe" \
    --retry TERM/15/KILL/5 || true
  $SUDO pkill -TERM -P "$pid" 2>/dev/null || true
  sleep 0.5
  $SUDO pkill -KILL -P "$pid" 2>/dev/null || true
  $SUDO rm -f "$pid_file"
}

# The listener's own configuration: the system's, in Classic mode, aborting
# (and so dumping core) on an engine consistency failure. Everything else
# (plugins, messages, security database alias) is the system's, linked.
prepare_root() {
  $SUDO rm -rf "$server_root"
  $SUDO mkdir -p "$server_root"
  for entry in "$system_root"/*; do
    [[ $(basename "$entry") == firebird.conf ]] && continue
    $SUDO ln -s "$entry" "$server_root/$(basename "$entry")"
  done
  {
    grep -vE '^[[:space:]]*(ServerMode|BugcheckAbort)[[:space:]]*=' "$system_conf" || true
    echo "ServerMode = Classic"
    echo "BugcheckAbort = 1"
  } | $SUDO tee "$server_root/firebird.conf" >/dev/null
  $SUDO chmod 0755 "$server_root"
}

core_location() {
  local pattern
  pattern=$(cat /proc/sys/kernel/core_pattern 2>/dev/null || echo core)
  case $pattern in
    '|'*) echo "handed to ${pattern#|} (the kernel's core_pattern)" ;;
    /*) echo "$(dirname "$pattern") (the kernel's core_pattern: $pattern)" ;;
    *) echo "/tmp, the server processes' working folder, as '$pattern*' (the kernel's core_pattern)" ;;
  esac
}

start_ours() {
  if use_socket_unit; then
    timeout 60 $SUDO systemctl start "$socket_unit"
    say "core dumps: $(core_location)"
    return
  fi
  $SUDO mkdir -p "$server_locks"
  $SUDO chown firebird:firebird "$run_dir" "$server_locks"
  $SUDO chmod 0770 "$run_dir" "$server_locks"
  prepare_root
  $SUDO rm -f "$pid_file"
  # The core size limit is inherited by every connection process it forks.
  $SUDO bash -c 'ulimit -c unlimited; exec "$@"' launcher \
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    FIREBIRD="$server_root" FIREBIRD_LOCK="$server_locks" \
    start-stop-daemon --start --quiet --background --make-pidfile --pidfile "$pid_file" \
    --chuid firebird --exec "$server_exe"
  say "core dumps: $(core_location)"
}

# Sets the SYSDBA password with the embedded engine. An engine of another
# process may still be letting go of the security database: try again.
set_password() {
  local quoted=$1
  for attempt in 1 2 3 4 5; do
    if echo "create or alter user SYSDBA password '$quoted';" | $SUDO isql-fb -q -user SYSDBA "$security_db"; then
      return 0
    fi
    say "the security database is busy, trying again ($attempt)" >&2
    sleep 3
  done
  return 1
}

case $action in
  stop)
    stop_ours
    exit 0
    ;;
  status)
    if use_socket_unit; then
      systemctl is-active --quiet "$socket_unit"
    else
      our_pid >/dev/null
    fi
    exit
    ;;
  start) ;;
  *)
    echo "usage: $0 [start|stop|status]" >&2
    exit 2
    ;;
esac

if [[ ! -x $server_exe || ! -e $security_db ]]; then
  echo "firebird-server: firebird3.0-server is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

if (use_socket_unit && systemctl is-active --quiet "$socket_unit" || our_pid >/dev/null) && answers; then
  exit 0
fi

# The password lives in the security database, which the server holds
# open: stop every server, set the password with the embedded engine,
# start ours.
stop_ours
stop_other_services
if ! wait_port_free; then
  echo "firebird-server: something that is not ours holds port 3050; stop it first" >&2
  exit 1
fi
quoted=${password//\'/\'\'}
set_password "$quoted"
if [[ -f $password_file ]]; then
  $SUDO sed -i "s/^ *ISC_PASSWORD=.*/ISC_PASSWORD=\"$quoted\"/" "$password_file"
fi
# Setting the password as root may have left files the server cannot open.
$SUDO chown -R firebird:firebird /var/lib/firebird/3.0

start_ours
for _ in $(seq 75); do
  if answers; then
    say "running in Classic mode on 127.0.0.1:3050"
    exit 0
  fi
  sleep 0.2
done
echo "firebird-server: the server does not answer" >&2
tail -n 20 "$log_file" >&2 2>/dev/null || true
exit 1
