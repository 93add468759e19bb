#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. The first start lays
# out the data folder, builds the template database and a first firm.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build}/src/app/darvo" "$@"
