// Parrotine's model for all characters: training the sparse counts and
// drawing text from them.
#include "all_char_counts.h"

#include "model/character_classes.h"
#include "model/trigram_counts.h"

#include <wx/string.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <iterator>
#include <type_traits>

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

// One bit per character up to the last control character: training asks
// about every character of a sample.
using ControlBits = std::array<std::uint64_t, LAST_CONTROL / 64 + 1>;

constexpr ControlBits MakeControlBits()
{
    ControlBits bits{};
    for (const CodePointRange& range : CONTROL_CHARACTERS)
        for (char32_t c = range.first; c <= range.last; ++c)
            bits[c / 64] |= std::uint64_t(1) << (c % 64);
    return bits;
}

constexpr ControlBits CONTROL_BITS = MakeControlBits();

// In a table of pairs' places, a pair the text never holds.
constexpr std::uint32_t NO_PAIR = 0xFFFFFFFF;

constexpr std::uint64_t PairKey(char32_t a, char32_t b)
{
    return (std::uint64_t(a) << SYMBOL_BITS) | b;
}

constexpr std::uint64_t TrigramKey(char32_t a, char32_t b, char32_t c)
{
    return (PairKey(a, b) << SYMBOL_BITS) | c;
}

// The bits a number up to `largest` takes.
int BitsUpTo(std::uint64_t largest)
{
    int bits = 1;
    while (bits < 64 && (largest >> bits) != 0)
        ++bits;
    return bits;
}

// The bits of the largest key of trigrams of ranks below `symbols`, as
// the digits of a number in base `symbols`.
int KeyBits(std::size_t symbols)
{
    return BitsUpTo(std::uint64_t(symbols) * symbols * symbols - 1);
}

// The sort gives each rank whole bits. Where three ranks take one bit more
// than the key has, the trigrams are sorted in two halves by their first
// rank, the upper half's first rank counted from 2^(bits - 1): three ranks
// of up to 11 bits (2048 symbols) fit 32-bit keys so.
template <class Key>
Key UpperHalfStart(int rankBits)
{
    return Key(1) << (3 * rankBits <= static_cast<int>(8 * sizeof(Key)) ? rankBits : rankBits - 1);
}

constexpr int MAX_NARROW_RANK_BITS = 11;

// n / d for every n below 2^42 without a division instruction, which takes
// tens of cycles: n times 1 / d in double precision, whose error is below
// one there, then put right where it truncated to a neighbour.
template <class Key>
class Divider
{
public:
    explicit Divider(Key divisor) : m_divisor(divisor), m_reciprocal(1.0 / static_cast<double>(divisor)) {}

    Key operator()(Key n) const
    {
        // Through signed 64 bits, which convert to and from double in one
        // instruction each; every key is below 2^63.
        auto quotient = static_cast<Key>(
            static_cast<std::int64_t>(static_cast<double>(static_cast<std::int64_t>(n)) * m_reciprocal));
        if (quotient * m_divisor > n)
            --quotient;
        else if (n - quotient * m_divisor >= m_divisor)
            ++quotient;
        return quotient;
    }

private:
    Key m_divisor;
    double m_reciprocal;
};

// Each pass sorts on one digit of at most this many bits: its counts and
// the places it writes to stay in the cache.
constexpr int MAX_DIGIT_BITS = 12;

// Digits of fewer bits for a sort of fewer keys than a digit has values:
// preparing a bucket costs about as much as placing a key.
int DigitBitsFor(std::size_t keys)
{
    constexpr int FEWEST_DIGIT_BITS = 4;
    int bits = FEWEST_DIGIT_BITS;
    while (bits < MAX_DIGIT_BITS && (std::size_t(1) << bits) < keys)
        ++bits;
    return bits;
}

// How a key of some bits is cut into digits, the counts of every digit's
// values, and the sort on them.
template <class Key>
class RadixDigits
{
public:
    // For sorts of up to `keys` keys at a time, in as many parts as asked,
    // each counted and sorted apart.
    RadixDigits(int bits, std::size_t keys, std::size_t parts = 1)
        : m_passes((bits + DigitBitsFor(keys) - 1) / DigitBitsFor(keys)),
          m_digitBits((bits + m_passes - 1) / m_passes),
          m_digitMask(static_cast<Key>((Key(1) << m_digitBits) - 1)),
          m_partCounts(BucketCount() * static_cast<std::size_t>(m_passes)), m_counts(m_partCounts * parts, 0)
    {
    }

    // Counts each digit of a key as it is written, while it is still in a
    // register, instead of reading every key again before the sort. A copy
    // made before the loop that writes the keys, so that its fields stay
    // in registers there.
    class Counter
    {
    public:
        explicit Counter(RadixDigits& digits)
            : m_counts(digits.m_counts.data()), m_buckets(digits.BucketCount()), m_partCounts(digits.m_partCounts),
              m_passes(digits.m_passes), m_digitBits(digits.m_digitBits), m_digitMask(digits.m_digitMask)
        {
        }

        void Count(Key key, std::size_t part = 0) const
        {
            std::uint32_t* counts = m_counts + part * m_partCounts;
            for (int pass = 0; pass < m_passes; ++pass, counts += m_buckets, key >>= m_digitBits)
                ++counts[key & m_digitMask];
        }

