// Parrotine's main window: construction, layout and the window's commands.
#include "main_dlg.h"

#include "about_info.h"
#include "safe_file_writer.h"
#include "trigram_drop_target.h"

#include "text/sample_file_reader.h"

#include <wx/aboutdlg.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace
{

// The labels' sizes suit a compact system font; size is in pixels of a
// 96 DPI screen. Where the font needs more room a label grows to fit its
// text instead of showing only part of it.
wxStaticText* NewLabel(wxWindow* parent, const wxString& text, const wxSize& dipSize)
{
    const wxSize size = parent->FromDIP(dipSize);
    auto* label = new wxStaticText(parent, wxID_STATIC, text, wxDefaultPosition, size, 0);
    wxSize fitted = label->GetBestSize();
    fitted.IncTo(size);
    label->SetMinSize(fitted);
    return label;
}

// A row of the dialog holding a label and a multi-line box that takes the
// rest of the row; box is set before the box joins the row. Returns the
// label.
wxStaticText* AddTextRow(wxWindow* parent, wxSizer* topSizer, const wxString& label,
                         wxWindowID id, wxTextCtrl*& box)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(row, 1, wxEXPAND | wxALL, parent->FromDIP(5));
    wxStaticText* rowLabel = NewLabel(parent, label, wxSize(72, 20));
    row->Add(rowLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, parent->FromDIP(5));
    box = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition,
                         parent->FromDIP(wxSize(400, 160)), wxTE_MULTILINE);
    // The expanding box fills its row's height, so the centring flag beside
    // wxEXPAND changes nothing on screen. wx 3.2's sizer check asserts on
    // that pair; assertions are off, so nobody sees it.
    row->Add(box, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, parent->FromDIP(3));
    return rowLabel;
}

void GiveSameWidth(wxWindow* first, wxWindow* second)
{
    const int width = std::max(first->GetMinSize().x, second->GetMinSize().x);
    first->SetMinSize(wxSize(width, first->GetMinSize().y));
    second->SetMinSize(wxSize(width, second->GetMinSize().y));
}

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

wxString TextFilesWildcard()
{
    return _("Text files (*.txt)|*.txt|All files|") + wxFileSelectorDefaultWildcardStr;
}

// GTK's chooser can also filter by type, which finds text files that do
// not end in .txt.
void AlsoFilterByType(wxFileDialog& dialog)
{
#ifdef __WXGTK__
    GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(dialog.GetHandle()));
    if (filters)
        gtk_file_filter_add_mime_type(GTK_FILE_FILTER(filters->data), "text/plain");
    g_slist_free(filters);
#else
    wxUnusedVar(dialog);
#endif
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MainDlg, wxDialog);

wxBEGIN_EVENT_TABLE(MainDlg, wxDialog)
    EVT_BUTTON(ID_GENERATE, MainDlg::OnGenerate)
    EVT_BUTTON(ID_ABOUT,    MainDlg::OnAbout)
    EVT_CLOSE(              MainDlg::OnCloseWindow)
    EVT_CHAR_HOOK(          MainDlg::OnCharHook)
    EVT_TEXT(ID_INPUT_TEXT, MainDlg::OnInputChanged)
    EVT_CONTEXT_MENU(       MainDlg::OnContextMenu)
wxEND_EVENT_TABLE()

// The default constructor only serves the class registry; it leaves the
// counts untouched until Create clears them.
MainDlg::MainDlg() = default;

MainDlg::MainDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                 const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void* MainDlg::operator new(std::size_t size)
{
    return TrigramCounts::AllocateZeroed(size);
}

void MainDlg::operator delete(void* memory)
{
    TrigramCounts::FreeZeroed(memory);
}

bool MainDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos, const wxSize& size, long style)
{
    m_counts.ClearCounts();
    // Clicks the dialog does not handle stop here instead of reaching a parent.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, wxDialogNameStr);

    // The icon file needs the ICO handler, which start-up does not register.
    wxInitAllImageHandlers();
    CreateControls();
    m_history.Reset(std::string());
    m_openFolder = wxStandardPaths::Get().GetDocumentsDir();
    // File names and the spinner's first value go through the translation
    // lookup as every literal does, but by wxGetTranslation itself, which
    // the template's extraction does not read: a translated file name or
    // number would break the program.
    m_savePath = wxFileName(m_openFolder, wxGetTranslation("parrotine.txt")).GetFullPath();

    // Looked up in the working directory; when it is missing the toolkit
    // reports the failed load and the window keeps the default icon.
    if (m_icon.LoadFile(wxGetTranslation("trigram.ico"), wxBITMAP_TYPE_ICO, -1, -1))
        SetIcon(m_icon);

    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);

    SetDropTarget(new TrigramDropTarget(this));
    // The text boxes and the spinner take drops for themselves; every
    // control hands them to the dialog's behaviour instead.
    const std::initializer_list<wxWindow*> controls{m_inputText, m_outputText, m_wordCount,
                                                    m_generateButton, m_aboutButton, m_allCharacters};
    for (wxWindow* control : controls)
        TrigramDropTarget::AttachToControl(control, this);
    return true;
}

