// Times one press of Generate in the "All characters" mode on the real
// dialog: on ASCII beside a press in the default mode on the same sample,
// and on Russian, Greek, Chinese, Japanese and a page mixing them, repeated
// and as prose that never repeats, beside the toolkit's own part of a press
// (reading the input box and writing new text into the output box). Each
// sample's row also gives its distinct trigrams and the memory one press
// takes at its peak; a sample whose press hits the draw limit before 2000
// words is marked, since it ends in the short failure message. Run it on a display (or under Xvfb); a size given as
// the argument ("1KB", "1MB" or "50MB") runs only the rows of that size.
#include "benchmark_dialog.h"
#include "english_sample.h"
#include "prose_sample.h"
#include "translated_sample.h"
#include "model/all_char_counts.h"
#include "text/sample_code_points.h"

#include <wx/checkbox.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{

struct Size
{
    const char* name;
    std::size_t bytes;
    int runs;
};

const Size SIZES[] = {
    {"1KB", std::size_t(1) << 10, 101},
    {"1MB", std::size_t(1) << 20, 21},
    {"50MB", std::size_t(50) << 20, 5},
};

// Resident memory now and at its peak since the peak was last reset, in
// megabytes; Linux resets the peak on writing 5 to clear_refs.
double StatusMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::strlen(field))) / 1024.0;
    return 0;
}

// The peak above what the process held before one press: the sample's
// copies and the model's memory.
double PeakOfOnePress(BenchmarkDialog& bench)
{
    bench.LetEventLoopRun();
    const double before = StatusMegabytes("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
    bench.PressGenerate();
    return StatusMegabytes("VmHWM:") - before;
}

// How many distinct trigrams the model for all characters learns from the
// sample.
std::size_t DistinctTrigrams(const wxString& sample)
{
    SampleCodePoints codePoints;
    codePoints.Convert(sample);
    AllCharCounts counts;
    counts.Train(codePoints.Data(), codePoints.Length());
    return counts.DistinctTrigrams();
}

std::string Columns(const char* format, double a, double b, double c = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string only = argc > 1 ? argv[1] : "";
    BenchmarkDialog bench(argc, argv);
    if (!bench.Dialog())
        return 1;
    auto* allCharacters = bench.Find<wxCheckBox>(ID_ALL_CHARACTERS);
    const auto pressIn = [&](bool all) {
        return [&, all](int) {
            return bench.Time([&, all] {
                allCharacters->SetValue(all);
                bench.PressGenerate();
            });
        };
    };
    std::vector<Size> sizes;
    for (const Size& size : SIZES)
        if (only.empty() || only == size.name)
            sizes.push_back(size);

    std::printf("(medians in ms; the ratio is the median of the paired ratios; peak: MB one press adds)\n");
    PrintHeading("ASCII sample", "all chars", "default", "  peak");
    double asciiPeak = 0;
    for (const Size& size : sizes)
    {
        const wxString english = wxString::FromAscii(EnglishSample(size.bytes).c_str());
        bench.Input()->SetValue(english);
        const PairedFigures ascii = Paired(size.runs, pressIn(true), pressIn(false));
        asciiPeak = PeakOfOnePress(bench); // in the default mode, pressed last
        PrintFigures(std::string(size.name) + " English", ascii, Columns("%6.1f", asciiPeak, 0));
        // One character outside ASCII takes the sample to the model for all
        // characters; that model's own figure on the same text.
        const wxString accented = english + wxString::FromUTF8("\xc3\xa9");
        bench.Input()->SetValue(accented);
        PrintFigures(std::string(size.name) + " English and one \xc3\xa9",
                     Paired(size.runs, pressIn(true), pressIn(false)));
        // The default mode on both texts, paired: rows measured one after
        // the other meet different loads, so only this compares them. The
        // box lays out each text anew, so not at 50 MB.
        if (size.bytes <= (std::size_t(1) << 20))
            PrintFigures(std::string(size.name) + " default, ASCII against \xc3\xa9",
                         Paired(
                             size.runs,
                             [&](int run) {
                                 bench.Input()->SetValue(english);
                                 return pressIn(false)(run);
                             },
                             [&](int run) {
                                 bench.Input()->SetValue(accented);
                                 return pressIn(false)(run);
                             }));
    }

    const std::vector<std::string>& languages = BENCHMARK_LANGUAGES;
    struct Source
    {
        std::string name;
        std::string text;
    };
    std::vector<Source> sources;
    for (const std::string& language : languages)
        sources.push_back({language, Translations(language)});
    sources.push_back({"mixed", MixedTranslations(languages)});

    PrintHeading("other scripts", "all chars", "toolkit", "  peak  distinct  per MB");
    allCharacters->SetValue(true);
    double chinesePeak = 0;
    for (const Size& size : sizes)
        for (const Source& source : sources)
            for (const bool prose : {false, true})
            {
                const wxString sample = wxString::FromUTF8(prose ? ProseLike(source.text, size.bytes)
                                                                 : RepeatedTo(source.text, size.bytes));
                bench.SetSample(sample);
                const PairedFigures figures = bench.PressAgainstToolkit(size.runs);
                const double peak = PeakOfOnePress(bench);
                const auto distinct = static_cast<double>(DistinctTrigrams(sample));
                const double megabytes = static_cast<double>(sample.utf8_str().length()) / (1 << 20);
                PrintFigures(std::string(size.name) + " " + source.name + (prose ? " prose" : " repeated"), figures,
                             Columns("%6.1f %9.0f %7.0f", peak, distinct, distinct / megabytes)
                                 + (bench.SampleFails() ? "  (ends in the failure message: the draw limit)" : ""));
                if (prose && source.name == "zh_CN")
                    chinesePeak = peak;
            }
    if (asciiPeak > 0 && chinesePeak > 0)
        std::printf("peak of Chinese prose in this mode against ASCII in the default mode, %s: %.3f\n",
                    sizes.back().name, chinesePeak / asciiPeak);
    return 0;
}
