// Times one press of Generate on the real dialog beside the toolkit's own
// part of it: reading the input box and writing new text into the output
// box, as every press does. English samples of 1 KB to 50 MB; the event loop
// runs between presses, as it does between a user's clicks. Run it on a
// display (or under Xvfb).
#include "app/application.h"
#include "english_sample.h"
#include "ui/main_dlg.h"

#include <wx/apptrait.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

// Handles what the last press left for the event loop: redraws, idle work.
void LetEventLoopRun(wxEventLoopBase& loop)
{
    loop.YieldFor(wxEVT_CATEGORY_ALL);
    loop.ProcessIdle();
}

template <class Action>
double Milliseconds(wxEventLoopBase& loop, Action action)
{
    LetEventLoopRun(loop);
    wxStopWatch watch;
    action();
    return watch.TimeInMicro().ToDouble() / 1000.0;
}

double Median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

struct Size
{
    const char* name;
    std::size_t bytes;
    int runs;
};

} // namespace

int main(int argc, char** argv)
{
    // As in the program itself: toolkit debug support off.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    // A message box would stop the benchmark (the icon is missing when it
    // runs away from it): messages go to the terminal instead.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxApp::SetInstance(new wxApplication);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->OnInit();
    std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
    wxEventLoopActivator activate(loop.get());

    auto* dialog = wxDynamicCast(wxTopLevelWindows.GetLast()->GetData(), MainDlg);
    auto* input = wxDynamicCast(dialog->FindWindow(ID_INPUT_TEXT), wxTextCtrl);
    auto* output = wxDynamicCast(dialog->FindWindow(ID_OUTPUT_TEXT), wxTextCtrl);
    auto* button = wxDynamicCast(dialog->FindWindow(ID_GENERATE), wxButton);
    wxDynamicCast(dialog->FindWindow(ID_WORD_COUNT), wxSpinCtrl)->SetValue(2000);
    const auto press = [button] {
        wxCommandEvent click(wxEVT_BUTTON, ID_GENERATE);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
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
            generate.push_back(Milliseconds(*loop, press));
            toolkit.push_back(Milliseconds(*loop, [&] {
                const wxString sample = input->GetValue();
                output->SetValue(written[run % 2]);
            }));
            ratio.push_back(generate.back() / toolkit.back());
        }
        std::printf("%-8s %16.3f %16.3f %8.3f\n", size.name, Median(generate), Median(toolkit),
                    Median(ratio));
        std::fflush(stdout);
    }
    dialog->Destroy();
    wxEntryCleanup();
    return 0;
}
