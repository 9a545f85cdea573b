// The sample's 8-bit form: line breaks folded as the text box shows them,
// under the C locale and under a UTF-8 locale.
#include "locale_scope.h"
#include "main_dialog_fixture.h"

#include "text/sample_bytes.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif
#ifdef __WINDOWS__
#include <windows.h>
#endif

#include <string>

namespace
{

std::string Bytes(SampleBytes& converter, const wxString& sample)
{
    converter.Convert(sample);
    return std::string(converter.Data(), static_cast<std::size_t>(converter.Length()));
}

std::string Bytes(const wxString& sample)
{
    SampleBytes converter;
    return Bytes(converter, sample);
}

wxString Folded(const wxString& sample)
{
    wxString folded;
    FoldLineBreaks(sample, [&](wchar_t ch) { folded += ch; });
    return folded;
}

// The lines the system's own text box lays the text out on, wrapped or not.
#ifdef __WXMSW__
int ShownLines(wxTextCtrl* box, const wxString& text)
{
    box->SetValue(text);
    return box->GetNumberOfLines();
}
#else
int ShownLines(wxTextCtrl* box, const wxString& text)
{
    box->SetValue(text);
    GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(box->GetHandle())));
    GtkTextIter at;
    gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(view), &at);
    int lines = 1;
    while (gtk_text_view_forward_display_line(view, &at) && !gtk_text_iter_is_end(&at))
        ++lines;
    return lines;
}
#endif

} // namespace

TEST(SampleBytes, FoldsEveryLineBreakIntoOneLineFeed)
{
    const struct
    {
        const wchar_t* sample;
        const wchar_t* folded;
    } cases[] = {
        {L"one\ntwo", L"one\ntwo"},
        {L"one\r\ntwo\r\n", L"one\ntwo\n"},
        {L"one\rtwo\r", L"one\ntwo\n"},
        {L"\r\r\n\n\r", L"\n\n\n\n"},
        {L"one\u2028two\u2029three", L"one\ntwo\nthree"},
        {L"\r\u2028\r\n", L"\n\n\n"},
        {L"tab\tvt\vff\fnel\u0085", L"tab\tvt\vff\fnel\u0085"}, // not breaks
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Folded(c.sample), wxString(c.folded)) << wxString(c.sample).utf8_string();
}

// The fold must match what the user sees: a character is a line break to
// the model exactly when the box starts a new line at it.
TEST_F(MainDialogTest, FoldsExactlyWhatTheBoxShowsAsLineBreaks)
{
    for (const wchar_t* separator : {L"\n", L"\r", L"\r\n", L"\n\r", L"\u2028", L"\u2029",
                                     L"\v", L"\f", L"\u0085", L"\x1c", L"\x1d", L"\x1e",
                                     L"\x1f", L"\t", L"\u00a0", L"\u200b"})
    {
        const wxString text = wxString("one") + separator + "two";
        const int breaks = static_cast<int>(Folded(text).Freq('\n'));
        int shown = 1 + breaks;
#ifdef __WXMSW__
        // The Windows text box shows the Unicode line and paragraph
        // separators within the line. The model still takes them as line
        // breaks, as on Linux, so both builds learn the same from a sample.
        if (separator[0] == L'\u2028' || separator[0] == L'\u2029')
            shown = 1;
#endif
        EXPECT_EQ(ShownLines(Input(), text), shown)
            << "U+" << std::hex << static_cast<int>(separator[0]);
    }
}

#ifndef __WINDOWS__
TEST(SampleBytes, CLocaleDropsOnlyWhatItCannotHold)
{
    LocaleScope locale("C");
    ASSERT_TRUE(locale.Active());
    EXPECT_EQ(Bytes("plain ASCII\nline"), "plain ASCII\nline");
    EXPECT_EQ(Bytes(""), "");
    EXPECT_EQ(Bytes(wxString::FromUTF8("caf\xc3\xa9 \xe2\x80\x9cok\xe2\x80\x9d")), "caf ok");
    EXPECT_EQ(Bytes(wxString::FromUTF8("\xe4\xb8\xad\xf0\x9f\x98\x80")), "");
    EXPECT_EQ(Bytes(wxString::FromUTF8("one\r\ntwo\xe2\x80\xa8three\xe2\x80\xa9")),
              "one\ntwo\nthree\n");
    EXPECT_EQ(Bytes(wxString::FromUTF8("caf\xc3\xa9\rok")), "caf\nok");
    // Their low bytes are 'A', ' ' and CR: a character is ASCII by its whole
    // value.
    EXPECT_EQ(Bytes(L"\u0141\u0120ok\u0a0d"), "ok");
}

