// The Generate button on a real dialog: its outputs, messages and failures.
#include "main_dialog_fixture.h"

#include <wx/clipbrd.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{

// Accepts the empty-input message box and keeps what it said.
class ExpectMessageBox : public wxExpectModal<wxMessageDialog>
{
public:
    // The three references are bound to the test's own variables, so those must outlive the dialog
    // hook; they are how the box's contents get back to the test.
    ExpectMessageBox(wxString& message, wxString& caption, long& style)
        : wxExpectModal<wxMessageDialog>(wxID_OK), m_message(message), m_caption(caption),
          m_style(style)
    {
    }

protected:
    // Runs in place of showing the box. It is const, yet can write its findings because the
    // members are references, and the returned ID becomes the answer ShowModal gives.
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

} // namespace

TEST_F(MainDialogTest, EmptyInputShowsMessageAndKeepsOutput)
{
    Output()->SetValue("previous result");
    wxString message, caption;
    long style = 0;
    wxTEST_DIALOG(Generate("", 10), ExpectMessageBox(message, caption, style));
    EXPECT_EQ(message, "Nothing to base output on.");
    EXPECT_EQ(caption, "Message");
    // The style is a set of bits, so the flags are tested one by one and others may be set beside
    // them.
    EXPECT_TRUE(style & wxOK);
    EXPECT_TRUE(style & wxCENTRE);
    EXPECT_EQ(Output()->GetValue(), "previous result");
}

TEST_F(MainDialogTest, GenerateFillsOutputOrShowsFailure)
{
    // Zero words asks for the opening pair alone, so "ab" suffices there but fails for one word.
    // The last sample is split after \xa9 because a hex escape would otherwise take in the "ab"
    // that follows.
    const struct
    {
        const char* sample;
        int words;
        wxString expected;
    } cases[] = {
        {"ab ab ab", 2, "abb ab "},
        {"ab ab\nab", 2, "abb ab "},        // a line break trains as a space
        {"\nab ab ab", 2, "\naab ab "},     // but still leads the output
        {"ab", 0, "ab"},
        {"ab", 1, FAILURE_MESSAGE},
        {"\t\t", 3, FAILURE_MESSAGE},       // nothing in the alphabet
        {"\xe4\xb8\xad\xe6\x96\x87", 3, FAILURE_MESSAGE},
        {"\tab ab ab", 2, "abb ab "},       // leading tab skipped
        {"\xc3\xa9" "ab ab ab", 2, "abb ab "},
    };
    for (const auto& c : cases)
    {
        // The first two cases expect the same text, so without this reset the second would pass
        // even if Generate did nothing.
        Output()->SetValue("previous result");
        Generate(wxString::FromUTF8(c.sample), c.words);
        EXPECT_EQ(Output()->GetValue(), c.expected) << c.sample;
    }
}

TEST_F(MainDialogTest, WordCountZeroGivesTwoCharacters)
{
    Generate("It was the best of times, it was the worst of times", 0);
    EXPECT_EQ(Output()->GetValue().length(), 2u);
    EXPECT_EQ(Output()->GetValue()[0], 'I');
}

TEST_F(MainDialogTest, RepeatedClicksCarryTheRandomSequenceOn)
{
    // Sample and word count stay the same, so the results differ only by how far the random
    // sequence has run. The order of these strings matters, and a reset between rounds would break
    // the second.
    for (const wxString expected : {"abc ab ", "acc ab ", "abc ac "})
    {
        Generate("ab ac ab ac", 2);
        EXPECT_EQ(Output()->GetValue(), expected);
    }
}

TEST_F(MainDialogTest, TypedSampleAndMouseClickGenerate)
{
    FocusByPointer(Input());
    m_input.Text("ab ac");
    m_input.Char(WXK_RETURN);
    m_input.Text("ab ac");
    // Typed keys arrive through the event queue, so the text is awaited; going on early would
    // train on part of the sample.
    ASSERT_TRUE(WaitFor([&] { return Input()->GetValue() == "ab ac\nab ac"; }))
        << "typed \"" << Input()->GetValue() << "\"";
    WordCount()->SetValue(2);

    // Counting has to start before the click, or the button's event could pass unseen.
    EventCounter clicks(GenerateButton(), wxEVT_BUTTON);
    // Aims at the button's middle: a corner at (100, 40) and a size of 80 by 30 give (140, 55).
    MovePointer(GenerateButton()->GetScreenRect().GetPosition() + GenerateButton()->GetSize() / 2);
    m_input.MouseClick();
    ASSERT_TRUE(clicks.WaitCount(1));
    EXPECT_EQ(Output()->GetValue(), "abc ab ");
}

