// Turns the sample in the input box into the 8-bit text the model learns.
#include "sample_bytes.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#ifdef __WINDOWS__
namespace
{

// Dropped characters have no byte to offer; they would be outside the
// model's alphabet in any 8-bit form, so the counts lose nothing.
std::string KeepConvertibleCharacters(const wxString& sample)
{
    std::string kept;
    kept.reserve(sample.length());
    char bytes[MB_LEN_MAX];
    for (const wxUniChar ch : sample)
    {
        if (ch.IsAscii())
        {
            kept += static_cast<char>(ch.GetValue());
            continue;
        }
        const wxString one(ch);
        const std::size_t length = wxConvLibc.FromWChar(bytes, sizeof bytes, one.wc_str(), one.length());
        if (length != wxCONV_FAILED)
            kept.append(bytes, length);
    }
    return kept;
}

} // namespace
#endif

void SampleBytes::Convert(const wxString& sample)
{
    if (!ConvertAscii(sample))
        CopyConverted(sample);
}

bool SampleBytes::ConvertAscii(const wxString& sample)
{
    switch (CopyPlainAscii(sample))
    {
    case PlainCopy::Done: return true;
    case PlainCopy::NeedsFolding: return CopyAscii(sample);
    case PlainCopy::NotAscii: return false;
    }
    return false;
}

// The usual sample, ASCII whose only line break is the line feed, needs no
// folding: each character is its own byte. The inner loop does not branch
// on the characters, so the compiler makes vector code of it, about four
// times as fast as the folding copy on a book. A block with a character
// outside ASCII that is no line break ends the copy at once, so a sample
// in another script costs a few kilobytes here.
//
// charactersBeyondAsciiAreSeparators(from, to) tells whether every
// character of in[from..to] outside ASCII is a line or paragraph separator.
template <class Char, class SeparatorsOnly>
SampleBytes::PlainCopy SampleBytes::CopyPlainBlocks(const Char* in, std::size_t length,
                                                    SeparatorsOnly charactersBeyondAsciiAreSeparators)
{
    constexpr std::size_t BLOCK = 4096;
    char* const out = Reserve(length);
    bool needsFolding = false;
    for (std::size_t block = 0; block < length; block += BLOCK)
    {
        const std::size_t end = length - block < BLOCK ? length : block + BLOCK;
        // Every character's bits, or'd together: any above the lowest
        // seven mark a character outside ASCII, whatever the width of a
        // character.
        Char allBits = 0;
        unsigned carriageReturns = 0;
        for (std::size_t i = block; i < end; ++i)
        {
            const Char ch = in[i];
            allBits |= ch;
            carriageReturns |= ch == '\r' ? 1u : 0u;
            out[i] = static_cast<char>(ch);
        }
        if ((allBits & ~static_cast<Char>(0x7F)) != 0)
        {
            if (!charactersBeyondAsciiAreSeparators(block, end))
                return PlainCopy::NotAscii;
            needsFolding = true;
        }
        needsFolding = needsFolding || carriageReturns != 0;
    }
    if (needsFolding)
        return PlainCopy::NeedsFolding;
    Terminate(out + length);
    return PlainCopy::Done;
}

SampleBytes::PlainCopy SampleBytes::CopyPlainAscii(const wxString& sample)
{
    const wchar_t* const in = sample.wc_str();
    return CopyPlainBlocks(in, sample.length(), [in](std::size_t from, std::size_t to) {
        return std::none_of(in + from, in + to, [](wchar_t ch) { return ch > 0x7F && ch != 0x2028 && ch != 0x2029; });
    });
}

// ASCII text is the same bytes in every 8-bit encoding the system can use,
// so it is copied straight, its line breaks folded; a book-sized sample
// spends most of its conversion time in the locale's converter otherwise.
// False if the sample holds anything else.
bool SampleBytes::CopyAscii(const wxString& sample)
{
    char* out = Reserve(sample.length());
    bool ascii = true;
    FoldLineBreaks(sample, [&](wchar_t ch) {
        ascii = ascii && ch < 0x80;
        if (ascii)
            *out++ = static_cast<char>(ch);
    });
    if (ascii)
        Terminate(out);
    return ascii;
}

