#!/usr/bin/env bash
# Profiles the shipped i686 encoder under Wine on the converter benchmark's
# sources (run tools/bench/converter.sh once first): the share of each
# function, for the 48 kHz source (encoding only) and the 44.1 kHz one
# (resampling too); then the decoder on the decoder benchmark's mp3, when
# tools/bench/decoder.sh has made it.
#   tools/bench/profile.sh
set -euo pipefail
. "$(dirname "$0")/../env.sh"
work="$ROOT/build/bench-converter"
exe="$WIN_BUILD/bin/mp2enc.exe"
ensure_wine_prefix
start_wineserver
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
for rate in 48000 44100; do
  echo "== $rate Hz source"
  perf record -q -o "$work/perf-$rate.data" wine "$exe" "Z:${work//\//\\}\\source-$rate.wav" \
    "Z:${work//\//\\}\\profile-$rate.mp2" 192
  "$ROOT/tools/bench/wine_profile.py" "$exe" "$work/perf-$rate.data" 15
done
decoder_work="$ROOT/build/bench-decoder"
if [ -f "$decoder_work/source.mp3" ]; then
  echo "== decoding the mp3"
  perf record -q -o "$decoder_work/perf.data" wine "$WIN_BUILD/bin/decoder_cli.exe" decode \
    "Z:${decoder_work//\//\\}\\source.mp3" -
  "$ROOT/tools/bench/wine_profile.py" "$WIN_BUILD/bin/decoder_cli.exe" "$decoder_work/perf.data" 15
fi
