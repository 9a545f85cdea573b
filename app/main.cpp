// Parrotine's entry point.
#include "application.h"

#include <wx/log.h>

wxIMPLEMENT_APP_NO_MAIN(wxApplication);

int main(int argc, char** argv)
{
    // Debug support stays off for the whole run: toolkit assertions pass
    // silently and its debug messages are dropped, while errors, warnings
    // and information still reach the user.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
