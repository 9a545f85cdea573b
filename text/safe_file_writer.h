// Saves text to a file so that a failure never costs the file that was
// there before, or says which file could not be saved and why.
#ifndef PARROTINE_TEXT_SAFE_FILE_WRITER_H
#define PARROTINE_TEXT_SAFE_FILE_WRITER_H

#include <wx/string.h>

#include <cstddef>
#include <functional>

// Writes a temporary file beside the target, flushes it to the disk and
// only then renames it over the target, as careful editors save: until the
// rename the old file is untouched, and the rename replaces it whole. On
// any failure the temporary file is removed again.
class SafeFileWriter
{
public:
    enum class Step
    {
        Create,  // the temporary file
        Write,
        Flush,
        Close,
        Rename   // over the target
    };

    enum class Problem
    {
        None,
        FolderMissing,
        NotAllowed, // no permission, or a read-only disk
        DiskFull,
        IsFolder,   // the target is a folder
        Other
    };

    // Lets a test make a step fail as the system would: called before each
    // step, a nonzero error number (errno's) makes the step fail with it.
    // A write told to fail writes half its bytes first, as a disk that
    // fills up does.
    using FailureForTest = std::function<int(Step)>;

    SafeFileWriter() = default;
    explicit SafeFileWriter(FailureForTest failure) : m_failure(std::move(failure)) {}

    // Writes the bytes as the whole content of the file at path; false if
    // that could not be done, and then the file is as it was.
    bool Write(const wxString& path, const char* bytes, std::size_t length);

    Problem GetProblem() const { return m_problem; }
    // The message box's text, naming the file and the reason, and caption.
    wxString Message() const;
    static wxString Caption();

private:
    bool Fail(int error);
    int Simulated(Step step) const { return m_failure ? m_failure(step) : 0; }

    FailureForTest m_failure;
    wxString m_path;
    Problem m_problem = Problem::None;
    int m_error = 0;
};

#endif // PARROTINE_TEXT_SAFE_FILE_WRITER_H
