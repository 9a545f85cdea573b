// The sample's ASCII copy on books: the plain copy goes a block at a time,
// so what it finds in any block, the first or a later one, decides.
#include "text/sample_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{

// A book of ASCII with one piece put in at a place: in the first block, at
// the boundary between two, or deep in a later one.
wxString BookWith(const wxString& piece, std::size_t at)
{
    wxString book;
    for (std::size_t i = 0; i < 20000; ++i)
        book += static_cast<wchar_t>(L"etaoin shrdlu\n"[i % 14]);
    return book.substr(0, at) + piece + book.substr(at);
}

} // namespace

TEST(SampleBytes, CopiesABookThatIsAsciiOnceItsLineBreaksAreFolded)
{
    // Each piece, and the byte it becomes.
    const std::pair<const wchar_t*, const char*> pieces[] = {
        {L"", ""}, {L"\r\n", "\n"}, {L"\r", "\n"}, {L"\u2028", "\n"}, {L"\u2029", "\n"},
    };
    for (const auto& [piece, as] : pieces)
        for (const std::size_t at : {std::size_t(0), std::size_t(4095), std::size_t(4096), std::size_t(15000)})
        {
            SampleBytes bytes;
            ASSERT_TRUE(bytes.ConvertAscii(BookWith(piece, at))) << "at " << at;
            const std::string expected = std::string(BookWith("", at).utf8_str()).insert(at, as);
            EXPECT_EQ(std::string(bytes.Data(), static_cast<std::size_t>(bytes.Length())), expected) << "at " << at;
        }
}

TEST(SampleBytes, RefusesABookWithAnyOtherCharacterWhereverItStands)
{
    for (const wchar_t* piece : {L"\u00e9", L"\u0434", L"\u4f60", L"\u0085", L"\u00e9\u2028"})
        for (const std::size_t at : {std::size_t(0), std::size_t(4095), std::size_t(4096), std::size_t(19999)})
        {
            SampleBytes bytes;
            EXPECT_FALSE(bytes.ConvertAscii(BookWith(piece, at))) << "at " << at;
        }
}
