// What a drop on the window carries: files, which are preferred, or text.
#ifndef PARROTINE_UI_SAMPLE_DATA_OBJECT_H
#define PARROTINE_UI_SAMPLE_DATA_OBJECT_H

#include <wx/dataobj.h>

#include <functional>
#include <vector>

class SampleDataObject : public wxDataObjectComposite
{
public:
    SampleDataObject();

#ifdef __WXGTK__
    // GTK asks for the first format in the drag's own list that the target
    // takes, and programs list their formats in any order: a browser puts
    // HTML first, and its legacy 8-bit text may come before its UTF-8 text.
    // While offered() gives the formats of the drag over the window, only
    // the one this object prefers among them is taken, so that the drag is
    // asked for exactly that one; with no drag in hand, each format this
    // object can read is taken.
    void ChooseAmong(std::function<std::vector<wxDataFormat>()> offered);
    bool IsSupportedFormat(const wxDataFormat& format, Direction dir = Get) const override;

    // Reads the drop in the format it came in, each by its own rule; false
    // when the bytes cannot be read in it, which refuses the drop.
    bool SetData(const wxDataFormat& format, size_t length, const void* data) override;
#endif

    // True when the last drop brought files, every one of them a file on
    // this computer.
    bool HoldsLocalFiles() const;
    const wxArrayString& Files() const { return m_files->GetFilenames(); }

    // The text the last drop brought; when it brought addresses that are
    // not all local files, the addresses, one a line.
    wxString Text() const;

private:
    wxFileDataObject* m_files; // owned by the composite
#ifdef __WXGTK__
    bool ReceivedFiles() const { return m_receivedFiles; }

    bool m_receivedFiles = false;
    wxArrayString m_addresses; // the list of addresses as received
    wxString m_text;           // a text drop, read
    std::function<std::vector<wxDataFormat>()> m_offered;
#else
    bool ReceivedFiles() const { return GetReceivedFormat() == m_files->GetFormat(); }

    // owned by the composite
    wxCustomDataObject* m_mozUrl;   // a browser's links, by their X name
    wxCustomDataObject* m_utf8Text; // UTF-8 text, by its X name
    wxTextDataObject* m_text;
#endif
};

#endif // PARROTINE_UI_SAMPLE_DATA_OBJECT_H
