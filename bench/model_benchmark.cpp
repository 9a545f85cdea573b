// Parrotine model benchmarks: training throughput and a whole Generate
// command's model work on English samples of 1 KB to 50 MB.
#include "english_sample.h"
#include "model/trigram_counts.h"

#include <benchmark/benchmark.h>
#include <wx/string.h>

#include <memory>

namespace
{

void Train(benchmark::State& state)
{
    const std::string sample = EnglishSample(static_cast<std::size_t>(state.range(0)));
    auto counts = std::make_unique<TrigramCounts>();
    for (auto _ : state)
    {
        counts->Train(sample.data(), static_cast<int>(sample.size()));
        benchmark::DoNotOptimize(counts->pairs);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sample.size()));
}

// GenerateFromSample for 2000 words: the model's share of one press of
// Generate, clearing what the previous press trained.
void GenerateCommand(benchmark::State& state)
{
    const std::string sample = EnglishSample(static_cast<std::size_t>(state.range(0)));
    auto counts = std::make_unique<TrigramCounts>();
    wxString output;
    for (auto _ : state)
    {
        const bool ok = counts->GenerateFromSample(sample.data(), static_cast<int>(sample.size()),
                                                   2000, output);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sample.size()));
}

} // namespace

BENCHMARK(Train)->Arg(1 << 10)->Arg(100 << 10)->Arg(1 << 20)->Arg(50 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateCommand)->Arg(1 << 10)->Arg(100 << 10)->Arg(1 << 20)->Arg(50 << 20)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
