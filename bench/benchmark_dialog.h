// Parrotine's dialog opened by its own start-up for a benchmark, the
// toolkit's event loop at hand, and what the benchmarks share: a press and
// the toolkit's own part of one, paired timing and its printing.
#ifndef PARROTINE_BENCH_BENCHMARK_DIALOG_H
#define PARROTINE_BENCH_BENCHMARK_DIALOG_H

#include "app/application.h"
#include "ui/main_dlg.h"

#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

template <class Action>
double Milliseconds(Action action)
{
    wxStopWatch watch;
    action();
    return watch.TimeInMicro().ToDouble() / 1000.0;
}

inline double Median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Two things timed in turn, so that a slow spell of the machine hits both
// alike: the medians of each and the median of the paired ratios.
struct PairedFigures
{
    double first;
    double second;
    double ratio;
};

// first(run) and second(run) each return the milliseconds of one run.
template <class First, class Second>
PairedFigures Paired(int runs, First first, Second second)
{
    std::vector<double> a, b, ratio;
    for (int run = 0; run < runs; ++run)
    {
        a.push_back(first(run));
        b.push_back(second(run));
        ratio.push_back(a.back() / b.back());
    }
    return {Median(a), Median(b), Median(ratio)};
}

// One row: the name, both medians and the ratio, then any further columns.
inline void PrintFigures(const std::string& name, const PairedFigures& figures, const std::string& more = "")
{
    std::printf("%-30s %12.3f %12.3f %8.3f %s\n", name.c_str(), figures.first, figures.second, figures.ratio,
                more.c_str());
    std::fflush(stdout);
}

inline void PrintHeading(const std::string& name, const char* first, const char* second, const std::string& more = "")
{
    std::printf("%-30s %12s %12s %8s %s\n", name.c_str(), first, second, "ratio", more.c_str());
}

class BenchmarkDialog
{
public:
    BenchmarkDialog(int argc, char** argv)
    {
        // As in the program itself: toolkit debug support off.
        wxSetAssertHandler(nullptr);
        wxLog::SetLogLevel(wxLOG_Info);
        // A message box would stop the benchmark (the icon is missing when it
        // runs away from it): messages go to the terminal instead.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxApp::SetInstance(new wxApplication);
        if (!wxEntryStart(argc, argv))
            return;
        wxTheApp->OnInit();
        m_loop.reset(wxTheApp->GetTraits()->CreateEventLoop());
        m_activator = std::make_unique<wxEventLoopActivator>(m_loop.get());
        m_dialog = wxDynamicCast(wxTopLevelWindows.GetLast()->GetData(), MainDlg);
        if (!m_dialog)
            return;
        m_input = Find<wxTextCtrl>(ID_INPUT_TEXT);
        m_output = Find<wxTextCtrl>(ID_OUTPUT_TEXT);
        // Every press draws the most words a user can ask for.
        Find<wxSpinCtrl>(ID_WORD_COUNT)->SetValue(2000);
    }
    ~BenchmarkDialog()
    {
        if (!m_dialog)
            return;
        m_dialog->Destroy();
        m_activator.reset();
        m_loop.reset();
        wxEntryCleanup();
    }
    BenchmarkDialog(const BenchmarkDialog&) = delete;
    BenchmarkDialog& operator=(const BenchmarkDialog&) = delete;

    // Null when the toolkit could not start.
    MainDlg* Dialog() const { return m_dialog; }

    template <class Control>
    Control* Find(int id) const
    {
        return wxDynamicCast(m_dialog->FindWindow(id), Control);
    }

    // A click on Generate as the button itself reports it.
    void PressGenerate() const
    {
        wxWindow* button = m_dialog->FindWindow(ID_GENERATE);
        wxCommandEvent click(wxEVT_BUTTON, ID_GENERATE);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    // Handles what the last step left for the event loop: redraws, idle work.
    void LetEventLoopRun()
    {
        m_loop->YieldFor(wxEVT_CATEGORY_ALL);
        m_loop->ProcessIdle();
    }

    // The milliseconds of action, from an event loop that has handled what
    // came before, as a user's click comes.
    template <class Action>
    double Time(Action action)
    {
        LetEventLoopRun();
        return Milliseconds(action);
    }

    wxTextCtrl* Input() const { return m_input; }

    // Puts a sample in the input box and presses twice, keeping the two
    // texts written, for the toolkit's part of a press to write in turn.
    void SetSample(const wxString& sample)
    {
        m_input->SetValue(sample);
        for (wxString& text : m_written)
        {
            PressGenerate();
            text = m_output->GetValue();
        }
    }

    // True when the presses on the sample end in the message that the draw
    // limit was hit: a sample too short, or with words too long, for 2000
    // words in 12000 characters.
    bool SampleFails() const
    {
        return m_written[0] == _("Generated output invalid.  Are you sure you have enough input text?");
    }

    // The toolkit's own part of every press: reading the input box, and
    // writing into the output box a text other than the one it holds.
    void ToolkitPart(int run) const
    {
        const wxString sample = m_input->GetValue();
        m_output->SetValue(m_written[run % 2]);
    }

    // A press beside the toolkit's part of it, paired.
    PairedFigures PressAgainstToolkit(int runs)
    {
        return Paired(
            runs, [this](int) { return Time([this] { PressGenerate(); }); },
            [this](int run) { return Time([this, run] { ToolkitPart(run); }); });
    }

private:
    std::unique_ptr<wxEventLoopBase> m_loop;
    std::unique_ptr<wxEventLoopActivator> m_activator;
    MainDlg* m_dialog = nullptr;
    wxTextCtrl* m_input = nullptr;
    wxTextCtrl* m_output = nullptr;
    wxString m_written[2];
};

#endif // PARROTINE_BENCH_BENCHMARK_DIALOG_H
