#!/usr/bin/env python3
"""Prints the project-against-peer table of bench.sh from the benchmark
programs' JSON reports (median CPU time of each benchmark)."""
import json
import pathlib
import sys

# work, project benchmark, peer benchmark, goal (largest ratio, or for
# throughput pairs the smallest MB/s given as "MB/s>=N").
PAIRS = [
    ("pool pair 16 B", "BM_PoolPair/16", "BM_MallocPair/16", 1.0),
    ("pool pair 48 B", "BM_PoolPair/48", "BM_MallocPair/48", 1.0),
    ("pool pair 128 B", "BM_PoolPair/128", "BM_MallocPair/128", 1.0),
    ("pool batch 16 B", "BM_PoolBatch/16", "BM_MallocBatch/16", 1.0),
    ("pool batch 48 B", "BM_PoolBatch/48", "BM_MallocBatch/48", 1.0),
    ("vector push back, 16 B struct", "PushBack<xCEngineVector<xSPoint>, xSPoint>",
     "PushBack<xCStdVector<xSPoint>, xSPoint>", 1.1),
    ("vector pop back, 16 B struct", "RemoveLast<xCEngineVector<xSPoint>, xSPoint>",
     "RemoveLast<xCStdVector<xSPoint>, xSPoint>", 1.1),
    (".xt load against JSON parse and build", "BM_XtRead", "BM_JsonReadAndBuild", 1.2),
    (".xb load against JSON parse and build", "BM_XbLoad", "BM_JsonParseAndBuild", 1.0),
    ("matrix product against GLM", "BM_OursMatrix4Mul", "BM_GlmMat4Mul", 1.0),
    ("four-lane sine and cosine against libm", "BM_OursSinCos4", "BM_LibmSinCos", 1.0),
]
# Throughput: benchmark, goal in MB/s.
RATES = [
    ("UTF-8 decoding, mixed scripts", "DecodeFromUtf8/0", 400.0),
    ("UTF-8 decoding, mostly ASCII", "DecodeFromUtf8/1", 1500.0),
    ("byte loop, mixed scripts (bound)", "ByteLoop/0", None),
]


def load(folder):
    times, rates = {}, {}
    for path in pathlib.Path(folder).glob("*.json"):
        try:
            report = json.loads(path.read_text())
        except ValueError:
            continue
        for bench in report.get("benchmarks", []):
            if bench.get("aggregate_name") != "median":
                continue
            name = bench["run_name"]
            times[name] = bench["cpu_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[bench["time_unit"]]
            if "bytes_per_second" in bench:
                rates[name] = bench["bytes_per_second"] / 1e6
    return times, rates


def find(table, name):
    # Benchmarks of manual time carry suffixes; the first whose name starts so.
    for key, value in table.items():
        if key == name or key.startswith(name + "/") or key.startswith(name):
            return value
    return None


def main():
    times, rates = load(sys.argv[1])
    rows = [("work", "project", "peer", "ratio", "goal")]
    for work, ours, peer, goal in PAIRS:
        a, b = find(times, ours), find(times, peer)
        if a is None or b is None:
            rows.append((work, "-", "-", "-", f"<= {goal}"))
            continue
        rows.append((work, f"{a:.1f} ns", f"{b:.1f} ns", f"{a / b:.2f}", f"<= {goal}"))
    for work, name, goal in RATES:
        r = find(rates, name)
        rows.append((work, f"{r:.0f} MB/s" if r else "-", "", "", f">= {goal:.0f} MB/s" if goal else ""))
    widths = [max(len(row[i]) for row in rows) for i in range(5)]
    for row in rows:
        print("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)).rstrip())


if __name__ == "__main__":
    main()
