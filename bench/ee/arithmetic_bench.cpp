#include <benchmark/benchmark.h>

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

BENCHMARK(EeMulAdd);
BENCHMARK(HostMulAdd);

}  // namespace
}  // namespace trov
