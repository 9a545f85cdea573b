// A stand-in for another program: a window whose only text, given on the
// command line, is selected and ready to be dragged away.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

class DragSourceApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Drag Source", wxPoint(0, 0), wxSize(360, 60));
        auto* text = new wxTextCtrl(frame, wxID_ANY, argc > 1 ? argv[1] : wxString("dragged text"));
        frame->Show();
        text->SetFocus();
        text->SelectAll();
        return true;
    }
};

wxIMPLEMENT_APP(DragSourceApp);
