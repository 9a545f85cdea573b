// Saves the output box's text to a file the user chooses, and says why when
// that cannot be done.
#ifndef PARROTINE_UI_OUTPUT_SAVER_H
#define PARROTINE_UI_OUTPUT_SAVER_H

#include <wx/textctrl.h>

class OutputSaver
{
public:
    // The box is the dialog's and is not owned. The chooser suggests
    // parrotine.txt in the user's documents until a save goes elsewhere.
    void Start(wxTextCtrl* box);

    // Ctrl+S and the output box's menu: the chooser, then the save.
    void Save(wxWindow* parent);

private:
    wxTextCtrl* m_box = nullptr;
    wxString m_savePath; // where the last save went, in this run
};

#endif // PARROTINE_UI_OUTPUT_SAVER_H
