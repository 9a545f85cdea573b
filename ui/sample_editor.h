// The input box's edits that the program makes its own: the sample replaced
// whole (a drop, an opened file), undo and redo, and opening a file.
#ifndef PARROTINE_UI_SAMPLE_EDITOR_H
#define PARROTINE_UI_SAMPLE_EDITOR_H

#include "text/undo_history.h"

#include <wx/textctrl.h>

#include <cstddef>

// Keeps the box's one undo history: every change of the box is recorded
// through RecordEdit, and a replaced sample is one step of its own.
class SampleEditor
{
public:
    // The box is the dialog's and is not owned; it starts empty, with
    // nothing to undo. Files are first opened from the user's documents.
    void Start(wxTextCtrl* box);

    // Replaces the whole sample, as one step that Ctrl+Z takes back.
    bool Replace(const wxString& text);
    // The box's text changed, by its user or by Replace; the user's edit
    // is recorded now, Replace's is recorded already.
    void RecordEdit();

    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    void Undo();
    void Redo();

    // Ctrl+O and the input box's menu: the chooser, then the file's text as
    // the sample, or a message box saying why it cannot be used.
    void Open(wxWindow* parent);

private:
    void ShowUndone(std::size_t caret);

    wxTextCtrl* m_box = nullptr;
    UndoHistory m_history;
    bool m_replacing = false;
    wxString m_openFolder; // where the last file was opened, in this run
};

#endif // PARROTINE_UI_SAMPLE_EDITOR_H
