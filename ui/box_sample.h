// The sample in a text box, read once for a press and handed to the
// converters that turn it into what the models learn.
#ifndef PARROTINE_UI_BOX_SAMPLE_H
#define PARROTINE_UI_BOX_SAMPLE_H

#include <wx/string.h>

#include <cstddef>
#include <memory>

class SampleBytes;
class SampleCodePoints;
class wxTextCtrl;

// On GTK the text view's own UTF-8, which the converters read straight:
// the toolkit's string of it would be a copy four bytes a character wide,
// made and read once for nothing. Elsewhere the box's string, which on
// Windows is the edit control's own text. Either way the converters give
// exactly what they give from the box's string.
class BoxSample
{
public:
    // box is a multi-line text box.
    explicit BoxSample(const wxTextCtrl& box);
    BoxSample(const BoxSample&) = delete;
    BoxSample& operator=(const BoxSample&) = delete;

    bool IsEmpty() const;

    // SampleBytes::Convert and ConvertAscii, and SampleCodePoints::Convert,
    // of the box's text.
    void ToBytes(SampleBytes& bytes) const;
    bool ToAsciiBytes(SampleBytes& bytes) const;
    void ToCodePoints(SampleCodePoints& codePoints) const;

private:
#ifdef __WXGTK__
    struct FreeText
    {
        void operator()(char* text) const;
    };
    std::unique_ptr<char, FreeText> m_utf8;
    std::size_t m_length = 0;
#else
    wxString m_text;
#endif
};

#endif // PARROTINE_UI_BOX_SAMPLE_H
