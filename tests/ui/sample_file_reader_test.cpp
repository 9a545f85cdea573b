// Dropped files' text: the encodings, the joins, and every kind of file that
// cannot be used.
#include "locale_scope.h"
#include "ordinary_user_file_access.h"
#include "temporary_folder.h"

#include "text/sample_bytes.h"
#include "text/sample_file_reader.h"

#include <gtest/gtest.h>

#ifdef __WINDOWS__
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include <functional>
#include <string>

using namespace std::string_literals;
using Problem = SampleFileReader::Problem;

namespace
{

wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

} // namespace

TEST(SampleFileReader, DecodesTheEncodingsItKnowsByTheirBytes)
{
    const struct
    {
        const char* name;
        std::string bytes;
        wxString text;
    } cases[] = {
        {"ASCII, line breaks as they are", "one\r\ntwo\rthree\n", "one\r\ntwo\rthree\n"},
        {"UTF-8", "caf\xc3\xa9 \xe2\x80\x9cok\xe2\x80\x9d", Utf8("caf\xc3\xa9 \xe2\x80\x9cok\xe2\x80\x9d")},
        {"UTF-8 beyond 16 bits", "parrot \xf0\x9f\xa6\x9c", Utf8("parrot \xf0\x9f\xa6\x9c")},
        {"UTF-8, its mark dropped", "\xef\xbb\xbf" "caf\xc3\xa9", Utf8("caf\xc3\xa9")},
        {"only the UTF-8 mark", "\xef\xbb\xbf", ""},
        {"UTF-16 little-endian", "\xff\xfe" "h\0i\0 \0\xe9\0\n\0"s, Utf8("hi \xc3\xa9\n")},
        {"UTF-16 big-endian", "\xfe\xff" "\0h\0i\0 \0\xe9"s, Utf8("hi \xc3\xa9")},
        {"UTF-16 surrogate pair", "\xff\xfe" "a\0\x3e\xd8\x9c\xdd"s, Utf8("a\xf0\x9f\xa6\x9c")},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
    {
        wxString text = "left over";
        EXPECT_TRUE(SampleFileReader::Decode(c.bytes.data(), c.bytes.size(), text)) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST(SampleFileReader, BytesWithNulOrBrokenUtf16AreNotText)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"NUL in ASCII", "text\0more"s},
        {"NUL in UTF-8", "caf\xc3\xa9\0"s},
        {"NUL after the UTF-8 mark", "\xef\xbb\xbf" "a\0b"s},
        {"NUL character in UTF-16", "\xff\xfe" "a\0\0\0b\0"s},
        {"UTF-16 of an odd length", "\xff\xfe" "a\0b"s},
        {"UTF-16 lone surrogate", "\xff\xfe" "a\0\x3e\xd8"s},
        {"a picture", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s},
    };
    for (const auto& c : cases)
    {
        wxString text;
        EXPECT_FALSE(SampleFileReader::Decode(c.bytes.data(), c.bytes.size(), text)) << c.name;
    }
}

#ifndef __WINDOWS__
TEST(SampleFileReader, OtherBytesAreLatin1WhereTheSystemUsesUtf8)
{
    LocaleScope locale("C.UTF-8");
    ASSERT_TRUE(locale.Active());
    // The user's locale names the encoding, whatever the C library's own
    // locale is at the time: the program sets it, the tests change it.
    for (const char* own : {"C", "C.UTF-8", "de_DE.ISO-8859-1", "ja_JP.UTF-8"})
    {
        ASSERT_TRUE(std::setlocale(LC_CTYPE, own)) << own;
        const std::string latin1 = "caf\xe9 \xa9 2026\n";
        wxString text;
        ASSERT_TRUE(SampleFileReader::Decode(latin1.data(), latin1.size(), text)) << own;
        EXPECT_EQ(text, Utf8("caf\xc3\xa9 \xc2\xa9 2026\n")) << own;
    }
}

