// A message box that stays with the window it belongs to and does not
// raise that window, for boxes that come while another program is in use.
#include "parented_message_dialog.h"

#ifdef __WXGTK__
#include <wx/modalhook.h>

#include <gtk/gtk.h>
#endif

ParentedMessageDialog::ParentedMessageDialog(wxWindow* parent, const wxString& message,
                                             const wxString& caption, long style)
    : wxMessageDialog(parent, message, caption, style)
{
}

#ifdef __WXGTK__
namespace
{

// As the toolkit's box chooses its icon.
GtkMessageType MessageTypeOf(long icon)
{
    if (icon & wxICON_NONE)
        return GTK_MESSAGE_OTHER;
    if (icon & wxICON_EXCLAMATION)
        return GTK_MESSAGE_WARNING;
    if (icon & wxICON_ERROR)
        return GTK_MESSAGE_ERROR;
    if (icon & wxICON_QUESTION)
        return GTK_MESSAGE_QUESTION;
    return GTK_MESSAGE_INFO;
}

// The toolkit's box lets its text be selected and copied.
void MakeTextSelectable(GtkMessageDialog* box)
{
    GtkWidget* area = gtk_message_dialog_get_message_area(box);
    GList* children = gtk_container_get_children(GTK_CONTAINER(area));
    for (GList* child = children; child; child = child->next)
        if (GTK_IS_LABEL(child->data))
            gtk_label_set_selectable(GTK_LABEL(child->data), TRUE);
    g_list_free(children);
}

} // namespace

int ParentedMessageDialog::ShowModal()
{
    if ((GetMessageDialogStyle() & (wxYES_NO | wxCANCEL | wxHELP)) || HasCustomLabels()
        || !GetExtendedMessage().empty())
        return wxMessageDialog::ShowModal();
    WX_HOOK_MODAL_DIALOG();

    GtkWindow* parent = m_parent ? GTK_WINDOW(m_parent->m_widget) : nullptr;
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL,
                                            MessageTypeOf(GetEffectiveIcon()), GTK_BUTTONS_OK,
                                            "%s", GetMessage().utf8_str().data());
    if (GetTitle() != wxMessageBoxCaptionStr)
        gtk_window_set_title(GTK_WINDOW(box), GetTitle().utf8_str());
    if (GetMessageDialogStyle() & wxSTAY_ON_TOP)
        gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
    MakeTextSelectable(GTK_MESSAGE_DIALOG(box));
    gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);

    // A mouse capture would keep the pointer from the box.
    GTKReleaseMouseAndNotify();
    // While the box is up GTK holds the other windows' input, a close
    // request included.
    const gint response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    return response == GTK_RESPONSE_OK ? wxID_OK : wxID_CANCEL;
}
#endif
