// Files dropped on the dialog: their text replaces the sample; a file that
// cannot be used gets a message box after the drop and changes nothing.
#include "main_dialog_fixture.h"
#include "temporary_folder.h"

#include "text/sample_file_reader.h"
#include "ui/trigram_drop_target.h"

#include <wx/dataobj.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <initializer_list>
#include <string>

namespace
{

// Hands the target a drop as the toolkit does when a drag is let go over
// it: the drag's data, in the form the toolkit receives it, goes into the
// target's data object, then OnData runs.
class FedDropTarget : public TrigramDropTarget
{
public:
    explicit FedDropTarget(MainDlg* dialog)
        : TrigramDropTarget(dialog,
                            [dialog](const wxString& text) { return dialog->SetInputText(text); })
    {
    }

    // The toolkit's own copies the drag's data in; Drop has put it there.
    bool GetData() override { return true; }

    wxDragResult Drop(const wxDataObjectSimple& source, wxDragResult proposed = wxDragMove)
    {
        const wxDataFormat format = source.GetFormat();
        std::string bytes(source.GetDataSize(format), '\0');
        source.GetDataHere(format, bytes.data());
        return DropBytes(format, bytes, proposed);
    }

    // The std::string keeps a NUL after the bytes, as the toolkit's buffers do.
    wxDragResult DropBytes(const wxDataFormat& format, const std::string& bytes,
                           wxDragResult proposed = wxDragMove)
    {
        GetDataObject()->SetData(format, bytes.size(), bytes.c_str());
        return OnData(10, 10, proposed);
    }

    wxDragResult DropFiles(const wxArrayString& paths, wxDragResult proposed = wxDragMove)
    {
        wxFileDataObject files;
        for (const wxString& path : paths)
            files.AddFile(path);
        return Drop(files, proposed);
    }
};

// Answers the message box and keeps what it said, and whether the drop had
// already returned when it was shown.
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox>
{
public:
    ExpectMessageBox(wxString& caption, wxString& message, const bool& dropReturned,
                     bool& shownAfterDrop)
        : m_caption(caption), m_message(message), m_dropReturned(dropReturned),
          m_shownAfterDrop(shownAfterDrop)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        m_caption = box->GetCaption();
        m_message = box->GetMessage();
        m_shownAfterDrop = m_dropReturned;
        return wxID_OK;
    }

private:
    wxString& m_caption;
    wxString& m_message;
    const bool& m_dropReturned;
    bool& m_shownAfterDrop;
};

} // namespace

class FileDropTest : public MainDialogTest
{
protected:
    void SetUp() override
    {
        MainDialogTest::SetUp();
        Input()->SetValue("old sample");
        Output()->SetValue("previous result");
        WordCount()->SetValue(42);
    }

    void ExpectUnchanged(const char* name)
    {
        EXPECT_EQ(Input()->GetValue(), "old sample") << name;
        EXPECT_EQ(Output()->GetValue(), "previous result") << name;
        EXPECT_EQ(WordCount()->GetValue(), 42) << name;
    }

    static wxArrayString List(std::initializer_list<wxString> paths)
    {
        wxArrayString list;
        for (const wxString& path : paths)
            list.push_back(path);
        return list;
    }

    TemporaryFolder m_folder;
};

TEST_F(FileDropTest, LocalFilesReplaceTheSampleAndAreCopiedNeverMoved)
{
    const wxString book = m_folder.Write("book.txt", "a sample from a file");
    const wxString more = m_folder.Write("more.txt", "\xef\xbb\xbf" "more text\n");
    const struct
    {
        const char* name;
        wxArrayString paths;
        wxString sample;
    } cases[] = {
        {"one file, as it is", List({book}), "a sample from a file"},
        {"two files, in the drag's order", List({more, book}), "more text\na sample from a file\n"},
    };
    FedDropTarget target(m_dialog);
    CountingDialogHook boxes;
    for (const auto& c : cases)
    {
        Input()->SetValue("old sample");
        // A file manager told that its file was moved would delete it.
        EXPECT_EQ(target.DropFiles(c.paths, wxDragMove), wxDragCopy) << c.name;
        EXPECT_EQ(Input()->GetValue(), c.sample) << c.name;
        EXPECT_EQ(Output()->GetValue(), "previous result") << c.name;
        EXPECT_EQ(WordCount()->GetValue(), 42) << c.name;
    }
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(boxes.shown, 0);
}

