// The toolkit's own words that Parrotine's windows show: the boxes' menus,
// the file chooser's own check and the toolkit's error box on GTK, and on
// Windows the About box and the message boxes' buttons. On GTK these are
// all of them: GTK draws the About box, the chooser and the message boxes'
// buttons in its own catalogue's words, and the toolkit's catalogue is not
// read there at all (app/user_locale.cpp). On Windows the toolkit's
// catalogue has them too, but Parrotine's wins, and it also covers the
// languages the toolkit has no catalogue of. Each msgid is the toolkit's,
// byte for byte. xgettext reads this file for the template
// (po/CMakeLists.txt); nothing compiles it.
#include <wx/intl.h>

static const char* const TOOLKIT_MESSAGES[] = {
    // The boxes' menus: the toolkit's stock items.
    wxTRANSLATE("&Undo"),
    wxTRANSLATE("&Redo"),
    wxTRANSLATE("Cu&t"),
    wxTRANSLATE("&Copy"),
    wxTRANSLATE("&Paste"),
    wxTRANSLATE("&Delete"),
    wxTRANSLATE("Select &All"),
    // The file chooser's own check, when the file chosen to open is gone by
    // the time Open is pressed.
    wxTRANSLATE("Please choose an existing file."),
    wxTRANSLATE("Error"),
    // The toolkit's error box, titled with the program's name: the About
    // box's web address when no browser can be started.
    wxTRANSLATE("%s Error"),
    wxTRANSLATE("Failed to open URL \"%s\" in default browser."),
    wxTRANSLATE(" (error %ld: %s)"),
    // Buttons of the toolkit's dialogs and message boxes on Windows.
    wxTRANSLATE("&OK"),
    wxTRANSLATE("OK"),
    wxTRANSLATE("Cancel"),
    wxTRANSLATE("&Cancel"),
    wxTRANSLATE("&Yes"),
    wxTRANSLATE("&No"),
    // The toolkit's own About box on Windows.
    wxTRANSLATE("About %s"),
    wxTRANSLATE("Version "),
    wxTRANSLATE("License"),
    wxTRANSLATE("Developers"),
    wxTRANSLATE("&Copy URL"),
};
