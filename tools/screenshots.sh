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

# Audio files for the list, and a saved list of them, in the application's
# folder: the file dialogs open there, so that only plain names are typed.
media="$copy"
for n in 1 2 3 4; do sox -n -r 44100 -c 2 "$media/Track $n.wav" trim 0 $((n * 40)) 2>/dev/null; done
sox -n -r 44100 -c 2 "$media/short.wav" trim 0 1 2>/dev/null
win_media=$(winepath -w "$media" 2>/dev/null)
{
  printf '\xff\xfe'
  for n in 1 2 3 4; do
    printf '%s\\Track %d.wav || Track %d.wav || -------- || 00:%02d:%02d || Ready || \r\n' \
      "$win_media" "$n" "$n" $((n * 40 / 60)) $((n * 40 % 60)) | iconv -f UTF-8 -t UTF-16LE
  done
} > "$media/list.AudioList"

# Types a name into the file dialog that has the focus (over whatever its
# name field holds) and confirms it.
type_and_enter() {
  sleep 2
  xdotool key End shift+Home Delete
  xdotool type --delay 20 "$1"
  xdotool key Return
}

main_id=${main%% *}
xdotool windowfocus --sync "$main_id" key ctrl+o
type_and_enter "list.AudioList"
sleep 2
shoot main-window-with-rows.png "$(find_window "Sonorvane" 5 | cut -d' ' -f2)"

# A file too short to take: the invalid-file window.
xdotool windowfocus --sync "$main_id" key ctrl+f
type_and_enter "short.wav"
if fail=$(find_window "Information" 10); then
  sleep 1
  shoot invalid-file-window.png "${fail#* }"
  xdotool key Return
fi

# Two files at once: the notice after adding.
sleep 1
xdotool windowfocus --sync "$main_id" key ctrl+f
type_and_enter '"Track 1.wav" "Track 2.wav"'
if notice=$(find_window "Adding Complete" 20); then
  sleep 1
  shoot add-complete-notice.png "${notice#* }"
  xdotool key Return
fi

# The job's windows. The tool behind a progress window is stopped (SIGSTOP)
# as soon as it runs, which holds the window still for the picture; only
# this copy's processes are touched.
held_shot() {
  local file="$1" caption="$2" seconds="$3" tool="$4" pattern pids="" found
  pattern="$(basename "$copy").*$tool"
  # Looked for often: a short run of the tool is over in a fraction of a second.
  for _ in $(seq 1 $((seconds * 50))); do
    pids=$(pgrep -f "$pattern" || true)
    [ -n "$pids" ] && break
    sleep 0.01
  done
  if [ -z "$pids" ]; then
    echo "$tool did not run for $file" >&2
    return 0
  fi
  kill -STOP $pids 2>/dev/null || true
  if found=$(find_window "$caption" 30); then
    sleep 1
    shoot "$file" "${found#* }"
  else
    echo "no window \"$caption\" was seen for $file" >&2
  fi
  kill -CONT $pids 2>/dev/null || true
}
scenario="$copy/sys/soft/Sonorbay/Discwright/cdrecord.scenario"
writer() {
  printf '[device 1,0,0]\nvendor = PLEXTOR\nproduct = DVDR   PX-760A\nrevision = 1.07\ncd-speed = 40\ndvd-speed = 8\n'
  printf 'profiles = DVD+R, DVD-ROM, CD-R, CD-ROM\ncurrent = %s\ndisk-status = empty\n' "$1"
}

# The application again, now with a writer on the bus for its start-up scan.
xdotool windowfocus --sync "$main_id" key ctrl+x
for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
kill "$app_pid" 2>/dev/null || true
writer none > "$scenario"
(cd "$copy" && exec wine explorer /desktop=Sonorvane,1024x768 Launcher.exe >/dev/null 2>&1) &
app_pid=$!
main=$(find_window "Sonorvane" 30) || { echo "the main window did not appear again" >&2; exit 1; }
main_id=${main%% *}
sleep 5  # the start-up scan
xdotool windowfocus --sync "$main_id" key ctrl+o
type_and_enter "list.AudioList"
sleep 2

# A writer without a disc: the job offers the hard disk instead.
xdotool windowfocus --sync "$main_id" key ctrl+b
if nodisc=$(find_window "Information" 120); then
  sleep 1
  shoot no-disc-dialog.png "${nodisc#* }"
  xdotool windowfocus --sync "${nodisc%% *}" key alt+F4 || true
