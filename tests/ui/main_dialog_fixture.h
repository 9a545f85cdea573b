// A main dialog opened by Parrotine's own start-up, with its controls at hand.
#ifndef PARROTINE_TESTS_UI_MAIN_DIALOG_FIXTURE_H
#define PARROTINE_TESTS_UI_MAIN_DIALOG_FIXTURE_H

#include "ui/main_dlg.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/spinctrl.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// What the output box shows when the sample cannot give the words asked for.
inline const wxString FAILURE_MESSAGE =
    "Generated output invalid.  Are you sure you have enough input text?";

// Lets the toolkit deliver what is queued, including idle-time deletions.
inline void LetEventsRun(int milliseconds = 100)
{
    wxStopWatch watch;
    do
    {
        wxTheApp->Yield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

class MainDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetRandom();
        ASSERT_TRUE(wxTheApp->OnInit());
        m_dialog = wxDynamicCast(wxTopLevelWindows.GetLast()->GetData(), MainDlg);
        ASSERT_NE(m_dialog, nullptr);
        LetEventsRun();
    }

    void TearDown() override
    {
        if (m_dialog)
            m_dialog->Destroy();
        LetEventsRun(20);
    }

    template <class Control>
    Control* Find(int id) const
    {
        return dynamic_cast<Control*>(m_dialog->FindWindow(id));
    }

    wxTextCtrl* Input() const { return Find<wxTextCtrl>(ID_INPUT_TEXT); }
    wxTextCtrl* Output() const { return Find<wxTextCtrl>(ID_OUTPUT_TEXT); }
    wxSpinCtrl* WordCount() const { return Find<wxSpinCtrl>(ID_WORD_COUNT); }
    wxButton* GenerateButton() const { return Find<wxButton>(ID_GENERATE); }
    wxButton* AboutButton() const { return Find<wxButton>(ID_ABOUT); }

    // A click as the button itself reports it, through the dialog's table.
    static void Click(wxButton* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    void Generate(const wxString& sample, int words)
    {
        Input()->SetValue(sample);
        WordCount()->SetValue(words);
        Click(GenerateButton());
    }

    // Real pointer and keyboard input go to the window under the pointer.
    void PointAt(wxWindow* window)
    {
        m_input.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(4, 4));
        LetEventsRun(50);
    }

    MainDlg* m_dialog = nullptr;
    wxUIActionSimulator m_input;
};

#endif // PARROTINE_TESTS_UI_MAIN_DIALOG_FIXTURE_H
