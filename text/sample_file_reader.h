// Reads the text files dropped on the window into the sample the input box
// shows, or says which file cannot be used and why.
#ifndef PARROTINE_TEXT_SAMPLE_FILE_READER_H
#define PARROTINE_TEXT_SAMPLE_FILE_READER_H

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// A file's text is read as UTF-8 (a byte-order mark is dropped), as UTF-16
// when a byte-order mark says so, and otherwise in the system's 8-bit
// encoding: on Windows the ANSI code page, the one the Generate command
// converts the sample back into; elsewhere the one the user's locale names.
// Where that encoding is UTF-8 and the file is not, the file is read as
// Latin-1. Several files are joined in the order given, each ending with a
// line break; a single file is taken as it is.
class SampleFileReader
{
public:
    // The most one drop reads, all its files together: 64 MB. A book is a
    // few megabytes; a 50 MB sample still trains in a fraction of a second.
    static constexpr std::uint64_t SIZE_LIMIT = std::uint64_t(64) << 20;

    enum class Problem
    {
        None,
        Folder,
        NotRegularFile, // a FIFO, a device, a socket
        Missing,
        NotReadable,
        Empty,
        NotText, // NUL bytes, or bytes no encoding above reads
        TooLarge,
        TogetherTooLarge
    };

    // Reads every file or none: false when one of them cannot be used, and
    // then Text() is empty and FailedFile() and GetProblem() say why.
    bool Read(const wxArrayString& paths);

    const wxString& Text() const { return m_text; }
    const wxString& FailedFile() const { return m_failedFile; }
    Problem GetProblem() const { return m_problem; }

    // The message box's text and caption for the last failure.
    wxString Message() const;
    static wxString Caption();

    // A file's bytes as text by the rules above; false if they are not text.
    // An empty result is not a failure here.
    static bool Decode(const char* bytes, std::size_t length, wxString& text);

private:
    bool Fail(const wxString& path, Problem problem);
    // Spends what it reads from budget.
    bool ReadOne(const wxString& path, std::uint64_t& budget, wxString& text);

    wxString m_text;
    wxString m_failedFile;
    Problem m_problem = Problem::None;
};

#endif // PARROTINE_TEXT_SAMPLE_FILE_READER_H
