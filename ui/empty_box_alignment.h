// Keeps an empty text box of a right-to-left window starting its text at
// the right, where a line of the window's language starts.
#ifndef PARROTINE_UI_EMPTY_BOX_ALIGNMENT_H
#define PARROTINE_UI_EMPTY_BOX_ALIGNMENT_H

class wxTextCtrl;

class EmptyBoxAlignment
{
public:
    // For the box's lifetime. A box laid out left to right is left as it is.
    static void Follow(wxTextCtrl& box);
};

#endif // PARROTINE_UI_EMPTY_BOX_ALIGNMENT_H
