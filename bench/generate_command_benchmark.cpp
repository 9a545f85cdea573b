// Times one press of Generate on the real dialog beside the toolkit's own
// part of it: reading the input box and writing new text into the output
// box, as every press does. English samples of 1 KB to 50 MB; the event loop
// runs between presses, as it does between a user's clicks. Run it on a
// display (or under Xvfb).
#include "benchmark_dialog.h"
#include "english_sample.h"

int main(int argc, char** argv)
{
    BenchmarkDialog bench(argc, argv);
    if (!bench.Dialog())
        return 1;
    const struct
    {
        const char* name;
        std::size_t bytes;
        int runs;
    } sizes[] = {
        {"1 KB", std::size_t(1) << 10, 201},
        {"100 KB", std::size_t(100) << 10, 101},
        {"1 MB", std::size_t(1) << 20, 31},
        {"50 MB", std::size_t(50) << 20, 7},
    };
    std::printf("(medians in ms; the ratio is the median of the paired ratios)\n");
    PrintHeading("sample", "Generate", "toolkit");
    for (const auto& size : sizes)
    {
        bench.SetSample(wxString::FromAscii(EnglishSample(size.bytes).c_str()));
        PrintFigures(size.name, bench.PressAgainstToolkit(size.runs));
    }
    return 0;
}
