// The file chooser that opening a sample and saving the output share: text
// files first, then all files.
#ifndef PARROTINE_UI_TEXT_FILE_DIALOG_H
#define PARROTINE_UI_TEXT_FILE_DIALOG_H

#include <wx/filedlg.h>

class TextFileDialog : public wxFileDialog
{
public:
    TextFileDialog(wxWindow* parent, const wxString& message, const wxString& folder,
                   const wxString& name, long style);

    // GTK's chooser can also filter by type, which finds text files that do
    // not end in .txt.
    void AlsoFilterByType();
};

#endif // PARROTINE_UI_TEXT_FILE_DIALOG_H