TEST_F(FileDropTest, ABadFileGetsItsMessageAfterTheDropAndChangesNothing)
{
    const wxString good = m_folder.Write("good.txt", "good text\n");
    const wxString empty = m_folder.Write("empty.txt", "");
    const wxString gone = TemporaryFolder::Name(m_folder.Path("gone.txt"));
    const wxString binary = m_folder.Write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    const struct
    {
        const char* name;
        wxArrayString paths;
        wxString message;
    } cases[] = {
        {"empty", List({empty}), "\"" + empty + "\" is empty."},
        {"the second of two is gone", List({good, gone}), "\"" + gone + "\" is not there any more."},
        {"binary", List({binary, good}), "\"" + binary + "\" is not text."},
    };
    FedDropTarget target(m_dialog);
    for (const auto& c : cases)
    {
        wxDragResult result = wxDragError;
        bool returned = false, shownAfterDrop = false;
        wxString caption, message;
        const auto drop = [&] {
            result = target.DropFiles(c.paths);
            returned = true;
            WaitFor([&] { return !message.empty(); });
        };
        wxTEST_DIALOG(drop(), ExpectMessageBox(caption, message, returned, shownAfterDrop));
        EXPECT_EQ(result, wxDragNone) << c.name;
        EXPECT_TRUE(shownAfterDrop) << c.name;
        EXPECT_EQ(caption, "Cannot use the dropped file") << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        ExpectUnchanged(c.name);
    }
}

TEST_F(FileDropTest, TextStillFollowsTheTextRules)
{
    FedDropTarget target(m_dialog);
    EXPECT_EQ(target.Drop(wxTextDataObject(""), wxDragMove), wxDragNone);
    ExpectUnchanged("empty text");
    EXPECT_EQ(target.Drop(wxTextDataObject("dropped text"), wxDragMove), wxDragMove);
    EXPECT_EQ(Input()->GetValue(), "dropped text");
}

#ifdef __WXGTK__
// A file on another computer, or a list of files and a link, comes as
// addresses that the toolkit passes over when it looks for files: the
// addresses become the sample's text, as when they are dropped as text, and
// nothing is fetched. (A browser's link, through the toolkit's own drop, is
// the drop journey's.)
TEST_F(FileDropTest, AddressesThatAreNotAllLocalFilesBecomeTheSampleAsText)
{
    const std::string local = "file://" + std::string(m_folder.Write("local.txt", "local\n").utf8_str());
    const struct
    {
        const char* name;
        std::string list;
        wxString sample;
    } cases[] = {
        {"remote share", "smb://server/share/book.txt\r\n", "smb://server/share/book.txt"},
        {"file on another computer", "file://elsewhere/tmp/book.txt\r\n",
         "file://elsewhere/tmp/book.txt"},
        {"comment and two links", "# from a browser\r\nhttps://a.example/\r\nhttps://b.example/\r\n",
         "https://a.example/\nhttps://b.example/"},
        {"a local file and a link", local + "\r\nhttps://a.example/\r\n",
         wxString::FromUTF8(local) + "\nhttps://a.example/"},
    };
    FedDropTarget target(m_dialog);
    CountingDialogHook boxes;
    for (const auto& c : cases)
    {
        Input()->SetValue("old sample");
        EXPECT_EQ(target.DropBytes(wxDF_FILENAME, c.list, wxDragMove), wxDragMove) << c.name;
        EXPECT_EQ(Input()->GetValue(), c.sample) << c.name;
        EXPECT_EQ(Output()->GetValue(), "previous result") << c.name;
    }
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(boxes.shown, 0);
}
#endif
#ifdef __WXMSW__
// Wine hands over an X11 drag of a web link as a file without a name, and
// nothing else: the drop gives nothing, as a text drop of nothing does.
TEST_F(FileDropTest, AFileWithoutANameIsNoFile)
{
    FedDropTarget target(m_dialog);
    CountingDialogHook boxes;
    EXPECT_EQ(target.DropFiles(List({""})), wxDragNone);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(boxes.shown, 0);
    ExpectUnchanged("a file without a name");
}
#endif
