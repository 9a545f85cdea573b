// Keeps an empty text box of a right-to-left window starting its text at
// the right, where a line of the window's language starts.
#include "empty_box_alignment.h"

#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>

namespace
{

// GTK starts a line without letters of either direction, such as the one
// line of an empty box, where the keyboard's layout writes: with a Latin
// layout an empty box of an Arabic window would start at the left. While
// the box is empty it is justified to the other side then; once it holds
// text, each line goes where its own letters start it, as in every GTK
// text view.
void Realign(GtkTextView* view)
{
    GtkWidget* widget = GTK_WIDGET(view);
    const bool empty = gtk_text_buffer_get_char_count(gtk_text_view_get_buffer(view)) == 0;
    const bool keyboardLeftToRight =
        gdk_keymap_get_direction(gdk_keymap_get_for_display(gtk_widget_get_display(widget)))
        != PANGO_DIRECTION_RTL;
    const bool rightToLeft = gtk_widget_get_direction(widget) == GTK_TEXT_DIR_RTL;
    gtk_text_view_set_justification(view, rightToLeft && empty && keyboardLeftToRight
                                              ? GTK_JUSTIFY_RIGHT
                                              : GTK_JUSTIFY_LEFT);
}

} // namespace

void EmptyBoxAlignment::Follow(wxTextCtrl& box)
{
    if (box.GetLayoutDirection() != wxLayout_RightToLeft)
        return;
    GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(box.GetHandle())));
    // Both signals end with the view: the buffer is the view's, and the
    // keymap's connection goes when the view does.
    g_signal_connect_object(gtk_text_view_get_buffer(view), "changed", G_CALLBACK(Realign), view,
                            G_CONNECT_SWAPPED);
    g_signal_connect_object(gdk_keymap_get_for_display(gtk_widget_get_display(GTK_WIDGET(view))),
                            "direction-changed", G_CALLBACK(Realign), view, G_CONNECT_SWAPPED);
    Realign(view);
}

#else

// A mirrored window mirrors its Windows edit controls with it, and an empty
// one puts its caret at the right.
void EmptyBoxAlignment::Follow(wxTextCtrl& WXUNUSED(box))
{
}

#endif
