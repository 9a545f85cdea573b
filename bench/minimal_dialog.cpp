// The yardstick for Parrotine's start-up: the same entry and toolkit set-up,
// one empty dialog of the same size and style, centred and shown. Started
// with "controls" it also holds the same kinds of controls as Parrotine's
// window, which shows what the toolkit's widgets cost on their own.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

class MinimalApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "Parrotine", wxDefaultPosition,
                                    wxSize(440, 300),
                                    wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                                        | wxMAXIMIZE_BOX | wxMINIMIZE_BOX);
        if (argc > 1 && argv[1] == "controls")
            AddControls(dialog);
        dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->Destroy(); });
        dialog->Centre(wxBOTH);
        dialog->Show(true);
        return true;
    }

private:
    static void AddControls(wxDialog* dialog)
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(new wxTextCtrl(dialog, wxID_ANY, "", wxDefaultPosition, wxSize(400, 160),
                                   wxTE_MULTILINE), 1, wxEXPAND);
        column->Add(new wxSpinCtrl(dialog, wxID_ANY, "10"));
        column->Add(new wxButton(dialog, wxID_ANY, "Generate"));
        column->Add(new wxButton(dialog, wxID_ANY, "About"));
        column->Add(new wxTextCtrl(dialog, wxID_ANY, "", wxDefaultPosition, wxSize(400, 160),
                                   wxTE_MULTILINE), 1, wxEXPAND);
        dialog->SetSizerAndFit(column);
    }
};

wxIMPLEMENT_APP_NO_MAIN(MinimalApp);

int main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