    private:
        std::uint32_t* m_counts;
        std::size_t m_buckets;
        std::size_t m_partCounts;
        int m_passes;
        int m_digitBits;
        Key m_digitMask;
    };

    // Sorts keys[0..count), every one of them counted in `part` since the
    // part's last sort, least significant digit first, each pass a stable
    // counting sort into the other buffer: a few linear passes over memory
    // instead of a random access per key. Returns the buffer that holds the
    // sorted keys.
    Key* Sort(Key* keys, Key* other, std::size_t count, std::size_t part = 0)
    {
        for (int pass = 0; pass < m_passes; ++pass)
        {
            std::uint32_t* start = &m_counts[part * m_partCounts + static_cast<std::size_t>(pass) * BucketCount()];
            const int shift = pass * m_digitBits;
            if (count > 0 && start[(keys[0] >> shift) & m_digitMask] != count)
            {
                std::uint32_t sum = 0;
                for (std::size_t bucket = 0; bucket < BucketCount(); ++bucket)
                {
                    const std::uint32_t inBucket = start[bucket];
                    start[bucket] = sum;
                    sum += inBucket;
                }
                for (std::size_t i = 0; i < count; ++i)
                    other[start[(keys[i] >> shift) & m_digitMask]++] = keys[i];
                std::swap(keys, other);
            } // else every key has this digit: the order stands
            std::fill(start, start + BucketCount(), 0);
        }
        return keys;
    }

private:
    std::size_t BucketCount() const { return std::size_t(1) << m_digitBits; }

    int m_passes;
    int m_digitBits;
    Key m_digitMask;
    std::size_t m_partCounts;
    std::vector<std::uint32_t> m_counts; // each part's passes' buckets in turn
};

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

// Calls visit(key, count) for each run of equal keys in sorted[0..count),
// in order.
template <class Key, class Visit>
void ForEachRun(const Key* sorted, std::size_t count, Visit visit)
{
    for (std::size_t i = 0; i < count;)
    {
        std::size_t run = i + 1;
        while (run < count && sorted[run] == sorted[i])
            ++run;
        visit(sorted[i], static_cast<std::int32_t>(run - i));
        i = run;
    }
}

// Appends the merge of two sorted runs of counted keys (each with its key
// and count) to out, a key found in both once, with both counts.
template <class Counted>
void MergeCounted(const Counted* a, const Counted* aEnd, const Counted* b, const Counted* bEnd,
                  std::vector<Counted>& out)
{
    while (a != aEnd && b != bEnd)
    {
        if (a->key < b->key)
            out.push_back(*a++);
        else if (b->key < a->key)
            out.push_back(*b++);
        else
            out.push_back({a->key, (a++)->count + (b++)->count});
    }
    out.insert(out.end(), a, aEnd);
    out.insert(out.end(), b, bEnd);
}

// The counts of a text's chunks, merged as they come as in a binary
// counter: two merged runs of as many chunks each are merged at once, so
// each count is merged a number of times that grows with the logarithm of
// the chunks, and only a few runs wait at any time, not every chunk's.
template <class Counted>
class ChunkMerger
{
public:
    void Add(std::vector<Counted> counts)
    {
        m_waiting.push_back({std::move(counts), 1});
        while (m_waiting.size() >= 2 && m_waiting[m_waiting.size() - 2].chunks == m_waiting.back().chunks)
            MergeLastTwo();
    }

    // Every chunk's counts in one sorted run.
    std::vector<Counted> Finish()
    {
        while (m_waiting.size() >= 2)
            MergeLastTwo();
        return m_waiting.empty() ? std::vector<Counted>() : std::move(m_waiting.back().counts);
    }

private:
    struct Run
    {
        std::vector<Counted> counts;
        std::size_t chunks;
    };

    void MergeLastTwo()
    {
        Run& earlier = m_waiting[m_waiting.size() - 2];
        const Run& later = m_waiting.back();
        std::vector<Counted> merged;
        merged.reserve(earlier.counts.size() + later.counts.size());
        MergeCounted(earlier.counts.data(), earlier.counts.data() + earlier.counts.size(), later.counts.data(),
                     later.counts.data() + later.counts.size(), merged);
        earlier.counts.swap(merged);
        earlier.chunks += later.chunks;
        m_waiting.pop_back();
    }

    std::vector<Run> m_waiting;
};

} // namespace

// The symbols a sample holds, ranked in code point order. Packed from
// ranks, a trigram takes three times the bits of the sample's own alphabet
// (24 for a Russian text, 33 for a Chinese one) instead of 63, so sorting
// the trigrams takes fewer passes; and ranks keep the order of the code
// points, so the sorted keys lie in the order drawing needs.
class AllCharCounts::SymbolRanks
{
public:
    // What Rank gives for a character the model skips.
    static constexpr std::uint32_t SKIPPED = 0xFFFFFFFF;

    SymbolRanks() : m_blockStart(BLOCK_COUNT, 0), m_ranks(BLOCK_SIZE, SKIPPED) {}

