// What a drop on the window carries: files, which are preferred, or text.
#include "sample_data_object.h"

#include <wx/strconv.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace
{

// The bytes before the first NUL: a program may count the C string's end
// in the length, and GTK adds one after the data.
std::string TextBytes(const void* data, size_t length)
{
    const auto* bytes = static_cast<const char*>(data);
    return std::string(bytes, strnlen(bytes, length));
}

wxString FromUtf8(const std::string& bytes)
{
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

// Browsers write UTF-16 in the machine's order, little-endian here, with
// or without a byte-order mark, ended by a NUL or not. A text without a
// single NUL byte is no UTF-16 (every ASCII character has one), so it is
// read as UTF-8, as some programs write it.
wxString FromMozUrlBytes(const void* data, size_t length)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (std::find(bytes, bytes + length, 0) == bytes + length)
        return FromUtf8(TextBytes(data, length));
    size_t start = 0, end = 0;
    if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        start = end = 2;
    while (end + 1 < length && (bytes[end] != 0 || bytes[end + 1] != 0))
        end += 2;
    return wxString(reinterpret_cast<const char*>(bytes + start), wxMBConvUTF16LE(), end - start);
}

// A browser's links: an address and its title, a line each, for every
// link; the addresses, one a line.
wxString AddressesOfMozUrl(const wxString& text)
{
    wxArrayString addresses;
    const wxArrayString lines = wxSplit(text, '\n', '\0');
    for (size_t i = 0; i < lines.size(); i += 2)
    {
        wxString address = lines[i];
        address.Trim().Trim(false);
        if (!address.empty())
            addresses.push_back(address);
    }
    return wxJoin(addresses, '\n', '\0');
}

// MIME text ends its lines with CR LF, whatever the text's own line ends
// were (GTK writes them so, and turns them back into line feeds when it
// reads); a line feed alone stays as it came.
wxString FromMimeLineEnds(wxString text)
{
    text.Replace("\r\n", "\n");
    return text;
}

} // namespace

#ifdef __WXGTK__
SampleDataObject::SampleDataObject()
    : m_files(new wxFileDataObject)
{
    Add(m_files, true);
}

