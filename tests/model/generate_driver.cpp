// Runs Generate commands on samples read from standard input, one per line
// as "<word count> <sample in hex>", and prints "ok <output in hex>" or
// "fail" for each. The random source carries on from line to line, as it
// does from one click to the next. With --all-characters the samples and
// outputs are UTF-8 and the model for all characters learns them, as the
// window hands them over.
#include "model/all_char_counts.h"
#include "model/trigram_counts.h"
#include "text/sample_code_points.h"

#include <wx/string.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace
{

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : bytes)
    {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

} // namespace

int main(int argc, char** argv)
{
    const bool allCharacters = argc > 1 && std::string(argv[1]) == "--all-characters";
    auto counts = std::make_unique<TrigramCounts>();
    AllCharCounts allCharCounts;
    SampleCodePoints codePoints;
    std::string line;
    while (std::getline(std::cin, line))
    {
        std::istringstream fields(line);
        int words = 0;
        std::string hex;
        fields >> words >> hex;
        const std::string sample = FromHex(hex);
        wxString output;
        if (allCharacters)
        {
            codePoints.Convert(wxString::FromUTF8(sample.data(), sample.size()));
            if (allCharCounts.GenerateFromSample(codePoints.Data(), codePoints.Length(), words, output))
                std::cout << "ok " << ToHex(std::string(output.utf8_str())) << '\n';
            else
                std::cout << "fail\n";
        }
        else if (counts->GenerateFromSample(sample.c_str(), static_cast<int>(sample.size()), words, output))
            std::cout << "ok " << ToHex(std::string(output.ToAscii())) << '\n';
        else
            std::cout << "fail\n";
    }
    return 0;
}