// The toolkit counts the C locale's encoding as Latin-1, whatever the C
// library's own locale is.
TEST(SampleFileReader, OtherBytesAreInTheUsersEncodingAnywhereElse)
{
    for (const char* name : {"C", "POSIX"})
    {
        LocaleScope locale(name);
        ASSERT_TRUE(locale.Active());
        const std::string latin1 = "caf\xe9";
        wxString text;
        EXPECT_TRUE(SampleFileReader::Decode(latin1.data(), latin1.size(), text)) << name;
        EXPECT_EQ(text, Utf8("caf\xc3\xa9")) << name;
    }
}
#else
// The Generate command converts the sample back into the ANSI code page,
// so a file in that code page trains exactly its own bytes.
TEST(SampleFileReader, AnsiCodePageFileTrainsItsOwnBytes)
{
    if (GetACP() != 1252)
        GTEST_SKIP() << "written for code page 1252; this system's is " << GetACP();
    std::string bytes = "ASCII, then every byte of the code page:\n";
    for (int value = 0x80; value <= 0xff; ++value)
        bytes += static_cast<char>(value);
    wxString text;
    ASSERT_TRUE(SampleFileReader::Decode(bytes.data(), bytes.size(), text));
    EXPECT_EQ(text.Mid(41, 3), Utf8("\xe2\x82\xac\xc2\x81\xe2\x80\x9a")); // 0x80 to 0x82
    SampleBytes trained;
    trained.Convert(text);
    EXPECT_EQ(std::string(trained.Data(), static_cast<std::size_t>(trained.Length())), bytes);
}
#endif

class SampleFileReaderTest : public testing::Test
{
protected:
    bool Read(const wxArrayString& paths) { return m_reader.Read(paths); }
    bool Read(const wxString& path) { return Read(wxArrayString(1, &path)); }

    TemporaryFolder m_folder;
    SampleFileReader m_reader;
};

TEST_F(SampleFileReaderTest, ASingleFileIsTakenAsItIs)
{
    for (const char* bytes : {"no line break at the end", "blank lines at the end\r\n\r\n"})
    {
        ASSERT_TRUE(Read(m_folder.Write("one.txt", bytes))) << m_reader.Message();
        EXPECT_EQ(m_reader.Text(), bytes);
    }
}

TEST_F(SampleFileReaderTest, SeveralFilesAreJoinedInOrderEachEndingWithALineBreak)
{
    wxArrayString paths;
    paths.push_back(m_folder.Write("b.txt", "first, no break"));
    paths.push_back(m_folder.Write("a.txt", "second\n"));
    paths.push_back(m_folder.Write("c.txt", "third\r\n"));
    paths.push_back(m_folder.Write("d.txt", "fourth\r"));
    paths.push_back(m_folder.Write("e.txt", "\xff\xfe" "5\0\x28\x20"s)); // ends with U+2028
    paths.push_back(m_folder.Write("f.txt", "\xef\xbb\xbf" "sixth \xc3\xa9"));
    ASSERT_TRUE(Read(paths)) << m_reader.Message();
    EXPECT_EQ(m_reader.Text(), Utf8("first, no break\nsecond\nthird\r\nfourth\r5\xe2\x80\xa8sixth \xc3\xa9\n"));
}

