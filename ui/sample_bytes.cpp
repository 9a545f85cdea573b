// Turns the sample in the input box into the 8-bit text the model learns.
#include "sample_bytes.h"

#include <climits>
#include <cstring>
#include <string>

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

void SampleBytes::Convert(const wxString& sample)
{
    if (!CopyAscii(sample))
        CopyConverted(sample);
}

// ASCII text is the same bytes in every 8-bit encoding the system can use,
// so it is copied straight; a book-sized sample spends most of its
// conversion time in the locale's converter otherwise. False if the sample
// holds anything else.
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