    // Notes every character of the text, whether the model learns it or
    // not: Finish sorts them out once for each character instead of once
    // for each time it comes.
    void AddAll(const char32_t* text, std::size_t length)
    {
        for (std::size_t i = 0; i < length; ++i)
            if (text[i] <= LAST_CODE_POINT)
                Add(text[i]);
    }

    // Notes the characters of the first plane whose byte in held is not
    // 0: the same as AddAll for a text that holds those and no others.
    void AddFirstPlane(const std::uint8_t* held)
    {
        for (char32_t c = 0; c < 0x10000; c += 8)
        {
            std::uint64_t eight = 0;
            std::memcpy(&eight, held + c, sizeof eight);
            if (eight == 0)
                continue; // the usual case: a text uses few characters
            for (char32_t i = c; i < c + 8; ++i)
                if (held[i] != 0)
                    Add(i);
        }
    }

    void Add(char32_t c)
    {
        std::uint32_t& start = m_blockStart[c / BLOCK_SIZE];
        if (start == 0)
        {
            start = static_cast<std::uint32_t>(m_ranks.size());
            m_ranks.resize(m_ranks.size() + BLOCK_SIZE, 0);
        }
        m_ranks[start + c % BLOCK_SIZE] = 1;
    }

    // Numbers the symbols among the characters added, in ascending order,
    // and marks the rest skipped, a line feed as a space; Rank and Symbol
    // hold from here on.
    void Finish()
    {
        Add(U' ');
        for (std::size_t block = 0; block < BLOCK_COUNT; ++block)
        {
            const std::uint32_t start = m_blockStart[block];
            if (start == 0)
                continue;
            for (std::uint32_t offset = 0; offset < BLOCK_SIZE; ++offset)
            {
                std::uint32_t& rank = m_ranks[start + offset];
                const auto c = static_cast<char32_t>(block * BLOCK_SIZE + offset);
                if (rank == 0 || CharToCodeSymbol(c) != c)
                    rank = SKIPPED;
                else
                {
                    rank = static_cast<std::uint32_t>(m_symbols.size());
                    m_symbols.push_back(c);
                }
            }
        }
        // Set whether or not the text holds a line feed: only the text's
        // own characters are looked up.
        m_ranks[m_blockStart[0] + U'\n'] = Rank(U' ');
        while ((std::size_t(1) << m_bits) < m_symbols.size())
            ++m_bits;
    }

    // Any character: SKIPPED for one the model skips.
    std::uint32_t Rank(char32_t c) const
    {
        return c > LAST_CODE_POINT ? SKIPPED : m_ranks[m_blockStart[c / BLOCK_SIZE] + c % BLOCK_SIZE];
    }
    char32_t Symbol(std::uint64_t rank) const { return m_symbols[rank]; }
    std::size_t Count() const { return m_symbols.size(); }

    // Bits enough for every rank.
    int Bits() const { return m_bits; }

private:
    // Code points come in blocks of 256, each given room for its ranks
    // once the sample reaches it: a text uses a few blocks. Block 0 of
    // m_ranks stands for every block not reached.
    static constexpr std::uint32_t BLOCK_SIZE = 256;
    static constexpr std::size_t BLOCK_COUNT = (LAST_CODE_POINT + 1) / BLOCK_SIZE;

    std::vector<std::uint32_t> m_blockStart;
    std::vector<std::uint32_t> m_ranks; // 1 for a character seen until Finish
    std::vector<char32_t> m_symbols;
    int m_bits = 1;
};

template <class Key>
AllCharCounts::TrigramCursor<Key> AllCharCounts::TrigramCursor<Key>::Start(const char32_t* text, std::size_t length,
                                                                         const SymbolRanks& ranks)
{
    const Key space = ranks.Rank(U' ');
    return {1, space, length > 0 ? Key(ranks.Rank(text[0])) : space};
}

// The table first counts this many trigrams of a text; if more than
// MOSTLY_NEW_TRIGRAMS of them are distinct, the text is sorted instead. Of
// the first 4096 trigrams of the translations the benchmarks use, 40 to 58
// in a hundred are distinct; of the prose made from them, whose every
// trigram is a chain of two drawn pairs, 81 to 88 in a hundred in Chinese,
// Japanese and the mixed page.
constexpr std::size_t SAMPLE_TRIGRAMS = 4096;
constexpr std::size_t MOSTLY_NEW_TRIGRAMS = SAMPLE_TRIGRAMS * 11 / 16;

// Counts trigram keys by open addressing while they are few. A text that
// repeats itself, as the translations and most books do, has some tens of
// thousands of distinct trigrams in a megabyte: their table stays in the
// second-level cache and costs a probe a character there, where a sort
// would move every key through memory three times. Once it is full the
// rest of the text is sorted and merged with the table's counts; a text
// whose first trigrams are mostly new never comes to the table.
class AllCharCounts::TrigramTable
{
    using Key = std::uint32_t;

public:
    TrigramTable() : m_slots(SLOTS, Slot{EMPTY, 0}) {}

