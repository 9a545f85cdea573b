// A main dialog opened by Parrotine's own start-up, with its controls at hand.
#ifndef PARROTINE_TESTS_UI_MAIN_DIALOG_FIXTURE_H
#define PARROTINE_TESTS_UI_MAIN_DIALOG_FIXTURE_H

#include "ui/main_dlg.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <vector>

// What the output box shows when the sample cannot give the words asked for.
inline const wxString FAILURE_MESSAGE =
    "Generated output invalid.  Are you sure you have enough input text?";

// How long a test waits for something the toolkit or the X server should
// do at once; only a fault or a badly overloaded machine takes this long.
constexpr long WAIT_LIMIT_MS = 10000;

// Runs the toolkit's event loop until the condition holds, as the toolkit's
// own tests wait for an event. False if the time ran out first.
template <class Condition>
bool WaitFor(Condition condition, long timeoutMs = WAIT_LIMIT_MS)
{
    wxStopWatch watch;
    while (!condition())
    {
        if (watch.Time() > timeoutMs)
            return false;
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(2);
    }
    return true;
}

// Counts the events of one type that reach a window, so that a test can wait
// for the next one.
class EventCounter
{
public:
    EventCounter(wxWindow* window, wxEventType type) : m_window(window), m_type(type)
    {
        m_window->Bind(m_type, &EventCounter::OnEvent, this);
    }
    ~EventCounter() { m_window->Unbind(m_type, &EventCounter::OnEvent, this); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    // True once count events have arrived since the counter was made.
    bool WaitCount(int count) { return WaitFor([&] { return m_count >= count; }); }

private:
    void OnEvent(wxEvent& event)
    {
        ++m_count;
        event.Skip();
    }

    wxWindow* m_window;
    wxEventType m_type;
    int m_count = 0;
};

// Answers every modal box at once and counts them.
class CountingDialogHook : public wxModalDialogHook
{
public:
    CountingDialogHook() { Register(); }
    ~CountingDialogHook() override { Unregister(); }
    int shown = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++shown;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// Accepts the message box the test expects and keeps what it said.
class RecordMessageBox : public wxExpectModal<wxMessageDialog>
{
public:
    RecordMessageBox(wxString& message, wxString& caption, long& style)
        : wxExpectModal<wxMessageDialog>(wxID_OK), m_message(message), m_caption(caption),
          m_style(style)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_message = dialog->GetMessage();
        m_caption = dialog->GetTitle();
        m_style = dialog->GetMessageDialogStyle();
        return wxID_OK;
    }

private:
    wxString& m_message;
    wxString& m_caption;
    long& m_style;
};

class MainDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetRandom();
        ASSERT_TRUE(wxTheApp->OnInit());
        m_dialog = wxDynamicCast(wxTopLevelWindows.GetLast()->GetData(), MainDlg);
        ASSERT_NE(m_dialog, nullptr);
        // Real input reaches only a window the X server shows; the labels'
        // and boxes' places are known once the dialog has its final size.
        ASSERT_TRUE(WaitFor([&] {
            return m_dialog->IsShownOnScreen()
                && m_dialog->GetClientSize() == m_dialog->GetSizer()->GetMinSize();
        }));
#ifdef __WXMSW__
        // Windows sends the keys to the foreground window, which a new
        // window of a program started from a terminal need not become.
        m_dialog->Raise();
        ASSERT_TRUE(WaitFor([&] { return m_dialog->IsActive(); }));
#endif
    }

    void TearDown() override
    {
        if (!m_dialog)
            return;
        const wxWindow* dialog = m_dialog;
        m_dialog->Destroy();
        EXPECT_TRUE(WaitFor([&] { return !wxTopLevelWindows.Find(dialog); }));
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

    // The three labels, in creation order: input, word count, output.
    std::vector<wxStaticText*> Labels() const
    {
        std::vector<wxStaticText*> labels;
        for (wxWindow* child : m_dialog->GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child))
                labels.push_back(label);
        return labels;
    }
    wxCheckBox* AllCharacters() const { return Find<wxCheckBox>(ID_ALL_CHARACTERS); }

    // The six controls in creation order, which is also the Tab order.
    std::vector<wxWindow*> Controls() const
    {
        return {Input(), WordCount(), GenerateButton(), AboutButton(), AllCharacters(), Output()};
    }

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
    void MovePointer(const wxPoint& onScreen)
    {
        m_input.MouseMove(onScreen);
        ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == onScreen; }));
    }

    void PointAt(wxWindow* window)
    {
        MovePointer(window->GetScreenRect().GetPosition() + wxPoint(4, 4));
    }

    // Gives the window the keyboard as a user would: the pointer goes there
    // first, so the X server sends the keys to the dialog.
    void FocusByPointer(wxWindow* window)
    {
        PointAt(window);
        window->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == window; }));
    }

    // Presses a key and waits until the focused window has had it.
    void PressKey(int key)
    {
        wxWindow* focused = wxWindow::FindFocus();
        ASSERT_NE(focused, nullptr);
        EventCounter released(focused, wxEVT_KEY_UP);
        m_input.Char(key);
        ASSERT_TRUE(released.WaitCount(1)) << "key " << key;
    }

    MainDlg* m_dialog = nullptr;
    wxUIActionSimulator m_input;
};

#endif // PARROTINE_TESTS_UI_MAIN_DIALOG_FIXTURE_H
