// Reads the text files dropped on the window into the sample the input box
// shows, or says which file cannot be used and why.
#include "sample_file_reader.h"

#include <wx/filefn.h>
#include <wx/fontenc.h>
#include <wx/intl.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef __WINDOWS__
#include <io.h>
#else
#include <unistd.h>
#endif

namespace
{

using Problem = SampleFileReader::Problem;

Problem ProblemOfOpenError(int error)
{
    return error == ENOENT || error == ENOTDIR ? Problem::Missing : Problem::NotReadable;
}

// A file opened for reading once it is known to be a regular one.
class OpenedFile
{
public:
    OpenedFile() = default;
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile();

    Problem Open(const wxString& path);
    std::uint64_t Size() const { return m_size; }
    // Reads at most length bytes; got says how many there were.
    bool Read(char* into, std::size_t length, std::size_t& got);

private:
    int m_descriptor = -1;
    std::uint64_t m_size = 0;
};

#ifdef __WINDOWS__
OpenedFile::~OpenedFile()
{
    if (m_descriptor >= 0)
        _close(m_descriptor);
}

Problem OpenedFile::Open(const wxString& path)
{
    // Windows refuses to open a folder as a file at all.
    if (wxDirExists(path))
        return Problem::Folder;
    m_descriptor = _wopen(path.wc_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (m_descriptor < 0)
        return ProblemOfOpenError(errno);
    struct _stati64 status;
    if (_fstati64(m_descriptor, &status) != 0)
        return Problem::NotReadable;
    if ((status.st_mode & _S_IFMT) != _S_IFREG)
        return Problem::NotRegularFile;
    m_size = static_cast<std::uint64_t>(status.st_size);
    return Problem::None;
}

long ReadSome(int descriptor, char* into, std::size_t length)
{
    return _read(descriptor, into, static_cast<unsigned>(length));
}
#else
OpenedFile::~OpenedFile()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

Problem OpenedFile::Open(const wxString& path)
{
    // Opening a FIFO waits for a writer, and some devices wait too, unless
    // the open does not block; what was opened is then looked at before
    // anything is read from it.
    m_descriptor = open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_descriptor < 0)
        return ProblemOfOpenError(errno);
    struct stat status;
    if (fstat(m_descriptor, &status) != 0)
        return Problem::NotReadable;
    if (S_ISDIR(status.st_mode))
        return Problem::Folder;
    if (!S_ISREG(status.st_mode))
        return Problem::NotRegularFile;
    m_size = static_cast<std::uint64_t>(status.st_size);
    return Problem::None;
}

long ReadSome(int descriptor, char* into, std::size_t length)
{
    long got = 0;
    do
        got = static_cast<long>(read(descriptor, into, length));
    while (got < 0 && errno == EINTR);
    return got;
}
#endif

bool OpenedFile::Read(char* into, std::size_t length, std::size_t& got)
{
    got = 0;
    while (got < length)
    {
        constexpr std::size_t CHUNK = std::size_t(1) << 30;
        const long now = ReadSome(m_descriptor, into + got, std::min(length - got, CHUNK));
        if (now < 0)
            return false;
        if (now == 0)
            break; // shorter than it was a moment ago
        got += static_cast<std::size_t>(now);
    }
    return true;
}

// Every character's bits, or'd together eight bytes at a time: a book in
// plain ASCII is the usual file, and this pass costs next to nothing.
bool IsAscii(const char* bytes, std::size_t length)
{
    std::uint64_t allBits = 0;
    std::size_t at = 0;
    for (; at + 8 <= length; at += 8)
    {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        allBits |= word;
    }
    for (; at < length; ++at)
        allBits |= static_cast<unsigned char>(bytes[at]);
    return (allBits & UINT64_C(0x8080808080808080)) == 0;
}

// Each byte is its own character: ASCII, and Latin-1, whose 256 characters
// are the first 256 of Unicode.
void Widen(const char* bytes, std::size_t length, wxString& text)
{
    wxStringBufferLength buffer(text, length);
    wxChar* const out = buffer;
    for (std::size_t at = 0; at < length; ++at)
        out[at] = static_cast<unsigned char>(bytes[at]);
    buffer.SetLength(length);
}

bool DecodeUtf8(const char* bytes, std::size_t length, wxString& text)
{
    if (IsAscii(bytes, length))
    {
        Widen(bytes, length, text);
        return true;
    }
    // Never more characters than bytes, in UTF-16 as in UTF-32.
    wxStringBufferLength buffer(text, length);
    const std::size_t decoded = wxConvUTF8.ToWChar(buffer, length, bytes, length);
    buffer.SetLength(decoded == wxCONV_FAILED ? 0 : decoded);
    return decoded != wxCONV_FAILED;
}

bool DecodeWith(const wxMBConv& converter, const char* bytes, std::size_t length, wxString& text)
{
    std::size_t decoded = 0;
    const wxWCharBuffer wide = converter.cMB2WC(bytes, length, &decoded);
    if (!wide.data())
        return false;
    text.assign(wide.data(), decoded);
    return true;
}

// Where wchar_t is UTF-16 too, the converter copies half a surrogate pair
// as it is; elsewhere it refuses one, and there are no surrogates to find.
bool HasLoneSurrogate(const wxString& text)
{
    const auto isHigh = [](wchar_t unit) { return unit >= 0xd800 && unit <= 0xdbff; };
    const auto isLow = [](wchar_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; };
    const wchar_t* const units = text.wc_str();
    const std::size_t length = text.length();
    for (std::size_t at = 0; at < length; ++at)
    {
        if (isHigh(units[at]) && at + 1 < length && isLow(units[at + 1]))
            ++at;
        else if (isHigh(units[at]) || isLow(units[at]))
            return true;
    }
    return false;
}

bool DecodeUtf16(const wxMBConv& converter, const char* bytes, std::size_t length,
                 wxString& text)
{
    if (length % 2 != 0)
        return false;
    return DecodeWith(converter, bytes, length, text)
        && text.find(wxUniChar(0)) == wxString::npos && !HasLoneSurrogate(text);
}

#ifdef __WINDOWS__
// The ANSI code page, the one the Generate command converts the sample into.
bool DecodeInSystemEncoding(const char* bytes, std::size_t length, wxString& text)
{
    return DecodeWith(wxConvLibc, bytes, length, text);
}

bool SystemEncodingIsUtf8()
{
    std::size_t decoded = 0;
    const wxWCharBuffer wide = wxConvLibc.cMB2WC("\xc3\xa9", 2, &decoded);
    return wide.data() && decoded == 1 && wide[0] == 0xe9;
}
#else
// The encoding the user's locale names (LC_ALL, LC_CTYPE or LANG), read
// from the environment each time, not from the locale the program has set:
// the program sets it from the same variables, and it has no say here.
bool DecodeInSystemEncoding(const char* bytes, std::size_t length, wxString& text)
{
    const wxFontEncoding encoding = wxLocale::GetSystemEncoding();
    return encoding != wxFONTENCODING_UTF8 && encoding != wxFONTENCODING_SYSTEM
        && DecodeWith(wxCSConv(encoding), bytes, length, text);
}

bool SystemEncodingIsUtf8()
{
    return wxLocale::GetSystemEncoding() == wxFONTENCODING_UTF8;
}
#endif

bool StartsWith(const char* bytes, std::size_t length, const char* mark)
{
    const std::size_t markLength = std::strlen(mark);
    return length >= markLength && std::memcmp(bytes, mark, markLength) == 0;
}

// The characters the input box starts a new line at.
bool EndsWithLineBreak(const wxString& text)
{
    if (text.empty())
        return false;
    const wxUniChar last = text.Last();
    return last == '\n' || last == '\r' || last == 0x2028 || last == 0x2029;
}

} // namespace

