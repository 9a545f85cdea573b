// Lets text dropped from other programs replace Parrotine's sample.
#include "trigram_drop_target.h"

#include "main_dlg.h"

TrigramDropTarget::TrigramDropTarget(MainDlg* dialog)
    : m_dialog(dialog)
{
}

// The whole sample is replaced wherever the text lands; refusing an empty
// drop tells the source nothing was taken.
bool TrigramDropTarget::OnDropText(wxCoord WXUNUSED(x), wxCoord WXUNUSED(y),
                                   const wxString& text)
{
    if (text.empty() || !m_dialog)
        return false;
    return m_dialog->SetInputText(text);
}
