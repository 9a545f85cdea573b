// The sample read from UTF-8, as GTK's text box holds it: the same bytes and
// code points, to the last one, as from the box's string.
#include "text/sample_bytes.h"
#include "text/sample_code_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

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
    std::string book;
    for (std::size_t i = 0; i < 9000; ++i)
        book += "etaoin shrdlu\n"[i % 14];
    for (const char* piece : {"\r\n", "\r", "\xe2\x80\xa8", "\xe2\x80\xa9", "\xc3\xa9", "\xf0\x9f\xa6\x9c",
                              "\xe4\xbd\xa0\xe2\x80\xa9"})
        for (const std::size_t at : {0, 4093, 4094, 4095, 4096, 8980, 8981, 8982, 8999})
            samples.push_back(std::string(book).insert(at, piece));
    samples.push_back(book);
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
