// The sample in a text box, read once for a press and handed to the
// converters that turn it into what the models learn.
#include "box_sample.h"

#include "text/sample_bytes.h"
#include "text/sample_code_points.h"

#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>

#include <cstring>

// The whole buffer with its hidden text, as wxTextCtrl::GetValue reads it
// before it converts it. GTK keeps valid UTF-8 without a NUL in a buffer;
// the length is still taken to the first NUL, where the toolkit's
// conversion would stop.
BoxSample::BoxSample(const wxTextCtrl& box)
{
    wxASSERT(box.IsMultiLine());
    GtkTextBuffer* buffer =
        gtk_text_view_get_buffer(GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(box.GetHandle()))));
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    m_utf8.reset(gtk_text_buffer_get_text(buffer, &start, &end, TRUE));
    m_length = m_utf8 ? std::strlen(m_utf8.get()) : 0;
}

void BoxSample::FreeText::operator()(char* text) const
{
    g_free(text);
}

bool BoxSample::IsEmpty() const
{
    return m_length == 0;
}

void BoxSample::ToBytes(SampleBytes& bytes) const
{
    bytes.ConvertUtf8(m_utf8.get(), m_length);
}

bool BoxSample::ToAsciiBytes(SampleBytes& bytes) const
{
    return bytes.ConvertAsciiUtf8(m_utf8.get(), m_length);
}

void BoxSample::ToCodePoints(SampleCodePoints& codePoints) const
{
    codePoints.ConvertUtf8(m_utf8.get(), m_length);
}

#else

BoxSample::BoxSample(const wxTextCtrl& box) : m_text(box.GetValue())
{
}

bool BoxSample::IsEmpty() const
{
    return m_text.empty();
}

void BoxSample::ToBytes(SampleBytes& bytes) const
{
    bytes.Convert(m_text);
}

bool BoxSample::ToAsciiBytes(SampleBytes& bytes) const
{
    return bytes.ConvertAscii(m_text);
}

void BoxSample::ToCodePoints(SampleCodePoints& codePoints) const
{
    codePoints.Convert(m_text);
}

#endif
