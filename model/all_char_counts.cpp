// Parrotine's model for all characters: training the sparse counts and
// drawing text from them.
#include "all_char_counts.h"

#include "model/character_classes.h"
#include "model/trigram_counts.h"

#include <wx/string.h>

#include <algorithm>
#include <cassert>
#include <iterator>

namespace
{

constexpr int SYMBOL_BITS = 21; // enough for every code point, U+10FFFF
constexpr std::uint64_t SYMBOL_MASK = (std::uint64_t(1) << SYMBOL_BITS) - 1;
constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

// The byte model's stand-ins, so that both modes draw alike.
constexpr char32_t NO_SUCCESSOR_CHAR = U'@';
constexpr char32_t SCAN_FAILED_CHAR = U'*';

// Same rule as the byte model: one value up to a total of 32768, two above.
std::int32_t RandomBelow(std::int32_t total)
{
    constexpr std::int32_t RANDOM_RANGE = 32768;
    if (total <= RANDOM_RANGE)
        return NextRandom() % total;
    const std::int32_t high = NextRandom();
    const std::int32_t low = NextRandom();
    return (high * RANDOM_RANGE + low) % total;
}

template <std::size_t N>
bool InRanges(const CodePointRange (&ranges)[N], char32_t c)
{
    const CodePointRange* after = std::upper_bound(
        ranges, ranges + N, c, [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return after != ranges && c <= std::prev(after)->last;
}

constexpr char32_t LAST_CONTROL = std::end(CONTROL_CHARACTERS)[-1].last;

constexpr std::uint64_t PairKey(char32_t a, char32_t b)
{
    return (std::uint64_t(a) << SYMBOL_BITS) | b;
}

constexpr std::uint64_t TrigramKey(char32_t a, char32_t b, char32_t c)
{
    return (PairKey(a, b) << SYMBOL_BITS) | c;
}

std::size_t Slot(std::uint64_t key, std::size_t mask)
{
    // Fibonacci hashing: neighbouring keys, as text makes them, spread out.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & mask;
}

// Appends c to text as the toolkit's wide characters hold it: one unit, or
// a surrogate pair where wchar_t has 16 bits (Windows).
void AppendWide(std::wstring& text, char32_t c)
{
    if (sizeof(wchar_t) == 2 && c > 0xFFFF)
    {
        c -= 0x10000;
        text += static_cast<wchar_t>(0xD800 + (c >> 10));
        text += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    }
    else
        text += static_cast<wchar_t>(c);
}

} // namespace

char32_t CharToCodeSymbol(char32_t c)
{
    if (c == U'\n')
        return U' ';
    if (c <= LAST_CONTROL && InRanges(CONTROL_CHARACTERS, c))
        return NO_CODE_SYMBOL;
    if ((c >= 0xD800 && c <= 0xDFFF) || c > LAST_CODE_POINT)
        return NO_CODE_SYMBOL;
    return c;
}

bool CompletesWord(char32_t c)
{
    return InRanges(WORD_ENDING_SCRIPTS, c);
}

void AllCharCounts::ClearCounts()
{
    // Swapped with empty vectors, so that the memory goes back at once.
    std::vector<Trigram>().swap(m_table);
    std::vector<Trigram>().swap(m_sorted);
    std::vector<Pair>().swap(m_pairs);
    m_used = 0;
}

void AllCharCounts::Train(const char32_t* text, std::size_t length)
{
    // As in the byte model, the state starts after an implied space.
    char32_t prior = U' ';
    char32_t last = length > 0 ? CharToCodeSymbol(text[0]) : U' ';
    assert(last != NO_CODE_SYMBOL && "the text starts with a character the model learns");

    for (std::size_t i = 1; i < length; ++i)
    {
        const char32_t next = CharToCodeSymbol(text[i]);
        if (next == NO_CODE_SYMBOL)
            continue; // transparent, as in the byte model
        CountTrigram(TrigramKey(prior, last, next));
        prior = last;
        last = next;
    }
    m_priorSymbol = prior;
    m_lastSymbol = last;
    SortForDrawing();
}

void AllCharCounts::CountTrigram(std::uint64_t key)
{
    // Kept at most half full, so that a probe ends soon.
    if (2 * (m_used + 1) > m_table.size())
        GrowTable();
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t slot = Slot(key, mask);; slot = (slot + 1) & mask)
    {
        Trigram& entry = m_table[slot];
        if (entry.key == key)
        {
            ++entry.count;
            return;
        }
        if (entry.key == 0) // no trigram has key 0: NUL is never learned
        {
            entry = {key, 1};
            ++m_used;
            return;
        }
    }
}

void AllCharCounts::GrowTable()
{
    std::vector<Trigram> old(std::max<std::size_t>(1024, 2 * m_table.size()), Trigram{0, 0});
    old.swap(m_table);
    const std::size_t mask = m_table.size() - 1;
    for (const Trigram& entry : old)
    {
        if (entry.key == 0)
            continue;
        std::size_t slot = Slot(entry.key, mask);
        while (m_table[slot].key != 0)
            slot = (slot + 1) & mask;
        m_table[slot] = entry;
    }
}

void AllCharCounts::SortForDrawing()
{
    m_sorted.clear();
    m_sorted.reserve(m_used);
    for (const Trigram& entry : m_table)
        if (entry.key != 0)
            m_sorted.push_back(entry);
    // Sorted by key, a pair's followers lie together in ascending order,
    // the order the byte model visits its symbols in.
    std::sort(m_sorted.begin(), m_sorted.end(),
              [](const Trigram& a, const Trigram& b) { return a.key < b.key; });
    m_pairs.clear();
    for (std::size_t i = 0; i < m_sorted.size(); ++i)
    {
        const std::uint64_t pair = m_sorted[i].key >> SYMBOL_BITS;
        if (m_pairs.empty() || m_pairs.back().key != pair)
            m_pairs.push_back({pair, static_cast<std::uint32_t>(i), 0});
        m_pairs.back().total += m_sorted[i].count;
    }
}

const AllCharCounts::Pair* AllCharCounts::FindPair(char32_t a, char32_t b) const
{
    const std::uint64_t key = PairKey(a, b);
    const auto found = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                                        [](const Pair& pair, std::uint64_t k) { return pair.key < k; });
    return found != m_pairs.end() && found->key == key ? &*found : nullptr;
}

