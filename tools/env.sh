# Sourced by the tools: where the build trees and the Wine prefix of this checkout live.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ROOT="$root"
export WIN_BUILD="$root/build/win"
export NATIVE_BUILD="$root/build/native"
export WINEPREFIX="$root/build/wineprefix"
export WINEDEBUG=-all
export WINEARCH=win32
# No Mono or Gecko installers: the product needs neither.
export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
JOBS=$(nproc 2>/dev/null || echo 4)
export JOBS

# Creates the Wine prefix once, with the fonts the windows need.
ensure_wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix in $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1 || true
    wineserver -w
  fi
  ensure_wine_fonts
}

# Debian's Wine does not find the fonts of its own data folder (Marlett for
# the caption buttons, Tahoma, MS Sans Serif, System): they are copied into
# the prefix's font folder, where it does.
ensure_wine_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" f
  mkdir -p "$fonts"
  for f in /usr/share/wine/fonts/*.ttf; do
    [ -e "$f" ] || continue
    [ -e "$fonts/$(basename "$f")" ] || cp "$f" "$fonts/"
  done
  # Chinese texts: the faces the windows use fall back to the CJK font.
  local cjk=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc face
  if [ -e "$cjk" ] && [ ! -e "$fonts/wqy-microhei.ttc" ]; then
    cp "$cjk" "$fonts/"
    for face in "MS Sans Serif" "Microsoft Sans Serif" "Tahoma"; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f </dev/null >/dev/null 2>&1 || true
    done
    wineserver -w
  fi
}

# Starts an X server when there is no display; sets DISPLAY and XVFB_PID.
ensure_display() {
  XVFB_PID=""
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return; fi
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$fd_file" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
}

# A VNC server on $DISPLAY that takes connections from this machine only,
# with a fresh password kept in a file that only the user can read.
start_vnc() {
  VNC_PID=""
  local folder="$ROOT/build/vnc" password port_file
  mkdir -p "$folder"
  chmod 700 "$folder"
  password=$(LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom 2>/dev/null | head -c 8 || true)
  (umask 077 && printf '%s\n' "$password" > "$folder/password")
  (umask 077 && x11vnc -storepasswd "$password" "$folder/passwd" >/dev/null 2>&1)
  port_file="$folder/port"
  : > "$port_file"
  x11vnc -display "$DISPLAY" -localhost -rfbauth "$folder/passwd" -forever -shared -autoport 5900 \
    -o "$folder/x11vnc.log" >"$port_file" 2>/dev/null </dev/null &
  VNC_PID=$!
  local port=""
  for _ in $(seq 1 100); do
    port=$(sed -n 's/^PORT=//p' "$port_file" | head -n1)
    [ -n "$port" ] && break
    kill -0 "$VNC_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "The VNC server did not start (see $folder/x11vnc.log); the application runs without it." >&2
    stop_vnc
    return 0
  fi
  echo "The application's screen: connect a VNC viewer on this machine to localhost:$port"
  echo "(VNC display :$((port - 5900))); the password is in $folder/password."
}

stop_vnc() {
  if [ -n "${VNC_PID:-}" ]; then kill "$VNC_PID" 2>/dev/null || true; fi
  VNC_PID=""
}

# A persistent, warm wine server whose standard handles are not the caller's.
start_wineserver() {
  wineserver -p </dev/null >/dev/null 2>&1 &
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

stop_servers() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}

# Configures every time (cheap with a cache): a folder that has just gained
# its CMakeLists.txt joins the build only at configure time.
configure_and_build() {
  # A configure that ran before the cross compiler was installed leaves a
  # cache without the build type's flags: the build would be unoptimised.
  if grep -q '^CMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=$' "$WIN_BUILD/CMakeCache.txt" 2>/dev/null; then
    rm -rf "$WIN_BUILD/CMakeCache.txt" "$WIN_BUILD/CMakeFiles"
  fi
  cmake -S "$root" -B "$WIN_BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
  cmake --build "$WIN_BUILD" -j "$JOBS"
}

configure_and_build_native() {
  CC=clang CXX=clang++ cmake -S "$root" -B "$NATIVE_BUILD" -G Ninja >/dev/null
  cmake --build "$NATIVE_BUILD" -j "$JOBS"
}
