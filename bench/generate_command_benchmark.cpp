// Times one press of Generate on the real dialog beside the toolkit's own
// part of it: reading the input box and writing new text into the output
// box, as every press does. English samples of 1 KB to 50 MB; the event loop
// runs between presses, as it does between a user's clicks. Run it on a
// display (or under Xvfb); a size given as the argument ("1KB", "100KB",
// "1MB" or "50MB") runs only that row, and a number after it sets the runs.
#include "benchmark_dialog.h"
#include "english_sample.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    const std::string only = argc > 1 ? argv[1] : "";
    const int runsGiven = argc > 2 ? std::atoi(argv[2]) : 0;
    BenchmarkDialog bench(argc, argv);
    if (!bench.Dialog())
        return 1;
    const struct
    {
        const char* name;
        std::size_t bytes;
        int runs;
    } sizes[] = {
        {"1KB", std::size_t(1) << 10, 201},
        {"100KB", std::size_t(100) << 10, 101},
        {"1MB", std::size_t(1) << 20, 31},
        {"50MB", std::size_t(50) << 20, 7},
    };
    std::printf("(medians in ms; the ratio is the median of the paired ratios)\n");
    PrintHeading("sample", "Generate", "toolkit");
    for (const auto& size : sizes)
    {
        if (!only.empty() && only != size.name)
            continue;
        bench.SetSample(wxString::FromAscii(EnglishSample(size.bytes).c_str()));
        PrintFigures(size.name, bench.PressAgainstToolkit(runsGiven > 0 ? runsGiven : size.runs));
    }
    return 0;
}