std::int32_t AllCharCounts::Count(char32_t a, char32_t b, char32_t c) const
{
    const std::uint64_t key = TrigramKey(a, b, c);
    const auto found = std::lower_bound(m_sorted.begin(), m_sorted.end(), key,
                                        [](const Trigram& t, std::uint64_t k) { return t.key < k; });
    return found != m_sorted.end() && found->key == key ? found->count : 0;
}

std::int32_t AllCharCounts::PairCount(char32_t a, char32_t b) const
{
    const Pair* pair = FindPair(a, b);
    return pair ? pair->total : 0;
}

std::size_t AllCharCounts::DistinctTrigrams() const
{
    return m_sorted.size();
}

void AllCharCounts::SeedState(char32_t first)
{
    assert(CharToCodeSymbol(first) != NO_CODE_SYMBOL);
    m_priorSymbol = U' ';
    m_lastSymbol = CharToCodeSymbol(first);
}

char32_t AllCharCounts::DrawNextChar()
{
    const Pair* pair = FindPair(m_priorSymbol, m_lastSymbol);
    if (!pair)
        return NO_SUCCESSOR_CHAR;
    // The first follower whose running sum passes the pick is drawn, as in
    // the byte model's scan of a row.
    const std::int32_t pick = RandomBelow(pair->total);
    std::int32_t sum = 0;
    for (std::size_t i = pair->first; i < m_sorted.size() && (m_sorted[i].key >> SYMBOL_BITS) == pair->key; ++i)
    {
        sum += m_sorted[i].count;
        if (pick < sum)
            return static_cast<char32_t>(m_sorted[i].key & SYMBOL_MASK);
    }
    return SCAN_FAILED_CHAR;
}

void AllCharCounts::AdvanceState(char32_t c)
{
    assert(CharToCodeSymbol(c) != NO_CODE_SYMBOL);
    m_priorSymbol = m_lastSymbol;
    m_lastSymbol = CharToCodeSymbol(c);
}

bool AllCharCounts::GenerateText(char32_t first, int wordCount, wxString& output)
{
    output.clear();
    if (CharToCodeSymbol(first) == NO_CODE_SYMBOL)
        return false;

    std::wstring drawn;
    SeedState(first);
    AppendWide(drawn, first); // a line feed stays a line feed
    // As in the byte model, this draw does not advance the state and counts
    // neither as a word nor toward the limit.
    AppendWide(drawn, DrawNextChar());

    if (wordCount >= 1)
    {
        int words = 0;
        for (int count = 1;; ++count)
        {
            const char32_t c = DrawNextChar();
            AdvanceState(c);
            if (count > MAX_DRAWN_CHARS)
                return false;
            AppendWide(drawn, c);
            // Chinese and Japanese put no spaces between words, so each of
            // their characters ends one; otherwise a line would never end.
            if ((c == U' ' || CompletesWord(c)) && ++words >= wordCount)
                break;
        }
    }
    output = wxString(drawn.c_str(), drawn.size());
    return true;
}

bool AllCharCounts::GenerateFromSample(const char32_t* text, std::size_t length, int wordCount,
                                       wxString& output)
{
    ClearCounts();
    std::size_t start = 0;
    while (start < length && CharToCodeSymbol(text[start]) == NO_CODE_SYMBOL)
        ++start;
    bool ok = false;
    if (start < length)
    {
        Train(text + start, length - start);
        ok = GenerateText(text[start], wordCount, output);
    }
    else
        output.clear();
    // Nothing learned outlives the command, and a book's counts would hold
    // megabytes until the next press.
    ClearCounts();
    return ok;
}
