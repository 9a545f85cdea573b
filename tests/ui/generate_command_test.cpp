// The Generate button on a real dialog: its outputs, messages and failures.
#include "main_dialog_fixture.h"

#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{

// Accepts the empty-input message box and keeps what it said.
class ExpectMessageBox : public wxExpectModal<wxMessageDialog>
{
public:
    ExpectMessageBox(wxString& message, wxString& caption, long& style)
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

} // namespace

TEST_F(MainDialogTest, EmptyInputShowsMessageAndKeepsOutput)
{
    Output()->SetValue("previous result");
    wxString message, caption;
    long style = 0;
    wxTEST_DIALOG(Generate("", 10), ExpectMessageBox(message, caption, style));
    EXPECT_EQ(message, "Nothing to base output on.");
    EXPECT_EQ(caption, "Message");
    EXPECT_TRUE(style & wxOK);
    EXPECT_TRUE(style & wxCENTRE);
    EXPECT_EQ(Output()->GetValue(), "previous result");
}

TEST_F(MainDialogTest, GenerateFillsOutputOrShowsFailure)
{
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
    for (const wxString expected : {"abc ab ", "acc ab ", "abc ac "})
    {
        Generate("ab ac ab ac", 2);
        EXPECT_EQ(Output()->GetValue(), expected);
    }
}

TEST_F(MainDialogTest, TypedSampleAndMouseClickGenerate)
{
    PointAt(Input());
    Input()->SetFocus();
    LetEventsRun(50);
    m_input.Text("ab ac");
    m_input.Char(WXK_RETURN);
    m_input.Text("ab ac");
    LetEventsRun();
    ASSERT_EQ(Input()->GetValue(), "ab ac\nab ac");
    WordCount()->SetValue(2);

    m_input.MouseMove(GenerateButton()->GetScreenRect().GetPosition()
                      + GenerateButton()->GetSize() / 2);
    LetEventsRun(50);
    m_input.MouseClick();
    LetEventsRun();
    EXPECT_EQ(Output()->GetValue(), "abc ab ");
}
