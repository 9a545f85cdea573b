// Mirrors a window for a right-to-left language once it is made, rather
// than having it made mirrored, so that Wine keeps its controls' places.
#ifndef PARROTINE_UI_LATE_MIRRORING_H
#define PARROTINE_UI_LATE_MIRRORING_H

class wxWindow;

// Under Wine, a window that is mirrored when it is made, or is resized
// while mirrored, has every later question about its controls' places on
// the screen sent to Wine's server rather than answered in the program;
// the toolkit asks some 800 of them while it lays out the main window. So
// the window is made as the toolkit would make it left to right and
// mirrored before its controls are made, so that Windows makes them
// mirrored as it makes a mirrored window's children; it is sized with the
// mirroring off. What shows is the window the toolkit would have made.
//
// In use, in a window's Create: a LateMirroring before the window itself
// is made, Mirror once it is, then its controls, then Fit in place of the
// sizer's Fit. Everything stays as it was where the application's
// direction is not right to left.
class LateMirroring
{
public:
    // True from a LateMirroring's making until its Mirror: the
    // application then makes windows without a parent left to right.
    static bool Holding();

    LateMirroring();
    ~LateMirroring();
    LateMirroring(const LateMirroring&) = delete;
    LateMirroring& operator=(const LateMirroring&) = delete;

    // Mirrors the window just made, and what the toolkit has already put
    // in it (a resizable dialog's size grip), when the application's
    // direction is right to left.
    void Mirror(wxWindow& window);

    // Gives the window the size its sizer asks for, as its least size too.
    void Fit(wxWindow& window);

private:
    bool m_mirrored = false;
};

#endif // PARROTINE_UI_LATE_MIRRORING_H
