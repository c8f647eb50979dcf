#!/usr/bin/env python3
"""Time per function of a Windows program run under Wine, from a perf record.

perf sees the program's code as anonymous memory: the sample addresses are
mapped back to the executable's own symbols (MinGW keeps them; the image sits
at its preferred base, so no relocation is needed).
  tools/bench/wine_profile.py <program.exe> <perf.data> [count]
"""
import bisect
import collections
import re
import subprocess
import sys


def main():
    exe, data = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    symbols = []
    nm = subprocess.run(["i686-w64-mingw32-nm", "-C", "--numeric-sort", exe], capture_output=True, text=True, check=True)
    for line in nm.stdout.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[1] in "tT":
            symbols.append((int(parts[0], 16), parts[2]))
    starts = [a for a, _ in symbols]
    report = subprocess.run(["perf", "report", "-i", data, "--stdio", "--sort", "dso,sym", "-F", "overhead,dso,sym"],
                            capture_output=True, text=True, check=True).stdout
    inside, outside = collections.Counter(), collections.Counter()
    for line in report.splitlines():
        m = re.match(r"\s*([\d.]+)%\s+(.*?)\s+\[\.\]\s+(\S+)", line)
        if not m:
            continue
        share, dso, sym = float(m.group(1)), m.group(2).strip(), m.group(3)
        if dso.startswith("[JIT]") and sym.startswith("0x"):
            i = bisect.bisect_right(starts, int(sym, 16)) - 1
            inside[symbols[i][1] if i >= 0 else "?"] += share
        else:
            outside[dso] += share
    for name, share in inside.most_common(count):
        print(f"{share:6.2f}%  {name[:110]}")
    for name, share in outside.most_common(4):
        print(f"{share:6.2f}%  [{name}]")


if __name__ == "__main__":
    main()
