// Turns the sample in the input box into the Unicode characters the model
// for all characters learns.
#ifndef PARROTINE_TEXT_SAMPLE_CODE_POINTS_H
#define PARROTINE_TEXT_SAMPLE_CODE_POINTS_H

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The sample as code points in NFC, every line break the box shows given
// as one line feed. UTF-16 surrogate pairs (Windows) are joined and a lone
// surrogate is dropped. Normalising uses the system's own normaliser, GLib's
// on Linux and NormalizeString on Windows, and is skipped for a text that
// the quick check finds in NFC already, as nearly every text is. One
// converter serves every press, so its buffers are kept from press to press.
class SampleCodePoints
{
public:
    void Convert(const wxString& sample);
    // The same from UTF-8, as GTK's text box holds the sample: the code
    // points the box's string would give, read in one pass.
    void ConvertUtf8(const char* utf8, std::size_t length);

    // Valid until the next Convert.
    const char32_t* Data() const { return m_text.data(); }
    std::size_t Length() const { return m_text.size(); }
    // For a long text read from UTF-8 whose characters all lie in the
    // first plane (U+0000 to U+FFFF), one byte for each character of the
    // plane, 1 for those the text holds and 0 for the rest, noted while it
    // was read so that no other pass over the text need find them; null
    // otherwise. Valid until the next Convert.
    const std::uint8_t* FirstPlaneHeld() const { return m_firstPlaneNoted ? m_firstPlaneHeld.data() : nullptr; }

private:
    bool CopyPlain(const wxString& sample);
    void CopyFolded(const wxString& sample);
    void Normalize();

    std::vector<char32_t> m_text;
    std::vector<std::uint8_t> m_firstPlaneHeld; // kept from press to press, as m_text is
    bool m_firstPlaneNoted = false;
};

// True when a text of these code points is in NFC as it stands, by the
// Unicode quick check; false when it may not be.
bool QuickCheckNfc(const char32_t* text, std::size_t length);

#endif // PARROTINE_TEXT_SAMPLE_CODE_POINTS_H
