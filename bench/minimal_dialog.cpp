// The yardsticks for Parrotine's start-up: the same entry and toolkit
// set-up, one dialog of the same size and style, centred and shown. Started
// with "controls" it is the floor Parrotine is measured against: the same
// image handlers, the same labels and controls in the same rows (the check
// box and its tooltip among them), and the same icon, with no text model
// behind them.
//
// Built as translated_floor it is the floor in the user's language: the
// same locale and catalogue set-up as Parrotine (UserLocale), so the same
// words, and under Arabic the same mirrored window. It tells what any
// program pays for showing those words in that direction from what
// Parrotine adds to it.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#ifdef PARROTINE_TRANSLATED_FLOOR
#include "app/user_locale.h"
#endif

namespace
{

#ifdef PARROTINE_TRANSLATED_FLOOR
// Parrotine's own English words are the catalogue's keys.
wxString Word(const char* english)
{
    return wxGetTranslation(english);
}
#else
wxString Word(const char* english)
{
    return english;
}
#endif

wxBoxSizer* AddRow(wxBoxSizer* column, int proportion, int flags)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, proportion, flags, 5);
    return row;
}

void AddLabel(wxDialog* dialog, wxBoxSizer* row, const wxString& text, const wxSize& size)
{
    auto* label = new wxStaticText(dialog, wxID_STATIC, text, wxDefaultPosition, size, 0);
    wxSize fitted = label->GetBestSize();
    fitted.IncTo(size);
    label->SetMinSize(fitted);
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void AddTextBox(wxDialog* dialog, wxBoxSizer* row)
{
    row->Add(new wxTextCtrl(dialog, wxID_ANY, "", wxDefaultPosition, wxSize(400, 160),
                            wxTE_MULTILINE),
             1, wxEXPAND | wxALL, 3);
}

void AddControls(wxDialog* dialog)
{
    wxInitAllImageHandlers();
    auto* column = new wxBoxSizer(wxVERTICAL);
    dialog->SetSizer(column);

    wxBoxSizer* input = AddRow(column, 1, wxEXPAND | wxALL);
    AddLabel(dialog, input, Word("Input Text:"), wxSize(72, 20));
    AddTextBox(dialog, input);

    wxBoxSizer* command = AddRow(column, 0, wxALIGN_RIGHT);
    AddLabel(dialog, command, Word("# of Words:"), wxSize(84, 18));
    command->Add(new wxSpinCtrl(dialog, wxID_ANY, "10", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, 2000, 10),
                 0, wxALIGN_CENTER);
    command->Add(new wxButton(dialog, wxID_ANY, Word("Generate")), 0, wxALIGN_CENTER);
    command->Add(new wxButton(dialog, wxID_ANY, Word("About")), 0, wxALIGN_CENTER);
    auto* allCharacters = new wxCheckBox(dialog, wxID_ANY, Word("All characters"));
    allCharacters->SetToolTip(Word("Learn every character of the sample, not printable ASCII "
                                   "alone: accents, other alphabets, Chinese and Japanese, "
                                   "typographic punctuation and emoji."));
    command->Add(allCharacters, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    command->AddSpacer(5);

    wxBoxSizer* output = AddRow(column, 1, wxEXPAND | wxALL);
    AddLabel(dialog, output, Word("Output Text:"), wxSize(72, 20));
    AddTextBox(dialog, output);

    wxIcon icon;
    if (icon.LoadFile("trigram.ico", wxBITMAP_TYPE_ICO))
        dialog->SetIcon(icon);
    column->Fit(dialog);
    column->SetSizeHints(dialog);
}

} // namespace

class MinimalApp : public wxApp
{
public:
#ifdef PARROTINE_TRANSLATED_FLOOR
    wxLayoutDirection GetLayoutDirection() const override
    {
#ifdef __WXMSW__
        return UserLocale::DirectionOf(m_language);
#else
        return wxLayout_Default;
#endif
    }
#endif

    bool OnInit() override
    {
#ifdef PARROTINE_TRANSLATED_FLOOR
        m_language = UserLocale::LoadCatalogues();
#endif
        const bool controls = argc > 1 && argv[1] == "controls";
        if (controls)
        {
            wxImage::AddHandler(new wxXPMHandler);
            wxImage::AddHandler(new wxPNGHandler);
            wxImage::AddHandler(new wxJPEGHandler);
            wxImage::AddHandler(new wxGIFHandler);
        }
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "Parrotine", wxDefaultPosition,
                                    wxSize(440, 300),
                                    wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                                        | wxMAXIMIZE_BOX | wxMINIMIZE_BOX);
        if (controls)
            AddControls(dialog);
        dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->Destroy(); });
        dialog->Centre(wxBOTH);
        dialog->Show(true);
        return true;
    }

#ifdef PARROTINE_TRANSLATED_FLOOR
private:
    wxString m_language;
#endif
};

wxIMPLEMENT_APP_NO_MAIN(MinimalApp);

int main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
#ifdef PARROTINE_TRANSLATED_FLOOR
    UserLocale::SetFromEnvironment();
#endif
    return wxEntry(argc, argv);
}
