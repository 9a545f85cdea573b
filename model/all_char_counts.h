// Parrotine's model for all characters: trigram counts over every Unicode
// character a sample holds, kept sparse, and the drawing of text from them.
#ifndef PARROTINE_MODEL_ALL_CHAR_COUNTS_H
#define PARROTINE_MODEL_ALL_CHAR_COUNTS_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class wxString;

// Returned by CharToCodeSymbol for a character the model skips.
constexpr char32_t NO_CODE_SYMBOL = 0xFFFFFFFF;

// The symbol a character is learned as: the character itself, except the
// line feed, which is learned as a space as in the byte model; control
// characters other than the line feed, surrogates and values beyond
// Unicode are skipped (NO_CODE_SYMBOL).
char32_t CharToCodeSymbol(char32_t c);

// True for a character whose script is written without spaces (Han,
// Hiragana, Katakana): drawing one completes a word as a space does.
bool CompletesWord(char32_t c);

// The same model as TrigramCounts, over every character a sample holds. A
// symbol is a code point, so the tables cannot be dense: training ranks the
// sample's symbols in code point order and counts each trigram of ranks, and
// drawing reads the counts from a flat array sorted by the three code
// points, where the followers of a pair lie side by side in ascending code
// point order. An alphabet of up to 256 symbols (most scripts that are
// written with letters) is counted by sorting the text's followers into one
// bucket for each pair of ranks and counting each bucket's; a larger one
// packs each trigram's ranks into a key, counts the keys in a hash table
// while they fit there (a text that repeats itself, of up to 1625 symbols),
// and otherwise sorts them a chunk at a time and counts the runs of equal
// ones. A draw reads its pair's place by the
// two symbols' ranks in a small alphabet, and looks for it among the pairs
// that start with its first symbol in a large one. Memory grows with the
// sample: a byte a character for the buckets while training a small
// alphabet, 8 or 16 bytes a distinct trigram in the chunks' counts waiting
// to be merged while training a large one, 16 bytes a distinct trigram, the
// ranks' few kilobytes and a small alphabet's pairs' places (256 KB at most)
// while drawing, all given back by ClearCounts or when training ends; only
// the two chunk buffers of the sort (4 MB each, for each key width used) and
// the table (1 MB) are kept for the next press.
// Draws use the program's one generator, NextRandom, by the byte model's
// rule, so a sample of printable ASCII gives the same text in both.
class AllCharCounts
{
public:
    AllCharCounts();
    ~AllCharCounts(); // where SymbolRanks is known
    AllCharCounts(const AllCharCounts&) = delete;
    AllCharCounts& operator=(const AllCharCounts&) = delete;

    // A large alphabet's trigrams are counted in a small hash table until
    // this many distinct ones have come; the rest of the text, if any, is
    // sorted.
    static constexpr std::size_t TABLE_TRIGRAMS = std::size_t(1) << 15;

    // Forgets every count and gives their memory back; the state stays.
    void ClearCounts();
    // Adds the trigrams of text[0..length) to the counts; callers clear
    // first. The text is in NFC and starts with a character the model
    // learns (or is empty). firstPlaneHeld, if not null, tells which
    // characters the text holds, so that ranking its symbols needs no pass
    // over it: a byte for each of U+0000 to U+FFFF, not 0 for each
    // character of the text and 0 for every other character the model
    // learns, and the text holds no character beyond U+FFFF.
    void Train(const char32_t* text, std::size_t length, const std::uint8_t* firstPlaneHeld = nullptr);

    // How often c followed the pair a, b, and the pair was followed at all;
    // symbols as CharToCodeSymbol gives them.
    std::int32_t Count(char32_t a, char32_t b, char32_t c) const;
    std::int32_t PairCount(char32_t a, char32_t b) const;
    std::size_t DistinctTrigrams() const;

    // first is a character the model learns.
    void SeedState(char32_t first);
    char32_t DrawNextChar();
    void AdvanceState(char32_t c);