#ifdef __WINDOWS__
// The ANSI code page is the system's, whatever the C runtime's locale or
// the user's display language.
void SampleBytes::CopyConverted(const wxString& sample)
{
    wxString folded;
    folded.reserve(sample.length());
    FoldLineBreaks(sample, [&](wchar_t ch) { folded += ch; });

    // The whole-text conversion fails outright on a single character the
    // encoding lacks, and under the C locale that is every non-ASCII one.
    const wchar_t* const wide = folded.wc_str();
    const std::size_t length = wxConvLibc.FromWChar(nullptr, 0, wide, folded.length());
    if (length != wxCONV_FAILED && length > 0)
    {
        char* out = Reserve(length);
        wxConvLibc.FromWChar(out, length, wide, folded.length());
        Terminate(out + length);
        return;
    }
    const std::string kept = KeepConvertibleCharacters(folded);
    char* out = Reserve(kept.length());
    kept.copy(out, kept.length());
    Terminate(out + kept.length());
}
#else
// Elsewhere the sample has always been converted under the C locale, whose
// encoding holds ASCII and nothing else; the user's locale, which the
// program now sets for its windows, is never asked.
void SampleBytes::CopyConverted(const wxString& sample)
{
    char* out = Reserve(sample.length());
    FoldLineBreaks(sample, [&](wchar_t ch) {
        if (static_cast<std::uint32_t>(ch) < 0x80)
            *out++ = static_cast<char>(ch);
    });
    Terminate(out);
}
#endif

#ifndef __WINDOWS__
namespace
{

// True when every byte of [from, to) beyond ASCII belongs to a line or
// paragraph separator (E2 80 A8, E2 80 A9). The tail of a separator begun
// before from was checked with the bytes before.
bool OnlySeparatorsBeyondAscii(const unsigned char* text, std::size_t length, std::size_t from, std::size_t to)
{
    std::size_t i = from;
    while (i < to && (text[i] & 0xC0) == 0x80)
        ++i;
    for (; i < to; ++i)
    {
        if (text[i] < 0x80)
            continue;
        if (length - i < 3 || text[i] != 0xE2 || text[i + 1] != 0x80 || (text[i + 2] != 0xA8 && text[i + 2] != 0xA9))
            return false;
        i += 2;
    }
    return true;
}

} // namespace

void SampleBytes::ConvertUtf8(const char* utf8, std::size_t length)
{
    if (ConvertAsciiUtf8(utf8, length))
        return;
    // As CopyConverted: the C locale's ASCII, and nothing else, is kept.
    char* out = Reserve(length);
    FoldUtf8LineBreaks(utf8, length, [&](char32_t c) {
        if (c < 0x80)
            *out++ = static_cast<char>(c);
    });
    Terminate(out);
}

bool SampleBytes::ConvertAsciiUtf8(const char* utf8, std::size_t length)
{
    switch (CopyPlainUtf8(utf8, length))
    {
    case PlainCopy::Done: return true;
    case PlainCopy::NeedsFolding: return CopyAsciiUtf8(utf8, length);
    case PlainCopy::NotAscii: return false;
    }
    return false;
}

// As CopyPlainAscii, a byte for a byte: in UTF-8 an ASCII character is its
// own byte, and every byte of any other character is above 0x7F.
SampleBytes::PlainCopy SampleBytes::CopyPlainUtf8(const char* utf8, std::size_t length)
{
    const auto* const in = reinterpret_cast<const unsigned char*>(utf8);
    return CopyPlainBlocks(in, length, [in, length](std::size_t from, std::size_t to) {
        return OnlySeparatorsBeyondAscii(in, length, from, to);
    });
}

bool SampleBytes::CopyAsciiUtf8(const char* utf8, std::size_t length)
{
    char* out = Reserve(length);
    bool ascii = true;
    FoldUtf8LineBreaks(utf8, length, [&](char32_t c) {
        ascii = ascii && c < 0x80;
        if (ascii)
            *out++ = static_cast<char>(c);
    });
    if (ascii)
        Terminate(out);
    return ascii;
}
#endif

// A fresh buffer of tens of megabytes costs more in first-touch page faults
// than the copy itself, so a buffer that fits is kept. One four times too
// large is given back, so that a small sample after a book does not hold
// the book's memory.
char* SampleBytes::Reserve(std::size_t length)
{
    const std::size_t needed = length + 1;
    if (needed > m_capacity || needed < m_capacity / 4)
    {
        m_buffer.reset(); // never both at once
        m_buffer.reset(new char[needed]);
        m_capacity = needed;
    }
    return m_buffer.get();
}

void SampleBytes::Terminate(const char* end)
{
    const std::size_t written = static_cast<std::size_t>(end - m_buffer.get());
    m_buffer[written] = '\0';
    m_length = static_cast<int>(std::strlen(m_buffer.get()));
}