bool SampleFileReader::Decode(const char* bytes, std::size_t length, wxString& text)
{
    text.clear();
    if (StartsWith(bytes, length, "\xff\xfe"))
        return DecodeUtf16(wxMBConvUTF16LE(), bytes + 2, length - 2, text);
    if (StartsWith(bytes, length, "\xfe\xff"))
        return DecodeUtf16(wxMBConvUTF16BE(), bytes + 2, length - 2, text);
    // Text has no NUL in any of the encodings that remain.
    if (std::memchr(bytes, 0, length) != nullptr)
        return false;
    if (StartsWith(bytes, length, "\xef\xbb\xbf") && DecodeUtf8(bytes + 3, length - 3, text))
        return true;
    if (DecodeUtf8(bytes, length, text) || DecodeInSystemEncoding(bytes, length, text))
        return true;
    if (SystemEncodingIsUtf8())
    {
        Widen(bytes, length, text);
        return true;
    }
    return false;
}

bool SampleFileReader::Read(const wxArrayString& paths)
{
    m_text.clear();
    m_failedFile.clear();
    m_problem = Problem::None;

    // Every file is looked at before any is read, so that a drop that
    // cannot be used is refused at once, however large its files.
    std::uint64_t total = 0;
    for (const wxString& path : paths)
    {
        OpenedFile file;
        const Problem problem = file.Open(path);
        if (problem != Problem::None)
            return Fail(path, problem);
        if (file.Size() > SIZE_LIMIT)
            return Fail(path, Problem::TooLarge);
        if (file.Size() == 0)
            return Fail(path, Problem::Empty);
        total += file.Size();
        if (total > SIZE_LIMIT)
            return Fail(path, Problem::TogetherTooLarge);
    }

    wxString joined;
    std::uint64_t budget = SIZE_LIMIT;
    for (const wxString& path : paths)
    {
        wxString text;
        if (!ReadOne(path, budget, text))
            return false;
        if (paths.size() == 1)
        {
            m_text.swap(text);
            return true;
        }
        joined += text;
        if (!EndsWithLineBreak(text))
            joined += '\n';
    }
    m_text.swap(joined);
    return true;
}

