// Lets text and text files dropped from other programs replace Parrotine's
// sample.
#include "trigram_drop_target.h"

#include "parented_message_dialog.h"
#include "sample_data_object.h"
#include "text/sample_file_reader.h"

#include <utility>

#ifdef __WXGTK__
#include <gtk/gtk.h>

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

TrigramDropTarget::TrigramDropTarget(wxWindow* dialog, TextTaker takeText)
    : m_dialog(dialog), m_takeText(std::move(takeText))
{
    auto* data = new SampleDataObject;
#ifdef __WXGTK__
    data->ChooseAmong([this] { return DragOffers(); });
#endif
    SetDataObject(data);
}

// The whole sample is replaced wherever the text lands; refusing an empty
// drop tells the source nothing was taken.
bool TrigramDropTarget::OnDropText(wxCoord WXUNUSED(x), wxCoord WXUNUSED(y),
                                   const wxString& text)
{
    if (text.empty() || !m_takeText)
        return false;
    return m_takeText(text);
}

wxDragResult TrigramDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    if (!GetData())
        return wxDragNone;
    const auto* data = static_cast<const SampleDataObject*>(GetDataObject());
    // A copy, whatever the source proposed: a file manager told that its
    // file was moved would delete it.
    if (data->HoldsLocalFiles())
        return OnDropFiles(data->Files()) ? wxDragCopy : wxDragNone;
    return OnDropText(x, y, data->Text()) ? def : wxDragNone;
}

bool TrigramDropTarget::OnDropFiles(const wxArrayString& files)
{
    if (!m_dialog || !m_takeText)
        return false;
    SampleFileReader reader;
    if (reader.Read(files))
        return m_takeText(reader.Text());
    // Shown once the drop is over: the program the files came from waits
    // for the drop's answer until then, and the user is still in it.
    m_dialog->CallAfter([dialog = m_dialog, message = reader.Message()] {
        ParentedMessageDialog(dialog, message, SampleFileReader::Caption(),
                              wxOK | wxICON_ERROR | wxCENTRE).ShowModal();
    });
    return false;
}

#ifdef __WXGTK__
// The drag over the window is known only while the toolkit handles it.
std::vector<wxDataFormat> TrigramDropTarget::DragOffers() const
{
    std::vector<wxDataFormat> offers;
    if (!m_dragContext)
        return offers;
    for (GList* target = gdk_drag_context_list_targets(m_dragContext); target;
         target = target->next)
        offers.emplace_back(static_cast<GdkAtom>(target->data));
    return offers;
}
#endif

void TrigramDropTarget::AttachToControl(wxWindow* control, wxWindow* dialog,
                                        const TextTaker& takeText)
{
    control->SetDropTarget(new TrigramDropTarget(dialog, takeText));
#ifdef __WXGTK__
    // Connected after the toolkit's own handler, so it runs between that
    // and the control's class handler.
    g_signal_connect(control->GetConnectWidget(), "drag-data-received",
                     G_CALLBACK(KeepDropFromControl), nullptr);
#endif
}
