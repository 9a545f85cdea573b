// The file chooser that opening a sample and saving the output share: text
// files first, then all files.
#include "text_file_dialog.h"

#include <wx/intl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace
{

wxString TextFilesWildcard()
{
    return _("Text files (*.txt)|*.txt|All files|") + wxFileSelectorDefaultWildcardStr;
}

} // namespace

TextFileDialog::TextFileDialog(wxWindow* parent, const wxString& message, const wxString& folder,
                               const wxString& name, long style)
    : wxFileDialog(parent, message, folder, name, TextFilesWildcard(), style)
{
}

void TextFileDialog::AlsoFilterByType()
{
#ifdef __WXGTK__
    GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(GetHandle()));
    if (filters)
        gtk_file_filter_add_mime_type(GTK_FILE_FILTER(filters->data), "text/plain");
    g_slist_free(filters);
#endif
}
