// Files and edits by the keyboard: a sample opened from a file, the output
// saved to one, and the input box's undo and redo.
#include "main_dialog_fixture.h"
#include "temporary_folder.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace
{

// What the program asked of its file chooser.
struct ChooserSeen
{
    wxString title;
    wxString suggested; // the folder and name it offered
    wxString wildcard;
    long style = 0;
};

// Answers the file chooser with a path, or cancels it when the path is
// empty, and keeps what the program asked of it. What the test gives as
// chosen runs once the path is chosen, before the program has it.
class ExpectFileChooser : public wxExpectModalBase<wxFileDialog, ExpectFileChooser>
{
public:
    ExpectFileChooser(const wxString& path, ChooserSeen& seen,
                      std::function<void()> chosen = nullptr)
        : m_path(path), m_seen(seen), m_chosen(std::move(chosen))
    {
    }

protected:
    int OnInvoked(wxFileDialog* chooser) const override
    {
        m_seen.title = chooser->GetMessage();
        m_seen.suggested = wxFileName(chooser->GetDirectory(), chooser->GetFilename()).GetFullPath();
        m_seen.wildcard = chooser->GetWildcard();
        m_seen.style = chooser->GetWindowStyle();
        if (m_path.empty())
            return wxID_CANCEL;
        chooser->SetPath(m_path);
        // GTK's chooser takes a file to open only once it has read the
        // file's folder, which it does in the background.
        if (!WaitFor([&] { return chooser->GetPath() == m_path; }))
            ADD_FAILURE() << "the chooser did not take " << m_path;
        if (m_chosen)
            m_chosen();
        return wxID_OK;
    }

private:
    wxString m_path;
    ChooserSeen& m_seen;
    std::function<void()> m_chosen;
};

std::string Contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

const char* const TEXT_FILTER = "Text files (*.txt)|*.txt|All files|";

} // namespace

class KeyboardCommandsTest : public MainDialogTest
{
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        Input()->SetValue("old sample");
        Output()->SetValue("previous result");
    }

    TemporaryFolder m_folder;
};

TEST_F(KeyboardCommandsTest, AnOpenedFileReplacesTheSampleAsOneStepThatUndoTakesBack)
{
    const std::string bytes = "\xEF\xBB\xBF" "caf\xC3\xA9 from a file\nsecond line\n";
    const wxString path = m_folder.Write("book.txt", bytes);
    const wxString text = wxString::FromUTF8("caf\xC3\xA9 from a file\nsecond line\n");
    ChooserSeen seen;
    wxTEST_DIALOG(m_dialog->OpenSample(), ExpectFileChooser(path, seen));
    EXPECT_EQ(seen.title, "Open Text File");
    EXPECT_TRUE(seen.wildcard.StartsWith(TEXT_FILTER)) << seen.wildcard;
    EXPECT_TRUE(seen.style & wxFD_OPEN);
    EXPECT_EQ(Input()->GetValue(), text);
    EXPECT_EQ(Output()->GetValue(), "previous result");

    m_dialog->UndoInput();
    EXPECT_EQ(Input()->GetValue(), "old sample");
    m_dialog->RedoInput();
    EXPECT_EQ(Input()->GetValue(), text);
    m_dialog->UndoInput();
    m_dialog->UndoInput();
    EXPECT_EQ(Input()->GetValue(), "");

    // The chooser opens next where the last file came from.
    wxTEST_DIALOG(m_dialog->OpenSample(), ExpectFileChooser("", seen));
    EXPECT_EQ(wxFileName(seen.suggested).GetPath(), wxFileName(path).GetPath());
    EXPECT_EQ(Input()->GetValue(), "");
}

TEST_F(KeyboardCommandsTest, AFileThatCannotBeUsedGetsItsMessageAndTheSampleStays)
{
    const struct
    {
        const char* name;
        wxString path;
        const char* reason;
    } cases[] = {
        {"binary", m_folder.Write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10)),
         "\" is not text."},
        {"empty", m_folder.Write("empty.txt", ""), "\" is empty."},
    };
    for (const auto& c : cases)
    {
        ChooserSeen seen;
        wxString caption, message;
        long style = 0;
        wxTEST_DIALOG(m_dialog->OpenSample(), ExpectFileChooser(c.path, seen),
                      RecordMessageBox(message, caption, style));
        EXPECT_EQ(caption, "Cannot open the file") << c.name;
        EXPECT_TRUE(style & wxICON_ERROR) << c.name;
        EXPECT_EQ(message, "\"" + c.path + c.reason) << c.name;
        EXPECT_EQ(Input()->GetValue(), "old sample") << c.name;
        EXPECT_EQ(Output()->GetValue(), "previous result") << c.name;
    }
    // Nothing to take back but the sample set before.
    m_dialog->UndoInput();
    EXPECT_EQ(Input()->GetValue(), "");
}

