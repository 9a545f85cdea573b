// Parrotine text model: training the count tables and drawing text from them.
#include "trigram_counts.h"

#include <wx/string.h>

#include <array>
#include <cstring>

namespace
{

// Line feed is folded onto the space's symbol: the model has no line breaks
// of its own, so a sample's line break counts exactly like a space.
constexpr std::array<std::int8_t, 256> MakeSymbolTable()
{
    std::array<std::int8_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
    {
        const int symbol = byte - 32;
        table[byte] = (symbol >= 0 && symbol < SYMBOL_COUNT)
                          ? static_cast<std::int8_t>(symbol)
                          : static_cast<std::int8_t>(NO_SYMBOL);
    }
    table['\n'] = 0;
    return table;
}

constexpr std::array<std::int8_t, 256> SYMBOL_OF_BYTE = MakeSymbolTable();

constexpr std::uint32_t RANDOM_START = 1;
std::uint32_t g_randomState = RANDOM_START;

// Drawn when the state was never followed by anything in the sample.
constexpr char NO_SUCCESSOR_CHAR = '@';
// Drawn if a row's counts do not add up to its pair count; cannot happen
// while training keeps the two tables in step.
constexpr char SCAN_FAILED_CHAR = '*';

} // namespace

int CharToSymbol(char c)
{
    return SYMBOL_OF_BYTE[static_cast<unsigned char>(c)];
}

char SymbolToChar(int symbol)
{
    return static_cast<char>(symbol + 32);
}

int FirstInAlphabet(const char* text, int length)
{
    int index = 0;
    while (index < length && CharToSymbol(text[index]) == NO_SYMBOL)
        ++index;
    return index;
}

int NextRandom()
{
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7FFF);
}

void ResetRandom()
{
    g_randomState = RANDOM_START;
}

void TrigramCounts::ClearCounts()
{
    std::memset(trigrams, 0, sizeof trigrams);
    std::memset(pairs, 0, sizeof pairs);
}

void TrigramCounts::Train(const char* text, int length)
{
    // Bytes outside the alphabet cannot start the state; the first one inside
    // it does. The state starts after an implied space, so the sample counts
    // as if a space stood in front of it.
    const int start = FirstInAlphabet(text, length);
    int prior = 0;
    int last = start < length ? CharToSymbol(text[start]) : 0;

    for (int i = start + 1; i < length; ++i)
    {
        const int symbol = CharToSymbol(text[i]);
        if (symbol == NO_SYMBOL)
            continue; // transparent: "a\tb" counts like "ab"
        ++trigrams[prior][last][symbol];
        ++pairs[prior][last];
        prior = last;
        last = symbol;
    }

    priorSymbol = static_cast<std::int8_t>(prior);
    lastSymbol = static_cast<std::int8_t>(last);
}

void TrigramCounts::SeedState(char first)
{
    priorSymbol = 0;
    lastSymbol = static_cast<std::int8_t>(CharToSymbol(first));
}

char TrigramCounts::DrawNextChar()
{
    const std::int32_t total = pairs[priorSymbol][lastSymbol];
    if (total == 0)
        return NO_SUCCESSOR_CHAR;

    // Only 15 random bits: in a row whose total exceeds 32768 the symbols
    // whose share starts past 32767 are never reached. Kept as it is, since
    // the exact sequence of outputs is what makes runs reproducible.
    const std::int32_t pick = NextRandom() % total;
    const std::int32_t* row = trigrams[priorSymbol][lastSymbol];
    std::int32_t sum = 0;
    for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol)
    {
        sum += row[symbol];
        if (pick < sum)
            return SymbolToChar(symbol);
    }
    return SCAN_FAILED_CHAR;
}

void TrigramCounts::AdvanceState(char c)
{
    priorSymbol = lastSymbol;
    lastSymbol = static_cast<std::int8_t>(CharToSymbol(c));
}

bool TrigramCounts::GenerateText(char first, int wordCount, wxString& output)
{
    output.clear();
    if (CharToSymbol(first) == NO_SYMBOL)
        return false; // nothing in the sample can start a state

    // Everything drawn is ASCII; collect it in place and convert once.
    char drawn[MAX_DRAWN_CHARS + 2];
    int length = 0;

    SeedState(first);
    drawn[length++] = first;
    // This draw does not advance the state, so the loop's first draw comes
    // from the same state; it counts neither as a word nor toward the limit.
    drawn[length++] = DrawNextChar();

    if (wordCount >= 1)
    {
        int words = 0;
        for (int count = 1;; ++count)
        {
            const char c = DrawNextChar();
            AdvanceState(c);
            // Tested before the word test: the 12001st draw fails even when
            // it is the space that completes the count.
            if (count > MAX_DRAWN_CHARS)
                return false;
            drawn[length++] = c;
            if (c == ' ' && ++words >= wordCount)
                break;
        }
    }

    output = wxString::FromAscii(drawn, length);
    return true;
}

bool TrigramCounts::GenerateFromSample(const char* text, int length, int wordCount,
                                       wxString& output)
{
    ClearCounts();
    // Bytes outside the alphabet cannot start the state: the sample begins
    // at the first one inside it, and without one nothing can be drawn.
    const int start = FirstInAlphabet(text, length);
    if (start == length)
    {
        output.clear();
        return false;
    }
    Train(text + start, length - start);
    return GenerateText(text[start], wordCount, output);
}
