// Parrotine's About box contents, in the order the box is filled.
#include "about_info.h"

#include "resources/product.h"

wxAboutDialogInfo MakeAboutInfo(const wxIcon& icon)
{
    wxAboutDialogInfo info;
    info.SetName(wxGetTranslation(PRODUCT_NAME));
    // No long version: the toolkit derives it from the short one.
    info.SetVersion(wxGetTranslation(PRODUCT_VERSION), wxString());
    info.SetCopyright(_("Copyright (C) 2026 The Parrotine developers"));
    info.AddDeveloper(_("The Parrotine developers"));
    info.SetIcon(icon);
    info.SetLicence(_("Parrotine is free software under the MIT License."));
    // With an empty description the address itself is the link's text.
    info.SetWebSite(wxGetTranslation(PRODUCT_WEB_SITE), wxString());
    info.SetDescription(_("Parrotine uses the wxWidgets libraries."));
    return info;
}
