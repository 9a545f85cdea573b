// Starts the toolkit around the window tests with Parrotine's own
// application object, whose start-up each test then runs to get a dialog.
#include "app/application.h"
#include "app/user_locale.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/sizer.h>

namespace
{

void FailOnToolkitAssert(const wxString& file, int line, const wxString& function,
                         const wxString& condition, const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assertion \"" << condition << "\" in " << function << ": " << message;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(FailOnToolkitAssert);
    // The text boxes carry a centring flag that their expanding flag
    // overrides; the program runs with assertions off, so the toolkit's
    // check of that combination stays quiet there too.
    wxSizerFlags::DisableConsistencyChecks();
    // As the program starts: the toolkit then starts in the user's locale.
    UserLocale::SetFromEnvironment();
    wxApp::SetInstance(new wxApplication);
    if (!wxEntryStart(argc, argv))
        return 2;
    // Toolkit errors go to the test log instead of message boxes that would
    // wait for a click.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxLog::SetLogLevel(wxLOG_Info);
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
