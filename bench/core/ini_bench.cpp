// A config.ini of a million lines, most of them section headers, should load in well under a
// second: parsing costs the same for every line, however many sections came before it.

#include <benchmark/benchmark.h>

#include <string>

#include "core/documents/ini.h"
#include "core/text/strings.h"

namespace trov {
namespace {

/// `lines` lines: a header every other line, each followed by one entry.
std::string many_sections(std::int64_t lines) {
    std::string text;
    for (std::int64_t i = 0; i < lines / 2; ++i) {
        text += strprintf("[section %lld]\nkey = %lld\n", static_cast<long long>(i),
                          static_cast<long long>(i));
    }
    return text;
}

void ParseManySections(benchmark::State& state) {
    const std::string text = many_sections(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(IniDocument::parse(text));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ParseManySections)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trov
