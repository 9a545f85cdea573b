// Lets text dropped from other programs replace Parrotine's sample.
#include "trigram_drop_target.h"

#include "main_dlg.h"

#ifdef __WXGTK__
#include <glib-object.h>

namespace
{

// GTK's text views and entries insert dropped text where it lands in their
// own class handler, which runs after the target has taken the drop.
void KeepDropFromControl(GtkWidget* widget, gpointer /*context*/, gint /*x*/, gint /*y*/,
                         gpointer /*data*/, guint /*info*/, guint /*time*/, gpointer /*unused*/)
{
    g_signal_stop_emission_by_name(widget, "drag-data-received");
}

} // namespace
#endif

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

void TrigramDropTarget::AttachToControl(wxWindow* control, MainDlg* dialog)
{
    control->SetDropTarget(new TrigramDropTarget(dialog));
#ifdef __WXGTK__
    // Connected after the toolkit's own handler, so it runs between that
    // and the control's class handler.
    g_signal_connect(control->GetConnectWidget(), "drag-data-received",
                     G_CALLBACK(KeepDropFromControl), nullptr);
#endif
}
