// Parrotine's application object: prepares the toolkit and opens the window.
#include "application.h"
#include "user_locale.h"

#include "ui/late_mirroring.h"
#include "ui/main_dlg.h"
#include "resources/product.h"

#include <wx/image.h>

wxIMPLEMENT_CLASS(wxApplication, wxApp);

// The application handles no events of its own.
wxBEGIN_EVENT_TABLE(wxApplication, wxApp)
wxEND_EVENT_TABLE()

// Deliberately skips wxApp::OnInit: Parrotine takes no command line, so the
// toolkit's option parser must never see (or complain about) its arguments.
bool wxApplication::OnInit()
{
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    m_language = UserLocale::LoadCatalogues();

    m_mainDialog = new MainDlg(nullptr, ID_MAIN_DIALOG, wxGetTranslation(PRODUCT_NAME),
                               wxDefaultPosition, wxSize(440, 300),
                               wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX
                                   | wxMAXIMIZE_BOX | wxMINIMIZE_BOX);
    m_mainDialog->Show(true);
    return true;
}

// Windows mirrors a window, and the toolkit's own boxes, only when asked to;
// the loaded language's direction is asked of Windows itself. GTK has
// mirrored them since it started, from the locale, so there nothing is
// asked: finding a language's direction has the toolkit build its table of
// every language it knows, some 3 % of start-up.
wxLayoutDirection wxApplication::GetLayoutDirection() const
{
#ifdef __WXMSW__
    // The main window is made left to right and mirrors itself once made.
    if (LateMirroring::Holding())
        return wxLayout_LeftToRight;
    return UserLocale::DirectionOf(m_language);
#else
    return wxLayout_Default;
#endif
}

int wxApplication::OnExit()
{
    return wxApp::OnExit();
}
