// Parrotine's application object: prepares the toolkit and opens the window.
#ifndef PARROTINE_APP_APPLICATION_H
#define PARROTINE_APP_APPLICATION_H

#include <wx/app.h>

class MainDlg;

class wxApplication : public wxApp
{
public:
    bool OnInit() override;
    int OnExit() override;
    wxLayoutDirection GetLayoutDirection() const override;

private:
    MainDlg* m_mainDialog = nullptr; // owned by the toolkit
    wxString m_language; // of the catalogues loaded; empty for English

    wxDECLARE_CLASS(wxApplication);
    wxDECLARE_EVENT_TABLE();
};

#endif // PARROTINE_APP_APPLICATION_H
