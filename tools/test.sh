#!/usr/bin/env bash
# Installs what is missing, builds both trees and runs every test.
#   tools/test.sh [-R regex]     (the regex selects CTest tests in both trees)
set -euo pipefail
. "$(dirname "$0")/env.sh"

ctest_args=()
if [ "${1:-}" = "-R" ] && [ -n "${2:-}" ]; then ctest_args=(-R "$2"); fi

"$ROOT/tools/setup-packages.sh"
configure_and_build
configure_and_build_native
ensure_wine_prefix

ensure_display
trap stop_servers EXIT
start_wineserver

status=0
echo "== Windows modules under Wine"
(cd "$WIN_BUILD" && ctest -j "$JOBS" --output-on-failure --timeout 600 "${ctest_args[@]}") || status=1
echo "== Portable code, native, with sanitizers"
(cd "$NATIVE_BUILD" && ASAN_OPTIONS=detect_leaks=1 ctest -j "$JOBS" --output-on-failure --timeout 600 "${ctest_args[@]}") || status=1
exit $status