    // Counts key once; false, counting nothing, for a new key when the
    // table already holds TABLE_TRIGRAMS.
    bool Add(Key key)
    {
        for (std::size_t at = Home(key);; at = (at + 1) % SLOTS)
        {
            Slot& slot = m_slots[at];
            if (slot.key == key)
            {
                ++slot.count;
                return true;
            }
            if (slot.key == EMPTY)
            {
                if (m_distinct == TABLE_TRIGRAMS)
                    return false;
                slot = {key, 1};
                ++m_distinct;
                return true;
            }
        }
    }

    // key is in the table.
    std::int32_t CountOf(Key key) const
    {
        std::size_t at = Home(key);
        while (m_slots[at].key != key)
            at = (at + 1) % SLOTS;
        return m_slots[at].count;
    }

    std::size_t Distinct() const { return m_distinct; }

    // Calls visit(key) for each key in the table, in no order.
    template <class Visit>
    void ForEachKey(Visit visit) const
    {
        for (const Slot& slot : m_slots)
            if (slot.key != EMPTY)
                visit(slot.key);
    }

    void Clear()
    {
        if (m_distinct > 0)
            std::fill(m_slots.begin(), m_slots.end(), Slot{EMPTY, 0});
        m_distinct = 0;
    }

private:
    struct Slot
    {
        Key key;
        std::int32_t count;
    };
    // At most a quarter of the slots are used, so that nearly every probe
    // finds its key or an empty slot at once (half full, a megabyte of
    // Chinese trained a third slower).
    static constexpr std::size_t SLOTS = 4 * TABLE_TRIGRAMS;
    // No trigram's key: even 1625 symbols give keys below 1625^3 < 2^32 - 1.
    static constexpr Key EMPTY = ~Key(0);

    // Fibonacci hashing: the key times 2^64 over the golden ratio, whose
    // top bits spread the nearby keys of one pair's followers apart.
    static std::size_t Home(Key key)
    {
        constexpr int SLOT_BITS = __builtin_ctzll(SLOTS);
        return static_cast<std::size_t>((std::uint64_t(key) * 0x9E3779B97F4A7C15) >> (64 - SLOT_BITS));
    }

    std::vector<Slot> m_slots;
    std::size_t m_distinct = 0;
};

char32_t CharToCodeSymbol(char32_t c)
{
    if (c == U'\n')
        return U' ';
    if (c <= LAST_CONTROL && ((CONTROL_BITS[c / 64] >> (c % 64)) & 1) != 0)
        return NO_CODE_SYMBOL;
    if ((c >= 0xD800 && c <= 0xDFFF) || c > LAST_CODE_POINT)
        return NO_CODE_SYMBOL;
    return c;
}

bool CompletesWord(char32_t c)
{
    return InRanges(WORD_ENDING_SCRIPTS, c);
}

AllCharCounts::AllCharCounts() = default;
AllCharCounts::~AllCharCounts() = default;

void AllCharCounts::ClearCounts()
{
    // Swapped with empty vectors, so that the memory goes back at once.
    std::vector<Trigram>().swap(m_sorted);
    std::vector<Pair>().swap(m_pairs);
    std::vector<std::uint32_t>().swap(m_firstPairOfRank);
    std::vector<std::uint32_t>().swap(m_pairOfRanks);
    m_ranks.reset();
}

template <class Key>
Key* AllCharCounts::KeyBuffers<Key>::Reserve(std::size_t count)
{
    // Fresh memory costs more in first-touch page faults than the sort
    // itself, so buffers that fit are kept from press to press (a chunk's
    // worth at most); ones four times too large are given back.
    if (count > m_capacity || count < m_capacity / 4)
    {
        m_keys.reset();
        m_other.reset();
        m_keys.reset(new Key[count]);
        m_other.reset(new Key[count]);
        m_capacity = count;
    }
    return m_keys.get();
}

template <>
AllCharCounts::KeyBuffers<std::uint32_t>& AllCharCounts::Buffers<std::uint32_t>()
{
    return m_narrowKeys;
}

template <>
AllCharCounts::KeyBuffers<std::uint64_t>& AllCharCounts::Buffers<std::uint64_t>()
{
    return m_wideKeys;
}

void AllCharCounts::Train(const char32_t* text, std::size_t length, const std::uint8_t* firstPlaneHeld)
{
    assert((length == 0 || CharToCodeSymbol(text[0]) != NO_CODE_SYMBOL)
           && "the text starts with a character the model learns");
    m_ranks = std::make_unique<SymbolRanks>();
    SymbolRanks& ranks = *m_ranks;
    if (firstPlaneHeld)
        ranks.AddFirstPlane(firstPlaneHeld); // one pass over the text less
    else
        ranks.AddAll(text, length);
    ranks.Finish();
    m_sorted.clear();
    m_pairs.clear();
    m_pairOfRanks.clear();
    m_firstPairOfRank.clear();
    // A text of up to 256 symbols gives a rank in a byte and a pair of
    // ranks in 16 bits; one of up to 1625 packs a trigram in 32 bits, and
    // one of up to 2048 in 32 bits and which half of the alphabet its first
    // symbol is in: half the memory of 64 for the sort to move.
    if (ranks.Bits() <= 8)
    {
        CountSmallAlphabet(text, length, ranks);
        return; // its draws read their pairs' places by ranks
    }
    if (KeyBits(ranks.Count()) <= 32)
        CountTrigrams(text, length, ranks);
    else if (ranks.Bits() <= MAX_NARROW_RANK_BITS)
    {
        // The table's keys would not fit 32 bits, and a text of so many
        // symbols seldom repeats enough to fit it.
        SortTrigrams(text, length, ranks, TrigramCursor<std::uint32_t>::Start(text, length, ranks), {}, {});
    }
    else
    {
        // A table of 64-bit keys would take the whole second-level cache.
        SortTrigrams(text, length, ranks, TrigramCursor<std::uint64_t>::Start(text, length, ranks), {}, {});
    }
    IndexPairs();
}

