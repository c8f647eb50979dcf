#!/usr/bin/env bash
# Installs what is missing, builds the install tree and starts the application under Wine.
set -euo pipefail
. "$(dirname "$0")/env.sh"

"$ROOT/tools/setup-packages.sh"
configure_and_build
ensure_wine_prefix

launcher="$WIN_BUILD/app/Launcher.exe"
if [ ! -f "$launcher" ]; then
  echo "The install tree is built in $WIN_BUILD/app, but there is no program to start yet (Launcher.exe is not part of it)."
  exit 0
fi
ensure_display
trap stop_servers EXIT
cd "$WIN_BUILD/app"
wine "$launcher"
