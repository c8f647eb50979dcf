#!/usr/bin/env bash
# A hard-disk job of 20 WAV files of 3 minutes each in the main window, with
# the real conversion host, converter and authoring component: prints the
# whole job's time, each step's (conversion cycles, authoring, store) and, in
# the same run, the converter alone on the same files. The job's conversion
# time less the converter's is the cost of the cycles (a host started, a
# hand-shake, a release per file); the aim is under 200 ms per file.
#   tools/bench/job.sh [files] [seconds per file]
set -euo pipefail
. "$(dirname "$0")/../env.sh"

files=${1:-20}
seconds=${2:-180}

"$ROOT/tools/setup-packages.sh"
configure_and_build >/dev/null
ensure_wine_prefix
ensure_display
copy=$(mktemp -d /tmp/job-bench-XXXXXX)
trap 'stop_servers; rm -rf "$copy"' EXIT
start_wineserver

cp -r "$WIN_BUILD/app/." "$copy/"
cp "$WIN_BUILD/bin/job_bench.exe" "$copy/"
mkdir -p "$copy/sources" "$copy/output"
echo "== making $files WAV files of $seconds s"
list=()
for n in $(seq 1 "$files"); do
  sox -n -r 44100 -c 2 -b 16 "$copy/sources/track$n.wav" synth "$seconds" sine $((200 + n * 37)) vol 0.3
  list+=("$(winepath -w "$copy/sources/track$n.wav" 2>/dev/null)")
done
echo "== the job"
cd "$copy"
# In a Wine desktop: without a window manager every window that closes
# would cost the wait for one that never answers.
wine explorer /desktop=JobBench,1280x1024 ./job_bench.exe "$(winepath -w "$copy/output" 2>/dev/null)" "${list[@]}" </dev/null 2>/dev/null | tr -d "\r"
