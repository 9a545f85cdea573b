// Times a 50 MB text file dropped on the real dialog until its text is in
// the input box, beside the toolkit's own part of it: putting the same
// decoded text into the box. Then times the refusal of a file over the
// limit. Run it on a display (or under Xvfb).
#include "benchmark_dialog.h"
#include "english_sample.h"
#include "text/sample_file_reader.h"
#include "ui/trigram_drop_target.h"

#include <wx/dataobj.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{

// The drop as the toolkit hands it over once the drag is let go: the list
// of files in the target's data object, then OnData.
class FileDrop : public TrigramDropTarget
{
public:
    explicit FileDrop(MainDlg* dialog)
        : TrigramDropTarget(dialog,
                            [dialog](const wxString& text) { return dialog->SetInputText(text); })
    {
    }
    bool GetData() override { return true; } // Drop put the data there

    wxDragResult Drop(const wxString& path)
    {
        wxFileDataObject files;
        files.AddFile(path);
        std::vector<char> bytes(files.GetDataSize() + sizeof(wchar_t), '\0');
        files.GetDataHere(bytes.data());
        GetDataObject()->SetData(files.GetFormat(), files.GetDataSize(), bytes.data());
        return OnData(0, 0, wxDragCopy);
    }
};

wxString WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
    return wxString(path.wstring());
}

// English whose every line ends in an accented word: real UTF-8, not ASCII.
std::string AccentedSample(std::size_t size)
{
    std::string text = EnglishSample(size);
    std::string accented;
    accented.reserve(size + size / 16);
    for (const char ch : text)
    {
        if (ch == '\n')
            accented += " caf\xc3\xa9";
        accented += ch;
    }
    accented.resize(size - 1);
    accented += '\n';
    return accented;
}

} // namespace

int main(int argc, char** argv)
{
    BenchmarkDialog bench(argc, argv);
    if (!bench.Dialog())
        return 1;
    wxTextCtrl* input = bench.Input();
    FileDrop target(bench.Dialog());

    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("parrotine-bench-" + std::to_string(wxGetProcessId()));
    std::filesystem::create_directories(folder);

    const std::size_t size = std::size_t(50) << 20;
    const struct
    {
        const char* name;
        std::string bytes;
    } files[] = {
        {"50 MB ASCII", EnglishSample(size)},
        {"50 MB UTF-8", AccentedSample(size)},
    };
    const int runs = 7;
    std::printf("(medians of %d runs in ms; the ratio is the median of the paired ratios)\n", runs);
    PrintHeading("file", "drop", "toolkit", "reading");
    for (const auto& file : files)
    {
        const wxString path = WriteFile(folder / "sample.txt", file.bytes);
        SampleFileReader reader;
        if (!reader.Read(wxArrayString(1, &path)))
            return 1;
        const wxString decoded = reader.Text();
        // Drop and floor each go into a box holding a short text.
        bool complete = true;
        std::vector<double> reading;
        const PairedFigures figures = Paired(
            runs,
            [&](int) {
                input->SetValue("short");
                const double drop = bench.Time([&] { target.Drop(path); });
                complete = complete && input->GetValue().length() == decoded.length();
                // The program's own part alone: reading and decoding the file.
                reading.push_back(Milliseconds([&] { reader.Read(wxArrayString(1, &path)); }));
                return drop;
            },
            [&](int) {
                input->SetValue("short");
                return bench.Time([&] { input->SetValue(decoded); });
            });
        if (!complete)
            return 1;
        PrintFigures(file.name, figures, std::to_string(Median(reading)));
    }

    // A file far over the limit, whose bytes take no room on the disk.
    const std::filesystem::path large = folder / "large.txt";
    std::ofstream(large, std::ios::binary).close();
    std::filesystem::resize_file(large, std::uintmax_t(1) << 30);
    const wxString largePath(large.wstring());
    std::vector<double> refusal;
    for (int run = 0; run < runs; ++run)
    {
        SampleFileReader reader;
        refusal.push_back(Milliseconds([&] {
            if (reader.Read(wxArrayString(1, &largePath)))
                std::exit(1);
        }));
    }
    std::printf("1 GB file refused in %.3f ms (median of %d)\n", Median(refusal), runs);

    std::filesystem::remove_all(folder);
    return 0;
}
