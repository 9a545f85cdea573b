// What a drop on the window carries: files, which are preferred, or text.
#ifndef PARROTINE_UI_SAMPLE_DATA_OBJECT_H
#define PARROTINE_UI_SAMPLE_DATA_OBJECT_H

#include <wx/dataobj.h>

#include <functional>

class SampleDataObject : public wxDataObjectComposite
{
public:
    SampleDataObject();

#ifdef __WXGTK__
    bool SetData(const wxDataFormat& format, size_t length, const void* data) override;

    // GTK asks for the first format in the drag's own list that the target
    // takes, and a drag may list its files' paths as text before the files.
    // While offersFiles says the drag over the window offers files, text is
    // not taken.
    void TakeOnlyFilesWhen(std::function<bool()> offersFiles);
    bool IsSupportedFormat(const wxDataFormat& format, Direction dir = Get) const override;
#endif

    // True when the last drop brought files, every one of them a file on
    // this computer.
    bool HoldsLocalFiles() const;
    const wxArrayString& Files() const { return m_files->GetFilenames(); }

    // The text the last drop brought; when it brought addresses that are
    // not all local files, the addresses, one a line.
    wxString Text() const;

private:
    bool ReceivedFiles() const { return GetReceivedFormat() == m_files->GetFormat(); }

    wxFileDataObject* m_files; // owned by the composite
    wxTextDataObject* m_text;  // owned by the composite
#ifdef __WXGTK__
    wxArrayString m_addresses; // the list of addresses as received
    std::function<bool()> m_offersFiles;
#endif
};

#endif // PARROTINE_UI_SAMPLE_DATA_OBJECT_H
