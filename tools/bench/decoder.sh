#!/usr/bin/env bash
# Decodes one 5-minute 192 kbit/s mp3 with our MPEG audio decoder (the native
# build and the shipped i686 build under Wine) and with ffmpeg, and probes
# 1000 mp3 files header-only, printing the times (best of five runs; RUNS=n to change).
#   [RUNS=n] tools/bench/decoder.sh [seconds]      (default 300)
# Ours, the shipped i686 build under Wine included, should be at least as fast
# as ffmpeg; the probe of all 1000 files well under a second.
set -euo pipefail
. "$(dirname "$0")/../env.sh"
root="$ROOT"
seconds=${1:-300}
runs=${RUNS:-5}
work="$root/build/bench-decoder"
mkdir -p "$work"

echo "== building the decoder's command-line front end (optimised, no sanitizers)"
cli="$work/decoder_cli"
clang++ -std=c++17 -O2 -DNDEBUG -D_USE_MATH_DEFINES -I"$root" -I"$root/outside/audio" -I"$root/outside/audio/mpeg" \
  "$root"/outside/audio/mpeg/*.cpp "$root/outside/audio/byte_stream.cpp" "$root/tools/bench/decoder_cli.cpp" -o "$cli"

mp3="$work/source.mp3"
if [ ! -f "$mp3" ]; then
  echo "== making a ${seconds} s source at 192 kbit/s: pink noise and a sine sweep"
  sox -n -r 44100 -c 2 -b 16 "$work/noise.wav" synth "$seconds" pinknoise vol 0.25
  sox -n -r 44100 -c 2 -b 16 "$work/tone.wav" synth "$seconds" sine 60-12000 vol 0.25
  sox -m "$work/noise.wav" "$work/tone.wav" "$work/source.wav"
  lame --quiet -b 192 "$work/source.wav" "$mp3"
  rm -f "$work/noise.wav" "$work/tone.wav" "$work/source.wav"
fi

timed() {  # best wall-clock seconds of $runs runs
  local best="" start end t
  for ((run = 0; run < runs; run++)); do
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  printf '%.3f' "$best"
}

echo "== building the shipped i686 build's front end"
configure_and_build >/dev/null
windows_cli="$WIN_BUILD/bin/decoder_cli.exe"
ensure_wine_prefix
start_wineserver
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

echo "== decoding $(basename "$mp3") ($(du -h "$mp3" | cut -f1))"
ours=$(timed "$cli" decode "$mp3" -)
wine_ours=$(timed wine "$windows_cli" decode "Z:${mp3//\//\\}" -)
theirs=$(timed ffmpeg -nostdin -loglevel error -threads 1 -i "$mp3" -f f32le -y /dev/null)
printf 'ours, native      %s s\nours, i686/Wine   %s s\nffmpeg            %s s\n' "$ours" "$wine_ours" "$theirs"
printf 'speed against ffmpeg (ffmpeg / ours; 1.0 or more is the aim): native %.2f, i686 under Wine %.2f\n' \
  "$(echo "$theirs / $ours" | bc -l)" "$(echo "$theirs / $wine_ours" | bc -l)"

probe_dir="$work/probe-files"
if [ ! -d "$probe_dir" ]; then
  echo "== making 1000 mp3 files (3 s; with and without information frames, CBR and VBR, tagged)"
  mkdir -p "$probe_dir"
  sox -n -r 44100 -c 2 -b 16 "$work/short.wav" synth 3 sine 300-3000 vol 0.5
  lame --quiet -b 128 "$work/short.wav" "$work/k0.mp3"
  lame --quiet -V 2 "$work/short.wav" "$work/k1.mp3"
  lame --quiet -t -b 160 "$work/short.wav" "$work/k2.mp3"            # no information frame: walked
  lame --quiet -b 128 --tt Title --ta Artist --add-id3v2 "$work/short.wav" "$work/k3.mp3"
  for i in $(seq 0 999); do cp "$work/k$((i % 4)).mp3" "$probe_dir/$i.mp3"; done
  rm -f "$work/short.wav" "$work"/k?.mp3
fi
echo "== probing 1000 files in one process"
probe=$(timed "$cli" probe "$probe_dir"/*.mp3)
printf 'probe   %s s for 1000 files\n' "$probe"
