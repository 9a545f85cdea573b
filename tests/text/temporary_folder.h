// A folder of a test's own for the files it makes, removed with them.
#ifndef PARROTINE_TESTS_TEXT_TEMPORARY_FOLDER_H
#define PARROTINE_TESTS_TEXT_TEMPORARY_FOLDER_H

#include <wx/string.h>
#include <wx/utils.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        static int made = 0;
        m_path = std::filesystem::temp_directory_path()
            / ("parrotine-test-" + std::to_string(wxGetProcessId()) + "-" + std::to_string(++made));
        std::filesystem::create_directories(m_path);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path Path(const std::string& name) const { return m_path / name; }
    static wxString Name(const std::filesystem::path& path) { return wxString(path.wstring()); }

    // A new file of that name holding the bytes; its full path.
    wxString Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Name(Path(name));
    }

    // A file of that size whose bytes take no room on the disk.
    wxString WriteSparse(const std::string& name, std::uintmax_t size) const
    {
        std::ofstream(Path(name), std::ios::binary).close();
        std::filesystem::resize_file(Path(name), size);
        return Name(Path(name));
    }

private:
    std::filesystem::path m_path;
};

#endif // PARROTINE_TESTS_TEXT_TEMPORARY_FOLDER_H
