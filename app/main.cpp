// Parrotine's entry point.
#include "application.h"
#include "user_locale.h"

#include <wx/log.h>

wxIMPLEMENT_APP_NO_MAIN(wxApplication);

namespace
{

// Debug support stays off for the whole run: toolkit assertions pass
// silently and its debug messages are dropped, while errors, warnings and
// information still reach the user.
void DisableDebugSupport()
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
}

} // namespace

#ifdef __WINDOWS__
// The command line is not handed on: Parrotine takes no arguments.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance,
                   wxCmdLineArgType WXUNUSED(commandLine), int showCommand)
{
    DisableDebugSupport();
    UserLocale::SetFromEnvironment();
    return wxEntry(instance, previousInstance, nullptr, showCommand);
}
#else
int main(int argc, char** argv)
{
    DisableDebugSupport();
    UserLocale::SetFromEnvironment();
    return wxEntry(argc, argv);
}
#endif
