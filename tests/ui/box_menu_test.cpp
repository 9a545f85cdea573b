// The text boxes' own menu: its entries in order, what is enabled, and the
// keys each file command shows.
#include "main_dialog_fixture.h"

#include "ui/box_menu.h"

#include <vector>

namespace
{

// Builds the menu of each text box directly, without popping it up, and compares its entries,
// enabled states and key labels. EntriesOf lists the ids in menu order, separators included as
// wxID_SEPARATOR, so a misplaced separator fails the comparison too.
std::vector<int> EntriesOf(const wxMenu& menu)
{
    std::vector<int> ids;
    for (const wxMenuItem* item : menu.GetMenuItems())
        ids.push_back(item->GetId());
    return ids;
}

} // namespace

TEST_F(MainDialogTest, TheSampleBoxMenuHasTheHistoryAndOpenTheOutputBoxMenuSave)
{
    Input()->SetValue(wxString::FromUTF8("caf\xC3\xA9 \xD0\xBC\xD0\xB8\xD1\x80 \xE4\xBD\xA0\xE5\xA5\xBD"));
    // Selects the four characters of "café", counted as characters and not as its five UTF-8
    // bytes; Cut, Copy and Delete are enabled because of it.
    Input()->SetSelection(0, 4);
    BoxMenu sample(*Input(), true, true, false);
    EXPECT_EQ(EntriesOf(sample),
              (std::vector<int>{wxID_UNDO, wxID_REDO, wxID_SEPARATOR, wxID_CUT, wxID_COPY,
                                wxID_PASTE, wxID_DELETE, wxID_SEPARATOR, wxID_SELECTALL,
                                wxID_SEPARATOR, wxID_OPEN}));
    EXPECT_TRUE(sample.IsEnabled(wxID_UNDO));
    EXPECT_FALSE(sample.IsEnabled(wxID_REDO));
    EXPECT_TRUE(sample.IsEnabled(wxID_CUT));
    EXPECT_TRUE(sample.IsEnabled(wxID_COPY));
    EXPECT_TRUE(sample.IsEnabled(wxID_DELETE));
    EXPECT_TRUE(sample.GetLabel(wxID_REDO).EndsWith("\tCtrl+Shift+Z")) << sample.GetLabel(wxID_REDO);
    EXPECT_EQ(sample.GetLabel(wxID_OPEN), L"Open Text File\u2026\tCtrl+O");

    Output()->SetValue("previous result");
    // Leaves the caret at the end with nothing selected, which the three disabled entries below
    // depend on.
    Output()->SetInsertionPointEnd();
    // Both trailing flags are true here, yet the expected list has no Undo or Redo.
    BoxMenu output(*Output(), false, true, true);
    EXPECT_EQ(EntriesOf(output),
              (std::vector<int>{wxID_CUT, wxID_COPY, wxID_PASTE, wxID_DELETE, wxID_SEPARATOR,
                                wxID_SELECTALL, wxID_SEPARATOR, wxID_SAVEAS}));
    EXPECT_FALSE(output.IsEnabled(wxID_CUT)) << "nothing is selected";
    EXPECT_FALSE(output.IsEnabled(wxID_COPY)) << "nothing is selected";
    EXPECT_FALSE(output.IsEnabled(wxID_DELETE)) << "nothing is selected";
    EXPECT_EQ(output.GetLabel(wxID_SAVEAS), L"Save Output As\u2026\tCtrl+S");
}