// The file is opened and looked at again: it may have changed since.
bool SampleFileReader::ReadOne(const wxString& path, std::uint64_t& budget, wxString& text)
{
    OpenedFile file;
    const Problem problem = file.Open(path);
    if (problem != Problem::None)
        return Fail(path, problem);
    if (file.Size() > budget)
        return Fail(path, budget == SIZE_LIMIT ? Problem::TooLarge : Problem::TogetherTooLarge);

    const auto length = static_cast<std::size_t>(file.Size());
    std::unique_ptr<char[]> bytes(new char[length + 1]);
    std::size_t got = 0;
    if (!file.Read(bytes.get(), length, got))
        return Fail(path, Problem::NotReadable);
    if (!Decode(bytes.get(), got, text))
        return Fail(path, Problem::NotText);
    if (text.empty())
        return Fail(path, Problem::Empty);
    budget -= got;
    return true;
}

bool SampleFileReader::Fail(const wxString& path, Problem problem)
{
    m_text.clear();
    m_failedFile = path;
    m_problem = problem;
    return false;
}

wxString SampleFileReader::Caption()
{
    return _("Cannot use the dropped file");
}

wxString SampleFileReader::OpenedCaption()
{
    return _("Cannot open the file");
}

wxString SampleFileReader::Message() const
{
    const int limitMegabytes = static_cast<int>(SIZE_LIMIT >> 20);
    switch (m_problem)
    {
    case Problem::Folder:
        return wxString::Format(_("\"%s\" is a folder, not a text file."), m_failedFile);
    case Problem::NotRegularFile:
        return wxString::Format(_("\"%s\" is not an ordinary file."), m_failedFile);
    case Problem::Missing:
        return wxString::Format(_("\"%s\" is not there any more."), m_failedFile);
    case Problem::NotReadable:
        return wxString::Format(_("\"%s\" cannot be read."), m_failedFile);
    case Problem::Empty:
        return wxString::Format(_("\"%s\" is empty."), m_failedFile);
    case Problem::NotText:
        return wxString::Format(_("\"%s\" is not text."), m_failedFile);
    // English says "MB" for every number; other languages decline it.
    case Problem::TooLarge:
        return wxString::Format(
            wxPLURAL("\"%s\" is larger than %d MB, the most Parrotine reads.",
                     "\"%s\" is larger than %d MB, the most Parrotine reads.", limitMegabytes),
            m_failedFile, limitMegabytes);
    case Problem::TogetherTooLarge:
        return wxString::Format(
            wxPLURAL("With \"%s\" the dropped files come to more than %d MB, the most Parrotine reads.",
                     "With \"%s\" the dropped files come to more than %d MB, the most Parrotine reads.",
                     limitMegabytes),
            m_failedFile, limitMegabytes);
    case Problem::None:
        break;
    }
    return wxString();
}
