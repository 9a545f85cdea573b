// Parrotine's dialog opened by its own start-up for a benchmark, the
// toolkit's event loop at hand, and the timing helpers the benchmarks share.
#ifndef PARROTINE_BENCH_BENCHMARK_DIALOG_H
#define PARROTINE_BENCH_BENCHMARK_DIALOG_H

#include "app/application.h"
#include "ui/main_dlg.h"

#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/stopwatch.h>

#include <algorithm>
#include <memory>
#include <vector>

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

private:
    std::unique_ptr<wxEventLoopBase> m_loop;
    std::unique_ptr<wxEventLoopActivator> m_activator;
    MainDlg* m_dialog = nullptr;
};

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

#endif // PARROTINE_BENCH_BENCHMARK_DIALOG_H
