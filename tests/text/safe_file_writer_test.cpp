// Saving the output: the file holds exactly the bytes, and a failure at any
// step leaves the old file as it was and no temporary file beside it.
#include "ordinary_user_file_access.h"
#include "temporary_folder.h"

#include "text/safe_file_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef __WINDOWS__
#include <sys/stat.h>
#endif

using Problem = SafeFileWriter::Problem;
using Step = SafeFileWriter::Step;

namespace
{

// Saves through SafeFileWriter into a temporary folder and checks the result from outside: the
// return value, the problem and message, the target's bytes and the names in its folder. Contents
// and Files work as a pair, one showing that the target is whole, the other that nothing was left
// beside it. Failures come either from a function given to the writer, which returns an error code
// for a chosen step, or from real obstacles such as a missing or read-only folder. Cases in one
// test share the folder, so what one leaves behind is seen by the next.
std::string Contents(const std::filesystem::path& path)
{
    // Binary mode keeps "\r\n" as two bytes on Windows. A file that cannot be opened reads as
    // empty, so Files has to show that an empty file exists.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The names of the folder's files, so that a temporary file left behind
// shows.
std::vector<std::string> Files(const std::filesystem::path& folder)
{
    // Subfolders are listed too, and the order is unspecified, so comparing with a fixed list
    // suits folders of at most one entry.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// GoogleTest makes a new fixture object for each test, so tests do not share m_folder, but the
// cases looped over inside one test do.
class SafeFileWriterTest : public testing::Test
{
protected:
    bool Save(SafeFileWriter& writer, const std::string& name, const std::string& bytes)
    {
        return writer.Write(TemporaryFolder::Name(m_folder.Path(name)), bytes.data(), bytes.size());
    }

    std::filesystem::path Folder() const { return m_folder.Path(""); }

    TemporaryFolder m_folder;
};

} // namespace

TEST_F(SafeFileWriterTest, TheFileHoldsExactlyTheBytesWhateverWasThere)
{
    // Mixes two- and three-byte UTF-8 characters with a lone line feed and a "\r\n", so any
    // re-encoding or line-end translation would change the bytes.
    const std::string text = "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE4\xB8\xAD\n\r\n";
    // The 10000 bytes are far longer than the text, so an overwrite that failed to shorten the
    // file would leave a tail of x.
    const struct
    {
        const char* name;
        std::string before; // empty: no file there yet
        std::string bytes;
    } cases[] = {
        {"a new file", "", text},
        {"over a longer file", std::string(10000, 'x'), text},
        {"an empty output over a file", "old", ""},
    };
    for (const auto& c : cases)
    {
        if (!c.before.empty())
            m_folder.Write("out.txt", c.before);
        SafeFileWriter writer;
        EXPECT_TRUE(Save(writer, "out.txt", c.bytes)) << c.name << ": " << writer.Message();
        EXPECT_EQ(Contents(m_folder.Path("out.txt")), c.bytes) << c.name;
        EXPECT_EQ(Files(Folder()), std::vector<std::string>{"out.txt"}) << c.name;
        // Lets a case with an empty before start without a file, wherever it stands in the list.
        std::filesystem::remove(m_folder.Path("out.txt"));
    }
}

// A disk that fills up, a flush or close the disk fails, a rename refused:
// each time the old file is whole and nothing else is left in its folder.
TEST_F(SafeFileWriterTest, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile)
{
    // The problem follows from the error code, not the step: ENOSPC means a full disk at Write and
    // at Close, and EACCES and EROFS both mean not allowed. For EIO the reason checked stops at
    // the colon.
    const struct
    {
        Step step;
        int error;
        Problem problem;
        const char* reason;
    } cases[] = {
        {Step::Create, EACCES, Problem::NotAllowed, "writing there is not allowed"},
        {Step::Write, ENOSPC, Problem::DiskFull, "the disk is full"},
        {Step::Flush, EIO, Problem::Other, "cannot be saved: "},
        {Step::Close, ENOSPC, Problem::DiskFull, "the disk is full"},
        {Step::Rename, EROFS, Problem::NotAllowed, "writing there is not allowed"},
    };
    // Written once for all the cases, so the old file must survive five failed saves in a row.
    const wxString target = m_folder.Write("out.txt", "the old file's text");
    for (const auto& c : cases)
    {
        const auto name = static_cast<int>(c.step);
        // Returning 0 lets a step go ahead, so the steps before the chosen one really run and may
        // have something to clean up.
        SafeFileWriter writer([&](Step step) { return step == c.step ? c.error : 0; });
        EXPECT_FALSE(Save(writer, "out.txt", std::string(100000, 'n'))) << "step " << name;
        EXPECT_EQ(writer.GetProblem(), c.problem) << "step " << name;
        // The message must name the file the user chose, not the temporary one.
        EXPECT_TRUE(writer.Message().StartsWith("\"" + target + "\"")) << writer.Message();
        EXPECT_TRUE(writer.Message().Contains(c.reason)) << writer.Message();
        EXPECT_EQ(Contents(m_folder.Path("out.txt")), "the old file's text") << "step " << name;
        EXPECT_EQ(Files(Folder()), std::vector<std::string>{"out.txt"}) << "step " << name;
    }
    EXPECT_EQ(SafeFileWriter::Caption(), "Cannot save the output");
}

TEST_F(SafeFileWriterTest, AFolderThatIsGoneOrATargetThatIsAFolderIsRefusedByName)
{
    std::filesystem::create_directory(m_folder.Path("folder"));
    const struct
    {
        const char* name;
        std::filesystem::path path;
        Problem problem;
    } cases[] = {
        {"gone folder", m_folder.Path("gone") / "out.txt", Problem::FolderMissing},
        {"a folder", m_folder.Path("folder"), Problem::IsFolder},
    };
    for (const auto& c : cases)
    {
        SafeFileWriter writer;
        const wxString path = TemporaryFolder::Name(c.path);
        EXPECT_FALSE(writer.Write(path, "text", 4)) << c.name;
        EXPECT_EQ(writer.GetProblem(), c.problem) << c.name;
        EXPECT_TRUE(writer.Message().Contains("\"" + path + "\"")) << writer.Message();
    }
    // A refused save must not leave a temporary file inside the folder that was named as the
    // target.
    EXPECT_EQ(Files(m_folder.Path("folder")), std::vector<std::string>{});
}

#ifndef __WINDOWS__
TEST_F(SafeFileWriterTest, AFolderThatMayNotBeWrittenKeepsItsFile)
{
    std::filesystem::create_directory(m_folder.Path("locked"));
    const wxString target = m_folder.Write("locked/out.txt", "kept");
    // Mode 0555 allows listing and reading but not creating or renaming entries, even though the
    // file inside may itself be writable.
    ASSERT_EQ(chmod(m_folder.Path("locked").c_str(), 0555), 0);
    SafeFileWriter writer;
    // Starts as true so that the check below passes only if Write itself returned false.
    bool saved = true;
    {
        // Root ignores the folder's mode, so the save runs with an ordinary user's access. The
        // block ends that access before the checks read the folder.
        OrdinaryUserFileAccess user;
        saved = writer.Write(target, "new", 3);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(writer.GetProblem(), Problem::NotAllowed);
    EXPECT_EQ(Contents(m_folder.Path("locked/out.txt")), "kept");
    EXPECT_EQ(Files(m_folder.Path("locked")), std::vector<std::string>{"out.txt"});
}

// Saved over, a file keeps who may read it; a new file gets the usual mode.
TEST_F(SafeFileWriterTest, AFileSavedOverKeepsItsMode)
{
    const wxString target = m_folder.Write("out.txt", "old");
    // 0640 is neither the 0600 typical of temporary files nor the 0644 a new file gets under umask
    // 022, so a match means the mode was carried over.
    ASSERT_EQ(chmod(target.fn_str(), 0640), 0);
    SafeFileWriter writer;
    ASSERT_TRUE(Save(writer, "out.txt", "new"));
    struct stat status;
    ASSERT_EQ(stat(target.fn_str(), &status), 0);
    // The mask removes the file type bits that stat puts in the same field.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}
#endif
