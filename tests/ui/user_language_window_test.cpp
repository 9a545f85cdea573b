// The window started as the program starts it (gui_test_main.cpp), in the
// language of the locale the test runs in. CMake runs these tests once per
// locale, naming the catalogue that locale must load in
// PARROTINE_EXPECTED_LANGUAGE: every word Parrotine and the toolkit show is
// then in that language, Arabic is mirrored, and the outputs and the word
// count's digits are those of the English window.
#include "main_dialog_fixture.h"

#include "ui/box_menu.h"

#include <wx/accel.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

#include <memory>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif
#ifdef __WXMSW__
#include <windows.h>
#endif

namespace
{

wxString ExpectedLanguage()
{
    wxString language;
    wxGetEnv("PARROTINE_EXPECTED_LANGUAGE", &language);
    return language;
}

// Of the languages the tests run in, Arabic alone is written right to left.
bool RightToLeft()
{
    return ExpectedLanguage() == "ar";
}

// Shown as a loaded catalogue says: Parrotine's, or the toolkit's for its
// own words. (A translation may be the English word itself: "Message" in
// French.)
wxString Translation(const wxString& english, const wxString& context = wxString())
{
    const wxString* translated =
        wxTranslations::Get()->GetTranslatedString(english, wxString(), context);
    EXPECT_NE(translated, nullptr) << english << " is in no catalogue loaded";
    return translated ? *translated : "(" + english + " untranslated)";
}

void ExpectTranslated(const wxString& shown, const wxString& english)
{
    EXPECT_EQ(shown, Translation(english)) << english;
}

// Where the first character typed into the box would go, as the platform
// reports it: 0 at the box's left edge, 1 at its right. GTK: the text
// view's place for the start of its buffer, in the view's own
// coordinates. Windows: the caret of the focused box, on the screen, where
// a mirrored box's own coordinates run from the right.
double TextStartAcross(wxTextCtrl* box)
{
#ifdef __WXGTK__
    GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(box->GetHandle())));
    GtkTextIter start;
    gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(view), &start);
    GdkRectangle place;
    gtk_text_view_get_iter_location(view, &start, &place);
    int x = 0, y = 0;
    gtk_text_view_buffer_to_window_coords(view, GTK_TEXT_WINDOW_WIDGET, place.x, place.y, &x, &y);
    return double(x) / gtk_widget_get_allocated_width(GTK_WIDGET(view));
#else
    box->SetFocus();
    if (!WaitFor([&] { return wxWindow::FindFocus() == box; }))
        return -1;
    POINT caret;
    if (!::GetCaretPos(&caret) || !::ClientToScreen(static_cast<HWND>(box->GetHWND()), &caret))
        return -1;
    RECT edges;
    ::GetWindowRect(static_cast<HWND>(box->GetHWND()), &edges);
    return double(caret.x - edges.left) / (edges.right - edges.left);
#endif
}

class UserLanguageTest : public MainDialogTest
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(ExpectedLanguage().empty()) << "run by CTest, in a locale";
        MainDialogTest::SetUp();
        ASSERT_TRUE(wxTranslations::Get() && wxTranslations::Get()->IsLoaded("parrotine"))
            << "no catalogue for " << ExpectedLanguage();
    }
};

} // namespace

