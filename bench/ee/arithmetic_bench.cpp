#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/ee/float.h"

namespace trov {
namespace {

/// One dependent chain x = x * factor + term, with operands of both signs and too many of them
/// for the branch predictor to learn.
template <typename Number>
void mul_add_chain(benchmark::State& state, Number (*convert)(float)) {
    struct Step {
        Number factor;
        Number term;
    };
    std::mt19937 random(1);
    std::uniform_real_distribution<float> operand(-1, 1);
    std::vector<Step> steps(1 << 14);
    for (Step& step : steps) {
        step = {convert(operand(random)), convert(100 * operand(random))};
    }

    Number x = convert(1);
    for (auto _ : state) {
        for (const Step& step : steps) {
            x = x * step.factor + step.term;
        }
        const Number result = x;
        benchmark::DoNotOptimize(&result);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(steps.size()));
}

void EeMulAdd(benchmark::State& state) {
    mul_add_chain<ee::F>(state, ee::from_host);
}

void HostMulAdd(benchmark::State& state) {
    mul_add_chain<float>(state, [](float x) { return x; });
}

/// Six chains of host integer adds and exclusive ors, with no memory, each carried from step to
/// step in a register of its own. Four also take another chain's new value (b a's, c b's, f c's, e
/// d's), which makes a step's work deeper but no chain longer: each step waits on one operation of
/// the step before, so the loop is bound by how many operations the core issues a cycle, where
/// HostMulAdd's one chain is bound by the latency of each. A core shared with another hardware
/// thread slows this one, as it slows the race, which runs about two and a half instructions a
/// cycle on a core of its own, and leaves HostMulAdd as it is; a lower clock slows all three alike.
void HostWideAdds(benchmark::State& state) {
    constexpr std::int64_t kSteps = 1 << 16;
    std::uint64_t a = 1;
    std::uint64_t b = 2;
    std::uint64_t c = 3;
    std::uint64_t d = 4;
    std::uint64_t e = 5;
    std::uint64_t f = 6;
    for (auto _ : state) {
        for (std::uint64_t step = 0; step < kSteps; ++step) {
            a += step;
            b ^= a;
            c += b;
            d ^= step;
            e += d;
            f ^= c;
            // Keeps each chain in a register of its own and the loop unvectorised.
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
            benchmark::DoNotOptimize(c);
            benchmark::DoNotOptimize(d);
            benchmark::DoNotOptimize(e);
            benchmark::DoNotOptimize(f);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

BENCHMARK(EeMulAdd);
BENCHMARK(HostMulAdd);
BENCHMARK(HostWideAdds);

}  // namespace
}  // namespace trov
