// Feeds arbitrary samples and word counts through a whole Generate command's
// model work and checks what must hold for every input. Out-of-range table
// indexes are caught by the sanitizers this target is built with, and the
// model's own assertions are on.
#include "model/trigram_counts.h"
#include "../model/table_checks.h"

#include <wx/string.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{

void Require(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

bool StateInRange(const TrigramCounts& counts)
{
    return counts.priorSymbol >= 0 && counts.priorSymbol < SYMBOL_COUNT
        && counts.lastSymbol >= 0 && counts.lastSymbol < SYMBOL_COUNT;
}

void RequireSoundOutput(const wxString& output, char first, int words)
{
    Require(output.length() >= 2 && output.length() <= 2 + MAX_DRAWN_CHARS, "output length");
    Require(output[0] == first, "output starts with the sample's first character in the alphabet");
    int spaces = 0;
    for (std::size_t i = 1; i < output.length(); ++i)
    {
        const wxUniChar c = output[i];
        Require(c >= 32 && c <= 126, "printable output");
        spaces += i >= 2 && c == ' ';
    }
    Require(spaces == words, "one space per word asked for");
    Require(words == 0 || output.Last() == ' ', "ends with the space that completes the count");
}

} // namespace

// The first two bytes choose the word count (0 to 2000); the rest is the
// sample as the Generate command hands it over. One record serves every
// run, as the dialog's does every press.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static auto counts = std::make_unique<TrigramCounts>();
    const int words = (data[0] | data[1] << 8) % 2001;
    // Zero-terminated, as the converted sample is.
    const std::string sample(reinterpret_cast<const char*>(data + 2), size - 2);
    const char* text = sample.c_str();
    const int length = static_cast<int>(std::strlen(text));
    const int start = FirstInAlphabet(text, length);

    wxString output;
    const bool generated = counts->GenerateFromSample(text, length, words, output);
    // Rows without a pair count are left to the zero check after the clear.
    Require(CountedRowsAreRowSums(*counts), "pair counts equal their rows' sums");
    Require(FollowersMatchCounts(*counts), "followers' bits match the counts");
    if (start == length)
        Require(!generated && output.empty(), "nothing drawn without a byte in the alphabet");
    if (generated)
    {
        Require(StateInRange(*counts), "state after generation");
        RequireSoundOutput(output, text[start], words);
    }

    counts->ClearCounts();
    Require(IsAllZero(*counts), "a cleared record is all zero");
    return 0;
}