// Starts the followers of a new pair, the pairs coming in ascending order.
void AllCharCounts::AddPair(std::uint64_t pairKey)
{
    m_pairs.push_back({pairKey, static_cast<std::uint32_t>(m_sorted.size()), 0});
}

// Adds a follower of the last pair added, followers in ascending order.
void AllCharCounts::AddTrigram(char32_t follower, std::int32_t count)
{
    m_pairs.back().total += count;
    m_sorted.push_back({(m_pairs.back().key << SYMBOL_BITS) | follower, count});
}

// A counting sort of the text's followers by the pair of ranks before
// each: one pass finds the ranks and counts each pair's followers, one
// puts each follower's rank in its pair's bucket, and each bucket's ranks
// are then counted apart. The pairs' counts (at most 65536 of them) stay in
// the cache, and the buckets come out in ascending order of their pairs,
// the order drawing needs, so nothing is merged.
void AllCharCounts::CountSmallAlphabet(const char32_t* text, std::size_t length, const SymbolRanks& ranks)
{
    const int bits = ranks.Bits();
    const std::size_t pairCount = std::size_t(1) << (2 * bits);
    const std::uint32_t rankMask = (std::uint32_t(1) << bits) - 1;
    const std::uint32_t pairMask = static_cast<std::uint32_t>(pairCount - 1);
    const auto start = TrigramCursor<std::uint32_t>::Start(text, length, ranks);
    const std::uint32_t firstPair = start.prior << bits | start.last;
    std::vector<std::uint32_t> bucketStart(pairCount + 1, 0);
    std::uint32_t pair = firstPair;
    std::size_t trigrams = 0;
    for (std::size_t i = 1; i < length; ++i)
    {
        const std::uint32_t rank = ranks.Rank(text[i]);
        if (rank == SymbolRanks::SKIPPED)
            continue; // transparent, as in the byte model
        ++bucketStart[pair + 1];
        ++trigrams;
        pair = (pair << bits | rank) & pairMask;
    }
    m_priorSymbol = ranks.Symbol(pair >> bits);
    m_lastSymbol = ranks.Symbol(pair & rankMask);
    for (std::size_t p = 1; p <= pairCount; ++p)
        bucketStart[p] += bucketStart[p - 1];

    // The text is ranked again rather than its ranks kept: a byte a
    // character less memory for about the same time.
    std::vector<std::uint8_t> followers(trigrams);
    {
        std::vector<std::uint32_t> next(bucketStart.begin(), bucketStart.end() - 1);
        pair = firstPair;
        for (std::size_t i = 1; i < length; ++i)
        {
            const std::uint32_t rank = ranks.Rank(text[i]);
            if (rank == SymbolRanks::SKIPPED)
                continue;
            followers[next[pair]++] = static_cast<std::uint8_t>(rank);
            pair = (pair << bits | rank) & pairMask;
        }
    }

    // Each follower's count, and a bit for each follower seen, so that the
    // counts are read back in ascending order without looking at the
    // ranks that never came.
    std::array<std::int32_t, 256> counts{};
    std::array<std::uint64_t, 4> seen{};
    m_pairOfRanks.assign(pairCount, NO_PAIR);
    for (std::size_t p = 0; p < pairCount; ++p)
    {
        if (bucketStart[p] == bucketStart[p + 1])
            continue;
        for (std::uint32_t i = bucketStart[p]; i < bucketStart[p + 1]; ++i)
        {
            ++counts[followers[i]];
            seen[followers[i] >> 6] |= std::uint64_t(1) << (followers[i] & 63);
        }
        m_pairOfRanks[p] = static_cast<std::uint32_t>(m_pairs.size());
        AddPair(PairKey(ranks.Symbol(p >> bits), ranks.Symbol(p & rankMask)));
        for (std::size_t word = 0; word < seen.size(); ++word)
        {
            for (std::uint64_t left = seen[word]; left != 0; left &= left - 1)
            {
                const std::size_t rank = 64 * word + static_cast<std::size_t>(__builtin_ctzll(left));
                AddTrigram(ranks.Symbol(rank), counts[rank]);
                counts[rank] = 0;
            }
            seen[word] = 0;
        }
    }
}

