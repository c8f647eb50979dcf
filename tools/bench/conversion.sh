#!/usr/bin/env bash
# Times the conversion proxy under Wine, over 50 cycles by default:
# CreateModule("TransmuteCmd") until Connect answers true, and Release until it
# returns. The user interface pays both once per list row; the aim is under
# 150 ms and 50 ms. Runs in a temporary copy of the install tree with the
# scripted converter, so nothing depends on the real converter.
#   tools/bench/conversion.sh [cycles]
set -euo pipefail
. "$(dirname "$0")/../env.sh"

configure_and_build
ensure_wine_prefix
ensure_display
copy=$(mktemp -d)
trap 'stop_servers; rm -rf "$copy"' EXIT
start_wineserver

cp -r "$WIN_BUILD/app/." "$copy/"
mkdir -p "$copy/PlugDll"
cp "$WIN_BUILD/bin/ScriptedConverter.dll" "$copy/PlugDll/Transmute.dll"
cp "$WIN_BUILD/bin/conversion_bench.exe" "$copy/"
cd "$copy"
wine ./conversion_bench.exe "${1:-50}" </dev/null
