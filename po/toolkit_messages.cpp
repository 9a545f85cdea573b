// The toolkit's own words that Parrotine's windows show: the boxes' menus,
// and on Windows the About box and the message boxes' buttons. The
// toolkit's catalogue has them, but Debian's lacks some of Parrotine's
// languages (Korean, Brazilian Portuguese, Arabic), so Parrotine's
// catalogue carries them too, and wins where both have them. Each msgid is
// the toolkit's, byte for byte. xgettext reads this file for the template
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
