// Turns the sample in the input box into the 8-bit text the model learns.
#ifndef PARROTINE_TEXT_SAMPLE_BYTES_H
#define PARROTINE_TEXT_SAMPLE_BYTES_H

#include <wx/string.h>

#include <cstddef>
#include <memory>

// Calls emit with each character of the sample (a UTF-16 unit on Windows),
// every line break the text box shows given as one line feed. GTK's text
// view breaks a line at a line feed, a carriage return, CR LF, U+2028 and
// U+2029, and at nothing else; the box hands all of them back unchanged,
// and the model knows only the line feed.
template <class Emit>
void FoldLineBreaks(const wxString& sample, Emit emit)
{
    // The string's own characters, read in place: a book-sized sample goes
    // through here on every press.
    const wchar_t* at = sample.wc_str();
    const wchar_t* const end = at + sample.length();
    for (; at != end; ++at)
    {
        const wchar_t ch = *at;
        if (ch == L'\r')
        {
            // Of CR LF only the line feed is kept.
            if (at + 1 == end || at[1] != L'\n')
                emit(L'\n');
        }
        else if (ch == 0x2028 || ch == 0x2029)
            emit(L'\n');
        else
            emit(ch);
    }
}

// Calls emit with each code point of UTF-8 text, every line break folded
// as above. GTK's text buffer holds valid UTF-8 only; on other bytes the
// reading stays within them, dropping a stray continuation byte and a
// sequence cut off at the end.
template <class Emit>
void FoldUtf8LineBreaks(const char* utf8, std::size_t length, Emit emit)
{
    const auto* at = reinterpret_cast<const unsigned char*>(utf8);
    const auto* const end = at + length;
    while (at != end)
    {
        const char32_t lead = *at++;
        if (lead < 0x80)
        {
            if (lead != U'\r')
                emit(lead);
            else if (at == end || *at != '\n') // of CR LF only the line feed is kept
                emit(U'\n');
            continue;
        }
        const std::ptrdiff_t left = end - at;
        char32_t c = 0;
        if (lead < 0xC0)
            continue;
        if (lead < 0xE0)
        {
            if (left < 1)
                break;
            c = (lead & 0x1F) << 6 | (at[0] & 0x3Fu);
            at += 1;
        }
        else if (lead < 0xF0)
        {
            if (left < 2)
                break;
            c = (lead & 0x0F) << 12 | (at[0] & 0x3Fu) << 6 | (at[1] & 0x3Fu);
            at += 2;
            if (c == 0x2028 || c == 0x2029)
                c = U'\n';
        }
        else
        {
            if (left < 3)
                break;
            c = (lead & 0x07) << 18 | (at[0] & 0x3Fu) << 12 | (at[1] & 0x3Fu) << 6 | (at[2] & 0x3Fu);
            at += 3;
        }
        emit(c);
    }
}

// The sample in the system's default 8-bit encoding, line breaks folded,
// zero-terminated: on Windows the ANSI code page, elsewhere the C locale's
// ASCII, whatever locale the user runs the program in, so that the outputs
// never depend on it. Characters that encoding cannot hold are dropped
// instead of emptying the whole sample. One converter serves every press, so a
// book-sized sample is copied into pages already mapped by the press before.
class SampleBytes
{
public:
    void Convert(const wxString& sample);
    // Converts a sample that is ASCII once its line breaks are folded, and
    // returns false, converting nothing usable, for any other.
    bool ConvertAscii(const wxString& sample);
#ifndef __WINDOWS__
    // The same from the UTF-8 that GTK's text box holds, byte for byte what
    // the box's string gives, without making the string.
    void ConvertUtf8(const char* utf8, std::size_t length);
    bool ConvertAsciiUtf8(const char* utf8, std::size_t length);
#endif

    // Valid until the next Convert.
    const char* Data() const { return m_buffer ? m_buffer.get() : ""; }
    // The bytes before the first zero byte.
    int Length() const { return m_length; }

private:
    enum class PlainCopy
    {
        Done,
        NeedsFolding, // ASCII once its line breaks are folded, maybe
        NotAscii
    };
    template <class Char, class SeparatorsOnly>
    PlainCopy CopyPlainBlocks(const Char* in, std::size_t length, SeparatorsOnly charactersBeyondAsciiAreSeparators);
    PlainCopy CopyPlainAscii(const wxString& sample);
    bool CopyAscii(const wxString& sample);
    void CopyConverted(const wxString& sample);
#ifndef __WINDOWS__
    PlainCopy CopyPlainUtf8(const char* utf8, std::size_t length);
    bool CopyAsciiUtf8(const char* utf8, std::size_t length);
#endif
    char* Reserve(std::size_t length);
    void Terminate(const char* end);

    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    int m_length = 0;
};

#endif // PARROTINE_TEXT_SAMPLE_BYTES_H