TEST_F(UserLanguageTest, EveryLabelButtonAndMenuEntryIsInTheUsersLanguage)
{
    const std::vector<wxStaticText*> labels = Labels();
    ASSERT_EQ(labels.size(), 3u);
    ExpectTranslated(labels[0]->GetLabel(), "Input Text:");
    ExpectTranslated(labels[1]->GetLabel(), "# of Words:");
    ExpectTranslated(labels[2]->GetLabel(), "Output Text:");
    ExpectTranslated(GenerateButton()->GetLabel(), "Generate");
    ExpectTranslated(AboutButton()->GetLabel(), "About");
    ExpectTranslated(AllCharacters()->GetLabel(), "All characters");
    EXPECT_NE(AllCharacters()->GetToolTipText(), wxString());
    EXPECT_FALSE(AllCharacters()->GetToolTipText().StartsWith("Learn every character"));

    // The boxes' menus take the toolkit's stock entries and Parrotine's own.
    const struct
    {
        int id;
        const char* english;
    } stock[] = {{wxID_UNDO, "&Undo"}, {wxID_REDO, "&Redo"}, {wxID_CUT, "Cu&t"},
                 {wxID_COPY, "&Copy"}, {wxID_PASTE, "&Paste"}, {wxID_DELETE, "&Delete"},
                 {wxID_SELECTALL, "Select &All"}};
    for (const auto& entry : stock)
        ExpectTranslated(wxGetStockLabel(entry.id), entry.english);
    // And the keys beside the entries, the toolkit's and Parrotine's alike,
    // as Windows shows them ("Strg+Z").
    const wxString ctrl = Translation("Ctrl+", "keyboard key");
    const wxString shift = Translation("Shift+", "keyboard key");
    const BoxMenu menu(*Input(), true, true, true);
    EXPECT_EQ(menu.FindItem(wxID_UNDO)->GetItemLabel().AfterFirst('\t'), ctrl + "Z");
    EXPECT_EQ(menu.FindItem(wxID_REDO)->GetItemLabel().AfterFirst('\t'), ctrl + shift + "Z");
    EXPECT_EQ(menu.FindItem(wxID_OPEN)->GetItemLabel().AfterFirst('\t'), ctrl + "O");
    // Read back as the key they name: GTK draws its own names from that.
    const std::unique_ptr<wxAcceleratorEntry> redo(menu.FindItem(wxID_REDO)->GetAccel());
    ASSERT_TRUE(redo) << menu.FindItem(wxID_REDO)->GetItemLabel();
    EXPECT_EQ(redo->GetFlags(), wxACCEL_CTRL | wxACCEL_SHIFT);
    EXPECT_EQ(redo->GetKeyCode(), 'Z');
    // (Wide: a narrow literal's "..." would be read in the locale's encoding.)
    ExpectTranslated(wxGetTranslation(L"Open Text File\u2026"), L"Open Text File\u2026");
    ExpectTranslated(wxGetTranslation(L"Save Output As\u2026"), L"Save Output As\u2026");
#ifdef __WXGTK__
    // GTK's own words, its file chooser's among them, follow the same locale.
    EXPECT_STRNE(g_dgettext("gtk30", "_Cancel"), "_Cancel");
    EXPECT_STRNE(g_dgettext("gtk30", "_Open"), "_Open");
#endif
}

// The toolkit's words that reach a window outside the main window's own
// menus: the file chooser's check when the chosen file has gone, and the
// toolkit's error box when the About box's address finds no browser. On GTK
// they are all that the toolkit itself says; GTK says the rest.
TEST_F(UserLanguageTest, TheToolkitsOwnBoxesAreInTheUsersLanguage)
{
    for (const char* english : {"Please choose an existing file.", "Error", "%s Error",
                                "Failed to open URL \"%s\" in default browser.",
                                " (error %ld: %s)"})
        ExpectTranslated(wxGetTranslation(english), english);
#ifdef __WXMSW__
    // Windows draws the file chooser in its own words, and the toolkit the
    // rest: the About box, the message boxes' buttons, and its box of
    // several messages when no browser starts, with what its Save leads to.
    for (const char* english :
         {"About %s", "Version ", "License", "Developers", "OK", "Cancel", "&Yes", "&No",
          "Failed to open URL \"%s\" in the default browser", "&Details", "&Copy", "&Save",
          "Save %s file", "%s files (%s)|%s",
          "Append log to file '%s' (choosing [No] will overwrite it)?", "Question"})
        ExpectTranslated(wxGetTranslation(english), english);
#endif
#ifdef __WXGTK__
    // GTK's About box takes translators' names from the catalogues, as the
    // toolkit asks for them: it names nobody, as in English.
    EXPECT_EQ(wxGetTranslation("translator-credits"), "translator-credits");
#endif
}

TEST_F(UserLanguageTest, ARightToLeftLanguageMirrorsTheWindow)
{
    const std::vector<wxStaticText*> labels = Labels();
    ASSERT_EQ(labels.size(), 3u);
    // Labels on the right of their boxes, and the command row reversed.
    EXPECT_EQ(labels[0]->GetScreenPosition().x > Input()->GetScreenPosition().x, RightToLeft());
    EXPECT_EQ(labels[2]->GetScreenPosition().x > Output()->GetScreenPosition().x, RightToLeft());
    EXPECT_EQ(GenerateButton()->GetScreenPosition().x > AboutButton()->GetScreenPosition().x,
              RightToLeft());
    EXPECT_EQ(m_dialog->GetLayoutDirection() == wxLayout_RightToLeft, RightToLeft());
#ifdef __WXGTK__
    EXPECT_EQ(gtk_widget_get_default_direction() == GTK_TEXT_DIR_RTL, RightToLeft());
#endif
}

