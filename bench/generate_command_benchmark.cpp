// Times one press of Generate on the real dialog beside the toolkit's own
// part of it: reading the input box and writing new text into the output
// box, as every press does. English samples of 1 KB to 50 MB; the event loop
// runs between presses, as it does between a user's clicks. Run it on a
// display (or under Xvfb).
#include "benchmark_dialog.h"
#include "english_sample.h"

#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <vector>

namespace
{

struct Size
{
    const char* name;
    std::size_t bytes;
    int runs;
};

} // namespace

int main(int argc, char** argv)
{
    BenchmarkDialog bench(argc, argv);
    if (!bench.Dialog())
        return 1;
    auto* input = bench.Find<wxTextCtrl>(ID_INPUT_TEXT);
    auto* output = bench.Find<wxTextCtrl>(ID_OUTPUT_TEXT);
    bench.Find<wxSpinCtrl>(ID_WORD_COUNT)->SetValue(2000);
    const auto press = [&bench] { bench.PressGenerate(); };
    // Each run starts from an event loop that has handled what came before.
    const auto timed = [&bench](auto action) {
        bench.LetEventLoopRun();
        return Milliseconds(action);
    };

    std::printf("%-8s %16s %16s %8s\n", "sample", "Generate (ms)", "toolkit (ms)", "ratio");
    std::printf("(medians; the ratio is the median of the paired ratios)\n");
    const Size sizes[] = {
        {"1 KB", std::size_t(1) << 10, 201},
        {"100 KB", std::size_t(100) << 10, 101},
        {"1 MB", std::size_t(1) << 20, 31},
        {"50 MB", std::size_t(50) << 20, 7},
    };
    for (const Size& size : sizes)
    {
        input->SetValue(wxString::FromAscii(EnglishSample(size.bytes).c_str()));
        // Two texts a press wrote, written in turn by the floor, so that
        // every write replaces the box's text with a different one.
        wxString written[2];
        for (wxString& text : written)
        {
            press();
            text = output->GetValue();
        }
        // Press and floor alternate, so that a slow spell of the machine
        // hits both alike; each pair gives one ratio.
        std::vector<double> generate, toolkit, ratio;
        for (int run = 0; run < size.runs; ++run)
        {
            generate.push_back(timed(press));
            toolkit.push_back(timed([&] {
                const wxString sample = input->GetValue();
                output->SetValue(written[run % 2]);
            }));
            ratio.push_back(generate.back() / toolkit.back());
        }
        std::printf("%-8s %16.3f %16.3f %8.3f\n", size.name, Median(generate), Median(toolkit),
                    Median(ratio));
        std::fflush(stdout);
    }
    return 0;
}
