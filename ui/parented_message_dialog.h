// A message box that stays with the window it belongs to and does not
// raise that window, for boxes that come while another program is in use.
#ifndef PARROTINE_UI_PARENTED_MESSAGE_DIALOG_H
#define PARROTINE_UI_PARENTED_MESSAGE_DIALOG_H

#include <wx/msgdlg.h>

// On GTK the toolkit's message box asks the desktop to bring its parent
// forward before it opens. After a drop the user is still in the program
// the drag came from, so a Wayland compositor such as sway takes that as a
// window demanding attention and marks Parrotine urgent, and the mark stays
// after the box is closed. This box is GTK's own message dialog, modal and
// transient for its parent, without that request. Its title, text, icon
// and OK button are the toolkit's box's, and Return presses OK. Elsewhere,
// and for any other buttons than OK, it is the toolkit's box.
class ParentedMessageDialog : public wxMessageDialog
{
public:
    ParentedMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                          long style = wxOK | wxCENTRE);

#ifdef __WXGTK__
    int ShowModal() override;
#endif
};

#endif // PARROTINE_UI_PARENTED_MESSAGE_DIALOG_H
