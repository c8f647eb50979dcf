#!/usr/bin/env bash
# Encodes a 5-minute stereo WAV at 192 kbit/s to 48 kHz MP2 with our encoder
# (the native build and the i686 Windows build under Wine), twolame and
# ffmpeg's mp2 encoder, from two sources: one at 48 kHz (the encoder alone) and
# one at 44.1 kHz (resampling, then encoding). For each it prints the best time
# of five runs (a shared machine needs several), its ratio to twolame's and to
# ffmpeg's, and each output's SNR, all measured the same way (decoded by
# ffmpeg, aligned by cross-correlation, compared by pcm_compare).
#   [RUNS=n] tools/bench/converter.sh [seconds]      (default 300)
# The 44.1 kHz outputs are compared with the source resampled to 48 kHz by
# sox at its very high quality, far more exact than the coding noise measured.
# twolame does not resample: sox feeds it the 48 kHz signal through a pipe.
set -euo pipefail
. "$(dirname "$0")/../env.sh"

seconds=${1:-300}
runs=${RUNS:-5}
work="$ROOT/build/bench-converter"
native="$ROOT/build/bench-native"
mkdir -p "$work"

echo "== building"
cmake -S "$ROOT/outside/audio" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DAUDIO_SANITIZE=OFF -DAUDIO_NO_TESTS=ON >/dev/null
cmake --build "$native" --target mp2enc pcm_compare >/dev/null
configure_and_build >/dev/null
windows_exe="$WIN_BUILD/bin/mp2enc.exe"

# The same pink noise and sine sweep at each rate.
make_source() {
  local rate=$1 src="$work/source-$1.wav"
  if [ -f "$src" ] && [ "$(soxi -D "$src" 2>/dev/null | cut -d. -f1)" = "$seconds" ]; then return; fi
  echo "== making a ${seconds} s source at $rate Hz: pink noise and a sine sweep"
  sox -n -r "$rate" -c 2 -b 16 "$work/noise.wav" synth "$seconds" pinknoise vol 0.25
  sox -n -r "$rate" -c 2 -b 16 "$work/tone.wav" synth "$seconds" sine 60-12000 vol 0.25
  sox -m "$work/noise.wav" "$work/tone.wav" "$src"
  rm -f "$work/noise.wav" "$work/tone.wav"
}
make_source 48000
make_source 44100
reference44="$work/reference-44100-at-48000.wav"
if [ ! -f "$reference44" ] || [ "$work/source-44100.wav" -nt "$reference44" ]; then
  sox "$work/source-44100.wav" -e floating-point -b 32 "$reference44" rate -v 48000
fi

ensure_wine_prefix
start_wineserver
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

# Best of $runs runs of a command (a shell function too): wall-clock seconds
# and, apart, CPU seconds (user + system, children included), which a busy
# machine disturbs less. Prints "wall cpu".
timed() {
  local best="" best_cpu="" t wall cpu TIMEFORMAT='%R %U %S'
  for ((run = 0; run < runs; run++)); do
    t=$({ time "$@" >/dev/null 2>&1; } 2>&1)
    read -r wall user system <<<"$t"
    cpu=$(echo "$user + $system" | bc -l)
    if [ -z "$best" ] || (( $(echo "$wall < $best" | bc -l) )); then best=$wall; fi
    if [ -z "$best_cpu" ] || (( $(echo "$cpu < $best_cpu" | bc -l) )); then best_cpu=$cpu; fi
  done
  echo "$best $best_cpu"
}

declare -A took cpu snr
# run <rate> <name> <reference.wav> <command...>: the command writes $work/<name>-<rate>.mp2.
run() {
  local rate=$1 name=$2 reference=$3; shift 3
  local key="$name-$rate"
  rm -f "$work/$key.mp2"
  read -r "took[$key]" "cpu[$key]" <<<"$(timed "$@")"
  ffmpeg -nostdin -v error -y -i "$work/$key.mp2" -c:a pcm_f32le "$work/$key.wav"
  snr[$key]=$("$native/pcm_compare" "$reference" "$work/$key.wav" | sed -n 's/.*snr_db=\([-0-9.]*\).*/\1/p')
}

twolame_from_sox() {  # <source.wav> <output.mp2>
  sox "$1" -t raw -e signed-integer -b 16 -L - rate -v 48000 |
    twolame --quiet -r -s 48000 -N 2 --samplesize 16 -b 192 - "$2"
}

for rate in 48000 44100; do
  src="$work/source-$rate.wav"
  reference=$src
  [ "$rate" = 48000 ] || reference=$reference44
  echo "== encoding the $rate Hz source at 192 kbit/s"
  if [ "$rate" = 48000 ]; then
    run "$rate" twolame "$reference" twolame --quiet -b 192 "$src" "$work/twolame-$rate.mp2"
  else
    run "$rate" twolame "$reference" twolame_from_sox "$src" "$work/twolame-$rate.mp2"
  fi
  run "$rate" ffmpeg "$reference" ffmpeg -nostdin -v error -y -i "$src" -ar 48000 -c:a mp2 -b:a 192k "$work/ffmpeg-$rate.mp2"
  run "$rate" ours-native "$reference" "$native/mp2enc" "$src" "$work/ours-native-$rate.mp2" 192
  run "$rate" ours-wine "$reference" wine "$windows_exe" "Z:${src//\//\\}" "Z:${work//\//\\}\\ours-wine-$rate.mp2" 192
done

for rate in 48000 44100; do
  printf '\n%s Hz source\n' "$rate"
  printf '%-12s %8s %8s %11s %10s %10s %8s %14s\n' encoder seconds "cpu s" "vs twolame" "vs ffmpeg" "cpu vs ff" \
    "SNR dB" "SNR - twolame"
  for name in ours-native ours-wine twolame ffmpeg; do
    key="$name-$rate"
    vs_twolame=$(echo "${took[twolame-$rate]} / ${took[$key]}" | bc -l)
    vs_ffmpeg=$(echo "${took[ffmpeg-$rate]} / ${took[$key]}" | bc -l)
    cpu_vs_ffmpeg=$(echo "${cpu[ffmpeg-$rate]} / ${cpu[$key]}" | bc -l)
    delta=$(echo "${snr[$key]} - ${snr[twolame-$rate]}" | bc -l)
    printf '%-12s %8.3f %8.3f %10.2fx %9.2fx %9.2fx %8.2f %+14.2f\n' "$name" "${took[$key]}" "${cpu[$key]}" \
      "$vs_twolame" "$vs_ffmpeg" "$cpu_vs_ffmpeg" "${snr[$key]}" "$delta"
  done
done
echo
echo "(\"vs ...\" above 1 means faster than that encoder; seconds (wall clock) and cpu s (user + system)"
echo " are each the best of $runs runs;"
echo " the 44.1 kHz row of twolame includes sox's resampling in its pipe)"
