// Training: the alphabet and the count tables it fills.
#include "model/trigram_counts.h"
#include "table_checks.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

// Trains count records on short, chosen or random texts and checks which symbols, counts and end
// states come out. Most checks build a record with Trained, which makes, clears and trains a fresh
// one, and compare it with literal counts or with a second record through SameTables. The
// byte-to-symbol mapping is checked first, since the expected cells are written in terms of it.
// Where a record is reused or trained twice, the order of clearing and training is itself under
// test. Random texts come from generators with fixed seeds, so a failure repeats.
std::unique_ptr<TrigramCounts> Trained(const std::string& text)
{
    auto counts = std::make_unique<TrigramCounts>();
    counts->ClearCounts();
    counts->Train(text.c_str(), static_cast<int>(text.size()));
    return counts;
}

// Compares the two count tables and nothing else: followers, pick tables and the prior and last
// symbols may differ between records that pass.
bool SameTables(const TrigramCounts& a, const TrigramCounts& b)
{
    return std::memcmp(a.trigrams, b.trigrams, sizeof a.trigrams) == 0
        && std::memcmp(a.pairs, b.pairs, sizeof a.pairs) == 0;
}

// Adds up both tables, so a trigram seen for the first time in a new row adds two cells, one in
// trigrams and one in pairs.
int NonZeroCells(const TrigramCounts& counts)
{
    int cells = 0;
    for (const auto& plane : counts.trigrams)
        for (const auto& row : plane)
            for (const std::int32_t count : row)
                cells += count != 0;
    for (const auto& row : counts.pairs)
        for (const std::int32_t count : row)
            cells += count != 0;
    return cells;
}

// With no letters given it keeps the low 8 bits of each draw, so bytes outside the alphabet occur
// too.
std::string RandomText(std::mt19937& random, std::size_t length, const std::string& letters)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += letters.empty() ? static_cast<char>(random()) : letters[random() % letters.size()];
    return text;
}

int Sym(char c) { return CharToSymbol(c); }

} // namespace

TEST(Alphabet, MapsEveryByte)
{
    for (int byte = 0; byte < 256; ++byte)
    {
        int expected = NO_SYMBOL;
        if (byte == '\n' || byte == ' ')
            expected = 0;
        else if (byte >= 33 && byte <= 126)
            expected = byte - 32;
        // For example 'a', byte 97, gives 65 and '~', byte 126, gives 94, while 127 and above give
        // NO_SYMBOL.
        EXPECT_EQ(CharToSymbol(static_cast<char>(byte)), expected) << "byte " << byte;
    }
    // Going back, symbol 0 becomes a space, so a line feed does not survive the round trip.
    for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol)
        EXPECT_EQ(static_cast<unsigned char>(SymbolToChar(symbol)), symbol + 32);
}

TEST(TrigramCounts, ClearCountsZeroesBothTables)
{
    // Drawing leaves the followers' bits of the rows it drew from. The draw
    // starts from the sequence's start, whichever tests ran before.
    ResetRandom();
    const std::string sample = "the quick brown fox jumps over the lazy dog";
    auto counts = std::make_unique<TrigramCounts>();
    wxString output;
    ASSERT_TRUE(counts->GenerateFromSample(sample.c_str(), static_cast<int>(sample.size()), 5, output));
    ASSERT_GT(NonZeroCells(*counts), 0);
    // Without a listed row the clear would have no followers to remove, and the final check would
    // prove less.
    ASSERT_GT(counts->followerRowCount, 0);
    counts->ClearCounts();
    EXPECT_TRUE(IsAllZero(*counts));
}

// The clear visits only the rows training counted in: after clearing, one
// reused record must hold exactly what a new one would, from a few rows to
// nearly all of them.
TEST(TrigramCounts, ReusedRecordTrainsLikeANewOne)
{
    std::mt19937 random(12);
    const std::string alphabet = [] {
        std::string all;
        for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol)
            all += SymbolToChar(symbol);
        return all;
    }();
    // The list is evaluated in order from one generator, so inserting a text changes the random
    // ones after it. Short texts follow large ones, so that rows left over from a large one would
    // show.
    const std::string texts[] = {
        "ab",
        RandomText(random, 3000, "ab c\n"),
        RandomText(random, 200000, alphabet),
        "x" + RandomText(random, 5000, ""),
        RandomText(random, 20, "qz"),
    };
    auto reused = std::make_unique<TrigramCounts>();
    for (const std::string& text : texts)
    {
        reused->ClearCounts();
        // Checked before training because SameTables would not notice stale followers or pick
        // tables.
        ASSERT_TRUE(IsAllZero(*reused));
        reused->Train(text.c_str(), static_cast<int>(text.size()));
        EXPECT_TRUE(SameTables(*reused, *Trained(text))) << text.size() << " bytes";
    }
}

