// The text boxes' own menu, and the keys that give its commands without it.
#include "box_menu.h"

#include <wx/accel.h>
#include <wx/textctrl.h>

namespace
{

// An entry's words and its key, the key named in the user's language
// ("Strg+O") as the toolkit names its own entries' keys.
wxString WithKey(const wxString& label, int modifiers, int key)
{
    return label + "\t" + wxAcceleratorEntry(modifiers, key).ToString();
}

} // namespace

BoxMenu::BoxMenu(const wxTextCtrl& box, bool isSample, bool canUndo, bool canRedo)
{
    if (isSample)
    {
        Append(wxID_UNDO)->Enable(canUndo);
        Append(wxID_REDO, WithKey(_("&Redo"), wxACCEL_CTRL | wxACCEL_SHIFT, 'Z'))->Enable(canRedo);
        AppendSeparator();
    }
    Append(wxID_CUT)->Enable(box.CanCut());
    Append(wxID_COPY)->Enable(box.CanCopy());
    Append(wxID_PASTE)->Enable(box.CanPaste());
    Append(wxID_DELETE)->Enable(box.CanCut());
    AppendSeparator();
    Append(wxID_SELECTALL);
    AppendSeparator();
    if (isSample)
        Append(wxID_OPEN, WithKey(_(L"Open Text File\u2026"), wxACCEL_CTRL, 'O'));
    else
        Append(wxID_SAVEAS, WithKey(_(L"Save Output As\u2026"), wxACCEL_CTRL, 'S'));
}

void BoxMenu::RunEditCommand(wxTextCtrl& box, int command)
{
    switch (command)
    {
    case wxID_CUT: box.Cut(); break;
    case wxID_COPY: box.Copy(); break;
    case wxID_PASTE: box.Paste(); break;
    case wxID_DELETE: box.RemoveSelection(); break;
    case wxID_SELECTALL: box.SelectAll(); break;
    default: break;
    }
}

int BoxMenu::CommandOfKey(const wxKeyEvent& event, bool inSample)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (modifiers == wxMOD_CONTROL && key == 'O')
        return wxID_OPEN;
    if (modifiers == wxMOD_CONTROL && key == 'S')
        return wxID_SAVEAS;
    if (inSample && modifiers == wxMOD_CONTROL && key == 'Z')
        return wxID_UNDO;
    if (inSample && ((modifiers == (wxMOD_CONTROL | wxMOD_SHIFT) && key == 'Z')
                     || (modifiers == wxMOD_CONTROL && key == 'Y')))
        return wxID_REDO;
#ifdef __WXMSW__
    // The native box's other undo key.
    if (inSample && modifiers == wxMOD_ALT && key == WXK_BACK)
        return wxID_UNDO;
#endif
    return wxID_NONE;
}
