#!/usr/bin/env bash
# Runs a command (a test program) in a private D-Bus session bus with a
# secret service of its own: gnome-keyring's, whose login keyring is made in
# a temporary home with an empty password and unlocked, so the store's
# default collection is there. The user's own session bus and keyring are
# neither seen nor touched. The command's exit status is returned;
# DARVO_TEST_KEYRING tells it a secret service is promised.
set -euo pipefail
for tool in dbus-run-session gnome-keyring-daemon; do
  if ! command -v "$tool" >/dev/null; then
    echo "with-keyring: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done
if [[ ${1:-} != --in-session ]]; then
  exec dbus-run-session -- "$0" --in-session "$@"
fi
shift
export DARVO_TEST_KEYRING=1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
export XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# --unlock reads the login keyring's password on standard input (none) and
# makes that keyring; the daemon leaves with the session's bus.
eval "$(head -c 18 /dev/urandom | base64 | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
"$@"
