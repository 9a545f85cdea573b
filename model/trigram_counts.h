// Parrotine text model: the 95-symbol alphabet, the trigram and pair count
// tables, training on a sample and drawing imitation text from the counts.
#ifndef PARROTINE_MODEL_TRIGRAM_COUNTS_H
#define PARROTINE_MODEL_TRIGRAM_COUNTS_H

#include <cstddef>
#include <cstdint>

class wxString;

// Symbols are 0..94: space and line feed share symbol 0, '!'..'~' are 1..94.
constexpr int SYMBOL_COUNT = 95;
constexpr int NO_SYMBOL = -1;
// Rows of the trigram table, one per pair of symbols.
constexpr int ROW_COUNT = SYMBOL_COUNT * SYMBOL_COUNT;

// Draws allowed after the first two characters before generation gives up.
constexpr int MAX_DRAWN_CHARS = 12000;

int CharToSymbol(char c);
char SymbolToChar(int symbol);

// Index of the first byte of text[0..length) that is in the alphabet, or
// length when there is none. Bytes before it cannot start the state.
int FirstInAlphabet(const char* text, int length);

// The program's only random source: a 32-bit linear congruential generator
// yielding 0..32767. It starts from state 1 and is never seeded, so a run
// always produces the same sequence.
int NextRandom();

// Puts the generator back to its start-of-run state; for tests only.
void ResetRandom();

// Both tables are indexed [older symbol][newer symbol]: trigrams holds
// 95^3 = 857,375 counts and pairs 95^2 = 9,025, about 3.4 MB; with the
// followers' bits and the pick tables the record takes about 3.8 MB. Keep
// it off the stack.
//
// A new record is all zero however it is made. Made with new, or inside an
// object whose memory came from AllocateZeroed, it sits in memory the
// system handed out zeroed, and it costs no page until training writes to
// it; anywhere else its constructor writes the zeros.
struct TrigramCounts
{
    TrigramCounts();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Zero-filled memory for an object that holds a record by value, so
    // that the record inside need not write its zeros. Ends the program
    // when there is no memory: nothing can go on without its record.
    static void* AllocateZeroed(std::size_t size);
    static void FreeZeroed(void* memory);

    std::int32_t trigrams[SYMBOL_COUNT][SYMBOL_COUNT][SYMBOL_COUNT];
    std::int32_t pairs[SYMBOL_COUNT][SYMBOL_COUNT]; // each is its trigrams row's sum
    std::int8_t lastSymbol;
    std::int8_t priorSymbol;

    // Bit s % 64 of followers[a][b][s / 64] is set when trigrams[a][b][s]
    // is not 0, so that a draw visits only the symbols that followed a pair.
    // A row's bits are found the first time a draw needs them after the
    // counts last changed; followerRows lists the rows found so far.
    std::uint64_t followers[SYMBOL_COUNT][SYMBOL_COUNT][2];
    std::int16_t followerRows[ROW_COUNT];
    int followerRowCount = 0;

    // A row whose pair count is at most PICK_TABLE_MAX_TOTAL gets, when its
    // bits are found, a table of the symbol each pick draws:
    // pickSymbols[pickRows[a][b].start - 1 + pick] (start 0: no table), as
    // long as PICK_ARENA_SIZE has room. A draw from it reads one byte instead
    // of scanning the row. Beside the start, the row's total and 2^32 / that
    // total rounded up: the pick is then the random value's remainder by two
    // multiplications, where a division would hold up every draw. The three
    // share one 16-byte slot, so that a draw reads one place for its row.
    static constexpr int PICK_TABLE_MAX_TOTAL = 255;
    static constexpr int PICK_ARENA_SIZE = 1 << 16;
    struct alignas(16) PickRow
    {
        std::int32_t start;
        std::int32_t total;
        std::uint32_t reciprocal;
    };
    PickRow pickRows[SYMBOL_COUNT][SYMBOL_COUNT];
    std::int8_t pickSymbols[PICK_ARENA_SIZE];
    int pickArenaUsed = 0;

    // Sets every count to 0; the state is left as it is. Writes only the
    // rows whose pair count is not 0: training never counts in a row
    // without counting its pair, and a new record starts all zero, so
    // every other row holds zeros already.
    void ClearCounts();
    // Adds the trigrams of text[0..length) to the tables; callers clear
    // first. The text starts with a byte in the alphabet (or is empty).
    void Train(const char* text, int length);

    // first is in the alphabet.
    void SeedState(char first);
    char DrawNextChar();
    void AdvanceState(char c);

    // Fills output with first, one extra draw and then characters up to the
    // space that completes wordCount words. Returns false, leaving output
    // unusable, when first is outside the alphabet or the draw limit is hit.
    bool GenerateText(char first, int wordCount, wxString& output);

    // One Generate command's model work on the 8-bit sample text[0..length):
    // clears the tables, trains them from the first byte in the alphabet on,
    // and draws wordCount words from there. False when generation fails.
    bool GenerateFromSample(const char* text, int length, int wordCount, wxString& output);

private:
    // Draws the symbol that follows the pair older, newer.
    int DrawSymbol(int older, int newer);
    // The same for a row without a pick table, or whose followers are not
    // found yet.
    int DrawWithoutPickTable(int older, int newer);
    // Sets the row's followers' bits, and its pick table where it gets one.
    void FindFollowers(int older, int newer);
    int ScanFollowers(int older, int newer, std::int32_t pick) const;
    void ForgetFollowers();
};

#endif // PARROTINE_MODEL_TRIGRAM_COUNTS_H
