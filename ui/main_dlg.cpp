// Parrotine's main window: construction, layout, Generate and About, and the
// wiring of the boxes' commands to the classes that carry them out.
#include "main_dlg.h"

#include "about_info.h"
#include "box_menu.h"
#include "box_sample.h"
#include "empty_box_alignment.h"
#include "late_mirroring.h"
#include "trigram_drop_target.h"

#include <wx/aboutdlg.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <initializer_list>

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
    // Under a right-to-left language the dialog is mirrored after it is made
    // and sized with the mirroring off: under Wine that keeps the controls'
    // places in the program (see LateMirroring).
    LateMirroring mirroring;
    wxDialog::Create(parent, id, caption, pos, size, style, wxDialogNameStr);
    mirroring.Mirror(*this);

    // The icon file needs the ICO handler, which start-up does not register.
    wxInitAllImageHandlers();
    CreateControls();
    m_sampleEditor.Start(m_inputText);
    m_outputSaver.Start(m_outputText);
    EmptyBoxAlignment::Follow(*m_inputText);
    EmptyBoxAlignment::Follow(*m_outputText);

    // Looked up in the working directory; when it is missing the toolkit
    // reports the failed load and the window keeps the default icon. File
    // names and the spinner's first value go through the translation lookup
    // as every literal does, but by wxGetTranslation itself, which the
    // template's extraction does not read: translated, they would break.
    if (m_icon.LoadFile(wxGetTranslation("trigram.ico"), wxBITMAP_TYPE_ICO, -1, -1))
        SetIcon(m_icon);

    mirroring.Fit(*this);
    Centre(wxBOTH);

    AttachDropTargets();
    return true;
}

// Drops anywhere on the window replace the sample.
void MainDlg::AttachDropTargets()
{
    const TrigramDropTarget::TextTaker setInputText = [this](const wxString& text) {
        return SetInputText(text);
    };
#ifdef __WXMSW__
    // Windows looks for a drop target in the window under the pointer and
    // then in its parents, and no control here registers one of its own:
    // the dialog's target takes the drops on every control. A program's
    // first target starts Windows' object remoting, the largest part of
    // start-up beyond the controls themselves (10 ms under Wine), so it is
    // registered once the window is on screen: nothing can be dropped on it
    // before.
    CallAfter([this, setInputText] { SetDropTarget(new TrigramDropTarget(this, setInputText)); });
#else
    SetDropTarget(new TrigramDropTarget(this, setInputText));
    // GTK's text boxes and spinner take drops for themselves; every control
    // hands them to the dialog's behaviour instead.
    const std::initializer_list<wxWindow*> controls{m_inputText, m_outputText, m_wordCount,
                                                    m_generateButton, m_aboutButton, m_allCharacters};
    for (wxWindow* control : controls)
        TrigramDropTarget::AttachToControl(control, this, setInputText);
#endif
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
    return m_sampleEditor.Replace(text);
}

void MainDlg::OnInputChanged(wxCommandEvent& event)
{
    m_sampleEditor.RecordEdit();
    event.Skip();
}

void MainDlg::OpenSample()
{
    m_sampleEditor.Open(this);
}

void MainDlg::SaveOutput()
{
    m_outputSaver.Save(this);
}

void MainDlg::UndoInput()
{
    m_sampleEditor.Undo();
}

void MainDlg::RedoInput()
{
    m_sampleEditor.Redo();
}

void MainDlg::OnCharHook(wxKeyEvent& event)
{
    const int command = BoxMenu::CommandOfKey(event, FindFocus() == m_inputText);
    if (command == wxID_NONE)
        event.Skip();
    else
        RunBoxCommand(m_inputText, command);
}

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
    BoxMenu menu(*box, box == m_inputText, m_sampleEditor.CanUndo(), m_sampleEditor.CanRedo());
    const wxPoint where = event.GetPosition() == wxDefaultPosition
                              ? wxDefaultPosition
                              : box->ScreenToClient(event.GetPosition());
    RunBoxCommand(box, box->GetPopupMenuSelectionFromUser(menu, where));
}

// The commands of the boxes' menus and of their keys.
void MainDlg::RunBoxCommand(wxTextCtrl* box, int command)
{
    switch (command)
    {
    case wxID_UNDO: UndoInput(); break;
    case wxID_REDO: RedoInput(); break;
    case wxID_OPEN: OpenSample(); break;
    case wxID_SAVEAS: SaveOutput(); break;
    default: BoxMenu::RunEditCommand(*box, command); break;
    }
}

void MainDlg::OnGenerate(wxCommandEvent& event)
{
    const int wanted = m_wordCount->GetValue();
    const SampleForm sample = ConvertSample();
    if (sample == SampleForm::Empty)
    {
        wxMessageBox(_("Nothing to base output on."), _("Message"), wxOK | wxCENTRE);
        return;
    }

    wxString output;
    const bool ok = sample == SampleForm::Bytes
        ? m_counts.GenerateFromSample(m_sampleBytes.Data(), m_sampleBytes.Length(), wanted, output)
        : m_allCharCounts.GenerateFromSample(m_sampleCodePoints.Data(), m_sampleCodePoints.Length(), wanted,
                                             output, m_sampleCodePoints.FirstPlaneHeld());
    if (ok)
        m_outputText->SetValue(output);
    else
        m_outputText->SetValue(_("Generated output invalid.  Are you sure you have enough input text?"));
    event.Skip();
}

// The box's text is let go before a model trains, so that a book's text and
// the model's memory are never held at once. Both models learn a sample of
// ASCII alike, symbol for symbol, and give the same text from it; the byte
// tables learn it several times as fast.
MainDlg::SampleForm MainDlg::ConvertSample()
{
    const BoxSample input(*m_inputText);
    if (input.IsEmpty())
        return SampleForm::Empty;
    if (!m_allCharacters->GetValue())
    {
        input.ToBytes(m_sampleBytes);
        return SampleForm::Bytes;
    }
    if (input.ToAsciiBytes(m_sampleBytes))
        return SampleForm::Bytes;
    input.ToCodePoints(m_sampleCodePoints);
    return SampleForm::CodePoints;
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
