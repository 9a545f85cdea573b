// Parrotine text model: training the count tables and drawing text from them.
#include "trigram_counts.h"

#include <wx/string.h>

#include <array>
#include <cassert>
#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{

// Line feed is folded onto the space's symbol: the model has no line breaks
// of its own, so a sample's line break counts exactly like a space.
constexpr std::array<std::int8_t, 256> MakeSymbolTable()
{
    std::array<std::int8_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
    {
        const int symbol = static_cast<int>(byte) - 32;
        table[byte] = (symbol >= 0 && symbol < SYMBOL_COUNT)
                          ? static_cast<std::int8_t>(symbol)
                          : static_cast<std::int8_t>(NO_SYMBOL);
    }
    table[static_cast<unsigned char>('\n')] = 0;
    return table;
}

constexpr std::array<std::int8_t, 256> SYMBOL_OF_BYTE = MakeSymbolTable();

constexpr std::uint32_t RANDOM_START = 1;
// NextRandom yields 15 bits: 0..RANDOM_RANGE - 1.
constexpr std::int32_t RANDOM_RANGE = 32768;
std::uint32_t g_randomState = RANDOM_START;

// Drawn when the state was never followed by anything in the sample: '@'.
constexpr int NO_SUCCESSOR_SYMBOL = '@' - 32;
// Drawn if a row's counts do not add up to its pair count, '*'; cannot
// happen while training keeps the two tables in step.
constexpr int SCAN_FAILED_SYMBOL = '*' - 32;

constexpr bool IsSymbol(int symbol)
{
    return symbol >= 0 && symbol < SYMBOL_COUNT;
}

// A random value in 0..total - 1. Up to a total of 32768 one value does, as
// it always has, so outputs drawn from such rows never change. A larger
// total takes a second value, or the symbols whose share of the row starts
// at 32768 or later could never be drawn: the two give 30 bits.
std::int32_t RandomBelow(std::int32_t total)
{
    if (total <= RANDOM_RANGE)
        return NextRandom() % total;
    const std::int32_t high = NextRandom();
    const std::int32_t low = NextRandom();
    return (high * RANDOM_RANGE + low) % total;
}

// The block AllocateZeroed handed out last, until a record is made inside
// it or it is freed. Only the first record made there may trust its zeros:
// a later one could find an earlier one's counts.
thread_local const unsigned char* t_zeroedBlock = nullptr;
thread_local std::size_t t_zeroedBlockSize = 0;

void ForgetZeroedBlock()
{
    t_zeroedBlock = nullptr;
    t_zeroedBlockSize = 0;
}

// True, once, when object[0..size) lies in the block last handed out zeroed.
bool ClaimZeroedMemory(const void* object, std::size_t size)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(t_zeroedBlock);
    const auto address = reinterpret_cast<std::uintptr_t>(object);
    if (t_zeroedBlock == nullptr || address < begin
        || address - begin > t_zeroedBlockSize || size > t_zeroedBlockSize - (address - begin))
        return false;
    ForgetZeroedBlock();
    return true;
}

// value % divisor, for a value below 32768 and a divisor of at most 32768,
// given reciprocal = 2^32 / divisor rounded up (0 for a divisor of 1). The
// fraction reciprocal * value keeps the remainder's share of the divisor
// closely enough for every value and divisor below 2^16; all of them were
// checked against the division.
std::int32_t Remainder(std::int32_t value, std::int32_t divisor, std::uint32_t reciprocal)
{
    const std::uint32_t fraction = reciprocal * static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>((std::uint64_t(fraction) * static_cast<std::uint32_t>(divisor)) >> 32);
}

std::uint32_t ReciprocalOf(std::int32_t divisor)
{
    return UINT32_MAX / static_cast<std::uint32_t>(divisor) + 1;
}

// Bit i set where counts[i] is not 0, for i below length (at most 64),
// with no branch on the counts: a row's scan would mispredict at nearly
// every symbol that followed. Four counts a step where the processor has
// SSE2 (every x86-64).
std::uint64_t NonZeroBits(const std::int32_t* counts, int length)
{
    std::uint64_t bits = 0;
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= length; i += 4)
    {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(counts + i));
        const int zeros = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, zero)));
        bits |= std::uint64_t(~zeros & 0xF) << i;
    }
