#!/usr/bin/env bash
# Installs what is missing, builds the install tree and starts the application under Wine.
set -euo pipefail
. "$(dirname "$0")/env.sh"

"$ROOT/tools/setup-packages.sh"
configure_and_build
ensure_wine_prefix

if [ ! -f "$WIN_BUILD/app/Launcher.exe" ]; then
  echo "The install tree is built in $WIN_BUILD/app, but there is no program to start yet (Launcher.exe is not part of it)."
  exit 0
fi
# The application runs from an installation of its own, so that what it writes
# (settings, language choice) stays there and the build's install tree stays as
# built. Files the build changed since replace their installed copies.
installed="$ROOT/build/installed"
mkdir -p "$installed"
cp -ru "$WIN_BUILD/app/." "$installed/"
ensure_display
trap 'stop_vnc; stop_servers' EXIT
cd "$installed"
if [ -n "${XVFB_PID:-}" ]; then
  # On a display of our own nobody sees the windows: a VNC server shows them.
  # Without a window manager there, Wine's own desktop frames the windows.
  start_vnc
  wine explorer /desktop=Sonorvane,1280x1024 "$installed/Launcher.exe"
else
  wine "$installed/Launcher.exe"
fi
