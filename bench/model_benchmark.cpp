// Parrotine model benchmarks: training throughput and a whole Generate
// command's model work on English samples of 1 KB to 50 MB, and training
// the model for all characters on Russian, Chinese and the page mixing four
// scripts, repeated and as prose that never repeats, at 1 MB and 50 MB.
#include "english_sample.h"
#include "prose_sample.h"
#include "translated_sample.h"
#include "model/all_char_counts.h"
#include "model/trigram_counts.h"

#include <benchmark/benchmark.h>
#include <wx/string.h>

#include <memory>
#include <string>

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

// The code points of a UTF-8 text, as the window hands them to the model.
std::u32string CodePoints(const std::string& utf8)
{
    const wxString text = wxString::FromUTF8(utf8);
    std::u32string codePoints;
    codePoints.reserve(text.length());
    for (const wxUniChar c : text)
        codePoints += static_cast<char32_t>(c.GetValue());
    return codePoints;
}

// The benchmark's sample in a language, of the size its argument gives:
// the translations repeated, or prose that never repeats.
std::u32string TranslatedSample(const benchmark::State& state, const char* language, bool prose)
{
    const std::size_t bytes = static_cast<std::size_t>(state.range(0));
    const std::string source = std::string(language) == "mixed"
                                   ? MixedTranslations(BENCHMARK_LANGUAGES)
                                   : Translations(language);
    return CodePoints(prose ? ProseLike(source, bytes) : RepeatedTo(source, bytes));
}

// Gives the benchmark's time per character of a sample run once an iteration.
void CountTimePerCharacter(benchmark::State& state, std::size_t characters)
{
    state.counters["per char"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(characters),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Training the model for all characters, clearing between runs as a press
// does; the counter gives the time per character.
void TrainAllCharacters(benchmark::State& state, const char* language, bool prose)
{
    const std::u32string sample = TranslatedSample(state, language, prose);
    AllCharCounts counts;
    for (auto _ : state)
    {
        counts.ClearCounts();
        counts.Train(sample.data(), sample.size());
    }
    state.counters["distinct"] = static_cast<double>(counts.DistinctTrigrams());
    CountTimePerCharacter(state, sample.size());
}

// GenerateFromSample for 2000 words in the model for all characters:
// training, then drawing, which in Russian hits the draw limit.
void GenerateAllCharacters(benchmark::State& state, const char* language, bool prose)
{
    const std::u32string sample = TranslatedSample(state, language, prose);
    AllCharCounts counts;
    wxString output;
    for (auto _ : state)
    {
        const bool ok = counts.GenerateFromSample(sample.data(), sample.size(), 2000, output);
        benchmark::DoNotOptimize(ok);
    }
    CountTimePerCharacter(state, sample.size());
}

// Drawing 2000 words (in Russian, the draw limit's 12,000 characters) from
// counts trained once; the counter gives the time per draw.
void DrawAllCharacters(benchmark::State& state, const char* language, bool prose)
{
    const std::u32string sample = TranslatedSample(state, language, prose);
    AllCharCounts counts;
    counts.Train(sample.data(), sample.size());
    wxString output;
    std::int64_t draws = 0;
    for (auto _ : state)
    {
        const bool ok = counts.GenerateText(sample[0], 2000, output);
        draws += ok ? static_cast<std::int64_t>(output.length()) : 12000;
    }
    state.counters["per draw"] = benchmark::Counter(static_cast<double>(draws),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(Train)->Arg(1 << 10)->Arg(100 << 10)->Arg(1 << 20)->Arg(50 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateCommand)->Arg(1 << 10)->Arg(100 << 10)->Arg(1 << 20)->Arg(50 << 20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TrainAllCharacters, russian, "ru", false)->Arg(1 << 20)->Arg(50 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TrainAllCharacters, russian_prose, "ru", true)->Arg(1 << 20)->Arg(50 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TrainAllCharacters, chinese, "zh_CN", false)->Arg(1 << 20)->Arg(50 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TrainAllCharacters, chinese_prose, "zh_CN", true)->Arg(1 << 20)->Arg(50 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TrainAllCharacters, mixed, "mixed", false)->Arg(1 << 20)->Arg(50 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TrainAllCharacters, mixed_prose, "mixed", true)->Arg(1 << 20)->Arg(50 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GenerateAllCharacters, russian, "ru", false)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GenerateAllCharacters, russian_prose, "ru", true)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GenerateAllCharacters, chinese_prose, "zh_CN", true)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawAllCharacters, russian_prose, "ru", true)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawAllCharacters, chinese_prose, "zh_CN", true)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