#endif
    for (; i < length; ++i)
        bits |= std::uint64_t(counts[i] != 0) << i;
    return bits;
}

} // namespace

TrigramCounts::TrigramCounts()
{
    if (ClaimZeroedMemory(this, sizeof *this))
        return;
    std::memset(trigrams, 0, sizeof trigrams);
    std::memset(pairs, 0, sizeof pairs);
    std::memset(followers, 0, sizeof followers);
    std::memset(pickRows, 0, sizeof pickRows);
}

void* TrigramCounts::operator new(std::size_t size)
{
    return AllocateZeroed(size);
}

void TrigramCounts::operator delete(void* memory)
{
    FreeZeroed(memory);
}

void* TrigramCounts::AllocateZeroed(std::size_t size)
{
    // A block this large is mapped fresh from the system, and calloc then
    // leaves its zero pages untouched instead of writing zeros.
    void* memory = std::calloc(1, size);
    // Ends here, as an ordinary new would end the program, without an
    // exception.
    if (!memory)
        std::abort();
    t_zeroedBlock = static_cast<const unsigned char*>(memory);
    t_zeroedBlockSize = size;
    return memory;
}

void TrigramCounts::FreeZeroed(void* memory)
{
    if (memory == t_zeroedBlock)
        ForgetZeroedBlock();
    std::free(memory);
}

int CharToSymbol(char c)
{
    return SYMBOL_OF_BYTE[static_cast<unsigned char>(c)];
}

char SymbolToChar(int symbol)
{
    assert(IsSymbol(symbol));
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
    // A press on a small sample clears kilobytes, and the first clear of a
    // new record writes nothing at all.
    for (int older = 0; older < SYMBOL_COUNT; ++older)
    {
        const std::uint64_t used[2] = {NonZeroBits(pairs[older], 64),
                                       NonZeroBits(pairs[older] + 64, SYMBOL_COUNT - 64)};
        for (int word = 0; word < 2; ++word)
            for (std::uint64_t set = used[word]; set != 0; set &= set - 1)
            {
                const int newer = word * 64 + __builtin_ctzll(set);
                std::memset(trigrams[older][newer], 0, sizeof trigrams[older][newer]);
                pairs[older][newer] = 0;
            }
    }
    ForgetFollowers();
}

void TrigramCounts::Train(const char* text, int length)
{
    assert(length >= 0);
    ForgetFollowers(); // the counts are about to change
    // The state starts after an implied space, so the sample counts as if a
    // space stood in front of it.
    int prior = 0;
    int last = length > 0 ? CharToSymbol(text[0]) : 0;
    assert(IsSymbol(last) && "the text starts with a byte in the alphabet");

    for (int i = 1; i < length; ++i)
    {
        const int next = CharToSymbol(text[i]);
        if (next == NO_SYMBOL)
            continue; // transparent: "a\tb" counts like "ab"
        ++trigrams[prior][last][next];
        ++pairs[prior][last];
        prior = last;
        last = next;
    }

    priorSymbol = static_cast<std::int8_t>(prior);
    lastSymbol = static_cast<std::int8_t>(last);
}

void TrigramCounts::FindFollowers(int older, int newer)
{
    std::uint64_t* bits = followers[older][newer];
    const std::int32_t* row = trigrams[older][newer];
    bits[0] = NonZeroBits(row, 64);
    bits[1] = NonZeroBits(row + 64, SYMBOL_COUNT - 64);
    if (bits[0] != 0 || bits[1] != 0)
    {
        assert(followerRowCount < ROW_COUNT);
        followerRows[followerRowCount++] = static_cast<std::int16_t>(older * SYMBOL_COUNT + newer);
        const std::int32_t total = pairs[older][newer];
        if (total <= PICK_TABLE_MAX_TOTAL && pickArenaUsed + total <= PICK_ARENA_SIZE)
        {
            pickRows[older][newer] = {pickArenaUsed + 1, total, ReciprocalOf(total)};
            for (int word = 0; word < 2; ++word)
                for (std::uint64_t set = bits[word]; set != 0; set &= set - 1)
                {
                    const int symbol = word * 64 + __builtin_ctzll(set);
                    for (std::int32_t n = 0; n < row[symbol]; ++n)
                        pickSymbols[pickArenaUsed++] = static_cast<std::int8_t>(symbol);
                }
        }
    }
}