// The program runs in the user's locale, but the sample's bytes, and so the
// outputs, are those of the C locale under every one of them: UTF-8 ones,
// Turkish with its dotless i, and an 8-bit one that could hold the accents.
TEST(SampleBytes, EveryLocaleGivesTheCLocalesBytes)
{
    const wxString sample = wxString::FromUTF8(
        "caf\xc3\xa9 \xe2\x80\x9cok\xe2\x80\x9d\r\nI\xc4\xb1 \xc4\xb0i \xc3\xbc\xe4\xb8\xad"
        "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a \xf0\x9f\x98\x80\xe2\x80\xa8" "end");
    const std::string expected = "caf ok\nI i  \nend";
    {
        LocaleScope locale("C");
        ASSERT_TRUE(locale.Active());
        ASSERT_EQ(Bytes(sample), expected);
    }
    for (const char* name : {"C.UTF-8", "de_DE.UTF-8", "tr_TR.UTF-8", "ja_JP.UTF-8", "ar_EG.UTF-8",
                             "de_DE.ISO-8859-1"})
    {
        LocaleScope locale(name);
        ASSERT_TRUE(locale.Active()) << name << " is not generated (scripts/install-deps.sh --test)";
        EXPECT_EQ(Bytes(sample), expected) << name;
    }
}

#else
// Windows converts through its ANSI code page, whatever the C runtime's
// locale: under code page 1252 accented letters and curly quotes have bytes
// (128 and above, which the model skips) and every character the code page
// lacks is dropped.
TEST(SampleBytes, AnsiCodePageKeepsWhatItHolds)
{
    if (GetACP() != 1252)
        GTEST_SKIP() << "written for code page 1252; this system's is " << GetACP();
    EXPECT_EQ(Bytes("plain ASCII\nline"), "plain ASCII\nline");
    EXPECT_EQ(Bytes(""), "");
    EXPECT_EQ(Bytes(wxString::FromUTF8("caf\xc3\xa9 \xe2\x80\x9cok\xe2\x80\x9d")),
              "caf\xe9 \x93ok\x94");
    EXPECT_EQ(Bytes(wxString::FromUTF8("\xe4\xb8\xad\xf0\x9f\x98\x80")), "");
    EXPECT_EQ(Bytes(wxString::FromUTF8("caf\xc3\xa9 \xe4\xb8\xad ok")), "caf\xe9  ok");
    EXPECT_EQ(Bytes(wxString::FromUTF8("one\r\ntwo\xe2\x80\xa8three\xe2\x80\xa9")),
              "one\ntwo\nthree\n");
    EXPECT_EQ(Bytes(wxString::FromUTF8("caf\xc3\xa9\rok")), "caf\xe9\nok");
}
#endif

// One converter serves every press; what an earlier, longer sample left in
// its buffer never shows through.
TEST(SampleBytes, EachSampleStandsAloneInTheKeptBuffer)
{
    LocaleScope locale("C");
    ASSERT_TRUE(locale.Active());
    SampleBytes converter;
    const std::string book(1 << 20, 'x');
    EXPECT_EQ(Bytes(converter, book), book);
    EXPECT_EQ(Bytes(converter, "short"), "short");
#ifdef __WINDOWS__
    EXPECT_EQ(Bytes(converter, wxString::FromUTF8("\xc3\xa9\r")), "\xe9\n"); // code page 1252
#else
    EXPECT_EQ(Bytes(converter, wxString::FromUTF8("\xc3\xa9\r")), "\n");
#endif
    EXPECT_EQ(Bytes(converter, wxString("stops\0here", 10)), "stops");
    EXPECT_EQ(Bytes(converter, book), book);
    // A book whose one line break to fold comes last is copied again whole.
    EXPECT_EQ(Bytes(converter, book + "\r"), book + "\n");
    EXPECT_EQ(Bytes(converter, ""), "");
}
