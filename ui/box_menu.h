// The text boxes' own menu, and the keys that give its commands without it.
#ifndef PARROTINE_UI_BOX_MENU_H
#define PARROTINE_UI_BOX_MENU_H

#include <wx/menu.h>

class wxKeyEvent;
class wxTextCtrl;

// The toolkit's edit entries, the input box's undo and redo before them,
// and the file command that belongs to the box after them, each with its
// keys shown. The dialog runs the undo, redo and file commands itself.
class BoxMenu : public wxMenu
{
public:
    BoxMenu(const wxTextCtrl& box, bool isSample, bool canUndo, bool canRedo);

    // Runs one of the toolkit's edit commands on the box; any other command
    // is left alone.
    static void RunEditCommand(wxTextCtrl& box, int command);

    // The command a key gives: Ctrl+O and Ctrl+S wherever the keyboard is;
    // undo and redo only in the input box, before the native box can act on
    // them with an undo of its own. wxID_NONE for any other key.
    static int CommandOfKey(const wxKeyEvent& event, bool inSample);
};

#endif // PARROTINE_UI_BOX_MENU_H
