// The sample read from UTF-8, as GTK's text box holds it: the same bytes and
// code points, to the last one, as from the box's string.
#include "text/sample_bytes.h"
#include "text/sample_code_points.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

// Lines in four scripts, with the symbols and spaces between their words.
std::string Scripts()
{
    std::string scripts;
    for (int line = 0; line < 3; ++line)
        scripts += "\xd0\xa1\xd1\x8a\xd0\xb5\xd1\x88\xd1\x8c \xd0\xb6\xd0\xb5 \xd0\xb5\xd1\x89\xd1\x91, "
                   "\xce\x9a\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce\xad\xcf\x81\xce\xb1 \xce\xba\xcf\x8c\xcf\x83\xce\xbc\xce\xb5; "
                   "\xe4\xbd\xa0\xe5\xa5\xbd\xef\xbc\x8c\xe4\xb8\x96\xe7\x95\x8c\xe3\x80\x82"
                   "\xe3\x81\x8b\xe3\x81\xaa\xe3\x82\xab\xe3\x83\x8a \xc2\xabok\xc2\xbb\n";
    return scripts;
}

// 9000 bytes of ASCII in lines.
std::string AsciiBook()
{
    std::string book;
    for (std::size_t i = 0; i < 9000; ++i)
        book += "etaoin shrdlu\n"[i % 14];
    return book;
}

bool StartsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Texts in several scripts and every kind of line break, and books of ASCII
// with a piece at the ends of the plain copy's 4096-byte blocks (also ends
// of the 16-byte blocks read at once), where a line break's or a
// character's bytes are split between two blocks, and in the last 19
// bytes, which are read one character at a time.
std::vector<std::string> Samples()
{
    std::vector<std::string> samples = {
        "",
        "plain ASCII\nline",
        "Caf\xc3\xa9 cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e, na\xc3\xafve \xe2\x80\x9cquoted\xe2\x80\x9d",
        "\xd0\xa1\xd1\x8a\xd0\xb5\xd1\x88\xd1\x8c \xd0\xb6\xd0\xb5 \xd0\xb5\xd1\x89\xd1\x91 "
        "\xce\x9a\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce\xad\xcf\x81\xce\xb1",
        "\xe4\xbd\xa0\xe5\xa5\xbd\xef\xbc\x8c\xe4\xb8\x96\xe7\x95\x8c\xe3\x80\x82"
        "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88",
        "\xf0\x9f\xa6\x9c parrot \xf0\x9f\x98\x80\xf0\xa0\x80\x80",
        "cafe\xcc\x81 a\xcc\x88o\xcc\x88 \xe1\x84\x80\xe1\x85\xa1 \xe2\x84\xab", // NFC composes these
        "e\r\xcc\x81",
        "one\rtwo",
        "one\r\ntwo\r\n",
        "end\r",
        "\r",
        "\r\r\n\n\r",
        "one\xe2\x80\xa8two\xe2\x80\xa9three",
        "\r\xe2\x80\xa8\r\n",
        "tab\tvt\vff\fnel\xc2\x85",
        "caf\xc3\xa9\rok",
        "\xe2\x80\xa8\xd0\xb4\r\n",
    };
    const std::string book = AsciiBook();
    for (const char* piece : {"\r\n", "\r", "\xe2\x80\xa8", "\xe2\x80\xa9", "\xc3\xa9", "\xf0\x9f\xa6\x9c",
                              "\xe4\xbd\xa0\xe2\x80\xa9"})
        for (const std::size_t at : {0, 4093, 4094, 4095, 4096, 8980, 8981, 8982, 8999})
            samples.push_back(std::string(book).insert(at, piece));
    samples.push_back(book);

    // Lines in four scripts, read 16 bytes at a time where a block holds
    // nothing but one-, two- and three-byte sequences, with a piece put in
    // at each character of the first blocks: every piece that such a block
    // must leave to the reading of one character at a time (line breaks
    // to fold, four-byte sequences, characters that NFC changes), and a
    // Hangul syllable just below the surrogates, lands at every place in a
    // block, and the characters after it run over the blocks' ends at every
    // place too.
    const std::string scripts = Scripts();
    samples.push_back(scripts);
    const char* const pieces[] = {
        "\r\n", "\r", "\xe2\x80\xa8", "\xe2\x80\xa9",
        "\xcc\x81",         // a combining acute, composed with the letter before
        "\xce\x87",         // the Greek ano teleia, which NFC makes a middle dot
        "\xe3\x82\x99",     // a combining voiced mark, composed with the kana before
        "\xf0\x9f\xa6\x9c", "\xed\x95\x9c",
    };
    for (const char* piece : pieces)
        for (std::size_t at = 0; at < 64; ++at)
            if (StartsCharacter(scripts[at]))
                samples.push_back(std::string(scripts).insert(at, piece));
    // Ending at every place in a block.
    for (std::size_t length = 20; length < 60; ++length)
        if (StartsCharacter(scripts[length]))
            samples.push_back(scripts.substr(0, length));
    return samples;
}

