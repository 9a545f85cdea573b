// Turns the sample in the input box into the 8-bit text the model learns.
#include "sample_bytes.h"

#include <string>

namespace
{

// Dropped characters have no byte to offer; they would be outside the
// model's alphabet in any 8-bit form, so the counts lose nothing.
wxCharBuffer KeepConvertibleCharacters(const wxString& sample)
{
    std::string kept;
    kept.reserve(sample.length());
    for (const wxUniChar ch : sample)
    {
        if (ch.IsAscii())
        {
            kept += static_cast<char>(ch.GetValue());
            continue;
        }
        const wxCharBuffer converted = wxString(ch).mb_str(wxConvLibc);
        if (converted.data())
            kept.append(converted.data(), converted.length());
    }
    return wxCharBuffer(kept.c_str());
}

// ASCII text is the same bytes in every 8-bit encoding the system can use,
// so it is copied straight; a book-sized sample spends most of its
// conversion time in the locale's converter otherwise. Null if the sample
// holds anything else.
wxCharBuffer AsciiBytes(const wxString& sample)
{
    wxCharBuffer bytes(sample.length());
    char* out = bytes.data();
    for (const wxUniChar ch : sample)
    {
        if (!ch.IsAscii())
            return wxCharBuffer();
        *out++ = static_cast<char>(ch.GetValue());
    }
    return bytes;
}

} // namespace

wxCharBuffer SampleToBytes(const wxString& sample)
{
    wxCharBuffer ascii = AsciiBytes(sample);
    if (ascii.data())
        return ascii;

    // The whole-text conversion fails outright on a single character the
    // encoding lacks, and under the C locale that is every non-ASCII one.
    const wxCharBuffer bytes = sample.mb_str(wxConvLibc);
    if (bytes.data() && bytes.length() > 0)
        return bytes;
    return KeepConvertibleCharacters(sample);
}
