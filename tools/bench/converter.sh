#!/usr/bin/env bash
# Encodes one 5-minute 48 kHz stereo WAV at 192 kbit/s with our encoder (the
# native build and the i686 Windows build under Wine), twolame and ffmpeg's
# mp2 encoder, and prints each time, its ratio to twolame's, and each output's
# SNR against the source, all measured the same way (decoded by ffmpeg,
# aligned by cross-correlation, compared by pcm_compare).
#   tools/bench/converter.sh [seconds]      (default 300)
set -euo pipefail
. "$(dirname "$0")/../env.sh"

seconds=${1:-300}
work="$ROOT/build/bench-converter"
native="$ROOT/build/bench-native"
mkdir -p "$work"

echo "== building"
cmake -S "$ROOT/outside/audio" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DAUDIO_SANITIZE=OFF -DAUDIO_NO_TESTS=ON >/dev/null
cmake --build "$native" --target mp2enc pcm_compare >/dev/null
configure_and_build >/dev/null
windows_exe="$WIN_BUILD/bin/mp2enc.exe"

src="$work/source.wav"
if [ ! -f "$src" ] || [ "$(soxi -D "$src" 2>/dev/null | cut -d. -f1)" != "$seconds" ]; then
  echo "== making a ${seconds} s source: pink noise and a sine sweep"
  sox -n -r 48000 -c 2 -b 16 "$work/noise.wav" synth "$seconds" pinknoise vol 0.25
  sox -n -r 48000 -c 2 -b 16 "$work/tone.wav" synth "$seconds" sine 60-12000 vol 0.25
  sox -m "$work/noise.wav" "$work/tone.wav" "$src"
  rm -f "$work/noise.wav" "$work/tone.wav"
fi

ensure_wine_prefix
start_wineserver
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

# Wall-clock seconds of a command.
timed() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

declare -A took snr
run() {
  local name=$1; shift
  rm -f "$work/$name.mp2"
  took[$name]=$(timed "$@")
  ffmpeg -nostdin -v error -y -i "$work/$name.mp2" -c:a pcm_f32le "$work/$name.wav"
  snr[$name]=$("$native/pcm_compare" "$src" "$work/$name.wav" | sed -n 's/.*snr_db=\([-0-9.]*\).*/\1/p')
}

echo "== encoding at 192 kbit/s"
run twolame twolame --quiet -b 192 "$src" "$work/twolame.mp2"
run ffmpeg ffmpeg -nostdin -v error -y -i "$src" -c:a mp2 -b:a 192k "$work/ffmpeg.mp2"
run ours-native "$native/mp2enc" "$src" "$work/ours-native.mp2" 192
run ours-wine wine "$windows_exe" "Z:${src//\//\\}" "Z:${work//\//\\}\\ours-wine.mp2" 192

printf '\n%-12s %9s %14s %10s %16s\n' encoder seconds "vs twolame" "SNR dB" "SNR - twolame"
for name in ours-native ours-wine twolame ffmpeg; do
  ratio=$(echo "${took[twolame]} / ${took[$name]}" | bc -l)
  delta=$(echo "${snr[$name]} - ${snr[twolame]}" | bc -l)
  printf '%-12s %9.3f %13.2fx %10.2f %+16.2f\n' "$name" "${took[$name]}" "$ratio" "${snr[$name]}" "$delta"
done
echo
echo "(\"vs twolame\" above 1 means faster than twolame; the bar: >= 1 and SNR - twolame >= -1 dB)"