namespace
{

wxString FromLatin1(const std::string& bytes)
{
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

// Text of an encoding the drag does not name: UTF-8 when it is valid
// UTF-8, as every program of today writes it, else ISO 8859-1, which any
// bytes are.
wxString FromUnnamedEncoding(const std::string& bytes)
{
    const wxString text = FromUtf8(bytes);
    return text.empty() ? FromLatin1(bytes) : text;
}

// The formats a drop is read in, from the most wanted to the least: files
// (or a browser's links) first, then a browser's own link, then text that
// says it is UTF-8, then plain text whose encoding the drag does not say,
// then text in another named encoding, and last X11's legacy types, which
// only old programs offer alone. UTF8_STRING comes before the MIME type
// that says the same: GTK programs write MIME text with CR LF line ends,
// and UTF8_STRING as the text is.
enum class Offer
{
    UriList,       // text/uri-list: addresses, one a line, in UTF-8
    MozUrl,        // text/x-moz-url: address and title, a line each, UTF-16
    Utf8String,    // UTF8_STRING
    Utf8Mime,      // text/plain;charset=utf-8
    PlainMime,     // text/plain, no charset
    CharsetMime,   // text/plain;charset=<another encoding the system knows>
    Latin1String,  // STRING: ISO 8859-1 by the ICCCM
    CompoundText,  // COMPOUND_TEXT: ISO 2022, starting in ISO 8859-1
    XText,         // TEXT: in whichever of these types the owner chooses
    None
};

// The charset parameter of a MIME type, lower case, without quotes;
// empty when there is none.
wxString CharsetOf(const wxString& mime)
{
    for (wxString parameter : wxStringTokenize(mime.AfterFirst(';'), ";"))
    {
        parameter.Trim().Trim(false);
        if (parameter.Lower().StartsWith("charset="))
        {
            wxString charset = parameter.AfterFirst('=').Lower();
            charset.Replace("\"", "");
            return charset;
        }
    }
    return wxString();
}

bool IsUtf8Charset(const wxString& charset)
{
    return charset == "utf-8" || charset == "utf8";
}

Offer OfferOf(const wxDataFormat& format)
{
    const wxString name = format.GetId();
    if (name == "UTF8_STRING")
        return Offer::Utf8String;
    if (name == "STRING")
        return Offer::Latin1String;
    if (name == "TEXT")
        return Offer::XText;
    if (name == "COMPOUND_TEXT")
        return Offer::CompoundText;
    const wxString mime = name.BeforeFirst(';').Trim().Lower();
    if (mime == "text/uri-list")
        return Offer::UriList;
    if (mime == "text/x-moz-url")
        return Offer::MozUrl;
    if (mime != "text/plain")
        return Offer::None;
    const wxString charset = CharsetOf(name);
    if (charset.empty())
        return Offer::PlainMime;
    if (IsUtf8Charset(charset))
        return Offer::Utf8Mime;
    return wxCSConv(charset).IsOk() ? Offer::CharsetMime : Offer::None;
}

wxString ReadText(Offer offer, const wxString& formatName, const void* data, size_t length)
{
    const std::string bytes = TextBytes(data, length);
    switch (offer)
    {
    case Offer::Utf8String:
        return FromUtf8(bytes);
    case Offer::Utf8Mime:
        return FromMimeLineEnds(FromUtf8(bytes));
    case Offer::PlainMime:
        return FromMimeLineEnds(FromUnnamedEncoding(bytes));
    case Offer::CharsetMime:
        return FromMimeLineEnds(wxString(bytes.data(), wxCSConv(CharsetOf(formatName)), bytes.size()));
    case Offer::Latin1String:
        return FromLatin1(bytes);
    case Offer::CompoundText:
        // Without an escape sequence it never leaves ISO 8859-1; with one,
        // the text is in encodings this program does not read.
        return bytes.find('\x1b') == std::string::npos ? FromLatin1(bytes) : wxString();
    case Offer::XText:
        // Compound text when it has an escape sequence; else UTF-8 or
        // ISO 8859-1, which the bytes tell apart.
        return bytes.find('\x1b') == std::string::npos ? FromUnnamedEncoding(bytes) : wxString();
    case Offer::MozUrl:
        return AddressesOfMozUrl(FromMozUrlBytes(data, length));
    case Offer::UriList:
    case Offer::None:
        break;
    }
    return wxString();
}

// A file on this computer, as file managers write it: no host, or this one.
bool IsLocalFile(const wxString& address)
{
    const wxString lower = address.Lower();
    return lower.StartsWith("file:///") || lower.StartsWith("file://localhost/");
}

} // namespace

void SampleDataObject::ChooseAmong(std::function<std::vector<wxDataFormat>()> offered)
{
    m_offered = std::move(offered);
}

bool SampleDataObject::IsSupportedFormat(const wxDataFormat& format, Direction WXUNUSED(dir)) const
{
    const Offer offer = OfferOf(format);
    if (offer == Offer::None)
        return false;
    const std::vector<wxDataFormat> offers = m_offered ? m_offered() : std::vector<wxDataFormat>();
    if (offers.empty())
        return true;
    const auto preferred = std::min_element(offers.begin(), offers.end(),
        [](const wxDataFormat& a, const wxDataFormat& b) { return OfferOf(a) < OfferOf(b); });
    return *preferred == format;
}

// The toolkit turns the addresses that name local files into file names and
// passes over the rest, a web address or a file on another computer,
// without a word; the list itself is kept to tell the two apart.
bool SampleDataObject::SetData(const wxDataFormat& format, size_t length, const void* data)
{
    const Offer offer = OfferOf(format);
    m_receivedFiles = offer == Offer::UriList;
    m_addresses.clear();
    m_text.clear();
    if (offer != Offer::UriList)
    {
        m_text = ReadText(offer, format.GetId(), data, length);
        return !m_text.empty();
    }
    const wxString list = FromUtf8(TextBytes(data, length));
    for (wxString line : wxStringTokenize(list, "\r\n", wxTOKEN_STRTOK))
        if (!line.StartsWith("#")) // a comment, in the list's own rules
            m_addresses.push_back(line.Trim().Trim(false));
    return wxDataObjectComposite::SetData(format, length, data);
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
    return ReceivedFiles() ? wxJoin(m_addresses, '\n', '\0') : m_text;
}
#else
// The formats in the order they are preferred: files, then a browser's
// link, then text. Wine shows an X11 program's formats that Windows has no
// name for as formats of their X names, with the program's bytes as they
// are. Among them is text that says it is UTF-8, which is taken before
// Windows' own Unicode text: Wine makes that from the first of the X text
// types the program lists, and reads a plain text/plain or STRING as
// ISO 8859-1 though browsers write UTF-8 in them.
SampleDataObject::SampleDataObject()
    : m_files(new wxFileDataObject),
      m_mozUrl(new wxCustomDataObject(wxDataFormat("text/x-moz-url"))),
      m_utf8Text(new wxCustomDataObject(wxDataFormat("text/plain;charset=utf-8"))),
      m_text(new wxTextDataObject)
{
    Add(m_files, true);
    Add(m_mozUrl);
    Add(m_utf8Text);
    Add(m_text);
}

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
    const wxDataFormat received = GetReceivedFormat();
    if (received == m_mozUrl->GetFormat())
        return AddressesOfMozUrl(FromMozUrlBytes(m_mozUrl->GetData(), m_mozUrl->GetSize()));
    if (received == m_utf8Text->GetFormat())
        return FromMimeLineEnds(FromUtf8(TextBytes(m_utf8Text->GetData(), m_utf8Text->GetSize())));
    if (received == m_text->GetFormat())
        return m_text->GetText();
    return wxString();
}
#endif
