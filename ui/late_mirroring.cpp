// Mirrors a window for a right-to-left language once it is made, rather
// than having it made mirrored, so that Wine keeps its controls' places.
#include "late_mirroring.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/window.h>

#ifdef __WXMSW__
#include <windows.h>
#endif

namespace
{

bool s_holding = false;

#ifdef __WXMSW__
void SetMirrored(HWND window, bool mirrored)
{
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    ::SetWindowLongPtrW(window, GWL_EXSTYLE,
                        mirrored ? style | WS_EX_LAYOUTRTL : style & ~WS_EX_LAYOUTRTL);
}
#endif

} // namespace

bool LateMirroring::Holding()
{
    return s_holding;
}

LateMirroring::LateMirroring()
{
    s_holding = true;
}

LateMirroring::~LateMirroring()
{
    s_holding = false;
}

void LateMirroring::Mirror(wxWindow& window)
{
    s_holding = false;
#ifdef __WXMSW__
    m_mirrored = wxTheApp->GetLayoutDirection() == wxLayout_RightToLeft;
    if (!m_mirrored)
        return;
    const HWND handle = static_cast<HWND>(window.GetHWND());
    SetMirrored(handle, true);
    for (HWND child = ::GetWindow(handle, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        SetMirrored(child, true);
#else
    // GTK mirrors every window from the locale itself.
    wxUnusedVar(window);
#endif
}

void LateMirroring::Fit(wxWindow& window)
{
    wxSizer* sizer = window.GetSizer();
    if (!m_mirrored)
    {
        sizer->Fit(&window);
        sizer->SetSizeHints(&window);
        return;
    }
#ifdef __WXMSW__
    // Resized with the mirroring off, then laid out again mirrored: the
    // spinner places its two parts by whether its direction is its
    // parent's.
    const HWND handle = static_cast<HWND>(window.GetHWND());
    SetMirrored(handle, false);
    sizer->Fit(&window);
    sizer->SetSizeHints(&window);
    SetMirrored(handle, true);
    window.Layout();
#endif
}