// For each symbol's rank, where its pairs start in m_pairs: both are in
// ascending code point order.
void AllCharCounts::IndexPairs()
{
    const SymbolRanks& ranks = *m_ranks;
    m_firstPairOfRank.assign(ranks.Count() + 1, 0);
    std::uint32_t pair = 0;
    for (std::size_t rank = 0; rank < ranks.Count(); ++rank)
    {
        while (pair < m_pairs.size() && (m_pairs[pair].key >> SYMBOL_BITS) < ranks.Symbol(rank))
            ++pair;
        m_firstPairOfRank[rank] = pair;
    }
    m_firstPairOfRank[ranks.Count()] = static_cast<std::uint32_t>(m_pairs.size());
}

// Lays out the distinct trigrams as they come in ascending order of their
// keys, whose three ranks are the digits of a number in some base, oldest
// first: a pair's followers lie together in ascending order, the order the
// byte model visits its symbols in. Keys come in ascending order, so a key
// below the end of the last one's pair is another follower of that pair:
// the ranks are divided out once a pair, and a follower's rank is its key
// less the pair's first.
template <class Key>
class AllCharCounts::TrigramLayout
{
public:
    // Keys whose first rank counts from firstRankBase, as an upper half's
    // do.
    TrigramLayout(AllCharCounts& counts, const SymbolRanks& ranks, Key base, Key firstRankBase = 0)
        : m_counts(counts), m_ranks(ranks), m_base(base), m_divide(base), m_firstRankBase(firstRankBase)
    {
    }

    void operator()(Key key, std::int32_t count)
    {
        if (key >= m_pairEnd)
        {
            const Key pairOfRanks = m_divide(key);
            const Key firstRank = m_divide(pairOfRanks);
            m_counts.AddPair(PairKey(m_ranks.Symbol(m_firstRankBase + firstRank),
                                     m_ranks.Symbol(pairOfRanks - firstRank * m_base)));
            m_pairStart = pairOfRanks * m_base;
            m_pairEnd = std::uint64_t(m_pairStart) + m_base;
        }
        m_counts.AddTrigram(m_ranks.Symbol(key - m_pairStart), count);
    }

private:
    AllCharCounts& m_counts;
    const SymbolRanks& m_ranks;
    Key m_base;
    Divider<Key> m_divide;
    Key m_firstRankBase;
    // The keys of the last pair's followers, none yet; the end in 64 bits,
    // which the last pair's of 32-bit keys may reach.
    Key m_pairStart = 0;
    std::uint64_t m_pairEnd = 0;
};

// Whether most of the text's first SAMPLE_TRIGRAMS trigrams are distinct,
// as in prose that never repeats: each key sets one of 2^16 bits by its
// hash, eight kilobytes that stay in the first-level cache, and the bits
// newly set estimate the distinct keys (a few in a hundred are lost where
// two share a bit). The table itself is not touched, so such a text pays
// for no cache misses in it.
bool AllCharCounts::MostlyNew(const char32_t* text, std::size_t length, const SymbolRanks& ranks,
                              TrigramCursor<std::uint32_t> at)
{
    constexpr int HASH_BITS = 16;
    const std::uint32_t symbols = static_cast<std::uint32_t>(ranks.Count());
    std::array<std::uint64_t, (std::size_t(1) << HASH_BITS) / 64> seen{};
    std::size_t keys = 0;
    std::size_t distinct = 0;
    for (; at.next < length && keys < SAMPLE_TRIGRAMS; ++at.next)
    {
        const std::uint32_t rank = ranks.Rank(text[at.next]);
        if (rank == SymbolRanks::SKIPPED)
            continue;
        const std::uint64_t key = (at.prior * symbols + at.last) * symbols + rank;
        const auto hash = static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15) >> (64 - HASH_BITS));
        const std::uint64_t bit = std::uint64_t(1) << (hash % 64);
        distinct += (seen[hash / 64] & bit) == 0 ? 1 : 0;
        seen[hash / 64] |= bit;
        ++keys;
        at.prior = at.last;
        at.last = rank;
    }
    return keys == SAMPLE_TRIGRAMS && distinct > MOSTLY_NEW_TRIGRAMS;
}

