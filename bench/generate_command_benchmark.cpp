// Times one press of Generate on the real dialog beside the toolkit's own
// part of it (reading the input box, writing the output box), for English
// samples of 1 KB, 100 KB and 1 MB. Run it on a display (or under Xvfb).
#include "app/application.h"
#include "english_sample.h"
#include "ui/main_dlg.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

template <class Action>
double MedianMilliseconds(int runs, Action action)
{
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        action();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run)
    {
        wxStopWatch watch;
        action();
        times.push_back(watch.TimeInMicro().ToDouble() / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[runs / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // As in the program itself: toolkit debug support off.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    wxApp::SetInstance(new wxApplication);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->OnInit();
    auto* dialog = wxDynamicCast(wxTopLevelWindows.GetLast()->GetData(), MainDlg);
    auto* input = wxDynamicCast(dialog->FindWindow(ID_INPUT_TEXT), wxTextCtrl);
    auto* output = wxDynamicCast(dialog->FindWindow(ID_OUTPUT_TEXT), wxTextCtrl);
    auto* button = wxDynamicCast(dialog->FindWindow(ID_GENERATE), wxButton);
    wxDynamicCast(dialog->FindWindow(ID_WORD_COUNT), wxSpinCtrl)->SetValue(2000);

    std::printf("%-8s %14s %14s %8s\n", "sample", "Generate (ms)", "toolkit (ms)", "ratio");
    for (const std::size_t size : {std::size_t(1) << 10, std::size_t(100) << 10, std::size_t(1) << 20})
    {
        input->SetValue(wxString::FromAscii(EnglishSample(size).c_str()));
        const int runs = size > (100u << 10) ? 21 : 101;
        const double generate = MedianMilliseconds(runs, [&] {
            wxCommandEvent click(wxEVT_BUTTON, ID_GENERATE);
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        });
        const wxString result = output->GetValue();
        const double toolkit = MedianMilliseconds(runs, [&] {
            const wxString sample = input->GetValue();
            output->SetValue(result);
        });
        std::printf("%-8s %14.2f %14.2f %8.2f\n",
                    size >= (1u << 20) ? "1 MB" : size >= (100u << 10) ? "100 KB" : "1 KB",
                    generate, toolkit, generate / toolkit);
    }
    dialog->Destroy();
    wxEntryCleanup();
    return 0;
}