// Each bad file is refused alone and as the second of two; either way the
// drop reads nothing, and the message names the bad file.
TEST_F(SampleFileReaderTest, EveryKindOfBadFileIsRefusedByName)
{
    const wxString good = m_folder.Write("good.txt", "good text\n");
    const std::uintmax_t overLimit = SampleFileReader::SIZE_LIMIT + 1;
    const struct
    {
        const char* name;
        std::function<wxString()> make;
        Problem problem;
    } cases[] = {
        {"folder", [&] { std::filesystem::create_directory(m_folder.Path("folder"));
                         return TemporaryFolder::Name(m_folder.Path("folder")); }, Problem::Folder},
        {"gone", [&] { return TemporaryFolder::Name(m_folder.Path("gone.txt")); }, Problem::Missing},
        {"below a file", [&] { return m_folder.Write("plain.txt", "x") + "/below.txt"; },
#ifdef __WINDOWS__
         Problem::Missing},
        {"device", [] { return wxString("NUL"); }, Problem::NotRegularFile},
#else
         Problem::Missing},
        {"device", [] { return wxString("/dev/zero"); }, Problem::NotRegularFile},
        // Opened for reading, a FIFO waits for a writer: none ever comes.
        {"FIFO", [&] { mkfifo(m_folder.Path("fifo").c_str(), 0600);
                       return TemporaryFolder::Name(m_folder.Path("fifo")); }, Problem::NotRegularFile},
#endif
        {"empty", [&] { return m_folder.Write("empty.txt", ""); }, Problem::Empty},
        {"only a byte-order mark", [&] { return m_folder.Write("mark.txt", "\xff\xfe"); },
         Problem::Empty},
        // Not "nul.txt": Windows takes any name "NUL" for its null device.
        {"NUL bytes", [&] { return m_folder.Write("binary.txt", "text\0text"s); }, Problem::NotText},
        {"over the limit", [&] { return m_folder.WriteSparse("large.txt", overLimit); },
         Problem::TooLarge},
    };
    for (const auto& c : cases)
    {
        const wxString bad = c.make();
        wxArrayString goodThenBad;
        goodThenBad.push_back(good);
        goodThenBad.push_back(bad);
        for (const wxArrayString& paths : {wxArrayString(1, &bad), goodThenBad})
        {
            SCOPED_TRACE(testing::Message() << c.name << ", " << paths.size() << " file(s)");
            EXPECT_FALSE(Read(paths));
            EXPECT_EQ(m_reader.GetProblem(), c.problem);
            EXPECT_EQ(m_reader.FailedFile(), bad);
            EXPECT_TRUE(m_reader.Text().empty());
            EXPECT_TRUE(m_reader.Message().Contains("\"" + bad + "\"")) << m_reader.Message();
        }
    }
}

// Sizes are checked before anything is read: a drop over the limit is
// refused without reading a byte.
TEST_F(SampleFileReaderTest, TheLimitHoldsForAllTheFilesOfADropTogether)
{
    const std::uintmax_t half = SampleFileReader::SIZE_LIMIT / 2;
    wxArrayString paths;
    paths.push_back(m_folder.WriteSparse("first.txt", half));
    paths.push_back(m_folder.WriteSparse("second.txt", half + 1));
    paths.push_back(m_folder.Write("never.txt", ""));
    EXPECT_FALSE(Read(paths));
    EXPECT_EQ(m_reader.GetProblem(), Problem::TogetherTooLarge);
    EXPECT_EQ(m_reader.FailedFile(), paths[1]);
    EXPECT_TRUE(m_reader.Message().Contains("\"" + paths[1] + "\"")) << m_reader.Message();

    // A file of exactly the limit is read: these zeros are not text.
    EXPECT_FALSE(Read(m_folder.WriteSparse("limit.txt", SampleFileReader::SIZE_LIMIT)));
    EXPECT_EQ(m_reader.GetProblem(), Problem::NotText);
}

#ifndef __WINDOWS__
TEST_F(SampleFileReaderTest, AFileThatMayNotBeReadIsRefusedByName)
{
    const wxString locked = m_folder.Write("locked.txt", "secret\n");
    ASSERT_EQ(chmod(locked.fn_str(), 0), 0);
    bool read = true;
    {
        OrdinaryUserFileAccess user;
        read = Read(locked);
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(m_reader.GetProblem(), Problem::NotReadable);
    EXPECT_EQ(m_reader.FailedFile(), locked);
    EXPECT_TRUE(m_reader.Message().Contains("\"" + locked + "\"")) << m_reader.Message();
}
#endif
