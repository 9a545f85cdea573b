// The input box's edits that the program makes its own: the sample replaced
// whole (a drop, an opened file), undo and redo, and opening a file.
#include "sample_editor.h"

#include "text_file_dialog.h"

#include "text/sample_file_reader.h"

#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace
{

std::string Utf8Of(const wxString& text)
{
    return text.ToStdString(wxConvUTF8);
}

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void SampleEditor::Start(wxTextCtrl* box)
{
    m_box = box;
    m_history.Reset(std::string());
    m_openFolder = wxStandardPaths::Get().GetDocumentsDir();
}

bool SampleEditor::Replace(const wxString& text)
{
    m_replacing = true;
    m_box->SetValue(text);
    m_replacing = false;
#ifdef __WXMSW__
    // The native box keeps line breaks as CR LF and gives them back as LF;
    // the history must hold what the box gives back, or the next keystroke
    // would differ from it at every line break.
    m_history.Replace(Utf8Of(m_box->GetValue()));
#else
    m_history.Replace(Utf8Of(text));
#endif
    return true;
}

void SampleEditor::RecordEdit()
{
    if (!m_replacing)
        m_history.Edit(Utf8Of(m_box->GetValue()), NowMs());
}

void SampleEditor::Undo()
{
    if (m_history.CanUndo())
        ShowUndone(m_history.Undo());
}

void SampleEditor::Redo()
{
    if (m_history.CanRedo())
        ShowUndone(m_history.Redo());
}

// Shows the history's text with the caret after what changed; the box
// sends no change event for it.
void SampleEditor::ShowUndone(std::size_t caret)
{
    const std::string& text = m_history.Text();
    const wxString before = wxString::FromUTF8(text.data(), caret);
    long position = static_cast<long>(before.length());
#ifdef __WXMSW__
    // Positions in the native box count each line break as two.
    position += static_cast<long>(before.Freq('\n'));
#endif
    m_box->ChangeValue(wxString::FromUTF8(text.data(), text.size()));
    m_box->SetInsertionPoint(position);
    m_box->ShowPosition(position);
}

void SampleEditor::Open(wxWindow* parent)
{
    TextFileDialog dialog(parent, _("Open Text File"), m_openFolder, wxEmptyString,
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    dialog.AlsoFilterByType();
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_openFolder = dialog.GetDirectory();
    const wxString path = dialog.GetPath();
    SampleFileReader reader;
    if (reader.Read(wxArrayString(1, &path)))
        Replace(reader.Text());
    else
        wxMessageBox(reader.Message(), SampleFileReader::OpenedCaption(),
                     wxOK | wxICON_ERROR | wxCENTRE, parent);
}
