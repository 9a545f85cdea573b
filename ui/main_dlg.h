// Parrotine's main window: the sample and output boxes, the word count, the
// Generate and About buttons, the mode, and the text models the window drives.
#ifndef PARROTINE_UI_MAIN_DLG_H
#define PARROTINE_UI_MAIN_DLG_H

#include "model/all_char_counts.h"
#include "model/trigram_counts.h"
#include "text/sample_bytes.h"
#include "text/sample_code_points.h"
#include "ui/output_saver.h"
#include "ui/sample_editor.h"

#include <wx/dialog.h>
#include <wx/icon.h>

#include <cstddef>

class wxButton;
class wxCheckBox;
class wxContextMenuEvent;
class wxSpinCtrl;
class wxTextCtrl;

enum
{
    ID_MAIN_DIALOG = 10000,
    ID_GENERATE = 10002,
    ID_INPUT_TEXT = 10003,
    ID_OUTPUT_TEXT = 1004,
    ID_WORD_COUNT = 10013,
    ID_ABOUT = 10014,
    ID_ALL_CHARACTERS = 10015
};

// Holds the 3.4 MB count tables by value: create it with new only.
class MainDlg : public wxDialog
{
public:
    MainDlg();
    MainDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
            const wxPoint& pos, const wxSize& size, long style);

    // The count tables are most of the dialog. In memory that comes zeroed
    // from the system they start cleared without a page being touched, so
    // they cost nothing until a Generate command trains them.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();

    // Replaces the whole sample, as one step that Ctrl+Z takes back: what a
    // drop does, and what an opened file does through the same editor.
    bool SetInputText(const wxString& text);

    // The keyboard's file and edit commands, also on the boxes' menus:
    // Ctrl+O, Ctrl+S, and in the input box Ctrl+Z and Ctrl+Shift+Z or Ctrl+Y.
    void OpenSample();
    void SaveOutput();
    void UndoInput();
    void RedoInput();

private:
    void OnGenerate(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnInputChanged(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    void AttachDropTargets();

    void RunBoxCommand(wxTextCtrl* box, int command);
    // Which converter now holds the input box's sample, if any.
    enum class SampleForm
    {
        Empty,
        Bytes,
        CodePoints
    };
    SampleForm ConvertSample();

    wxTextCtrl* m_inputText = nullptr;
    wxTextCtrl* m_outputText = nullptr;
    wxButton* m_generateButton = nullptr;
    wxButton* m_aboutButton = nullptr;
    wxSpinCtrl* m_wordCount = nullptr;
    wxCheckBox* m_allCharacters = nullptr;
    TrigramCounts m_counts;
    wxIcon m_icon;
    SampleEditor m_sampleEditor;
    OutputSaver m_outputSaver;
    SampleBytes m_sampleBytes; // kept from press to press for its buffer
    SampleCodePoints m_sampleCodePoints; // the same
    AllCharCounts m_allCharCounts; // empty between presses

    wxDECLARE_DYNAMIC_CLASS(MainDlg);
    wxDECLARE_EVENT_TABLE();
};

#endif // PARROTINE_UI_MAIN_DLG_H
