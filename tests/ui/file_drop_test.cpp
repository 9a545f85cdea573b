// Files dropped on the dialog: their text replaces the sample; a file that
// cannot be used gets a message box after the drop and changes nothing.
#include "main_dialog_fixture.h"
#include "temporary_folder.h"

#include "text/sample_file_reader.h"
#include "ui/sample_data_object.h"
#include "ui/trigram_drop_target.h"

#include <wx/dataobj.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <initializer_list>
#include <string>
#include <vector>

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
namespace
{

// Users' text, in several scripts, as UTF-8.
const char* const SCRIPTS_UTF8 = "Na\xc3\xafve caf\xc3\xa9 \xe2\x80\x94 \xe2\x80\x9cquoted\xe2\x80\x9d "
                                 "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 "
                                 "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xf0\x9f\xa6\x9c";

std::string Utf16le(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.mb_str(wxMBConvUTF16LE());
    return std::string(bytes.data(), bytes.length());
}

} // namespace

#ifdef __WXGTK__
// Each kind of text a program offers is read by its own rule, and the
// sample is exactly the text the program meant, line breaks and all.
TEST_F(FileDropTest, TextIsReadByTheRuleOfItsFormat)
{
    const wxString scripts = wxString::FromUTF8(SCRIPTS_UTF8);
    const wxString link = wxString::FromUTF8("https://example.org/p\xc3\xa4ge?q=1");
    const struct
    {
        const char* format;
        std::string bytes;
        wxString sample;
    } cases[] = {
        {"text/plain;charset=utf-8", SCRIPTS_UTF8, scripts},
        {"text/plain;charset=UTF-8", SCRIPTS_UTF8, scripts},
        // MIME text's line ends are CR LF; UTF8_STRING is the text as it is.
        {"text/plain;charset=utf-8", std::string(SCRIPTS_UTF8) + "\r\nline two\nthree\r\n",
         scripts + "\nline two\nthree\n"},
        {"UTF8_STRING", std::string(SCRIPTS_UTF8) + "\r\nline two\n", scripts + "\r\nline two\n"},
        // The C string's NUL counted in the length, as some programs send it.
        {"UTF8_STRING", std::string("caf\xc3\xa9", 6), wxString::FromUTF8("caf\xc3\xa9")},
        {"text/plain", SCRIPTS_UTF8, scripts},
        {"text/plain", "caf\xe9 na\xefve", wxString::FromUTF8("caf\xc3\xa9 na\xc3\xafve")},
        {"text/plain;charset=iso-8859-1", "caf\xe9", wxString::FromUTF8("caf\xc3\xa9")},
        {"STRING", "caf\xe9 \xbfs\xed?", wxString::FromUTF8("caf\xc3\xa9 \xc2\xbfs\xc3\xad?")},
        {"COMPOUND_TEXT", "caf\xe9", wxString::FromUTF8("caf\xc3\xa9")},
        {"TEXT", SCRIPTS_UTF8, scripts},
        {"text/x-moz-url", Utf16le(link + "\n" + scripts), link},
        {"text/x-moz-url", "\xff\xfe" + Utf16le(link + "\nA title\nhttps://b.example/\nB"),
         link + "\nhttps://b.example/"},
        {"text/x-moz-url", Utf16le(link + "\n" + scripts) + std::string(2, '\0') + "junk", link},
        {"text/x-moz-url", link.utf8_string() + "\ntitle", link},
        {"text/uri-list", "# a link\r\n" + link.utf8_string() + "\r\n", link},
    };
    FedDropTarget target(m_dialog);
    for (const auto& c : cases)
    {
        Input()->SetValue("old sample");
        EXPECT_EQ(target.DropBytes(wxDataFormat(c.format), c.bytes, wxDragCopy), wxDragCopy) << c.format;
        EXPECT_EQ(Input()->GetValue(), c.sample) << c.format << ": " << c.bytes;
        EXPECT_EQ(Output()->GetValue(), "previous result") << c.format;
    }
}

// A drop that cannot be read as its format says is refused, and the source
// is told so; the sample stays.
TEST_F(FileDropTest, TextThatCannotBeReadIsRefused)
{
    const struct
    {
        const char* format;
        std::string bytes;
    } cases[] = {
        {"UTF8_STRING", "caf\xe9"},
        {"text/plain;charset=utf-8", "\xff\xfe"},
        {"COMPOUND_TEXT", "\x1b$)A\xc4\xe3"},
        {"TEXT", "\x1b$)A\xc4\xe3"},
        {"text/x-moz-url", Utf16le("\n")},
        {"text/html", "<b>bold</b>"},
    };
    FedDropTarget target(m_dialog);
    for (const auto& c : cases)
    {
        EXPECT_EQ(target.DropBytes(wxDataFormat(c.format), c.bytes, wxDragCopy), wxDragNone) << c.format;
        ExpectUnchanged(c.format);
    }
}

