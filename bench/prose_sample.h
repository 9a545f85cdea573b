// Text that never repeats, for the benchmarks: a chain of characters drawn,
// each after the one before, by how often it follows that one in the
// translations every system with the toolkit carries (translated_sample.h).
// It has the translations' characters and their pairs in their proportions,
// and many more distinct trigrams per megabyte than the repeated
// translations: at least as hard a sample as real prose.
#ifndef PARROTINE_BENCH_PROSE_SAMPLE_H
#define PARROTINE_BENCH_PROSE_SAMPLE_H

#include "translated_sample.h"

#include <wx/string.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

// source is UTF-8; the result is UTF-8 of at most size bytes. The same
// source and size give the same text in every run.
inline std::string ProseLike(const std::string& source, std::size_t size)
{
    const std::wstring characters = wxString::FromUTF8(source).ToStdWstring();
    if (characters.size() < 2)
        return std::string();
    // Each character numbered, and for each number the numbers of the
    // characters that follow it, as often as they do: a uniform pick among
    // them draws by the pair's frequency.
    std::unordered_map<wchar_t, std::uint32_t> numbers;
    std::vector<wchar_t> byNumber;
    std::vector<std::uint32_t> text;
    for (const wchar_t c : characters)
    {
        const auto added = numbers.emplace(c, static_cast<std::uint32_t>(byNumber.size()));
        if (added.second)
            byNumber.push_back(c);
        text.push_back(added.first->second);
    }
    std::vector<std::vector<std::uint32_t>> followers(byNumber.size());
    for (std::size_t i = 1; i < text.size(); ++i)
        followers[text[i - 1]].push_back(text[i]);
    followers[text.back()].push_back(text[0]); // the source read as a ring

    const auto utf8Length = [](std::uint32_t c) { return c < 0x80 ? 1u : c < 0x800 ? 2u : c < 0x10000 ? 3u : 4u; };
    std::mt19937_64 random(20261215);
    std::wstring drawn;
    std::size_t bytes = 0;
    for (std::uint32_t at = text[0]; bytes + utf8Length(byNumber[at]) <= size;)
    {
        drawn += byNumber[at];
        bytes += utf8Length(byNumber[at]);
        const std::vector<std::uint32_t>& next = followers[at];
        at = next[random() % next.size()];
    }
    return std::string(wxString(drawn).utf8_str());
}

#endif // PARROTINE_BENCH_PROSE_SAMPLE_H
