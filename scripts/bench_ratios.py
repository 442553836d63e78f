"""Prints the exact race's cost ratios from a Google Benchmark JSON file of one run."""

import json
import sys

# (label, numerator, denominator, the most it should be); "real time" divides by one second.
RATIOS = [
    ("RaceStep/6 / HostMulAdd", "RaceStep/6/iterations:4000", "HostMulAdd", 3),
    ("RaceStep/32 / RaceStep/6", "RaceStep/32/iterations:4000", "RaceStep/6/iterations:4000", 5.5),
    ("EeMulAdd / HostMulAdd", "EeMulAdd", "HostMulAdd", 4),
    ("MixSecond / real time", "MixSecond", "real time", 0.02),
]

SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def seconds_per_iteration(benchmarks):
    times = {"real time": 1.0}
    for bench in benchmarks:
        if bench.get("run_type", "iteration") == "iteration":
            times[bench["name"]] = bench["real_time"] * SECONDS[bench["time_unit"]]
    return times


def main(path):
    with open(path, encoding="utf-8") as file:
        times = seconds_per_iteration(json.load(file)["benchmarks"])
    lines = [
        f"{label:<28} {times[top] / times[bottom]:8.3f}   target at most {target}"
        for label, top, bottom, target in RATIOS
        if top in times and bottom in times
    ]
    if lines:
        print("\nRatios of this run:")
        print("\n".join(lines))


if __name__ == "__main__":
    main(sys.argv[1])
