#!/usr/bin/env bash
# Drawing and writing every menu page for 1000 tracks (31 track pages and the
# main page) and the project file, under Wine, against the budget of 2 seconds.
#   tools/bench/authoring.sh [tracks] [runs]
set -euo pipefail
. "$(dirname "$0")/../env.sh"

tracks=${1:-1000}
runs=${2:-5}
budget_ms=2000

configure_and_build >/dev/null
ensure_wine_prefix
ensure_display
trap 'stop_servers; rm -rf "$work"' EXIT
start_wineserver

work=$(mktemp -d /tmp/authoring-bench-XXXXXX)
background="Z:$(echo "$WIN_BUILD/app/sys/soft/Sonorbay/Vobsmith/DefBMP/background.bmp" | tr / '\\')"
output=$(cd "$WIN_BUILD/bin" && wine authoring_bench.exe "Z:${work//\//\\}" "$background" "$tracks" "$runs" </dev/null 2>&1 | tr -d '\r')
echo "$output"
best=$(echo "$output" | sed -n 's/^best \([0-9]*\) ms$/\1/p')
pages=$(ls "$work"/*.bmp | wc -l)
echo "pages written: $pages; best: ${best} ms; budget: ${budget_ms} ms"
if [ -z "$best" ] || [ "$best" -ge "$budget_ms" ]; then
  echo "OVER BUDGET"
  exit 1
fi
echo "within budget ($(( best * 100 / budget_ms ))% of it)"
