// Saves text to a file so that a failure never costs the file that was
// there before, or says which file could not be saved and why.
#include "safe_file_writer.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef __WINDOWS__
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace
{

using Problem = SafeFileWriter::Problem;

Problem ProblemOfError(int error)
{
    switch (error)
    {
    case ENOENT:
    case ENOTDIR:
        return Problem::FolderMissing;
    case EACCES:
    case EPERM:
    case EROFS:
        return Problem::NotAllowed;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return Problem::DiskFull;
    case EISDIR:
        return Problem::IsFolder;
    default:
        return Problem::Other;
    }
}

// The system's file calls, each setting errno on failure.
#ifdef __WINDOWS__
int CreateNew(const wxString& path)
{
    return _wopen(path.wc_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

long WriteSome(int descriptor, const char* bytes, std::size_t length)
{
    const unsigned most = 1u << 30;
    return _write(descriptor, bytes, static_cast<unsigned>(length < most ? length : most));
}

bool FlushToDisk(int descriptor) { return _commit(descriptor) == 0; }
bool CloseFile(int descriptor) { return _close(descriptor) == 0; }
void RemoveFile(const wxString& path) { _wunlink(path.wc_str()); }

bool IsFolder(const wxString& path) { return wxDirExists(path); }

// The new file keeps no attributes of the old: Windows gives a file made
// in a folder that folder's permissions.
void KeepMode(int /*descriptor*/, const wxString& /*target*/) {}

int ErrorOfWindows(DWORD error)
{
    switch (error)
    {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

// The C library's rename will not replace a file on Windows; this call
// replaces it in one step.
bool RenameOver(const wxString& from, const wxString& to)
{
    if (MoveFileExW(from.wc_str(), to.wc_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = ErrorOfWindows(GetLastError());
    return false;
}
#else
int CreateNew(const wxString& path)
{
    return open(path.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
}

long WriteSome(int descriptor, const char* bytes, std::size_t length)
{
    long written = 0;
    do
        written = static_cast<long>(write(descriptor, bytes, length));
    while (written < 0 && errno == EINTR);
    return written;
}

bool FlushToDisk(int descriptor) { return fsync(descriptor) == 0; }
bool CloseFile(int descriptor) { return close(descriptor) == 0; }
void RemoveFile(const wxString& path) { unlink(path.fn_str()); }

bool IsFolder(const wxString& path)
{
    struct stat status;
    return stat(path.fn_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A file saved over keeps who may read it, as it would had it been
// written in place.
void KeepMode(int descriptor, const wxString& target)
{
    struct stat status;
    if (stat(target.fn_str(), &status) == 0 && S_ISREG(status.st_mode))
        fchmod(descriptor, status.st_mode & 07777);
}

bool RenameOver(const wxString& from, const wxString& to)
{
    return rename(from.fn_str(), to.fn_str()) == 0;
}
#endif

// A name beside the target that no other file has; hidden where a leading
// dot hides a file, so a file manager does not show it while it is written.
wxString TemporaryName(const wxString& target, int attempt)
{
    const wxFileName name(target);
    return wxFileName(name.GetPath(), wxString::Format(".%s.%lu-%d.tmp", name.GetFullName(),
                                                       wxGetProcessId(), attempt))
        .GetFullPath();
}

// The temporary file while it is written; removed unless it was renamed.
class TemporaryFile
{
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (m_descriptor >= 0)
            CloseFile(m_descriptor);
        if (!m_path.empty())
            RemoveFile(m_path);
    }

    bool Create(const wxString& target)
    {
        for (int attempt = 1; attempt <= 100; ++attempt)
        {
            const wxString path = TemporaryName(target, attempt);
            m_descriptor = CreateNew(path);
            if (m_descriptor >= 0)
            {
                m_path = path;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    int Descriptor() const { return m_descriptor; }
    const wxString& Path() const { return m_path; }

    bool Close()
    {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return CloseFile(descriptor);
    }
    void Renamed() { m_path.clear(); }

private:
    int m_descriptor = -1;
    wxString m_path;
};

bool WriteAll(int descriptor, const char* bytes, std::size_t length)
{
    while (length > 0)
    {
        const long written = WriteSome(descriptor, bytes, length);
        if (written <= 0)
        {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

bool SafeFileWriter::Fail(int error)
{
    m_error = error;
    m_problem = ProblemOfError(error);
    return false;
}

bool SafeFileWriter::Write(const wxString& path, const char* bytes, std::size_t length)
{
    m_path = path;
    m_problem = Problem::None;
    m_error = 0;
    // Renamed over a folder the file would fail only at the end.
    if (IsFolder(path))
        return Fail(EISDIR);

    TemporaryFile file;
    if (const int error = Simulated(Step::Create))
        return Fail(error);
    if (!file.Create(path))
        return Fail(errno);
    KeepMode(file.Descriptor(), path);

    if (const int error = Simulated(Step::Write))
    {
        WriteAll(file.Descriptor(), bytes, length / 2);
        return Fail(error);
    }
    if (!WriteAll(file.Descriptor(), bytes, length))
        return Fail(errno);

    // On the disk before the rename, so that a crash after it finds the
    // new text and not an empty file.
    if (const int error = Simulated(Step::Flush))
        return Fail(error);
    if (!FlushToDisk(file.Descriptor()))
        return Fail(errno);

    const int closeError = Simulated(Step::Close);
    if (!file.Close() || closeError)
        return Fail(closeError ? closeError : errno);

    if (const int error = Simulated(Step::Rename))
        return Fail(error);
    if (!RenameOver(file.Path(), path))
        return Fail(errno);
    file.Renamed();
    return true;
}

wxString SafeFileWriter::Caption()
{
    return _("Cannot save the output");
}

wxString SafeFileWriter::Message() const
{
    switch (m_problem)
    {
    case Problem::FolderMissing:
        return wxString::Format(_("\"%s\" cannot be saved: its folder is not there."), m_path);
    case Problem::NotAllowed:
        return wxString::Format(_("\"%s\" cannot be saved: writing there is not allowed."), m_path);
    case Problem::DiskFull:
        return wxString::Format(_("\"%s\" cannot be saved: the disk is full."), m_path);
    case Problem::IsFolder:
        return wxString::Format(_("\"%s\" cannot be saved: it is a folder."), m_path);
    case Problem::Other:
        return wxString::Format(_("\"%s\" cannot be saved: %s."), m_path,
                                wxString(std::strerror(m_error), wxConvLibc));
    case Problem::None:
        break;
    }
    return wxString();
}