// Every size and border below is in pixels of a 96 DPI screen, scaled to
// the screen the dialog opens on (GTK scales whole windows itself, so there
// they stay as given). When the dialog moves to a screen of another scale,
// the toolkit rescales the borders, the spacer, the controls' minimum sizes
// and the fonts, and resizes the dialog to fit (under per-monitor DPI
// awareness version 2, which Windows gives from Windows 10 1703 on).
void MainDlg::CreateControls()
{
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    wxStaticText* inputLabel =
        AddTextRow(this, topSizer, _("Input Text:"), ID_INPUT_TEXT, m_inputText);

    // The command row keeps its height and hugs the right edge; its border
    // names no side and so adds nothing.
    auto* commandRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(commandRow, 0, wxALIGN_RIGHT, FromDIP(5));
    commandRow->Add(NewLabel(this, _("# of Words:"), wxSize(84, 18)),
                    0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(5));
    m_wordCount = new wxSpinCtrl(this, ID_WORD_COUNT, wxGetTranslation("10"), wxDefaultPosition,
                                 wxDefaultSize, wxSP_ARROW_KEYS, 0, 2000, 10);
    commandRow->Add(m_wordCount, 0, wxALIGN_CENTER, FromDIP(5));
    m_generateButton = new wxButton(this, ID_GENERATE, _("Generate"));
    commandRow->Add(m_generateButton, 0, wxALIGN_CENTER, FromDIP(5));
    m_aboutButton = new wxButton(this, ID_ABOUT, _("About"));
    commandRow->Add(m_aboutButton, 0, wxALIGN_CENTER, FromDIP(5));
    // Created after About, so that it follows About in the Tab order. Its
    // label is also its name for screen readers, on every desktop.
    m_allCharacters = new wxCheckBox(this, ID_ALL_CHARACTERS, _("All characters"));
    m_allCharacters->SetToolTip(
        _("Learn every character of the sample, not printable ASCII alone: accents, other "
          "alphabets, Chinese and Japanese, typographic punctuation and emoji."));
    commandRow->Add(m_allCharacters, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(5));
    commandRow->AddSpacer(FromDIP(5));

    wxStaticText* outputLabel =
        AddTextRow(this, topSizer, _("Output Text:"), ID_OUTPUT_TEXT, m_outputText);

    // When a label grows to fit its text, the other must grow with it or
    // the two boxes start at different places.
    GiveSameWidth(inputLabel, outputLabel);
}

bool MainDlg::SetInputText(const wxString& text)
{
    m_replacingSample = true;
    m_inputText->SetValue(text);
    m_replacingSample = false;
#ifdef __WXMSW__
    // The native box keeps line breaks as CR LF and gives them back as LF;
    // the history must hold what the box gives back, or the next keystroke
    // would differ from it at every line break.
    m_history.Replace(Utf8Of(m_inputText->GetValue()));
#else
    m_history.Replace(Utf8Of(text));
#endif
    return true;
}

void MainDlg::OnInputChanged(wxCommandEvent& event)
{
    if (!m_replacingSample)
        m_history.Edit(Utf8Of(m_inputText->GetValue()), NowMs());
    event.Skip();
}

// Ctrl+O and Ctrl+S wherever the keyboard is; undo and redo only in the
// input box, before the native box can act on them with an undo of its own.
void MainDlg::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    const bool inInput = FindFocus() == m_inputText;
    if (modifiers == wxMOD_CONTROL && key == 'O')
        OpenSample();
    else if (modifiers == wxMOD_CONTROL && key == 'S')
        SaveOutput();
    else if (inInput && modifiers == wxMOD_CONTROL && key == 'Z')
        UndoInput();
    else if (inInput && ((modifiers == (wxMOD_CONTROL | wxMOD_SHIFT) && key == 'Z')
                         || (modifiers == wxMOD_CONTROL && key == 'Y')))
        RedoInput();
#ifdef __WXMSW__
    // The native box's other undo key.
    else if (inInput && modifiers == wxMOD_ALT && key == WXK_BACK)
        UndoInput();
#endif
    else
        event.Skip();
}

