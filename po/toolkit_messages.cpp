// The toolkit's own words that Parrotine's windows show: the boxes' menus,
// the file chooser's own check and the toolkit's error box on GTK, and on
// Windows also the About box, the message boxes' buttons, the menus' key
// names and the toolkit's box of several messages. Parrotine reads no other
// catalogue (app/user_locale.cpp): GTK and Windows draw the rest, the file
// choosers and GTK's About box among them, in their own words. So these
// are translated in every language Parrotine has, also those the toolkit
// has no catalogue of. Each msgid (and context) is the toolkit's, byte for
// byte. xgettext reads this file for the template (po/CMakeLists.txt);
// nothing compiles it.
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
    // The keys beside the menus' entries, as the toolkit writes them
    // ("Ctrl+Z") and reads them back: Windows shows what is written, GTK
    // its own names for the keys read.
    wxTRANSLATE_IN_CONTEXT("keyboard key", "Ctrl+"),
    wxTRANSLATE_IN_CONTEXT("keyboard key", "Shift+"),
    wxTRANSLATE_IN_CONTEXT("keyboard key", "ctrl"),
    wxTRANSLATE_IN_CONTEXT("keyboard key", "shift"),
    // The toolkit's box of several messages on Windows, when the About
    // box's address finds no browser, and what its Save leads to.
    wxTRANSLATE("Failed to open URL \"%s\" in the default browser"),
    wxTRANSLATE("&Details"),
    wxTRANSLATE("&Save"),
    wxTRANSLATE("Failed to copy dialog contents to the clipboard."),
    wxTRANSLATE("Save %s file"),
    wxTRANSLATE("%s files (%s)|%s"),
    wxTRANSLATE("Append log to file '%s' (choosing [No] will overwrite it)?"),
    wxTRANSLATE("Question"),
    wxTRANSLATE("can't open file '%s'"),
    wxTRANSLATE("can't create file '%s'"),
    wxTRANSLATE("Can't save log contents to file."),
    // The Windows file chooser failing to open.
    wxTRANSLATE("File dialog failed with error code %0lx."),
};
