// Parrotine's About box contents.
#ifndef PARROTINE_UI_ABOUT_INFO_H
#define PARROTINE_UI_ABOUT_INFO_H

#include <wx/aboutdlg.h>

// A fresh record on every call, so nothing accumulates across clicks.
wxAboutDialogInfo MakeAboutInfo(const wxIcon& icon);

#endif // PARROTINE_UI_ABOUT_INFO_H