void MainDlg::OpenSample()
{
    wxFileDialog dialog(this, _("Open Text File"), m_openFolder, wxEmptyString,
                        TextFilesWildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    AlsoFilterByType(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_openFolder = dialog.GetDirectory();
    const wxString path = dialog.GetPath();
    SampleFileReader reader;
    if (reader.Read(wxArrayString(1, &path)))
        SetInputText(reader.Text());
    else
        wxMessageBox(reader.Message(), SampleFileReader::OpenedCaption(),
                     wxOK | wxICON_ERROR | wxCENTRE, this);
}

void MainDlg::SaveOutput()
{
    const wxFileName suggested(m_savePath);
    wxFileDialog dialog(this, _("Save Output As"), suggested.GetPath(), suggested.GetFullName(),
                        TextFilesWildcard(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    const std::string bytes = Utf8Of(m_outputText->GetValue());
    SafeFileWriter writer;
    if (!writer.Write(path, bytes.data(), bytes.size()))
    {
        wxMessageBox(writer.Message(), SafeFileWriter::Caption(), wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }
    m_savePath = path;
}

void MainDlg::UndoInput()
{
    if (m_history.CanUndo())
        ShowUndone(m_history.Undo());
}

void MainDlg::RedoInput()
{
    if (m_history.CanRedo())
        ShowUndone(m_history.Redo());
}

// Shows the history's text with the caret after what changed; the box
// sends no change event for it.
void MainDlg::ShowUndone(std::size_t caret)
{
    const std::string& text = m_history.Text();
    const wxString before = wxString::FromUTF8(text.data(), caret);
    long position = static_cast<long>(before.length());
#ifdef __WXMSW__
    // Positions in the native box count each line break as two.
    position += static_cast<long>(before.Freq('\n'));
#endif
    m_inputText->ChangeValue(wxString::FromUTF8(text.data(), text.size()));
    m_inputText->SetInsertionPoint(position);
    m_inputText->ShowPosition(position);
}

// The boxes' own menus: the toolkit's edit entries, and the file command
// that belongs to the box, each with its keys shown.
void MainDlg::OnContextMenu(wxContextMenuEvent& event)
{
    wxTextCtrl* box = event.GetId() == ID_INPUT_TEXT    ? m_inputText
                      : event.GetId() == ID_OUTPUT_TEXT ? m_outputText
                                                        : nullptr;
    if (!box)
    {
        event.Skip();
        return;
    }
    wxMenu menu;
    if (box == m_inputText)
    {
        menu.Append(wxID_UNDO)->Enable(m_history.CanUndo());
        menu.Append(wxID_REDO, _("&Redo") + "\tCtrl+Shift+Z")->Enable(m_history.CanRedo());
        menu.AppendSeparator();
    }
    menu.Append(wxID_CUT)->Enable(box->CanCut());
    menu.Append(wxID_COPY)->Enable(box->CanCopy());
    menu.Append(wxID_PASTE)->Enable(box->CanPaste());
    menu.Append(wxID_DELETE)->Enable(box->CanCut());
    menu.AppendSeparator();
    menu.Append(wxID_SELECTALL);
    menu.AppendSeparator();
    if (box == m_inputText)
        menu.Append(wxID_OPEN, _(L"Open Text File\u2026") + "\tCtrl+O");
    else
        menu.Append(wxID_SAVEAS, _(L"Save Output As\u2026") + "\tCtrl+S");

    const wxPoint where = event.GetPosition() == wxDefaultPosition
                              ? wxDefaultPosition
                              : box->ScreenToClient(event.GetPosition());
    RunBoxCommand(box, box->GetPopupMenuSelectionFromUser(menu, where));
}

void MainDlg::RunBoxCommand(wxTextCtrl* box, int command)
{
    switch (command)
    {
    case wxID_UNDO: UndoInput(); break;
    case wxID_REDO: RedoInput(); break;
    case wxID_CUT: box->Cut(); break;
    case wxID_COPY: box->Copy(); break;
    case wxID_PASTE: box->Paste(); break;
    case wxID_DELETE: box->RemoveSelection(); break;
    case wxID_SELECTALL: box->SelectAll(); break;
    case wxID_OPEN: OpenSample(); break;
    case wxID_SAVEAS: SaveOutput(); break;
    default: break;
    }
}

void MainDlg::OnGenerate(wxCommandEvent& event)
{
    m_counts.ClearCounts();
    const wxString input = m_inputText->GetValue();
    const int wanted = m_wordCount->GetValue();

    if (input.empty())
    {
        wxMessageBox(_("Nothing to base output on."), _("Message"), wxOK | wxCENTRE);
        return;
    }

    wxString output;
    bool ok = false;
    if (m_allCharacters->GetValue())
        ok = GenerateFromAllCharacters(input, wanted, output);
    else
    {
        m_sampleBytes.Convert(input);
        ok = m_counts.GenerateFromSample(m_sampleBytes.Data(), m_sampleBytes.Length(), wanted, output);
    }
    if (ok)
        m_outputText->SetValue(output);
    else
        m_outputText->SetValue(_("Generated output invalid.  Are you sure you have enough input text?"));
    event.Skip();
}

// Both models learn a sample of ASCII alike, symbol for symbol, and give the
// same text from it; the byte tables learn it several times as fast.
bool MainDlg::GenerateFromAllCharacters(const wxString& input, int wanted, wxString& output)
{
    if (m_sampleBytes.ConvertAscii(input))
        return m_counts.GenerateFromSample(m_sampleBytes.Data(), m_sampleBytes.Length(), wanted, output);
    m_sampleCodePoints.Convert(input);
    return m_allCharCounts.GenerateFromSample(m_sampleCodePoints.Data(), m_sampleCodePoints.Length(),
                                              wanted, output);
}

void MainDlg::OnAbout(wxCommandEvent& event)
{
    wxAboutBox(MakeAboutInfo(m_icon), nullptr);
    event.Skip(false);
}

// Closing never asks and cannot be vetoed.
void MainDlg::OnCloseWindow(wxCloseEvent& WXUNUSED(event))
{
    Destroy();
}
