// Saves the output box's text to a file the user chooses, and says why when
// that cannot be done.
#include "output_saver.h"

#include "text_file_dialog.h"

#include "text/safe_file_writer.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include <string>

void OutputSaver::Start(wxTextCtrl* box)
{
    m_box = box;
    // The file name goes through the translation lookup as every literal
    // does, but by wxGetTranslation itself, which the template's extraction
    // does not read: a translated file name would be a surprise.
    m_savePath = wxFileName(wxStandardPaths::Get().GetDocumentsDir(),
                            wxGetTranslation("parrotine.txt"))
                     .GetFullPath();
}

void OutputSaver::Save(wxWindow* parent)
{
    const wxFileName suggested(m_savePath);
    TextFileDialog dialog(parent, _("Save Output As"), suggested.GetPath(), suggested.GetFullName(),
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    const std::string bytes = m_box->GetValue().ToStdString(wxConvUTF8);
    SafeFileWriter writer;
    if (!writer.Write(path, bytes.data(), bytes.size()))
    {
        wxMessageBox(writer.Message(), SafeFileWriter::Caption(), wxOK | wxICON_ERROR | wxCENTRE,
                     parent);
        return;
    }
    m_savePath = path;
}
