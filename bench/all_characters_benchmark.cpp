// Times one press of Generate in the "All characters" mode on the real
// dialog: on ASCII beside a press in the default mode on the same sample,
// and on Russian and Chinese beside the toolkit's own part of a press
// (reading the input box and writing new text into the output box); then
// the memory one press takes at its peak, the new mode on Chinese beside
// the default mode on ASCII. Run it on a display (or under Xvfb).
#include "benchmark_dialog.h"
#include "english_sample.h"
#include "translated_sample.h"

#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

struct Sample
{
    std::string name;
    wxString text;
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

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace

int main(int argc, char** argv)
{
    BenchmarkDialog bench(argc, argv);
    if (!bench.Dialog())
        return 1;
    auto* input = bench.Find<wxTextCtrl>(ID_INPUT_TEXT);
    auto* output = bench.Find<wxTextCtrl>(ID_OUTPUT_TEXT);
    auto* allCharacters = bench.Find<wxCheckBox>(ID_ALL_CHARACTERS);
    bench.Find<wxSpinCtrl>(ID_WORD_COUNT)->SetValue(2000);
    const auto press = [&bench] { bench.PressGenerate(); };
    const auto pressIn = [&](bool all) {
        return [&, all] {
            allCharacters->SetValue(all);
            press();
        };
    };
    const auto timed = [&bench](auto action) {
        bench.LetEventLoopRun();
        return Milliseconds(action);
    };
    // Both actions alternate, so that a slow spell of the machine hits both
    // alike; each pair gives one ratio.
    const auto paired = [&](const std::string& name, int runs, auto first, auto second) {
        std::vector<double> a, b, ratio;
        for (int run = 0; run < runs; ++run)
        {
            a.push_back(timed(first));
            b.push_back(timed(second(run)));
            ratio.push_back(a.back() / b.back());
        }
        std::printf("%-28s %14.3f %14.3f %8.3f\n", name.c_str(), Median(a), Median(b), Median(ratio));
        std::fflush(stdout);
    };
    const std::size_t sizes[] = {std::size_t(1) << 20, std::size_t(50) << 20};
    const auto sizeName = [](std::size_t bytes) { return bytes < (std::size_t(2) << 20) ? "1 MB" : "50 MB"; };
    const auto runsFor = [](std::size_t bytes) { return bytes < (std::size_t(2) << 20) ? 21 : 5; };

    std::printf("(medians in ms; the ratio is the median of the paired ratios)\n");
    std::printf("%-28s %14s %14s %8s\n", "ASCII sample", "all chars", "default", "ratio");
    for (const std::size_t size : sizes)
    {
        const std::string english = EnglishSample(size);
        input->SetValue(wxString::FromAscii(english.c_str()));
        paired(std::string(sizeName(size)), runsFor(size), pressIn(true), [&](int) { return pressIn(false); });
        // One character outside ASCII takes the sample to the model for all
        // characters; that model's own figure on the same text.
        input->SetValue(wxString::FromAscii(english.c_str()) + wxString::FromUTF8("\xc3\xa9"));
        paired(std::string(sizeName(size)) + " and one \xc3\xa9", runsFor(size), pressIn(true),
               [&](int) { return pressIn(false); });
    }

    std::printf("%-28s %14s %14s %8s\n", "other scripts", "all chars", "toolkit", "ratio");
    for (const char* language : {"ru", "zh_CN"})
        for (const std::size_t size : sizes)
        {
            input->SetValue(wxString::FromUTF8(TranslatedSample(language, size)));
            allCharacters->SetValue(true);
            wxString written[2];
            for (wxString& text : written)
            {
                press();
                text = output->GetValue();
            }
            paired(std::string(language) + " " + sizeName(size), runsFor(size), press, [&](int run) {
                return [&, run] {
                    const wxString sample = input->GetValue();
                    output->SetValue(written[run % 2]);
                };
            });
        }

    // The peak above what the process held before the press: the sample's
    // copies and the model's memory.
    std::printf("%-28s %14s %14s\n", "one press, 50 MB", "peak (MB)", "held (MB)");
    const auto peakOfOnePress = [&](const char* name, const wxString& text, bool all) {
        input->SetValue(text);
        output->SetValue(wxEmptyString);
        allCharacters->SetValue(all);
        bench.LetEventLoopRun();
        const double before = StatusMegabytes("VmRSS:");
        ResetPeak();
        press();
        const double peak = StatusMegabytes("VmHWM:") - before;
        std::printf("%-28s %14.1f %14.1f\n", name, peak, before);
        std::fflush(stdout);
        return peak;
    };
    const double ascii = peakOfOnePress("default, ASCII", wxString::FromAscii(EnglishSample(sizes[1]).c_str()), false);
    const double chinese = peakOfOnePress("all chars, Chinese", wxString::FromUTF8(TranslatedSample("zh_CN", sizes[1])), true);
    std::printf("ratio %.3f\n", chinese / ascii);
    return 0;
}
