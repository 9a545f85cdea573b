// The main dialog as a user sees it: size, place, layout, controls, closing.
#include "main_dialog_fixture.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif
#ifdef __WXMSW__
#include <windows.h>
#include <oleacc.h>
#endif

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

// Drives the real dialog that the fixture opens afresh for each test: its geometry, starting
// values, keyboard handling, accessible names and closing. Geometry can be read at once, because
// SetUp has already waited for the final size. Keys and the enlarging resize take effect through
// the event loop, so those tests wait for the result before going on. The closing test ends the
// dialog itself and clears m_dialog, which keeps TearDown from destroying it a second time.
TEST_F(MainDialogTest, OpensFittedCentredAndTitled)
{
    EXPECT_TRUE(m_dialog->IsShown());
    EXPECT_EQ(m_dialog->GetTitle(), "Parrotine");
    EXPECT_EQ(m_dialog->GetId(), ID_MAIN_DIALOG);
    EXPECT_NE(m_dialog->GetSize(), wxSize(440, 300));
    EXPECT_EQ(m_dialog->GetClientSize(), m_dialog->GetSizer()->GetMinSize());
    // The minimum is the whole frame, borders included, so the opening size is also the smallest
    // one.
    EXPECT_EQ(m_dialog->GetMinSize(), m_dialog->GetSize());

    const wxRect screen = wxDisplay(m_dialog).GetClientArea();
    const wxRect frame = m_dialog->GetRect();
    // Halving drops odd pixels, hence the tolerance: a frame 501 wide on a 1920 wide area starts
    // at 709, and 709 + 250 gives 959 against 960.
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
    // GetRight is the last pixel inside the button, so the check box must start beyond it.
    EXPECT_LT(AboutButton()->GetRect().GetRight(), AllCharacters()->GetPosition().x);
    // Heights of different parity can round one pixel apart: a 30 pixel button at 100 has its
    // middle at 115, a 17 pixel box centred beside it starts at 106 and has 114.
    EXPECT_NEAR(AllCharacters()->GetPosition().y + AllCharacters()->GetSize().y / 2,
                AboutButton()->GetPosition().y + AboutButton()->GetSize().y / 2, 1);

}

// The layout where the font decides it; run again with larger fonts.
class DialogLayoutTest : public MainDialogTest
{
};

TEST_F(DialogLayoutTest, EveryLabelIsWholeAndLeftOfItsControl)
{
    const std::vector<wxStaticText*> labels = Labels();
    ASSERT_EQ(labels.size(), 3u);
    // Same order as Labels(), since the loop pairs label and control by index.
    const wxWindow* controls[] = {Input(), WordCount(), Output()};
    const char* texts[] = {"Input Text:", "# of Words:", "Output Text:"};
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        const wxRect label = labels[i]->GetRect();
        const wxRect control = controls[i]->GetRect();
        EXPECT_EQ(labels[i]->GetLabel(), texts[i]);
        // The best size is what the text needs in the current font, so the check holds for larger
        // fonts too.
        EXPECT_GE(label.width, labels[i]->GetBestSize().x) << texts[i] << " is cut short";
        EXPECT_LT(label.GetRight(), control.GetLeft()) << texts[i];
        // Two vertical spans overlap when each starts above the other's end: a label from 10 to 29
        // is beside a box from 20 to 120.
        EXPECT_LT(label.GetTop(), control.GetBottom()) << texts[i] << " is beside its control";
        EXPECT_GT(label.GetBottom(), control.GetTop()) << texts[i] << " is beside its control";
    }
}

TEST_F(DialogLayoutTest, TextBoxesLineUp)
{
    EXPECT_EQ(Input()->GetPosition().x, Output()->GetPosition().x);
    EXPECT_EQ(Input()->GetSize().x, Output()->GetSize().x);
    const std::vector<wxStaticText*> labels = Labels();
    ASSERT_EQ(labels.size(), 3u);
    // The input and output labels share one width, that of the wider text: needs of 60 and 72 make
    // both 72. This is what lines the boxes up; the word count label takes no part.
    EXPECT_EQ(labels[0]->GetSize().x,
              std::max(labels[0]->GetBestSize().x, labels[2]->GetBestSize().x));
    std::printf("boxes start at x = %d and %d; labels %d and %d wide\n",
                Input()->GetPosition().x, Output()->GetPosition().x, labels[0]->GetSize().x,
                labels[2]->GetSize().x);
}

#ifdef __WXMSW__
// Windows' compact system font fits every label in the size the dialog asks
// for, so there no label grows.
TEST_F(DialogLayoutTest, LabelsKeepTheirSizesWhereTheFontFits)
{
    const std::vector<wxStaticText*> labels = Labels();
    ASSERT_EQ(labels.size(), 3u);
    const wxSize asked[] = {wxSize(72, 20), wxSize(84, 18), wxSize(72, 20)};
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        const wxSize text = labels[i]->GetTextExtent(labels[i]->GetLabel());
        // The sizes below are only promised if the text fits, so a wider font stops the test here
        // with its measurements.
        ASSERT_TRUE(text.x <= asked[i].x && text.y <= asked[i].y)
            << labels[i]->GetLabel() << " needs " << text.x << " x " << text.y;
        EXPECT_EQ(labels[i]->GetSize(), asked[i]) << labels[i]->GetLabel();
    }
}
#endif