fi

# A blank DVD+R: the conversion, the authoring window, the burn window and the report.
sleep 2
writer "DVD+R" > "$scenario"
xdotool windowfocus --sync "$main_id" key ctrl+b
held_shot authoring-window.png "Creating DVD-Video" 600 MuxMan.exe
held_shot burn-window.png "Burning DVD" 300 mkisofs.exe
if report=$(find_window "Job Complete" 300); then
  sleep 1
  shoot completion-window.png "${report#* }"
  xdotool windowfocus --sync "${report%% *}" key Escape || true
fi

import -window root "$out/desktop.png"
echo "saved $out/desktop.png"

# The application's top-level windows now, one id a line.
app_windows() {
  xwininfo -root -tree 2>/dev/null | grep -F '("launcher.exe"' | grep -v ' 1x1+' | awk '{print $1}' | sort
}
# The id and geometry of a window of the application that was not there
# before ($1: the ids before), waiting at most $2 seconds. Found by being new,
# not by its caption, which may be Chinese.
new_window() {
  local before="$1" seconds="$2" id
  for _ in $(seq 1 $((seconds * 5))); do
    id=$(comm -13 <(echo "$before") <(app_windows) | head -n1)
    if [ -n "$id" ]; then
      xwininfo -root -tree 2>/dev/null | awk -v id="$id" '$1 == id {print id, $(NF-1)}'
      return 0
    fi
    sleep 0.2
  done
  return 1
}
# The settings window's four pages and the about box, in language $1. A
# click on the first tab gives the tab row the focus; the arrow key then
# moves from page to page. The window's frame is 3 pixels wide, its caption 22 high.
settings_and_about() {
  local lang="$1" before found id x y geometry
  before=$(app_windows)
  xdotool windowfocus --sync "$main_id" key ctrl+t
  if found=$(new_window "$before" 20); then
    sleep 1
    geometry="${found#* }"
    x=$(echo "$geometry" | sed 's/^[0-9]*x[0-9]*+\([0-9-]*\)+.*/\1/')
    y=$(echo "$geometry" | sed 's/^.*+\([0-9-]*\)$/\1/')
    xdotool mousemove $((x + 3 + 8 + 20)) $((y + 22 + 7 + 9)) click 1
    for page in 1 2 3 4; do
      sleep 1
      shoot "settings-page$page-$lang.png" "$geometry"
      xdotool key Right
    done
    xdotool key Escape
  else
    echo "the settings window did not open ($lang)" >&2
  fi
  sleep 1
  before=$(app_windows)
  xdotool windowfocus --sync "$main_id" key ctrl+a
  if found=$(new_window "$before" 20); then
    sleep 1
    shoot "about-box-$lang.png" "${found#* }"
    xdotool key Escape
  else
    echo "the about box did not open ($lang)" >&2
  fi
  sleep 1
}
settings_and_about english

# Chinese: the menu's language switch, with the application started again
# under a Chinese locale, whose code page carries the code-page captions.
xdotool windowfocus --sync "$main_id" key ctrl+l
sleep 2
xdotool windowfocus --sync "$main_id" key ctrl+x
for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
kill "$app_pid" 2>/dev/null || true
wineserver -k >/dev/null 2>&1 || true
(cd "$copy" && LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8 exec wine explorer /desktop=Sonorvane,1024x768 Launcher.exe >/dev/null 2>&1) &
app_pid=$!
if main=$(find_window "Sonorvane" 60); then
  main_id=${main%% *}
  sleep 8  # the start-up scan
  shoot main-window-chinese.png "${main#* }"
  settings_and_about chinese
else
  echo "the application did not start again under a Chinese locale" >&2
fi

# A track page and the main page of 1000 tracks over the default background,
# as the authoring component draws them.
pages=$(mktemp -d)
background="Z:$(echo "$WIN_BUILD/app/sys/soft/Sonorbay/Vobsmith/DefBMP/background.bmp" | tr / '\\')"
(cd "$WIN_BUILD/bin" && wine authoring_bench.exe "Z:${pages//\//\\}" "$background" 1000 1 </dev/null >/dev/null 2>&1) || true
for page in 1:menu-track-page 0:menu-main-page; do
  if [ -f "$pages/${page%%:*}.bmp" ]; then
    convert "$pages/${page%%:*}.bmp" "$out/${page#*:}.png"
    echo "saved $out/${page#*:}.png"
  fi
done
rm -rf "$pages"
