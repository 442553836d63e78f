#!/usr/bin/env python3
"""Runs scripts/bench_table.py on a small benchmark run and checks the ratios it prints: each
benchmark at its processor time, one that times itself at its own time, and a repeated one at the
median of its repetitions rather than their mean, with the library's aggregates passed over."""

import json
import os
import re
import sys
import tempfile

from script_cases import ran_as_wanted, run_script


def iteration(name, real, cpu, unit="us", repetition=0, run_name=None):
    return {
        "name": name,
        "run_name": run_name or name,
        "run_type": "iteration",
        "repetition_index": repetition,
        "real_time": real,
        "cpu_time": cpu,
        "time_unit": unit,
    }


def aggregate(run_name, kind, real, cpu, unit="us"):
    return {
        "name": f"{run_name}_{kind}",
        "run_name": run_name,
        "run_type": "aggregate",
        "aggregate_name": kind,
        "real_time": real,
        "cpu_time": cpu,
        "time_unit": unit,
    }


STEP = "RaceStep/6/iterations:4000"
COLD = "RaceStepCold/6/iterations:400/manual_time"

# Real times are longer than processor times, as when other processes share the core. The warm
# step's repetitions' processor times have a median of 50 us, a mean of 60 and a last of 90. The
# cold step timed itself at 95 us (its real time), which its processor-time column, 99, does not
# give.
BENCHMARKS = [
    iteration("HostMulAdd", 40000, 25000, unit="ns"),
    iteration(STEP, 80, 40, repetition=0),
    iteration(STEP, 100, 50, repetition=1),
    iteration(STEP, 180, 90, repetition=2),
    aggregate(STEP, "mean", 120, 60),
    aggregate(STEP, "median", 100, 50),
    iteration(COLD, 95, 99),
]

WANTED = {
    "RaceStep/6 / HostMulAdd, same run": "2.000",
    "RaceStepCold/6 / RaceStep/6, same run": "1.900",
    "RaceStepCold/6 / HostMulAdd, same run": "3.800",
}


def printed_ratios(output):
    ratios = {}
    for label in WANTED:
        match = re.search(re.escape(label) + r"\s+([0-9.]+)", output)
        ratios[label] = match.group(1) if match else None
    return ratios


def main():
    script = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        results = os.path.join(folder, "results.json")
        with open(results, "w", encoding="utf-8") as file:
            json.dump({"benchmarks": BENCHMARKS}, file)
        measures = os.path.join(folder, "measures.tsv")
        open(measures, "w", encoding="utf-8").close()
        run = run_script(script, results, measures)
    name = "ratios in processor time, a self-timed benchmark at its own, medians of repeats"
    return 0 if ran_as_wanted(run, printed_ratios(run.stdout), WANTED, name) else 1


if __name__ == "__main__":
    sys.exit(main())
