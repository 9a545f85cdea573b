// File access checked as an ordinary user's, for tests that need a file or
// folder the test may not touch.
#ifndef PARROTINE_TESTS_TEXT_ORDINARY_USER_FILE_ACCESS_H
#define PARROTINE_TESTS_TEXT_ORDINARY_USER_FILE_ACCESS_H

#ifndef _WIN32
#include <sys/fsuid.h>
#include <unistd.h>

// Tests run as root in CI, who may read and write any file: while this
// lives, files are reached with the user nobody's access, for this thread
// only.
class OrdinaryUserFileAccess
{
public:
    OrdinaryUserFileAccess() : m_root(geteuid() == 0)
    {
        if (m_root)
            setfsuid(65534); // nobody
    }
    ~OrdinaryUserFileAccess()
    {
        if (m_root)
            setfsuid(0);
    }
    OrdinaryUserFileAccess(const OrdinaryUserFileAccess&) = delete;
    OrdinaryUserFileAccess& operator=(const OrdinaryUserFileAccess&) = delete;

private:
    bool m_root;
};
#endif

#endif // PARROTINE_TESTS_TEXT_ORDINARY_USER_FILE_ACCESS_H