TEST_F(MainDialogTest, CannotShrinkAndGrowsBothBoxesEqually)
{
    const wxSize opening = m_dialog->GetSize();
    const wxSize input = Input()->GetSize();
    // Smaller than the opening size both ways, so the minimum has to hold it back.
    m_dialog->SetSize(wxSize(200, 150));
    EXPECT_EQ(m_dialog->GetSize(), opening);

    // The boxes change only when the window system has resized the dialog.
    const wxSize output = Output()->GetSize();
    const wxSize spinner = WordCount()->GetSize();
    // The boxes are stacked, so each takes all 120 pixels of extra width but only half of the 200
    // in height.
    m_dialog->SetSize(opening + wxSize(120, 200));
    ASSERT_TRUE(WaitFor([&] { return Input()->GetSize() != input; }));
    EXPECT_EQ(m_dialog->GetSize(), opening + wxSize(120, 200));

    EXPECT_EQ(Input()->GetSize(), input + wxSize(120, 100));
    EXPECT_EQ(Output()->GetSize(), output + wxSize(120, 100));
    EXPECT_EQ(WordCount()->GetSize(), spinner);
    // GetRight is inclusive: with a client area 600 wide the check box ends at pixel 594, and 594
    // + 1 + 5 is 600.
    const wxRect last = AllCharacters()->GetRect();
    EXPECT_EQ(last.GetRight() + 1 + 5, m_dialog->GetClientSize().x)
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
    FocusByPointer(WordCount());
    for (const auto& [start, key, expected] : {std::tuple{1999, WXK_UP, 2000},
                                               std::tuple{2000, WXK_UP, 2000},
                                               std::tuple{1, WXK_DOWN, 0},
                                               std::tuple{0, WXK_DOWN, 0}})
    {
        // Each round sets its own start, so a wrong step cannot carry over into the next one.
        // PressKey returns after the key's release has reached the spinner, so the value can be
        // read at once.
        WordCount()->SetValue(start);
        PressKey(key);
        EXPECT_EQ(WordCount()->GetValue(), expected) << "from " << start;
    }
}

TEST_F(MainDialogTest, BothBoxesTakeTyping)
{
    for (wxTextCtrl* box : {Input(), Output()})
    {
        FocusByPointer(box);
        m_input.Text("typed here");
        // The keystrokes arrive one by one through the event loop. The box starts empty, so the
        // whole value must match.
        EXPECT_TRUE(WaitFor([&] { return box->GetValue() == "typed here"; }))
            << box->GetName() << " holds \"" << box->GetValue() << "\"";
    }
}

TEST_F(MainDialogTest, TabVisitsControlsInCreationOrder)
{
    const std::vector<wxWindow*> controls = Controls();
    FocusByPointer(controls.front());
    for (std::size_t i = 1; i < controls.size(); ++i)
    {
        // PressKey would not do here: it waits for the release at the window that had the focus
        // before, and Tab moves the focus away. Waiting for each move also keeps the next Tab from
        // going to the wrong control.
        m_input.Char(WXK_TAB);
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == controls[i]; }))
            << "expected " << controls[i]->GetName() << " after Tab number " << i;
    }
    EXPECT_TRUE(Input()->IsEmpty()) << "Tab moves on instead of typing a tab";
}

#ifdef __WXGTK__
// Screen readers read a GTK control's name from its accessible object.
TEST_F(MainDialogTest, ScreenReadersNameAllCharactersByItsLabel)
{
    // The widget keeps ownership of this object, so it is not released here.
    AtkObject* accessible = gtk_widget_get_accessible(AllCharacters()->GetHandle());
    ASSERT_NE(accessible, nullptr);
    EXPECT_STREQ(atk_object_get_name(accessible), "All characters");
    EXPECT_EQ(atk_object_get_role(accessible), ATK_ROLE_CHECK_BOX);
}
#endif

#ifdef __WXMSW__
// Screen readers ask the system for a control's accessible object; a
// native check box is named by its label. Its role is not checked: Wine's
// standard object calls every control a client area, where Windows says
// check box.
TEST_F(MainDialogTest, ScreenReadersNameAllCharactersByItsLabel)
{
    IAccessible* accessible = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(static_cast<HWND>(AllCharacters()->GetHandle()),
                                         static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&accessible)),
              S_OK);
    VARIANT self;
    VariantInit(&self);
    // An integer child id of CHILDID_SELF asks for the name of the check box itself, not of a
    // child element.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT named = accessible->get_accName(self, &name);
    // The text is copied before the string is freed, and a null name becomes an empty one. Both
    // resources are given back before the assertion, which would leave the test on failure.
    const wxString nameText = name ? wxString(name) : wxString();
    SysFreeString(name);
    accessible->Release();
    ASSERT_EQ(named, S_OK);
    EXPECT_EQ(nameText, "All characters");
}
#endif

TEST_F(MainDialogTest, CloseDestroysWithoutAQuestionEvenWhenVetoable)
{
    const wxWindow* dialog = m_dialog;
    bool destroyed = false;
    m_dialog->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        // Destroy events of child windows also travel up to the dialog, so only its own counts.
        // The pointer serves as an address to compare and is never followed.
        destroyed |= event.GetEventObject() == dialog;
        event.Skip();
    });
    Input()->SetValue("unsaved sample");
    // False lets a handler refuse to close; a true result means that none did, even with text in
    // the input box.
    EXPECT_TRUE(m_dialog->Close(false));
    m_dialog = nullptr;
    EXPECT_TRUE(WaitFor([&] { return destroyed && !wxTopLevelWindows.Find(dialog); }));
}
