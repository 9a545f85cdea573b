// Text dropped on the dialog replaces the sample and nothing else.
#include "main_dialog_fixture.h"

#include "ui/trigram_drop_target.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif
#include <wx/process.h>
#include <wx/stattext.h>
#include <wx/txtstrm.h>

#include <memory>
#include <vector>

namespace
{

// The dialog's drop target, once it has one: on Windows it comes once the
// window is on screen.
TrigramDropTarget* DialogDropTarget(wxWindow* dialog)
{
    WaitFor([&] { return dialog->GetDropTarget() != nullptr; });
    return dynamic_cast<TrigramDropTarget*>(dialog->GetDropTarget());
}

} // namespace

#ifdef __WXMSW__
// Windows hands a drop on a control without a target of its own to its
// parent's: the dialog's target alone takes the drops on every control.
TEST_F(MainDialogTest, DialogHasTheDropTargetAndNoControlHasItsOwn)
{
    EXPECT_NE(DialogDropTarget(m_dialog), nullptr);
    for (wxWindow* control : Controls())
        EXPECT_EQ(control->GetDropTarget(), nullptr) << control->GetName();
}
#else
TEST_F(MainDialogTest, DialogAndEveryControlHaveTheDropTarget)
{
    EXPECT_NE(DialogDropTarget(m_dialog), nullptr);
    for (wxWindow* control : Controls())
        EXPECT_NE(dynamic_cast<TrigramDropTarget*>(control->GetDropTarget()), nullptr)
            << control->GetName();
}
#endif

TEST_F(MainDialogTest, DropsReplaceTheWholeSample)
{
    const struct
    {
        const char* name;
        wxString before;
        wxString dropped;
        wxPoint where;
        bool accepted;
        wxString after;
    } cases[] = {
        {"replaces", "text A", "text B", wxPoint(0, 0), true, "text B"},
        {"position is ignored", "text A", "text B", wxPoint(300, 200), true, "text B"},
        {"same text twice leaves one copy", "text B", "text B", wxPoint(5, 5), true, "text B"},
        {"empty drop refused", "text A", "", wxPoint(5, 5), false, "text A"},
#ifdef __WXMSW__
        // The Windows text box holds every line break as its own, read back
        // as a line feed.
        {"line breaks and tabs kept", "", "one\ntwo\r\n\tthree", wxPoint(5, 5), true,
         "one\ntwo\n\tthree"},
#else
        {"line breaks and tabs kept", "", "one\ntwo\r\n\tthree", wxPoint(5, 5), true,
         "one\ntwo\r\n\tthree"},
#endif
    };
    TrigramDropTarget* target = DialogDropTarget(m_dialog);
    ASSERT_NE(target, nullptr);
    Output()->SetValue("previous result");
    WordCount()->SetValue(42);
    for (const auto& c : cases)
    {
        Input()->SetValue(c.before);
        EXPECT_EQ(target->OnDropText(c.where.x, c.where.y, c.dropped), c.accepted) << c.name;
        EXPECT_EQ(Input()->GetValue(), c.after) << c.name;
    }
    EXPECT_EQ(Output()->GetValue(), "previous result");
    EXPECT_EQ(WordCount()->GetValue(), 42);
}

TEST(TrigramDropTarget, WithoutADialogRefusesEveryDrop)
{
    TrigramDropTarget target(nullptr, nullptr);
    EXPECT_FALSE(target.OnDropText(0, 0, "text"));
}

// The target needs no dialog to be tried: it hands the text on and gives
// back the answer, and an empty drop never gets that far.
TEST(TrigramDropTarget, HandsTheTextToWhatTakesItAndGivesItsAnswer)
{
    const wxString text =
        wxString::FromUTF8("caf\xC3\xA9 \xD0\xBC\xD0\xB8\xD1\x80 \xE4\xBD\xA0\xE5\xA5\xBD");
    for (const bool used : {true, false})
    {
        std::vector<wxString> taken;
        TrigramDropTarget target(nullptr, [&](const wxString& dropped) {
            taken.push_back(dropped);
            return used;
        });
        EXPECT_EQ(target.OnDropText(7, 9, text), used);
        EXPECT_FALSE(target.OnDropText(7, 9, ""));
        EXPECT_EQ(taken, std::vector<wxString>{text});
    }
}

// The real drag from another program is a GTK one; the Windows build checks
// drops through the drop target above.
#ifdef __WXGTK__
namespace
{

// Another program holding selected text: the tests' drag source, a GTK
// program of its own (tests/journeys/tools/drag_source.py), ended with the
// drag.
class DragSource
{
public:
    explicit DragSource(const wxString& text)
    {
        const wxString program(PARROTINE_DRAG_SOURCE);
        const wchar_t* argv[] = {program.wc_str(), text.wc_str(), nullptr};
        m_process->Redirect();
        m_process->Bind(wxEVT_END_PROCESS, [this](wxProcessEvent&) { m_ended = true; });
        m_pid = wxExecute(argv, wxEXEC_ASYNC, m_process.get());
    }

    ~DragSource()
    {
        if (m_pid == 0)
            return;
        wxProcess::Kill(static_cast<int>(m_pid), wxSIGTERM);
        EXPECT_TRUE(WaitFor([&] { return m_ended; })) << "the drag source did not end";
    }

