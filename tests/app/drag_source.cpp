// A stand-in for another program: a window whose only text, given on the
// command line, is selected and ready to be dragged away. Once the window is
// on screen it prints the screen point to press on to start the drag.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cstdio>

class DragSourceApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Drag Source", wxPoint(0, 0), wxSize(360, 60));
        m_text = new wxTextCtrl(frame, wxID_ANY, argc > 1 ? argv[1] : wxString("dragged text"));
        frame->Show();
        m_text->SetFocus();
        m_text->SelectAll();
        Bind(wxEVT_IDLE, &DragSourceApp::OnFirstIdleOnScreen, this);
        return true;
    }

private:
    // The middle of the selected text: the text starts near the box's left
    // edge, and padding is far narrower than half of any text dragged.
    void OnFirstIdleOnScreen(wxIdleEvent& event)
    {
        event.Skip();
        if (!m_text->IsShownOnScreen())
            return;
        Unbind(wxEVT_IDLE, &DragSourceApp::OnFirstIdleOnScreen, this);
        const wxRect box = m_text->GetScreenRect();
        const int textWidth = m_text->GetTextExtent(m_text->GetValue()).x;
        std::printf("%d %d\n", box.x + textWidth / 2, box.y + box.height / 2);
        std::fflush(stdout);
    }

    wxTextCtrl* m_text = nullptr;
};

wxIMPLEMENT_APP(DragSourceApp);
