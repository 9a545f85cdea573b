// A press reads the input box's text the way the toolkit keeps it (on GTK,
// the text view's UTF-8); what the models get must be what the box's string
// gives, to the last byte and code point.
#include "main_dialog_fixture.h"

#include "text/sample_bytes.h"
#include "text/sample_code_points.h"
#include "ui/box_sample.h"

#include <string>

namespace
{

std::string BytesOf(const SampleBytes& bytes)
{
    return std::string(bytes.Data(), static_cast<std::size_t>(bytes.Length()));
}

std::u32string CodePointsOf(const SampleCodePoints& codePoints)
{
    return std::u32string(codePoints.Data(), codePoints.Length());
}

} // namespace

TEST_F(MainDialogTest, ReadsTheBoxAsItsStringReadsIt)
{
    std::string book;
    for (std::size_t i = 0; i < 9000; ++i)
        book += "etaoin shrdlu\n"[i % 14];
    const std::string samples[] = {
        "Caf\xc3\xa9 cr\xc3\xa8me, \xd0\xa1\xd1\x8a\xd0\xb5\xd1\x88\xd1\x8c \xd0\xb6\xd0\xb5 "
        "\xce\x9a\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce\xad\xcf\x81\xce\xb1 \xe4\xbd\xa0\xe5\xa5\xbd "
        "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xf0\x9f\xa6\x9c\t\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a",
        "cafe\xcc\x81 a\xcc\x88o\xcc\x88 \xe1\x84\x80\xe1\x85\xa1 \xe2\x84\xab\r\n\xe2\x80\xa8", // NFC composes these
        "one\rtwo\r\nthree\xe2\x80\xa9" "four\r",
        "\r",
        "plain ASCII\nline",
        std::string(book).insert(4095, "\xe2\x80\xa8"),
        std::string(book).insert(4095, "\r\n"),
        book,
        "",
    };
    SampleBytes fromString;
    SampleBytes fromBox;
    SampleCodePoints codePointsFromString;
    SampleCodePoints codePointsFromBox;
    for (const std::string& sample : samples)
    {
        Input()->SetValue(wxString::FromUTF8(sample.data(), sample.size()));
        const wxString string = Input()->GetValue();
#ifdef __WXGTK__
        // (Windows' edit control gives its line breaks back as line feeds.)
        ASSERT_EQ(string.utf8_string(), sample) << "the box keeps the text as it was put in";
#endif
        const BoxSample box(*Input());
        EXPECT_EQ(box.IsEmpty(), string.empty()) << sample;

        fromString.Convert(string);
        box.ToBytes(fromBox);
        EXPECT_EQ(BytesOf(fromBox), BytesOf(fromString)) << sample;

        const bool ascii = fromString.ConvertAscii(string);
        ASSERT_EQ(box.ToAsciiBytes(fromBox), ascii) << sample;
        if (ascii)
        {
            EXPECT_EQ(BytesOf(fromBox), BytesOf(fromString)) << sample;
        }

        codePointsFromString.Convert(string);
        box.ToCodePoints(codePointsFromBox);
        EXPECT_EQ(CodePointsOf(codePointsFromBox), CodePointsOf(codePointsFromString)) << sample;
    }
}