// Counts every trigram's key in the table while its distinct keys fit
// there, which for a text that repeats itself is all of them, and sorts
// the table's keys; the rest of a text with more distinct trigrams is
// sorted a chunk at a time, and the counts of both merged. The table's key
// is the three ranks as the digits of a number in base N, the number of
// symbols, oldest first: (r1 * N + r2) * N + r3, which fits 32 bits up to
// 1625 symbols, where three ranks of whole bits fit only up to 1024.
void AllCharCounts::CountTrigrams(const char32_t* text, std::size_t length, const SymbolRanks& ranks)
{
    using Key = std::uint32_t;
    const Key symbols = static_cast<Key>(ranks.Count());
    const Key pairs = symbols * symbols;
    const auto start = TrigramCursor<Key>::Start(text, length, ranks);
    if (MostlyNew(text, length, ranks, start))
    {
        // It would fill the table soon: sorted at once.
        SortTrigrams(text, length, ranks, start, {}, {});
        return;
    }
    if (!m_table)
        m_table = std::make_unique<TrigramTable>();
    TrigramTable& table = *m_table;
    TrigramCursor<Key> at = start;
    for (; at.next < length; ++at.next)
    {
        const std::uint32_t rank = ranks.Rank(text[at.next]);
        if (rank == SymbolRanks::SKIPPED)
            continue; // transparent, as in the byte model
        if (!table.Add(at.prior * pairs + at.last * symbols + rank))
            break; // full: this trigram and the rest are sorted
        at.prior = at.last;
        at.last = rank;
    }

    KeyBuffers<Key>& buffers = Buffers<Key>();
    Key* const keys = buffers.Reserve(table.Distinct());
    RadixDigits<Key> digits(KeyBits(ranks.Count()), table.Distinct());
    const typename RadixDigits<Key>::Counter digitCounter(digits);
    std::size_t distinct = 0;
    table.ForEachKey([&](Key key) {
        keys[distinct++] = key;
        digitCounter.Count(key);
    });
    const Key* sorted = digits.Sort(keys, buffers.Other(), distinct);
    if (at.next < length)
    {
        // Packed again as the sort packs them, in its halves: both keep
        // the order of the ranks.
        const Divider<Key> divide(symbols);
        const int bits = ranks.Bits();
        const Key upperStart = UpperHalfStart<Key>(bits);
        std::vector<CountedKey<Key>> lower;
        std::vector<CountedKey<Key>> upper;
        for (std::size_t i = 0; i < distinct; ++i)
        {
            const Key pairOfRanks = divide(sorted[i]);
            const Key first = divide(pairOfRanks);
            const Key second = pairOfRanks - first * symbols;
            const Key follower = sorted[i] - pairOfRanks * symbols;
            const bool inUpper = first >= upperStart;
            const Key key = (first - (inUpper ? upperStart : 0)) << (2 * bits) | second << bits | follower;
            (inUpper ? upper : lower).push_back({key, table.CountOf(sorted[i])});
        }
        table.Clear();
        SortTrigrams(text, length, ranks, at, std::move(lower), std::move(upper));
        return;
    }
    m_priorSymbol = ranks.Symbol(at.prior);
    m_lastSymbol = ranks.Symbol(at.last);
    m_sorted.reserve(distinct);
    TrigramLayout<Key> layOut(*this, ranks, symbols);
    for (std::size_t i = 0; i < distinct; ++i)
        layOut(sorted[i], table.CountOf(sorted[i]));
    table.Clear();
}

