// Turns the sample in the input box into the 8-bit text the model learns.
#ifndef PARROTINE_UI_SAMPLE_BYTES_H
#define PARROTINE_UI_SAMPLE_BYTES_H

#include <wx/buffer.h>
#include <wx/string.h>

// The sample in the system's default 8-bit encoding, zero-terminated and
// never null. Characters that encoding cannot hold are dropped instead of
// emptying the whole sample.
wxCharBuffer SampleToBytes(const wxString& sample);

#endif // PARROTINE_UI_SAMPLE_BYTES_H