// Whatever line ends a pasted sample has, the box shows lines and the model
// reads line feeds: the same sample with line feeds gives the same words.
TEST_F(MainDialogTest, PastedLineBreaksOfEveryKindTrainAsLineFeeds)
{
    // The empty last item adds nothing in joined, so the sample ends with the line end after
    // "three".
    const wxString lines[] = {"one", "two", "three", "four", "one", "two", "three", ""};
    const auto joined = [&](const wxString& lineEnd) {
        wxString sample;
        for (const wxString& line : lines)
            sample += line.empty() ? wxString() : line + lineEnd;
        return sample;
    };
    // The random sequence restarts for each paste, so that a different output can only come from
    // the sample. ASSERT macros return without a value, so this lambda must return void.
    const auto pasteAndGenerate = [&](const wxString& sample) {
        ResetRandom();
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(sample));
        wxTheClipboard->Close();
        Input()->Clear();
        Input()->SetFocus();
        Input()->Paste();
        // Compares with the sample's own line ends, so any change to line feeds has to come after
        // the box is read.
        ASSERT_TRUE(WaitFor([&] { return Input()->GetValue() == sample; }))
            << "the box holds \"" << Input()->GetValue() << "\"";
        WordCount()->SetValue(3);
        Click(GenerateButton());
    };

    pasteAndGenerate(joined("\n"));
    const wxString expected = Output()->GetValue();
    // If the baseline were the failure message, samples that all failed would match it and the
    // loop would prove nothing.
    ASSERT_NE(expected, FAILURE_MESSAGE);
    // Holds the same seven lines as joined gives, with the line ends mixed. CR LF must count as
    // one break, or "one" would be followed by an empty line. The literal is split before "four"
    // because f is a hex digit and would extend the escape.
    const wxString mixed = wxString::FromUTF8("one\r\ntwo\rthree\xe2\x80\xa8" "four\xe2\x80\xa9"
                                              "one\ntwo\r\nthree\r");
    for (const wxString& sample : {joined("\r"), joined("\r\n"), joined(wxString(wchar_t(0x2028))),
                                   joined(wxString(wchar_t(0x2029))), mixed})
    {
        pasteAndGenerate(sample);
        EXPECT_EQ(Output()->GetValue(), expected) << sample.utf8_string();
    }
}

TEST_F(MainDialogTest, AllCharactersStartsUntickedAndTogglingChangesNothingShown)
{
    EXPECT_FALSE(AllCharacters()->GetValue());
    EXPECT_EQ(AllCharacters()->GetLabel(), "All characters");
    EXPECT_FALSE(AllCharacters()->GetToolTipText().empty());
    Input()->SetValue("sample");
    Output()->SetValue("output");
    const wxSize size = m_dialog->GetSize();
    for (const bool ticked : {true, false})
    {
        // SetValue sends no event, so the one a user's click would cause is built by hand and
        // handed to the box's handler.
        AllCharacters()->SetValue(ticked);
        wxCommandEvent toggled(wxEVT_CHECKBOX, ID_ALL_CHARACTERS);
        toggled.SetInt(ticked);
        AllCharacters()->GetEventHandler()->ProcessEvent(toggled);
        EXPECT_EQ(Input()->GetValue(), "sample");
        EXPECT_EQ(Output()->GetValue(), "output");
        EXPECT_EQ(m_dialog->GetSize(), size);
    }
}

TEST_F(MainDialogTest, TheNextGenerateTrainsInTheChosenMode)
{
    // The same sample runs in both modes: unticked, the accented letters drop out and only "t" and
    // spaces remain, while the Chinese sample leaves nothing to learn and fails. Ticked, its three
    // words come out as three characters after the opening pair, five in all.
    const struct
    {
        const char* sample;
        int words;
        bool allCharacters;
        const char* expected; // UTF-8, or nullptr for the failure message
    } cases[] = {
        {"\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9", 2, false, "t  t "},
        {"\xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9 \xc3\xa9t\xc3\xa9", 2, true, "\xc3\xa9tt\xc3\xa9 \xc3\xa9t\xc3\xa9 "},
        {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd", 3, false, nullptr},
        {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd", 3, true,
         "\xe4\xbd\xa0\xe5\xa5\xbd\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd"},
        // In NFD from another system, learned as the same characters.
        {"e\xcc\x81t" "e\xcc\x81 e\xcc\x81t" "e\xcc\x81", 2, true, "\xc3\xa9tt\xc3\xa9 \xc3\xa9t\xc3\xa9 "},
        {"ab ab\nab", 2, true, "abb ab "},
    };
    for (const auto& c : cases)
    {
        // No checkbox event goes out here, so the mode has to be taken from the box itself when
        // Generate runs.
        AllCharacters()->SetValue(c.allCharacters);
        Generate(wxString::FromUTF8(c.sample), c.words);
        EXPECT_EQ(Output()->GetValue(), c.expected ? wxString::FromUTF8(c.expected) : FAILURE_MESSAGE)
            << c.sample << (c.allCharacters ? " with" : " without") << " all characters: got " << Output()->GetValue().utf8_string();
    }
}

TEST_F(MainDialogTest, SpaceTogglesAllCharacters)
{
    FocusByPointer(AllCharacters());
    PressKey(' ');
    // The first toggle is awaited before the second press; otherwise the last wait could be met at
    // once by a box not yet ticked.
    EXPECT_TRUE(WaitFor([&] { return AllCharacters()->GetValue(); }));
    PressKey(' ');
    EXPECT_TRUE(WaitFor([&] { return !AllCharacters()->GetValue(); }));
}