// GTK asks a drag for the first format in the drag's own list that the
// target takes; the data object takes only the one it reads best.
TEST(SampleDataObject, TakesOnlyTheBestOfWhatTheDragOffers)
{
    const struct
    {
        const char* program;
        std::vector<const char*> offers;
        const char* taken;
    } cases[] = {
        {"a browser's selected text", {"text/html", "text/_moz_htmlcontext", "STRING", "TEXT",
          "COMPOUND_TEXT", "UTF8_STRING", "text/plain;charset=utf-8", "text/plain"}, "UTF8_STRING"},
        {"a GTK program's text", {"text/plain", "STRING", "text/plain;charset=utf-8",
          "UTF8_STRING"}, "UTF8_STRING"},
        {"Chromium's text on Wayland", {"text/html", "text/plain", "text/plain;charset=utf-8"},
          "text/plain;charset=utf-8"},
        {"a link from Chromium", {"text/x-moz-url", "text/html", "text/plain;charset=utf-8",
          "text/plain"}, "text/x-moz-url"},
        {"a link from Firefox", {"text/x-moz-url", "text/uri-list", "text/plain"}, "text/uri-list"},
        {"files and their paths", {"text/plain", "text/uri-list"}, "text/uri-list"},
        {"plain text in the locale's encoding", {"text/plain;charset=iso-8859-1", "text/plain"}, "text/plain"},
        {"an old X program", {"COMPOUND_TEXT", "TEXT", "STRING"}, "STRING"},
        {"no text at all", {"text/html", "image/png"}, nullptr},
    };
    for (const auto& c : cases)
    {
        std::vector<wxDataFormat> offers;
        for (const char* offer : c.offers)
            offers.emplace_back(offer);
        SampleDataObject data;
        data.ChooseAmong([&] { return offers; });
        for (const wxDataFormat& offer : offers)
            EXPECT_EQ(data.IsSupportedFormat(offer, wxDataObject::Set),
                      c.taken && offer.GetId() == c.taken)
                << c.program << ": " << offer.GetId();
    }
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

// Wine shows an X11 program's formats that Windows has no name for by their
// X names, with the program's own bytes: UTF-8 text and a browser's links
// are read from those, by their rules, and Windows' own Unicode text as it
// comes.
TEST_F(FileDropTest, TextIsReadByTheRuleOfItsFormat)
{
    const wxString scripts = wxString::FromUTF8(SCRIPTS_UTF8);
    const wxString link = wxString::FromUTF8("https://example.org/p\xc3\xa4ge?q=1");
    const struct
    {
        const char* name;
        wxDataFormat format;
        std::string bytes;
        wxString sample;
    } cases[] = {
        {"UTF-8", wxDataFormat("text/plain;charset=utf-8"),
         std::string(SCRIPTS_UTF8) + "\r\nline two\nthree", scripts + "\nline two\nthree"},
        {"link", wxDataFormat("text/x-moz-url"), Utf16le(link + "\n" + scripts), link},
        {"link and more", wxDataFormat("text/x-moz-url"),
         Utf16le(link + "\n" + scripts) + std::string(2, '\0') + "junk", link},
        // Windows counts the text's NUL in its size; the box gives its line
        // breaks back as line feeds.
        {"Unicode", wxDataFormat(wxDF_UNICODETEXT),
         Utf16le(scripts + "\r\nline two") + std::string(2, '\0'), scripts + "\nline two"},
    };
    FedDropTarget target(m_dialog);
    for (const auto& c : cases)
    {
        Input()->SetValue("old sample");
        EXPECT_EQ(target.DropBytes(c.format, c.bytes, wxDragCopy), wxDragCopy) << c.name;
        EXPECT_EQ(Input()->GetValue(), c.sample) << c.name;
        EXPECT_EQ(Output()->GetValue(), "previous result") << c.name;
    }
}

// Windows asks a drag for the first of the target's formats that the drag
// holds: files, then a browser's link, then text that says it is UTF-8
// (under Wine, Windows' Unicode text may be a browser's UTF-8 read as
// ISO 8859-1), then Windows' Unicode text.
TEST(SampleDataObject, AsksForFilesThenLinksThenUtf8ThenUnicodeText)
{
    SampleDataObject data;
    std::vector<wxDataFormat> formats(data.GetFormatCount(wxDataObject::Set));
    data.GetAllFormats(formats.data(), wxDataObject::Set);
    const std::vector<wxDataFormat> expected = {wxDataFormat(wxDF_FILENAME), wxDataFormat("text/x-moz-url"),
        wxDataFormat("text/plain;charset=utf-8"), wxDataFormat(wxDF_UNICODETEXT)};
    ASSERT_GE(formats.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(formats[i], expected[i]) << "format " << i;
}
#endif