#ifdef __WXMSW__
// The dialog is mirrored after it is made: every window in it must still be
// mirrored as Windows mirrors what a mirrored window makes, the toolkit's own
// ones too (the spinner's two parts, the size grip), and be laid out
// mirrored, at the dialog's fitted size.
TEST_F(UserLanguageTest, EveryWindowInTheDialogIsMirroredWithIt)
{
    const HWND dialog = static_cast<HWND>(m_dialog->GetHWND());
    std::vector<HWND> windows;
    ::EnumChildWindows(
        dialog,
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    ASSERT_GE(windows.size(), 11u) << "three labels, seven controls, two spinner parts, a grip";
    for (HWND window : windows)
    {
        wchar_t name[64] = L"";
        ::GetClassNameW(window, name, 64);
        EXPECT_EQ((::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0, RightToLeft())
            << wxString(name);
    }
    // The spinner's arrows at the end its digits' line ends: on the left
    // in Arabic. Its digits are the one edit box that is neither text box.
    const HWND arrows = static_cast<HWND>(WordCount()->GetHWND());
    HWND digits = nullptr;
    for (HWND window : windows)
    {
        wchar_t name[64] = L"";
        ::GetClassNameW(window, name, 64);
        if (wxString(name).Lower().EndsWith("edit") && window != Input()->GetHWND()
            && window != Output()->GetHWND())
            digits = window;
    }
    ASSERT_NE(digits, nullptr);
    RECT arrowsRect, digitsRect;
    ASSERT_TRUE(::GetWindowRect(arrows, &arrowsRect) && ::GetWindowRect(digits, &digitsRect));
    EXPECT_EQ(arrowsRect.left < digitsRect.left, RightToLeft());
    // Fitted: the dialog is as small as it may be, and holds every control.
    EXPECT_EQ(m_dialog->GetSize(), m_dialog->GetMinSize());
    for (wxWindow* control : Controls())
        EXPECT_TRUE(m_dialog->GetClientRect().Contains(control->GetRect())) << control->GetName();
}
#endif

// An empty box starts its text where the language starts a line: at the
// right in Arabic, before anything typed could tell the platform which way
// the text runs. So it does again once its text has gone.
TEST_F(UserLanguageTest, EmptyBoxesStartTheirTextWhereTheLanguageReads)
{
    for (wxTextCtrl* box : {Input(), Output()})
        for (const char* held : {"", "Ab \xd8\xb9\xd8\xb1\xd8\xa8 \xe6\x97\xa5"})
        {
            box->ChangeValue(wxString::FromUTF8(held));
            box->ChangeValue(wxString());
            const double across = TextStartAcross(box);
            ASSERT_GE(across, 0.0) << "the platform gives no place for the text";
            EXPECT_EQ(across > 0.5, RightToLeft())
                << "the text starts " << across << " across, after '" << held << "'";
        }
}

TEST_F(UserLanguageTest, MessagesAreInTheUsersLanguage)
{
    wxString message, caption;
    long style = 0;
    wxTEST_DIALOG(Generate("", 10), RecordMessageBox(message, caption, style));
    ExpectTranslated(message, "Nothing to base output on.");
    ExpectTranslated(caption, "Message");
    Generate("ab", 1);
    ExpectTranslated(Output()->GetValue(),
                     "Generated output invalid.  Are you sure you have enough input text?");
}

// The English window's outputs, whatever the locale's letters, digits and
// encoding: the sample's 8-bit form is the C locale's.
TEST_F(UserLanguageTest, OutputsAndDigitsAreTheEnglishWindows)
{
    EXPECT_EQ(WordCount()->GetTextValue(), "10");
    const struct
    {
        const char* sample;
        int words;
        const char* expected;
    } cases[] = {
        {"ab ac ab ac", 2, "abc ab "},
        {"ab ac ab ac", 2, "acc ab "},
        {"\xc3\xa9" "ab ab ab", 2, "abb ab "},
        {"\xc4\xb0\xc4\xb1" "ab \xd8\xb9" "ab \xe6\x97\xa5" "ab", 2, "abb ab "},
    };
    for (const auto& c : cases)
    {
        Generate(wxString::FromUTF8(c.sample), c.words);
        EXPECT_EQ(Output()->GetValue(), c.expected) << c.sample;
    }
    WordCount()->SetValue(2000);
    EXPECT_EQ(WordCount()->GetTextValue(), "2000");
}