std::string Printable(const std::string& sample)
{
    return sample.size() > 40 ? sample.substr(0, 40) + "... (" + std::to_string(sample.size()) + " bytes)"
                              : sample;
}

} // namespace

TEST(Utf8Sample, GivesTheCodePointsOfTheBoxsString)
{
    // One converter for each way, as a window keeps one from press to press.
    SampleCodePoints fromString;
    SampleCodePoints fromUtf8;
    for (const std::string& sample : Samples())
    {
        fromString.Convert(wxString::FromUTF8(sample.data(), sample.size()));
        fromUtf8.ConvertUtf8(sample.data(), sample.size());
        EXPECT_EQ(std::u32string(fromUtf8.Data(), fromUtf8.Length()),
                  std::u32string(fromString.Data(), fromString.Length()))
            << Printable(sample);
    }
}

// A long text notes the characters it holds while it is read, unless one
// lies beyond the first plane or NFC changes it; a short one is not noted.
// Noted, they must be exactly the code points it gives: folded line breaks
// as line feeds, a dropped surrogate not at all.
TEST(Utf8Sample, NotesTheCharactersOfALongText)
{
    const std::string scripts = Scripts();
    const std::string ascii = AsciiBook();
    const struct
    {
        const char* name;
        std::string piece; // repeated to at least 2^16 characters unless short
        bool isShort;
        bool noted;
    } cases[] = {
        {"four scripts", scripts, false, true},
        {"ASCII read 16 bytes at a time, and an accent", ascii + "caf\xc3\xa9 ", false, true},
        {"line breaks folded", scripts + "a\r\nb\rc\xe2\x80\xa8\xe2\x80\xa9", false, true},
        {"a surrogate dropped", scripts + "\xed\xa0\x80", false, true},
        {"controls", scripts + "\t\v\f\xc2\x85", false, true},
        {"beyond the first plane", scripts + "\xf0\x9f\xa6\x9c", false, false},
        {"changed by NFC", scripts + "cafe\xcc\x81", false, false},
        {"short", scripts, true, false},
    };
    SampleCodePoints codePoints; // one for all, as a window keeps one
    for (const auto& c : cases)
    {
        std::string sample = c.piece;
        while (!c.isShort && sample.size() < (std::size_t(4) << 16))
            sample += c.piece;
        codePoints.ConvertUtf8(sample.data(), sample.size());
        const std::uint8_t* held = codePoints.FirstPlaneHeld();
        ASSERT_EQ(held != nullptr, c.noted) << c.name;
        if (!held)
            continue;
        std::vector<std::uint8_t> holds(0x10000, 0);
        for (std::size_t i = 0; i < codePoints.Length(); ++i)
            holds[codePoints.Data()[i]] = 1;
        for (char32_t ch = 0; ch < 0x10000; ++ch)
            ASSERT_EQ(held[ch], holds[ch]) << c.name << ", U+" << std::hex << static_cast<unsigned>(ch);
    }
}

TEST(Utf8Sample, DropsASurrogateWhereverItIs)
{
    // GTK's buffer never holds one; UTF-8 of a surrogate still reads as
    // the string's reading of it drops it.
    const std::string scripts = Scripts();
    SampleCodePoints without;
    without.ConvertUtf8(scripts.data(), scripts.size());
    SampleCodePoints with;
    for (std::size_t at = 0; at < 64; ++at)
        if (StartsCharacter(scripts[at]))
        {
            const std::string sample = std::string(scripts).insert(at, "\xed\xa0\x80");
            with.ConvertUtf8(sample.data(), sample.size());
            EXPECT_EQ(std::u32string(with.Data(), with.Length()), std::u32string(without.Data(), without.Length()))
                << at;
        }
}

#ifndef __WINDOWS__
TEST(Utf8Sample, GivesTheBytesOfTheBoxsString)
{
    SampleBytes fromString;
    SampleBytes fromUtf8;
    for (const std::string& sample : Samples())
    {
        const wxString string = wxString::FromUTF8(sample.data(), sample.size());
        fromString.Convert(string);
        fromUtf8.ConvertUtf8(sample.data(), sample.size());
        EXPECT_EQ(std::string(fromUtf8.Data(), static_cast<std::size_t>(fromUtf8.Length())),
                  std::string(fromString.Data(), static_cast<std::size_t>(fromString.Length())))
            << Printable(sample);

        // The attempt of the mode for all characters: the same answer, and
        // the same bytes when it is yes.
        const bool ascii = fromString.ConvertAscii(string);
        ASSERT_EQ(fromUtf8.ConvertAsciiUtf8(sample.data(), sample.size()), ascii) << Printable(sample);
        if (ascii)
        {
            EXPECT_EQ(std::string(fromUtf8.Data(), static_cast<std::size_t>(fromUtf8.Length())),
                      std::string(fromString.Data(), static_cast<std::size_t>(fromString.Length())))
                << Printable(sample);
        }
    }
}
#endif
