#!/usr/bin/env python3
"""Per test program: build seconds (its own compiles and link, each step's
wall time from .ninja_log, a step with several outputs counted once) and
test seconds (its shards' times summed, and the longest, from ctest's
output)."""
import json, re, subprocess, sys, collections

build, test_log = sys.argv[1], sys.argv[2]

# Build: each output's time, charged to the target folder it lies in.
cost = collections.Counter()
seen = {}
with open(f"{build}/.ninja_log") as f:
    for line in f:
        if line.startswith("#"):
            continue
        start, end, _, out, cmd = line.rstrip("\n").split("\t")
        seen[out] = (start, end, cmd)   # the last build of an output counts
steps = {}
for out, (start, end, cmd) in seen.items():
    steps.setdefault((start, end, cmd), out)  # one step, several outputs
for (start, end, _), out in steps.items():
    secs = (int(end) - int(start)) / 1000.0
    m = re.search(r"CMakeFiles/([^/]+)\.dir/", out)
    target = m.group(1) if m else out.rsplit("/", 1)[-1]
    cost[target] += secs
total_build = sum(cost.values())

# Tests: which program runs each test.
shown = json.loads(subprocess.run(["ctest", "--show-only=json-v1"], cwd=build,
                                  capture_output=True, text=True, check=True).stdout)
program = {t["name"]: t["command"][0].rsplit("/", 1)[-1] for t in shown["tests"] if t.get("command")}
times = collections.defaultdict(list)
for line in open(test_log, encoding="utf-8", errors="replace"):
    m = re.search(r"Test +#\d+: (\S+) \.+.*?([\d.]+) sec", line)
    if m:
        times[program.get(m.group(1), "?")].append(float(m.group(2)))

print(f"\nbuild step seconds (compiles, links and code generators, summed): {total_build:.0f}")
print(f"{'program':<22}{'build s':>9}{'shards':>7}{'test s':>9}{'longest':>9}")
for prog in sorted(set(program.values()) | {t for t in cost if re.fullmatch(r"test_\w+", t)}):
    t = times.get(prog, [])
    print(f"{prog:<22}{cost.get(prog, 0):>9.0f}{len(t):>7}{sum(t):>9.0f}{max(t, default=0):>9.1f}")
rest = sorted(((c, t) for t, c in cost.items() if not re.fullmatch(r"test_\w+", t)), reverse=True)
print("\nlibraries and other steps, build s:")
for c, t in rest[:40]:
    print(f"  {t:<40}{c:>8.0f}")