// Writes the key of every trigram from `at` on a chunk at a time, sorts
// each chunk and counts its runs of equal keys, then merges the chunks'
// counts with those of the text before, `earlierLower` and `earlierUpper`.
// Each distinct key is one distinct trigram, with its count. A key gives
// each rank whole bits, oldest highest: its digits then follow how often
// each symbol comes, and a pass of the sort writes mostly to the few
// buckets of the common symbols, where digits of a number in base N, as the
// table's keys, would spread the keys evenly over all the buckets (a
// megabyte of Japanese prose counted a sixth slower so).
//
// An alphabet of 1025 to 2048 symbols, ranks of 11 bits, would need keys of
// 33 bits: its trigrams are split by their first rank into the lower and
// the upper half of the ranks, and the upper half's key counts its first
// rank from 1024. The lower half's keys fill a chunk's buffer from the
// front and the upper half's from the back, each half is counted and
// sorted apart, and every trigram of the lower half precedes every one of
// the upper, so the halves laid out in turn come in the order drawing
// needs. Any other alphabet is one half.
template <class Key>
void AllCharCounts::SortTrigrams(const char32_t* text, std::size_t length, const SymbolRanks& ranks,
                                 TrigramCursor<Key> at, std::vector<CountedKey<Key>> earlierLower,
                                 std::vector<CountedKey<Key>> earlierUpper)
{
    const int bits = ranks.Bits();
    const Key base = Key(1) << bits;
    const Key upperStart = UpperHalfStart<Key>(bits);
    KeyBuffers<Key>& buffers = Buffers<Key>();
    const std::size_t chunkKeys = CHUNK_BYTES / sizeof(Key);
    // Every character from at.next on may end a trigram.
    const std::size_t remaining = length > at.next ? length - at.next : 0;
    const std::size_t chunk = std::min(remaining, chunkKeys);
    Key* const keys = buffers.Reserve(chunk);
    constexpr std::size_t LOWER = 0, UPPER = 1;
    RadixDigits<Key> digits(BitsUpTo(std::uint64_t(upperStart) * base * base - 1), chunk, 2);

    TrigramLayout<Key> layOutLower(*this, ranks, base);
    TrigramLayout<Key> layOutUpper(*this, ranks, base, upperStart);
    // A whole text of one chunk is laid out straight from its sorted keys;
    // otherwise each chunk's counts wait to be merged with the others'.
    const bool oneChunk = earlierLower.empty() && earlierUpper.empty() && remaining <= chunkKeys;
    ChunkMerger<CountedKey<Key>> lowerMerger, upperMerger;
    if (!earlierLower.empty())
        lowerMerger.Add(std::move(earlierLower));
    if (!earlierUpper.empty())
        upperMerger.Add(std::move(earlierUpper));
    const auto countPart = [&](Key* part, Key* other, std::size_t count, std::size_t half,
                               TrigramLayout<Key>& layOut, ChunkMerger<CountedKey<Key>>& merger) {
        const Key* sorted = digits.Sort(part, other, count, half);
        if (oneChunk)
            ForEachRun(sorted, count, layOut);
        else
        {
            std::vector<CountedKey<Key>> counts;
            ForEachRun(sorted, count, [&](Key key, std::int32_t n) { counts.push_back({key, n}); });
            merger.Add(std::move(counts));
        }
    };
    // Takes the halves' bounds as arguments, so that the loop below keeps
    // its own in registers.
    const auto countChunk = [&](std::size_t lowerEnd, std::size_t upperBegin) {
        countPart(keys, buffers.Other(), lowerEnd, LOWER, layOutLower, lowerMerger);
        countPart(keys + upperBegin, buffers.Other() + upperBegin, chunk - upperBegin, UPPER, layOutUpper,
                  upperMerger);
    };

    const typename RadixDigits<Key>::Counter digitCounter(digits);
    Key prior = at.prior;
    Key last = at.last;
    // Made once for an alphabet in halves and once for one that is whole,
    // whose loop then writes and counts each key once, as if it had no
    // halves: the second write costs such a text a tenth of its training.
    const auto writeKeys = [&](auto inHalves) {
        constexpr bool IN_HALVES = decltype(inHalves)::value;
        std::size_t lowerEnd = 0;
        std::size_t upperBegin = chunk;
        for (std::size_t i = at.next; i < length; ++i)
        {
            const std::uint32_t rank = ranks.Rank(text[i]);
            if (rank == SymbolRanks::SKIPPED)
                continue; // transparent, as in the byte model
            const std::size_t half = IN_HALVES && prior >= upperStart ? UPPER : LOWER;
            const Key key = (prior - static_cast<Key>(half) * upperStart) << (2 * bits) | last << bits | rank;
            prior = last;
            last = rank;
            keys[lowerEnd] = key;
            if constexpr (IN_HALVES)
            {
                // Written at both ends, without a branch; the half's end
                // moves on.
                keys[upperBegin - 1] = key;
                lowerEnd += 1 - half;
                upperBegin -= half;
                digitCounter.Count(key, half);
            }
            else
            {
                ++lowerEnd;
                digitCounter.Count(key);
            }
            if (lowerEnd == upperBegin)
            {
                countChunk(lowerEnd, upperBegin);
                lowerEnd = 0;
                upperBegin = chunk;
            }
        }
        if (lowerEnd > 0 || upperBegin < chunk)
            countChunk(lowerEnd, upperBegin);
    };
    if (upperStart < base)
        writeKeys(std::true_type());
    else
        writeKeys(std::false_type());
    m_priorSymbol = ranks.Symbol(prior);
    m_lastSymbol = ranks.Symbol(last);
    if (oneChunk)
        return;
    const std::vector<CountedKey<Key>> lower = lowerMerger.Finish();
    const std::vector<CountedKey<Key>> upper = upperMerger.Finish();
    m_sorted.reserve(lower.size() + upper.size());
    for (const CountedKey<Key>& trigram : lower)
        layOutLower(trigram.key, trigram.count);
    for (const CountedKey<Key>& trigram : upper)
        layOutUpper(trigram.key, trigram.count);
}

const AllCharCounts::Pair* AllCharCounts::FindPair(char32_t a, char32_t b) const
{
    // A line feed ranks as a space, yet is never a symbol itself.
    if (!m_ranks || a == U'\n' || b == U'\n')
        return nullptr;
    const std::uint32_t rank = m_ranks->Rank(a);
    if (rank == SymbolRanks::SKIPPED)
        return nullptr;
    if (!m_pairOfRanks.empty())
    {
        const std::uint32_t second = m_ranks->Rank(b);
        if (second == SymbolRanks::SKIPPED)
            return nullptr;
        const std::uint32_t pair = m_pairOfRanks[rank << m_ranks->Bits() | second];
        return pair == NO_PAIR ? nullptr : &m_pairs[pair];
    }
    const std::uint64_t key = PairKey(a, b);
    const Pair* end = m_pairs.data() + m_firstPairOfRank[rank + 1];
    const Pair* found = std::lower_bound(m_pairs.data() + m_firstPairOfRank[rank], end, key,
                                         [](const Pair& pair, std::uint64_t k) { return pair.key < k; });
    return found != end && found->key == key ? found : nullptr;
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
    // A pair's followers end where the next pair's begin.
    const std::size_t end = pair + 1 == m_pairs.data() + m_pairs.size() ? m_sorted.size() : pair[1].first;
    for (std::size_t i = pair->first; i < end; ++i)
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
                                       wxString& output, const std::uint8_t* firstPlaneHeld)
{
    ClearCounts();
    std::size_t start = 0;
    while (start < length && CharToCodeSymbol(text[start]) == NO_CODE_SYMBOL)
        ++start;
    bool ok = false;
    if (start < length)
    {
        // The characters skipped here are noted, if at all, as ones the
        // model skips, and ranked as such.
        Train(text + start, length - start, firstPlaneHeld);
        ok = GenerateText(text[start], wordCount, output);
    }
    else
        output.clear();
    // Nothing learned outlives the command, and a book's counts would hold
    // megabytes until the next press.
    ClearCounts();
    return ok;
}
