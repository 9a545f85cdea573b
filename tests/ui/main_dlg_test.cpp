// The main dialog as a user sees it: size, place, layout, controls, closing.
#include "main_dialog_fixture.h"

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

TEST_F(MainDialogTest, OpensFittedCentredAndTitled)
{
    EXPECT_TRUE(m_dialog->IsShown());
    EXPECT_EQ(m_dialog->GetTitle(), "Parrotine");
    EXPECT_EQ(m_dialog->GetId(), ID_MAIN_DIALOG);
    EXPECT_NE(m_dialog->GetSize(), wxSize(440, 300));
    EXPECT_EQ(m_dialog->GetClientSize(), m_dialog->GetSizer()->GetMinSize());
    EXPECT_EQ(m_dialog->GetMinSize(), m_dialog->GetSize());

    const wxRect screen = wxDisplay(m_dialog).GetClientArea();
    const wxRect frame = m_dialog->GetRect();
    EXPECT_NEAR(frame.x + frame.width / 2, screen.x + screen.width / 2, 1);
    EXPECT_NEAR(frame.y + frame.height / 2, screen.y + screen.height / 2, 1);
}

TEST_F(MainDialogTest, RowsRunInputThenCommandsThenOutput)
{
    const int inputTop = Input()->GetPosition().y;
    const int commandTop = WordCount()->GetPosition().y;
    const int outputTop = Output()->GetPosition().y;
    EXPECT_LT(inputTop, commandTop);
    EXPECT_LT(commandTop, outputTop);
    EXPECT_EQ(GenerateButton()->GetPosition().y + GenerateButton()->GetSize().y / 2,
              AboutButton()->GetPosition().y + AboutButton()->GetSize().y / 2);
    EXPECT_LT(WordCount()->GetPosition().x, GenerateButton()->GetPosition().x);
    EXPECT_LT(GenerateButton()->GetPosition().x, AboutButton()->GetPosition().x);

    // Every label is shown whole and sits left of its control.
    wxString labels;
    for (wxWindow* child : m_dialog->GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(child))
        {
            labels += label->GetLabel() + "|";
            EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << label->GetLabel();
        }
    EXPECT_EQ(labels, "Input Text:|# of Words:|Output Text:|");
}

TEST_F(MainDialogTest, CannotShrinkAndGrowsBothBoxesEqually)
{
    const wxSize opening = m_dialog->GetSize();
    m_dialog->SetSize(wxSize(200, 150));
    LetEventsRun();
    EXPECT_EQ(m_dialog->GetSize(), opening);

    const wxSize input = Input()->GetSize();
    const wxSize output = Output()->GetSize();
    const wxSize spinner = WordCount()->GetSize();
    m_dialog->SetSize(opening + wxSize(120, 200));
    LetEventsRun();

    EXPECT_EQ(Input()->GetSize(), input + wxSize(120, 100));
    EXPECT_EQ(Output()->GetSize(), output + wxSize(120, 100));
    EXPECT_EQ(WordCount()->GetSize(), spinner);
    const wxRect about = AboutButton()->GetRect();
    EXPECT_EQ(about.GetRight() + 1 + 5, m_dialog->GetClientSize().x)
        << "the command row keeps to the right edge, 5 pixels in";
}

TEST_F(MainDialogTest, StartsEmptyWithTenWordsOfAtMostTwoThousand)
{
    EXPECT_TRUE(Input()->IsEmpty());
    EXPECT_TRUE(Output()->IsEmpty());
    EXPECT_TRUE(Input()->IsMultiLine());
    EXPECT_TRUE(Output()->IsMultiLine());
    EXPECT_EQ(WordCount()->GetValue(), 10);
    EXPECT_EQ(WordCount()->GetMin(), 0);
    EXPECT_EQ(WordCount()->GetMax(), 2000);
}

TEST_F(MainDialogTest, SpinnerArrowsStopAtTheEnds)
{
    PointAt(WordCount());
    WordCount()->SetFocus();
    for (const auto& [start, key, expected] : {std::tuple{1999, WXK_UP, 2000},
                                               std::tuple{2000, WXK_UP, 2000},
                                               std::tuple{1, WXK_DOWN, 0},
                                               std::tuple{0, WXK_DOWN, 0}})
    {
        WordCount()->SetValue(start);
        m_input.Char(key);
        LetEventsRun(50);
        EXPECT_EQ(WordCount()->GetValue(), expected) << "from " << start;
    }
}

TEST_F(MainDialogTest, BothBoxesTakeTyping)
{
    for (wxTextCtrl* box : {Input(), Output()})
    {
        PointAt(box);
        box->SetFocus();
        LetEventsRun(50);
        m_input.Text("typed here");
        LetEventsRun();
        EXPECT_EQ(box->GetValue(), "typed here");
    }
}

TEST_F(MainDialogTest, TabVisitsControlsInCreationOrder)
{
    PointAt(Input());
    Input()->SetFocus();
    LetEventsRun(50);
    ASSERT_EQ(wxWindow::FindFocus(), Input());
    for (wxWindow* next : std::initializer_list<wxWindow*>{WordCount(), GenerateButton(),
                                                           AboutButton(), Output()})
    {
        m_input.Char(WXK_TAB);
        LetEventsRun(50);
        EXPECT_EQ(wxWindow::FindFocus(), next) << "expected " << next->GetName();
    }
    EXPECT_TRUE(Input()->IsEmpty()) << "Tab moves on instead of typing a tab";
}

TEST_F(MainDialogTest, CloseDestroysWithoutAQuestionEvenWhenVetoable)
{
    bool destroyed = false;
    m_dialog->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        destroyed |= event.GetEventObject() == m_dialog;
        event.Skip();
    });
    Input()->SetValue("unsaved sample");
    EXPECT_TRUE(m_dialog->Close(false));
    LetEventsRun();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(wxTopLevelWindows.Find(m_dialog));
    m_dialog = nullptr;
}