    // Fills output with first, one extra draw and then characters up to the
    // one that completes wordCount words. Returns false, leaving output
    // unusable, when first is skipped or the draw limit is hit.
    bool GenerateText(char32_t first, int wordCount, wxString& output);

    // One Generate command's model work on the sample text[0..length):
    // clears the counts, trains them from the first character the model
    // learns on, draws wordCount words from there and clears them again.
    // False when generation fails. firstPlaneHeld as for Train, of the
    // whole sample.
    bool GenerateFromSample(const char32_t* text, std::size_t length, int wordCount, wxString& output,
                            const std::uint8_t* firstPlaneHeld = nullptr);

private:
    struct Trigram
    {
        std::uint64_t key; // the three symbols, 21 bits each, oldest highest
        std::int32_t count;
    };
    struct Pair
    {
        std::uint64_t key;  // the two symbols
        std::uint32_t first; // its followers' place in m_sorted
        std::int32_t total;
    };

    class SymbolRanks;
    // Keys are sorted in chunks of this many bytes: two chunks' buffers are
    // reused chunk after chunk and kept from press to press.
    static constexpr std::size_t CHUNK_BYTES = std::size_t(4) << 20;
    // Room for a chunk of trigram keys and their sorted copy.
    template <class Key>
    class KeyBuffers
    {
    public:
        Key* Reserve(std::size_t count);
        Key* Other() { return m_other.get(); }

    private:
        std::unique_ptr<Key[]> m_keys;
        std::unique_ptr<Key[]> m_other;
        std::size_t m_capacity = 0;
    };
    template <class Key>
    KeyBuffers<Key>& Buffers();
    class TrigramTable;
    template <class Key>
    class TrigramLayout;
    void CountTrigrams(const char32_t* text, std::size_t length, const SymbolRanks& ranks);
    // Where counting a text's trigrams has come to: the next character and
    // the ranks of the two before it.
    template <class Key>
    struct TrigramCursor
    {
        // Before a text's first trigram: it ends at the second character,
        // after a space and the first.
        static TrigramCursor Start(const char32_t* text, std::size_t length, const SymbolRanks& ranks);

        std::size_t next;
        Key prior;
        Key last;
    };
    // A key sorted, once, with how often it came.
    template <class Key>
    struct CountedKey
    {
        Key key;
        std::int32_t count;
    };
    template <class Key>
    void SortTrigrams(const char32_t* text, std::size_t length, const SymbolRanks& ranks, TrigramCursor<Key> at,
                      std::vector<CountedKey<Key>> earlierLower, std::vector<CountedKey<Key>> earlierUpper);
    static bool MostlyNew(const char32_t* text, std::size_t length, const SymbolRanks& ranks,
                          TrigramCursor<std::uint32_t> at);
    void CountSmallAlphabet(const char32_t* text, std::size_t length, const SymbolRanks& ranks);
    void AddPair(std::uint64_t pairKey);
    void AddTrigram(char32_t follower, std::int32_t count);
    void IndexPairs();
    const Pair* FindPair(char32_t a, char32_t b) const;

    std::vector<Trigram> m_sorted;
    KeyBuffers<std::uint32_t> m_narrowKeys; // for a text of 257 to 2048 symbols
    KeyBuffers<std::uint64_t> m_wideKeys;
    // Counts a text's 32-bit trigram keys while they are few; made on first
    // use and kept, as the sort's buffers are.
    std::unique_ptr<TrigramTable> m_table;
    std::vector<Pair> m_pairs;
    // The last training's symbols, and for each symbol's rank the first of
    // m_pairs that starts with it (one more for the end): a draw looks for
    // its pair among those that start with its first symbol only. An
    // alphabet of up to 256 symbols also has each pair's place in m_pairs
    // by its two ranks, so that a draw reads it at once.
    std::unique_ptr<SymbolRanks> m_ranks;
    std::vector<std::uint32_t> m_firstPairOfRank;
    std::vector<std::uint32_t> m_pairOfRanks;
    char32_t m_lastSymbol = U' ';
    char32_t m_priorSymbol = U' ';
};

#endif // PARROTINE_MODEL_ALL_CHAR_COUNTS_H
