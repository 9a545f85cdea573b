// What a drop on the window carries: files, which are preferred, or text.
#include "sample_data_object.h"

#include <wx/tokenzr.h>

#include <cstring>

SampleDataObject::SampleDataObject()
    : m_files(new wxFileDataObject), m_text(new wxTextDataObject)
{
    Add(m_files, true);
    Add(m_text);
}

#ifdef __WXGTK__
namespace
{

// A file on this computer, as file managers write it: no host, or this one.
bool IsLocalFile(const wxString& address)
{
    const wxString lower = address.Lower();
    return lower.StartsWith("file:///") || lower.StartsWith("file://localhost/");
}

} // namespace

// The toolkit turns the addresses that name local files into file names and
// passes over the rest, a web address or a file on another computer,
// without a word; the list itself is kept to tell the two apart.
bool SampleDataObject::SetData(const wxDataFormat& format, size_t length, const void* data)
{
    if (format == m_files->GetFormat())
    {
        const auto* bytes = static_cast<const char*>(data);
        const wxString list = wxString::FromUTF8(bytes, strnlen(bytes, length));
        m_addresses.clear();
        for (wxString line : wxStringTokenize(list, "\r\n", wxTOKEN_STRTOK))
            if (!line.StartsWith("#")) // a comment, in the list's own rules
                m_addresses.push_back(line.Trim().Trim(false));
    }
    return wxDataObjectComposite::SetData(format, length, data);
}

void SampleDataObject::TakeOnlyFilesWhen(std::function<bool()> offersFiles)
{
    m_offersFiles = std::move(offersFiles);
}

bool SampleDataObject::IsSupportedFormat(const wxDataFormat& format, Direction dir) const
{
    if (format != m_files->GetFormat() && m_offersFiles && m_offersFiles())
        return false;
    return wxDataObjectComposite::IsSupportedFormat(format, dir);
}

bool SampleDataObject::HoldsLocalFiles() const
{
    if (!ReceivedFiles() || Files().empty() || Files().size() != m_addresses.size())
        return false;
    for (const wxString& address : m_addresses)
        if (!IsLocalFile(address))
            return false;
    return true;
}

wxString SampleDataObject::Text() const
{
    return ReceivedFiles() ? wxJoin(m_addresses, '\n', '\0') : m_text->GetText();
}
#else
// Windows hands over files by their names. Wine turns an X11 drag's list of
// addresses into such names too, and an address that is no local file, a
// web link, into an empty name; the drag then offers nothing else.
bool SampleDataObject::HoldsLocalFiles() const
{
    if (!ReceivedFiles() || Files().empty())
        return false;
    for (const wxString& name : Files())
        if (name.empty())
            return false;
    return true;
}

wxString SampleDataObject::Text() const
{
    return ReceivedFiles() ? wxString() : m_text->GetText();
}
#endif