    // The screen point on its selected text, which it prints once shown.
    bool WaitUntilShown(wxPoint& pressAt)
    {
        wxString line;
        const bool shown = m_pid != 0 && WaitFor([&] {
            while (m_process->IsInputAvailable())
            {
                const wxChar ch = m_process->GetInputStream()->GetC();
                if (ch == '\n')
                    return true;
                line += ch;
            }
            return false;
        });
        long x = 0, y = 0;
        if (!shown || !line.BeforeFirst(' ').ToLong(&x) || !line.AfterFirst(' ').ToLong(&y))
            return false;
        pressAt = wxPoint(static_cast<int>(x), static_cast<int>(y));
        return true;
    }

private:
    std::unique_ptr<wxProcess> m_process = std::make_unique<wxProcess>();
    long m_pid = 0;
    bool m_ended = false;
};

// Counts the drag motions that GTK reports to any widget of this program.
class DragMotionCounter
{
public:
    DragMotionCounter()
        : m_signal(g_signal_lookup("drag-motion", GTK_TYPE_WIDGET)),
          m_hook(g_signal_add_emission_hook(m_signal, 0, &DragMotionCounter::OnMotion, this, nullptr))
    {
    }
    ~DragMotionCounter() { g_signal_remove_emission_hook(m_signal, m_hook); }
    DragMotionCounter(const DragMotionCounter&) = delete;
    DragMotionCounter& operator=(const DragMotionCounter&) = delete;

    int Count() const { return m_count; }

private:
    static gboolean OnMotion(GSignalInvocationHint*, guint, const GValue*, gpointer self)
    {
        ++static_cast<DragMotionCounter*>(self)->m_count;
        return TRUE;
    }

    guint m_signal;
    gulong m_hook;
    int m_count = 0;
};

} // namespace

class RealDropTest : public MainDialogTest
{
protected:
    // Drags the text out of another program with the real pointer and lets
    // go over the screen point; true once the drop has changed the input box.
    bool DropFromAnotherProgram(const wxString& text, const wxPoint& dropAt)
    {
        EventCounter changes(Input(), wxEVT_TEXT);
        DragSource source(text);
        wxPoint pressAt;
        if (!source.WaitUntilShown(pressAt))
        {
            ADD_FAILURE() << "the drag source did not show itself";
            return false;
        }
        DragMotionCounter motions;
        MovePointer(pressAt);
        m_input.MouseDown();
        MovePointer(pressAt + wxPoint(20, 20)); // past the drag threshold
        // GTK reports a drag to the window under the pointer as the pointer
        // moves over it; let go only once this program has answered twice.
        for (int nudge = 0; nudge < 200 && motions.Count() < 2; ++nudge)
        {
            const int seen = motions.Count();
            MovePointer(dropAt + wxPoint(nudge % 2, 0));
            WaitFor([&] { return motions.Count() > seen; }, 100);
        }
        m_input.MouseUp();
        EXPECT_GE(motions.Count(), 2) << "the drag never reached this program";
        return changes.WaitCount(1);
    }

    static wxPoint Centre(const wxWindow* window)
    {
        const wxRect rect = window->GetScreenRect();
        return rect.GetPosition() + rect.GetSize() / 2;
    }

    // Left of the command row, where the dialog shows only its background.
    wxPoint Gap() const
    {
        const wxWindow* wordsLabel = nullptr;
        for (const wxWindow* child : m_dialog->GetChildren())
            if (dynamic_cast<const wxStaticText*>(child) && child->GetRect().y > Input()->GetRect().y
                && child->GetRect().y < Output()->GetRect().y)
                wordsLabel = child;
        EXPECT_NE(wordsLabel, nullptr);
        const wxPoint inClient(wordsLabel->GetPosition().x / 2,
                               WordCount()->GetPosition().y + WordCount()->GetSize().y / 2);
        for (const wxWindow* child : m_dialog->GetChildren())
            EXPECT_FALSE(child->GetRect().Contains(inClient)) << child->GetName() << " is there";
        return m_dialog->ClientToScreen(inClient);
    }
};

// A drop anywhere, on a control or between them, replaces the whole sample,
// and the output box and word count keep what they had.
TEST_F(RealDropTest, DropsFromAnotherProgramReplaceTheSampleEverywhere)
{
    const struct
    {
        const char* where;
        wxPoint point;
    } places[] = {
        {"input box", Centre(Input())},
        {"output box", Centre(Output())},
        {"spinner", Centre(WordCount())},
        {"Generate", Centre(GenerateButton())},
        {"About", Centre(AboutButton())},
        {"gap", Gap()},
    };
    Input()->SetValue("first sample");
    Output()->SetValue("previous result");
    WordCount()->SetValue(42);
    for (const auto& place : places)
    {
        // Users' text: accents, curly quotes and a dash, Cyrillic, CJK, an emoji.
        const wxString dropped = wxString("dropped on the ") + place.where
            + wxString::FromUTF8(" \xe2\x80\x94 na\xc3\xafve \xe2\x80\x9c" "caf\xc3\xa9\xe2\x80\x9d "
                                 "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 "
                                 "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xf0\x9f\xa6\x9c");
        EXPECT_TRUE(DropFromAnotherProgram(dropped, place.point)) << place.where;
        EXPECT_EQ(Input()->GetValue(), dropped) << place.where;
        EXPECT_EQ(Output()->GetValue(), "previous result") << place.where;
        EXPECT_EQ(WordCount()->GetValue(), 42) << place.where;
    }
    // The same text again leaves one copy.
    const wxString again = Input()->GetValue();
    EXPECT_TRUE(DropFromAnotherProgram(again, Centre(Input())));
    EXPECT_EQ(Input()->GetValue(), again);
    EXPECT_EQ(Output()->GetValue(), "previous result");
}
#endif
