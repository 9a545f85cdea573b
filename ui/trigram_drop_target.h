// Lets text and text files dropped from other programs replace Parrotine's
// sample.
#ifndef PARROTINE_UI_TRIGRAM_DROP_TARGET_H
#define PARROTINE_UI_TRIGRAM_DROP_TARGET_H

#include <wx/dnd.h>

#include <functional>
#include <vector>

// Owned by the window it is attached to. Takes files as well as text: a
// drop of local files fills the sample with their text, any other drop
// goes to OnDropText.
class TrigramDropTarget : public wxTextDropTarget
{
public:
    // Takes the dropped text, or the dropped files' text, as the sample;
    // false if it was not used.
    using TextTaker = std::function<bool(const wxString& text)>;

    // A file that cannot be used gets its message box over the dialog.
    TrigramDropTarget(wxWindow* dialog, TextTaker takeText);

    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

    // Makes a drop on the control replace the sample, as a drop anywhere
    // else on the dialog does, instead of whatever the control would do.
    static void AttachToControl(wxWindow* control, wxWindow* dialog, const TextTaker& takeText);

private:
    bool OnDropFiles(const wxArrayString& files);
#ifdef __WXGTK__
    std::vector<wxDataFormat> DragOffers() const;
#endif

    wxWindow* m_dialog; // not owned
    TextTaker m_takeText;
};

#endif // PARROTINE_UI_TRIGRAM_DROP_TARGET_H
