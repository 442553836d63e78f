"""Prints the measures that the engine's speed and memory are judged by, each beside its target.

The ratios come from a Google Benchmark JSON file of one run, in processor time: on a shared
machine the clock on the wall also counts the time slices of other processes, which at a load of a
hundred made a tick's real time up to seven times its own. A benchmark that times itself
(`/manual_time`) is taken at that time, which is processor time too. Where the run repeated its
benchmarks (--benchmark_repetitions), each is taken at the median of its repetitions. The other
measures come from a file of
rows that the steps of the same run wrote, one a line, tab-separated: the measure, its value, the
most it may be (empty for a figure shown without a target), and its unit (which may be empty). A measure that this run did not take is named
with the option that takes it; a row of another measure is shown after those below. Then come the
ratios that say what the machine did during the run, which have no target.
"""

import json
import statistics
import sys

# (label, numerator, denominator, the most it should be); "real time" divides by one second.
RATIOS = {
    "RaceStep/6 / HostMulAdd, same run": ("RaceStep/6/iterations:4000", "HostMulAdd", 3),
    "RaceStep/32 / RaceStep/6": ("RaceStep/32/iterations:4000", "RaceStep/6/iterations:4000", 5.5),
    "RaceStepCold/6 / RaceStep/6, same run": (
        "RaceStepCold/6/iterations:400",
        "RaceStep/6/iterations:4000",
        2,
    ),
    "RaceStepCold/6 / HostMulAdd, same run": ("RaceStepCold/6/iterations:400", "HostMulAdd", 5),
    "EeMulAdd / HostMulAdd": ("EeMulAdd", "HostMulAdd", 4),
    "MixSecond / real time": ("MixSecond", "real time", 0.02),
}

# Ratios of the same run without a target, with what they show. HostWideAdds is bound by how many
# operations the core issues a cycle and HostMulAdd by the latency of each, so the first rises when
# another hardware thread shares the core, which slows the race as much; the second is then the
# six-car step against a host loop slowed alike. docs/dev/PERFORMANCE.md gives their figures.
CONTEXT = {
    "HostWideAdds / HostMulAdd, same run": (
        "HostWideAdds",
        "HostMulAdd",
        "the core's sharing: lowest on a core of its own",
    ),
    "RaceStep/6 / HostWideAdds, same run": (
        "RaceStep/6/iterations:4000",
        "HostWideAdds",
        "the six-car step against a loop that a shared core slows too",
    ),
}

# Every measure in the order shown, with what a run that lacks it must do to take it: the ratios
# need their benchmarks, the other rows the step of scripts/bench that writes them. RaceStepCold
# steps the race with the caches emptied before each tick, as a game that steps one a frame finds
# them, so its ratio to RaceStep is what the tick's footprint of code and data costs, and the lines
# a cold tick fetches are that footprint.
MEASURES = [
    ("RaceStep/6 / HostMulAdd, same run", "its benchmarks were filtered out"),
    ("Instructions a six-car tick (callgrind, trov_race_ticks 6 600)", "not with --no-instructions"),
    ("RaceStepCold/6 / RaceStep/6, same run", "its benchmarks were filtered out"),
    ("RaceStepCold/6 / HostMulAdd, same run", "its benchmarks were filtered out"),
    (
        "Lines a cold six-car tick fetches (callgrind, trov_race_ticks 6 200 cold)",
        "not with --no-instructions",
    ),
    ("Lines a cold six-car tick fetches, code", "not with --no-instructions"),
    ("Lines a cold six-car tick fetches, data", "not with --no-instructions"),
    ("RaceStep/32 / RaceStep/6", "its benchmarks were filtered out"),
    ("Resident memory in the menus, spread from the 3rd round trip on", "not measured: --memory"),
    ("A movie playing, the opening at the start, resident", "not measured: --memory"),
    ("A movie playing, the replay theater after a race, resident", "not measured: --memory"),
    ("EeMulAdd / HostMulAdd", "its benchmarks were filtered out"),
    ("MixSecond / real time", "its benchmarks were filtered out"),
]

SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

# The suffix of a benchmark that sets its own time.
MANUAL = "/manual_time"


def processor_seconds(bench):
    """A run's processor time an iteration, or the time a benchmark that times itself gave."""
    own = bench.get("run_name", bench["name"]).endswith(MANUAL)
    return bench["real_time" if own else "cpu_time"] * SECONDS[bench["time_unit"]]


def seconds_per_iteration(benchmarks):
    """Each benchmark's time an iteration, by its name without the suffix of a self-timed one: the
    median of its repetitions, or of the medians the library reported without them."""
    runs = {}
    medians = {}
    for bench in benchmarks:
        name = bench.get("run_name", bench["name"]).removesuffix(MANUAL)
        if bench.get("run_type", "iteration") == "iteration":
            runs.setdefault(name, []).append(processor_seconds(bench))
        elif bench.get("aggregate_name") == "median":
            medians[name] = processor_seconds(bench)
    times = {"real time": 1.0} | medians
    times.update({name: statistics.median(seconds) for name, seconds in runs.items()})
    return times


def benchmark_times(path):
    with open(path, encoding="utf-8") as file:
        return seconds_per_iteration(json.load(file)["benchmarks"])


def ratio_rows(times):
    return {
        label: (times[top] / times[bottom], most, "")
        for label, (top, bottom, most) in RATIOS.items()
        if top in times and bottom in times
    }


def step_rows(path):
    rows = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 4:
                label, value, most, unit = fields
                rows[label] = (float(value), float(most) if most else None, unit)
    return rows


def number(value, unit, form):
    return format(value, form) + (f" {unit}" if unit else "")


def print_table(taken):
    shown = MEASURES + [(label, "") for label in taken if label not in dict(MEASURES)]
    width = max(len(label) for label, _ in shown)
    print("\nMeasures of this run, each beside its target:")
    print(f"{'Measure':<{width}}  {'This run':>10}  {'Target':<18}  Met")
    for label, missing in shown:
        if label not in taken:
            print(f"{label:<{width}}  {'-':>10}  {'':<18}  ({missing})")
            continue
        value, most, unit = taken[label]
        form = ".0f" if unit == "lines" else ".3f"
        if most is None:
            print(f"{label:<{width}}  {number(value, unit, form):>10}")
            continue
        target = "at most " + number(most, unit, "g")
        met = "yes" if value <= most else "no"
        print(f"{label:<{width}}  {number(value, unit, form):>10}  {target:<18}  {met}")


def print_context(times):
    shown = [(label, times[top] / times[bottom], note)
             for label, (top, bottom, note) in CONTEXT.items()
             if top in times and bottom in times]
    if not shown:
        return
    width = max(len(label) for label, _, _ in shown)
    print("\nWhat the machine did in this run (no target):")
    for label, value, note in shown:
        print(f"{label:<{width}}  {value:>10.3f}  ({note})")


def main(results, measures):
    times = benchmark_times(results)
    print_table(ratio_rows(times) | step_rows(measures))
    print_context(times)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
