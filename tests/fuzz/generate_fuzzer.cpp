// Feeds arbitrary samples and word counts through a whole Generate command's
// model work, in both modes, and checks what must hold for every input.
// Out-of-range table indexes are caught by the sanitizers this target is
// built with, and the model's own assertions are on.
#include "model/all_char_counts.h"
#include "model/trigram_counts.h"
#include "text/sample_bytes.h"
#include "text/sample_code_points.h"
#include "../model/table_checks.h"

#include <wx/string.h>

#ifndef __WINDOWS__
#include <glib.h>
#endif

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

// The sample's bytes as wide characters: a byte below 0x80 is itself, any
// other starts a value of three bytes, which may be any code point, a
// surrogate or beyond Unicode.
wxString WideSample(const std::uint8_t* data, std::size_t size)
{
    std::wstring wide;
    for (std::size_t i = 0; i < size; ++i)
    {
        if (data[i] < 0x80 || i + 2 >= size)
        {
            wide += static_cast<wchar_t>(data[i]);
            continue;
        }
        const std::uint32_t value = (std::uint32_t(data[i] & 0x7F) << 16 | data[i + 1] << 8 | data[i + 2]) % 0x110000;
        i += 2;
        if (sizeof(wchar_t) == 2 && value > 0xFFFF)
        {
            wide += static_cast<wchar_t>(0xD800 + ((value - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
        }
        else
            wide += static_cast<wchar_t>(value);
    }
    return wxString(wide.data(), wide.size());
}

// The "All characters" mode on the same bytes, through the conversion the
// window uses: output of learned characters, one word per space or Han or
// Kana character drawn, nothing kept once the command is over.
void CheckAllCharacters(const std::uint8_t* data, std::size_t size, int words)
{
    static SampleCodePoints codePoints;
    static AllCharCounts counts;
    codePoints.Convert(WideSample(data, size));
    const char32_t* text = codePoints.Data();
    const std::size_t length = codePoints.Length();
    wxString output;
    const bool generated = counts.GenerateFromSample(text, length, words, output);
    Require(counts.DistinctTrigrams() == 0, "nothing learned outlives the command");
    if (!generated)
        return;
    std::u32string drawn;
    const std::wstring units = output.ToStdWstring();
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        auto c = static_cast<char32_t>(units[i]);
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(units[++i]) - 0xDC00);
        drawn += c;
    }
    Require(drawn.size() >= 2 && drawn.size() <= 2 + MAX_DRAWN_CHARS, "output length");
    int completed = 0;
    for (std::size_t i = 1; i < drawn.size(); ++i)
    {
        Require(CharToCodeSymbol(drawn[i]) == drawn[i], "only learned symbols are drawn");
        completed += i >= 2 && (drawn[i] == U' ' || CompletesWord(drawn[i]));
    }
    Require(completed == words, "one word completed per word asked for");
}

#ifndef __WINDOWS__
// Bytes that GTK's text box could hold, valid UTF-8 without a NUL, read
// straight give exactly what the box's string of them gives, in both modes.
void CheckUtf8Reading(const std::uint8_t* data, std::size_t size)
{
    const char* utf8 = reinterpret_cast<const char*>(data);
    if (!g_utf8_validate(utf8, static_cast<gssize>(size), nullptr))
        return;
    const wxString string = wxString::FromUTF8(utf8, size);
    static SampleBytes fromString;
    static SampleBytes fromUtf8;
    fromString.Convert(string);
    fromUtf8.ConvertUtf8(utf8, size);
    Require(std::string(fromString.Data(), static_cast<std::size_t>(fromString.Length()))
                == std::string(fromUtf8.Data(), static_cast<std::size_t>(fromUtf8.Length())),
            "the same bytes from UTF-8 as from the string");
    const bool ascii = fromString.ConvertAscii(string);
    Require(fromUtf8.ConvertAsciiUtf8(utf8, size) == ascii, "the same ASCII answer from UTF-8");
    Require(!ascii
                || std::string(fromString.Data(), static_cast<std::size_t>(fromString.Length()))
                       == std::string(fromUtf8.Data(), static_cast<std::size_t>(fromUtf8.Length())),
            "the same ASCII bytes from UTF-8");
    static SampleCodePoints codePointsFromString;
    static SampleCodePoints codePointsFromUtf8;
    codePointsFromString.Convert(string);
    codePointsFromUtf8.ConvertUtf8(utf8, size);
    Require(std::u32string(codePointsFromString.Data(), codePointsFromString.Length())
                == std::u32string(codePointsFromUtf8.Data(), codePointsFromUtf8.Length()),
            "the same code points from UTF-8 as from the string");
}
#endif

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
    CheckAllCharacters(data + 2, size - 2, words);
#ifndef __WINDOWS__
    CheckUtf8Reading(data + 2, size - 2);
#endif
    return 0;
}