TEST(TrigramCounts, WorkedExampleCountsExactlyTwoTrigrams)
{
    const auto counts = Trained("the");
    EXPECT_EQ(counts->trigrams[0][Sym('t')][Sym('h')], 1);
    EXPECT_EQ(counts->pairs[0][Sym('t')], 1);
    EXPECT_EQ(counts->trigrams[Sym('t')][Sym('h')][Sym('e')], 1);
    EXPECT_EQ(counts->pairs[Sym('t')][Sym('h')], 1);
    // Training starts in state (0, t) without counting the t itself. It then counts h after (0, t)
    // and e after (t, h): two trigrams and two pairs, four cells.
    EXPECT_EQ(NonZeroCells(*counts), 4);
    EXPECT_EQ(counts->priorSymbol, Sym('h'));
    EXPECT_EQ(counts->lastSymbol, Sym('e'));
}

// Texts that must train exactly the same tables.
TEST(TrigramCounts, EquivalentTextsTrainIdenticalTables)
{
    // The DEL case splits its literal because b is a hex digit and would otherwise be read as part
    // of the escape.
    const struct
    {
        const char* name;
        std::string text;
        std::string sameAs;
    } cases[] = {
        {"line feed counts as space", "a\nb", "a b"},
        {"tab is transparent", "a\tb", "ab"},
        {"carriage return is transparent", "a\r\nb", "a b"},
        {"DEL is transparent", "a\x7f" "b", "ab"},
        {"high bytes are transparent", "caf\xc3\xa9 ok", "caf ok"},
        {"a leading space is the implied one again", " ab", std::string("\nab")},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameTables(*Trained(c.text), *Trained(c.sameAs))) << c.name;
}

TEST(TrigramCounts, TextWithoutTwoSymbolsCountsNothing)
{
    const struct
    {
        std::string text;
        int lastSymbol;
    } cases[] = {
        {"x", Sym('x')},
        {"x\t\r\x80", Sym('x')},
        {"", 0},
    };
    // One symbol sets the state to (0, x) but has no successor, so no cell is counted and the
    // prior symbol stays 0.
    for (const auto& c : cases)
    {
        const auto counts = Trained(c.text);
        EXPECT_EQ(NonZeroCells(*counts), 0) << c.text;
        EXPECT_EQ(counts->priorSymbol, 0) << c.text;
        EXPECT_EQ(counts->lastSymbol, c.lastSymbol) << c.text;
    }
}

// A Generate command's sample starts at its first byte in the alphabet;
// with none there is nothing to count or draw.
TEST(TrigramCounts, SampleStartsAtItsFirstByteInTheAlphabet)
{
    const struct
    {
        std::string sample;
        std::string sameAs;
        bool generated;
    } cases[] = {
        {"\t\x80\rab c", "ab c", true},
        {"\xc3\xa9x", "x", true},
        {"\t\x80\xff", "", false},
        {"", "", false},
    };
    for (const auto& c : cases)
    {
        // Starts from a trained record, so the comparison below also shows that GenerateFromSample
        // drops earlier counts, even when it returns false.
        auto counts = Trained("stale counts");
        wxString output;
        EXPECT_EQ(counts->GenerateFromSample(c.sample.c_str(), static_cast<int>(c.sample.size()),
                                             0, output),
                  c.generated) << c.sample;
        EXPECT_TRUE(SameTables(*counts, *Trained(c.sameAs))) << c.sample;
        // Asked for 0 words, a successful call still puts the sample's first character in the
        // output.
        if (c.generated)
            EXPECT_TRUE(output[0] == c.sameAs[0]) << c.sample;
        else
            EXPECT_TRUE(output.empty()) << c.sample;
    }
}

TEST(TrigramCounts, LeadingSpaceOrLineFeedStartsFromStateZeroZero)
{
    // The leading symbol is 0 itself, so the state is (0, 0) and the a is counted. In plain "ab"
    // the a would only set the state.
    for (const std::string text : {" ab", "\nab"})
    {
        const auto counts = Trained(text);
        EXPECT_EQ(counts->trigrams[0][0][Sym('a')], 1) << text;
        EXPECT_EQ(counts->trigrams[0][Sym('a')][Sym('b')], 1) << text;
    }
}

TEST(TrigramCounts, PairsStayRowSumsForArbitraryBytes)
{
    std::mt19937 random(20261214);
    // One record takes all 20 rounds without a clear, so the sums must hold over accumulated
    // counts as well.
    auto counts = std::make_unique<TrigramCounts>();
    counts->ClearCounts();
    for (int round = 0; round < 20; ++round)
    {
        // The length is 1 to 5000, never 0, which keeps the write to bytes[0] valid.
        std::vector<char> bytes(1 + random() % 5000);
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        bytes[0] = 'x'; // training starts inside the alphabet
        counts->Train(bytes.data(), static_cast<int>(bytes.size()));
        ASSERT_TRUE(PairsAreRowSums(*counts)) << "round " << round;
    }
}

TEST(TrigramCounts, TrainingAddsToWhatTheTablesHold)
{
    auto twice = Trained("abc");
    twice->Train("abc", 3);
    EXPECT_EQ(twice->trigrams[Sym('a')][Sym('b')][Sym('c')], 2);
    // This count shows that the second call starts afresh from (0, a). Had it gone on from (b, c),
    // the pair (0, a) would still stand at 1, though the trigram a, b, c would be 2 either way.
    EXPECT_EQ(twice->pairs[0][Sym('a')], 2);
}