void TrigramCounts::ForgetFollowers()
{
    assert(followerRowCount >= 0 && followerRowCount <= ROW_COUNT);
    for (int i = 0; i < followerRowCount; ++i)
    {
        std::uint64_t* bits = followers[followerRows[i] / SYMBOL_COUNT][followerRows[i] % SYMBOL_COUNT];
        bits[0] = 0;
        bits[1] = 0;
        pickRows[followerRows[i] / SYMBOL_COUNT][followerRows[i] % SYMBOL_COUNT].start = 0;
    }
    followerRowCount = 0;
    pickArenaUsed = 0;
}

void TrigramCounts::SeedState(char first)
{
    assert(CharToSymbol(first) != NO_SYMBOL);
    priorSymbol = 0;
    lastSymbol = static_cast<std::int8_t>(CharToSymbol(first));
}

// Kept short enough to be inlined into the drawing loop: a row with a pick
// table, the common case, reads its one slot and one byte; every other row
// is a call.
inline int TrigramCounts::DrawSymbol(int older, int newer)
{
    assert(IsSymbol(older) && IsSymbol(newer));
    const PickRow& row = pickRows[older][newer];
    if (row.start != 0) // a total of at most 255 takes one random value
    {
        // Unsigned, so that the place needs no widening before the load.
        const auto place = static_cast<std::uint32_t>(
            row.start - 1 + Remainder(NextRandom(), row.total, row.reciprocal));
        return pickSymbols[place];
    }
    return DrawWithoutPickTable(older, newer);
}

int TrigramCounts::DrawWithoutPickTable(int older, int newer)
{
    const std::int32_t total = pairs[older][newer];
    if (total == 0)
        return NO_SUCCESSOR_SYMBOL;
    const std::uint64_t* followed = followers[older][newer];
    if (followed[0] == 0 && followed[1] == 0)
    {
        FindFollowers(older, newer);
        if (pickRows[older][newer].start != 0)
            return DrawSymbol(older, newer);
    }
    return ScanFollowers(older, newer, RandomBelow(total));
}

// The first symbol whose running sum passes the pick is drawn. Counts of 0
// add nothing to the sum, so visiting only the symbols that followed the
// pair, in increasing order, chooses as a scan of the whole row does.
int TrigramCounts::ScanFollowers(int older, int newer, std::int32_t pick) const
{
    const std::uint64_t* followed = followers[older][newer];
    const std::int32_t* row = trigrams[older][newer];
    std::int32_t sum = 0;
    for (int word = 0; word < 2; ++word)
    {
        for (std::uint64_t bits = followed[word]; bits != 0; bits &= bits - 1)
        {
            const int symbol = word * 64 + __builtin_ctzll(bits);
            sum += row[symbol];
            if (pick < sum)
                return symbol;
        }
    }
    return SCAN_FAILED_SYMBOL;
}

char TrigramCounts::DrawNextChar()
{
    return SymbolToChar(DrawSymbol(priorSymbol, lastSymbol));
}

void TrigramCounts::AdvanceState(char c)
{
    assert(CharToSymbol(c) != NO_SYMBOL);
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

    // The state lives in locals while drawing: each draw waits for the one
    // before, and the record's copy would go through memory every time.
    // Both are in the alphabet, 0 to 94: the state was seeded from one.
    int older = static_cast<unsigned char>(priorSymbol);
    int newer = static_cast<unsigned char>(lastSymbol);
    bool completed = wordCount < 1;
    for (int count = 1, words = 0; !completed; ++count)
    {
        const int symbol = DrawSymbol(older, newer);
        older = newer;
        newer = symbol;
        // Tested before the word test: the 12001st draw fails even when
        // it is the space that completes the count.
        if (count > MAX_DRAWN_CHARS)
            break;
        drawn[length++] = SymbolToChar(symbol);
        completed = symbol == 0 && ++words >= wordCount; // symbol 0 draws a space
    }
    priorSymbol = static_cast<std::int8_t>(older);
    lastSymbol = static_cast<std::int8_t>(newer);
    if (!completed)
        return false;
    output = wxString::FromAscii(drawn, static_cast<std::size_t>(length));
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
