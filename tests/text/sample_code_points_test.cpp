// The sample as the model for all characters reads it: code points in NFC,
// line breaks folded, lone surrogates dropped.
#include "text/sample_code_points.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::u32string Read(const wxString& sample)
{
    SampleCodePoints converter;
    converter.Convert(sample);
    return std::u32string(converter.Data(), converter.Length());
}

// A wxString of exactly these wide characters, even where wchar_t has 16
// bits and a character above U+FFFF takes two of them.
wxString Wide(const std::wstring& units)
{
    return wxString(units.data(), units.size());
}

} // namespace

TEST(SampleCodePoints, ReadsTheTextInNfcWithEveryLineBreakOneLineFeed)
{
    const struct
    {
        const char* sample; // UTF-8
        std::u32string read;
    } cases[] = {
        {"caf\xc3\xa9", U"caf\u00e9"},
        {"cafe\xcc\x81", U"caf\u00e9"},                         // e + combining acute
        {"a\xcc\x88o\xcc\x88", U"\u00e4\u00f6"},                // two marks composed
        {"\xe1\x84\x80\xe1\x85\xa1", U"\uac00"},                // Hangul jamo to a syllable
        {"\xe2\x84\xab", U"\u00c5"},                            // the Angstrom sign's singleton
        {"\xe4\xbd\xa0\xe5\xa5\xbd \xd0\xb4\xd0\xb0", U"\u4f60\u597d \u0434\u0430"},
        {"\xf0\x9f\xa6\x9c\xf0\xa0\x80\x80", U"\U0001F99C\U00020000"},
        {"a\r\nb\rc\xe2\x80\xa8" "d\xe2\x80\xa9" "e\nf", U"a\nb\nc\nd\ne\nf"},
        {"e\r\xcc\x81", U"e\n\u0301"},                          // a mark after a line break stays alone
        {"", U""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(wxString::FromUTF8(c.sample)), c.read) << c.sample;
}

TEST(SampleCodePoints, NormalisesEachSideOfANulAlone)
{
    // NFC composes nothing across a NUL; the system's normaliser would stop
    // there, and the text after it must not be lost.
    EXPECT_EQ(Read(Wide(std::wstring(L"e\0\u0301e\u0301", 5))), std::u32string(U"e\0\u0301\u00e9", 4));
}

TEST(SampleCodePoints, JoinsSurrogatePairsAndDropsLoneSurrogates)
{
    if (sizeof(wchar_t) == 2)
    {
        const wchar_t units[] = {L'a', 0xD83E, 0xDD9C, 0xD83E, L'b', 0xDD9C, L'c', 0xD83E};
        EXPECT_EQ(Read(Wide(std::wstring(units, std::size(units)))), U"a\U0001F99Cbc");
    }
    else
    {
        const wchar_t units[] = {L'a', static_cast<wchar_t>(0xD83E), L'b', static_cast<wchar_t>(0xDC00)};
        EXPECT_EQ(Read(Wide(std::wstring(units, std::size(units)))), U"ab");
    }
}

TEST(SampleCodePoints, QuickCheckPassesOnlyWhatIsInNfc)
{
    for (const std::u32string nfc : {U"plain ASCII", U"\u00e9t\u00e9 \u0434\u0430 \u4f60\u597d \uac00",
                                      U"\U0001F99C\U00020000"})
        EXPECT_TRUE(QuickCheckNfc(nfc.data(), nfc.size()));
    for (const std::u32string other : {U"e\u0301", U"\u212b", U"\u1100\u1161", U"\u0915\u093c"})
        EXPECT_FALSE(QuickCheckNfc(other.data(), other.size()));
}
