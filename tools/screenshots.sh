#!/usr/bin/env bash
# Starts the application under Xvfb in a Wine desktop and saves a PNG picture
# of each window it can reach, for reviewing the look.
#   tools/screenshots.sh [output folder]      (default: build/screenshots)
set -euo pipefail
. "$(dirname "$0")/env.sh"

out="${1:-$ROOT/build/screenshots}"
mkdir -p "$out"

"$ROOT/tools/setup-packages.sh"
configure_and_build
ensure_wine_prefix
# A display of our own, so that nothing else shows in the pictures.
unset DISPLAY
ensure_display
start_wineserver

# The application runs in a copy of the install tree: its first run writes settings.
copy=$(mktemp -d)
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  stop_servers
  rm -rf "$copy"
}
trap cleanup EXIT
cp -r "$WIN_BUILD/app/." "$copy/"

# Wine draws the window frames itself inside a desktop window; no window manager is needed.
(cd "$copy" && exec wine explorer /desktop=Sonorvane,1024x768 Launcher.exe >/dev/null 2>&1) &
app_pid=$!

# The id and geometry (WxH+X+Y) of the first X window whose name is $1, waiting at most $2 seconds.
find_window() {
  local name="$1" seconds="$2" line
  for _ in $(seq 1 $((seconds * 5))); do
    # The application's own hidden window shares the title; it is 1 x 1.
    line=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$name\": (\"launcher.exe\"" \
           | grep -v ' 1x1+' | head -n1 || true)
    if [ -n "$line" ]; then
      echo "$line" | awk '{print $1, $(NF-1)}'
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Saves the part of the screen that the window covers.
shoot() {
  local file="$1" geometry="$2" size offset
  size=${geometry%%+*}
  offset=${geometry#"$size"}
  import -window root "$out/.screen.png"
  convert "$out/.screen.png" -crop "${size}${offset}" +repage "$out/$file"
  rm -f "$out/.screen.png"
  echo "saved $out/$file"
}

# The main window, with the start-up recorder scan's wait window over it.
main=$(find_window "Sonorvane" 30) || { echo "the main window did not appear" >&2; exit 1; }
sleep 2  # let the window finish painting
shoot main-window.png "${main#* }"
if scan=$(find_window "Scanning Recorders" 2) || scan=$(find_window "扫描刻录机" 1); then
  shoot scan-wait-window.png "${scan#* }"
fi

# Without a recorder the scan asks whether to write to the hard disk; Yes
# shows the hard-disk folder dialog, which is closed again.
if box=$(find_window "Information" 40); then
  shoot no-recorder-question.png "${box#* }"
  # The box has the focus; its window id may already be another one of Wine's.
  xdotool key Return
  if hd=$(find_window "Browse..." 10); then
    sleep 1
    shoot hard-disk-folder-dialog.png "${hd#* }"
    xdotool windowfocus --sync "${hd%% *}" key alt+F4 || true
  fi
fi

import -window root "$out/desktop.png"
echo "saved $out/desktop.png"