TEST_F(KeyboardCommandsTest, SavingWritesTheOutputsBytesAndAsksBeforeReplacingAFile)
{
    const wxString output = wxString::FromUTF8("generated \xE2\x80\x9Cwords\xE2\x80\x9D \xE4\xB8\xAD");
    Output()->SetValue(output);
    const wxString path = TemporaryFolder::Name(m_folder.Path("saved.txt"));
    ChooserSeen seen;
    wxTEST_DIALOG(m_dialog->SaveOutput(), ExpectFileChooser(path, seen));
    EXPECT_EQ(seen.title, "Save Output As");
    EXPECT_EQ(seen.suggested,
              wxFileName(wxStandardPaths::Get().GetDocumentsDir(), "parrotine.txt").GetFullPath());
    EXPECT_TRUE(seen.wildcard.StartsWith(TEXT_FILTER)) << seen.wildcard;
    EXPECT_TRUE(seen.style & wxFD_SAVE);
    // The chooser's own question before a file is replaced.
    EXPECT_TRUE(seen.style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(Contents(m_folder.Path("saved.txt")), std::string(output.utf8_str()));

    // Next time it offers where the last save went; an empty output gives
    // an empty file; a cancelled chooser writes nothing.
    Output()->SetValue("");
    wxTEST_DIALOG(m_dialog->SaveOutput(), ExpectFileChooser("", seen));
    EXPECT_EQ(seen.suggested, path);
    EXPECT_EQ(Contents(m_folder.Path("saved.txt")), std::string(output.utf8_str()));
    wxTEST_DIALOG(m_dialog->SaveOutput(), ExpectFileChooser(path, seen));
    EXPECT_EQ(Contents(m_folder.Path("saved.txt")), "");
}

// The folder goes between the choice and the save.
TEST_F(KeyboardCommandsTest, AFailedSaveNamesTheFileAndTheReason)
{
    const std::filesystem::path folder = m_folder.Path("gone");
    std::filesystem::create_directory(folder);
    const wxString path = TemporaryFolder::Name(folder / "saved.txt");
    ChooserSeen seen;
    wxString caption, message;
    long style = 0;
    wxTEST_DIALOG(m_dialog->SaveOutput(),
                  ExpectFileChooser(path, seen, [&] { std::filesystem::remove(folder); }),
                  RecordMessageBox(message, caption, style));
    EXPECT_EQ(caption, "Cannot save the output");
    EXPECT_TRUE(style & wxICON_ERROR);
    EXPECT_EQ(message, "\"" + path + "\" cannot be saved: its folder is not there.");
    EXPECT_EQ(Output()->GetValue(), "previous result");
}

// The keys, pressed as a user presses them: Ctrl+O and Ctrl+S from any
// control, undo and redo in the input box.
class KeyboardKeysTest : public KeyboardCommandsTest
{
protected:
    // Presses the key with the modifiers and waits until the focused window
    // has had it.
    void PressWith(int key, int modifiers)
    {
        wxWindow* focused = wxWindow::FindFocus();
        ASSERT_NE(focused, nullptr);
        EventCounter released(focused, wxEVT_KEY_UP);
        m_input.Char(key, modifiers);
        ASSERT_TRUE(released.WaitCount(1)) << "key " << key;
    }
};

TEST_F(KeyboardKeysTest, CtrlOAndCtrlSReachTheirChoosersFromEveryControl)
{
    for (wxWindow* control : Controls())
    {
        FocusByPointer(control);
        ChooserSeen opened, saved;
        wxTEST_DIALOG(PressWith('o', wxMOD_CONTROL), ExpectFileChooser("", opened));
        wxTEST_DIALOG(PressWith('s', wxMOD_CONTROL), ExpectFileChooser("", saved));
        EXPECT_EQ(opened.title, "Open Text File") << control->GetName();
        EXPECT_EQ(saved.title, "Save Output As") << control->GetName();
    }
}

TEST_F(KeyboardKeysTest, UndoAndRedoKeysWorkInTheInputBoxOnly)
{
    FocusByPointer(Input());
    Input()->SetInsertionPointEnd();
    for (const char c : std::string(" typed"))
        PressKey(c);
    ASSERT_EQ(Input()->GetValue(), "old sample typed");

    PressWith('z', wxMOD_CONTROL);
    EXPECT_EQ(Input()->GetValue(), "old sample ");
    PressWith('z', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(Input()->GetValue(), "old sample typed");
    PressWith('z', wxMOD_CONTROL);
    PressWith('z', wxMOD_CONTROL);
    EXPECT_EQ(Input()->GetValue(), "old sample");
    PressWith('y', wxMOD_CONTROL);
    EXPECT_EQ(Input()->GetValue(), "old sample ");
    // Typing goes on where undo left the caret.
    PressKey('x');
    EXPECT_EQ(Input()->GetValue(), "old sample x");

    // Ctrl+Z in the output box leaves the sample alone.
    FocusByPointer(Output());
    PressWith('z', wxMOD_CONTROL);
    EXPECT_EQ(Input()->GetValue(), "old sample x");
    EXPECT_EQ(Output()->GetValue(), "previous result");
}
