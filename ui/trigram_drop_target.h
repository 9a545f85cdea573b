// Lets text dropped from other programs replace Parrotine's sample.
#ifndef PARROTINE_UI_TRIGRAM_DROP_TARGET_H
#define PARROTINE_UI_TRIGRAM_DROP_TARGET_H

#include <wx/dnd.h>

class MainDlg;

// Owned by the dialog window it is attached to.
class TrigramDropTarget : public wxTextDropTarget
{
public:
    explicit TrigramDropTarget(MainDlg* dialog);

    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

private:
    MainDlg* m_dialog; // not owned
};

#endif // PARROTINE_UI_TRIGRAM_DROP_TARGET_H
