// Generation: the random source, the draw rule and the draw limit.
#include "model/trigram_counts.h"
#include "table_checks.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <algorithm>
#include <map>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

std::string Repeated(const std::string& word, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += word;
    return text;
}

class Generation : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetRandom();
        m_counts->ClearCounts();
    }

    // One Generate command's model work on an 8-bit sample.
    bool Generate(const std::string& sample, int words, std::string& output)
    {
        wxString text;
        const bool ok = m_counts->GenerateFromSample(sample.c_str(), static_cast<int>(sample.size()),
                                                     words, text);
        output = std::string(text.ToAscii());
        return ok;
    }

    // Trains on text and draws from the state (space, first) without moving
    // on, so every draw comes from the same row.
    std::map<char, int> DrawsFromRow(const std::string& text, char first, int draws)
    {
        m_counts->ClearCounts();
        m_counts->Train(text.c_str(), static_cast<int>(text.size()));
        m_counts->SeedState(first);
        std::map<char, int> drawn;
        for (int i = 0; i < draws; ++i)
            ++drawn[m_counts->DrawNextChar()];
        return drawn;
    }

    // How many values NextRandom has produced since the test started: the
    // position of its next four values in the sequence from a fresh start.
    static int RandomValuesUsed()
    {
        int next[4];
        for (int& value : next)
            value = NextRandom();
        std::vector<int> sequence;
        std::uint32_t state = 1;
        for (int used = 0; used < 100000; ++used)
        {
            state = state * 214013u + 2531011u;
            sequence.push_back(static_cast<int>((state >> 16) & 0x7FFF));
            const std::size_t n = sequence.size();
            if (n >= 4 && std::equal(next, next + 4, sequence.end() - 4))
                return static_cast<int>(n) - 4;
        }
        return -1;
    }

    std::unique_ptr<TrigramCounts> m_counts = std::make_unique<TrigramCounts>();
};

} // namespace

TEST(NextRandom, StartsFromStateOneEveryRun)
{
    ResetRandom();
    for (const int expected : {41, 18467, 6334, 26500, 19169, 15724})
        EXPECT_EQ(NextRandom(), expected);
}

TEST_F(Generation, KnownSamplesGiveKnownSequences)
{
    const struct
    {
        std::string sample;
        int words;
        std::vector<std::string> outputs; // one per command, in a row
    } cases[] = {
        {"ab ab ab", 2, {"abb ab "}},
        {"ab ac ab ac", 2, {"abc ab ", "acc ab ", "abc ac "}},
        {"ab", 0, {"ab"}},
        {"\nab ab ab", 2, {"\naab ab "}},
        {"\t\xc3\xa9" "ab ab ab", 2, {"abb ab "}},
    };
    for (const auto& c : cases)
    {
        ResetRandom();
        for (const std::string& expected : c.outputs)
        {
            std::string output;
            EXPECT_TRUE(Generate(c.sample, c.words, output)) << c.sample;
            EXPECT_EQ(output, expected) << c.sample;
        }
    }
}

TEST_F(Generation, WordCountZeroGivesTwoCharacters)
{
    std::string output;
    ASSERT_TRUE(Generate("Call me Ishmael. Some years ago", 0, output));
    EXPECT_EQ(output.size(), 2u);
    EXPECT_EQ(output[0], 'C');
}

// A sample with no space after its first pair ends in '@' forever. Only the
// two draws with a successor use random values, far fewer than were drawn.
TEST_F(Generation, SampleWithoutWordsFailsAndUsesFewRandomValues)
{
    std::string output;
    EXPECT_FALSE(Generate("ab", 1, output));
    EXPECT_EQ(RandomValuesUsed(), 2);
}

// "abab" never yields a space and every state has a successor, so each draw
// uses one value: the unadvanced first draw plus 12001 in the loop, the last
// of which is made before the limit is noticed.
TEST_F(Generation, LimitFailsOnThe12001stDraw)
{
    std::string output;
    EXPECT_FALSE(Generate("abab", 1, output));
    EXPECT_EQ(RandomValuesUsed(), 1 + MAX_DRAWN_CHARS + 1);
}

// In "a a a" every odd draw of the loop is a space: word 6000 lands on draw
// 11999 and word 6001 on draw 12001, which is already past the limit.
TEST_F(Generation, LimitIsTestedBeforeTheWordCount)
{
    std::string output;
    ASSERT_TRUE(Generate("a a a", 6000, output));
    EXPECT_EQ(output.size(), 2u + 11999u);
    EXPECT_EQ(output.back(), ' ');
    EXPECT_FALSE(Generate("a a a", 6001, output));
}

TEST_F(Generation, FirstCharacterOutsideTheAlphabetDrawsNothing)
{
    wxString output = "stale";
    for (const char first : {'\t', '\r', '\0', '\x7f', '\xe9'})
    {
        EXPECT_FALSE(m_counts->GenerateText(first, 5, output));
        EXPECT_TRUE(output.empty());
    }
    std::string text;
    EXPECT_FALSE(Generate("\t\xc3\xa9\r", 5, text));
    EXPECT_EQ(RandomValuesUsed(), 0);
}

TEST_F(Generation, OutputHoldsOnlyPrintableCharactersAndTheWordsAsked)
{
    std::mt19937 random(7);
    int checked = 0;
    for (int round = 0; round < 50; ++round)
    {
        std::string sample = "The ";
        for (int i = 0; i < 2000; ++i)
            sample += static_cast<char>(random() % 8 == 0 ? ' ' : random());
        const int words = static_cast<int>(random() % 300);
        std::string output;
        if (!Generate(sample, words, output))
            continue;
        ++checked;
        ASSERT_LE(output.size(), 2u + MAX_DRAWN_CHARS);
        int spaces = 0;
        for (std::size_t i = 1; i < output.size(); ++i)
        {
            const unsigned char c = static_cast<unsigned char>(output[i]);
            ASSERT_TRUE(c >= 32 && c <= 126) << "character " << int(c) << " at " << i;
            spaces += i >= 2 && c == ' ';
        }
        EXPECT_EQ(spaces, words);
    }
    EXPECT_GT(checked, 0) << "every sample failed, so nothing was checked";
}

// Row (space, 'a') holds 80000: 'b' the first 40000, 'c' and 'z' 20000 each.
// One 15-bit value could never reach 'c' or 'z'; two values reach all three
// in their shares.
TEST_F(Generation, RowAbove32768ReachesEverySymbolItHolds)
{
    const std::string sample = Repeated("ab ", 40000) + Repeated("ac ", 20000) + Repeated("az ", 20000);
    const int draws = 4000;
    const std::map<char, int> drawn = DrawsFromRow(sample, 'a', draws);
    ASSERT_EQ(m_counts->pairs[0][CharToSymbol('a')], 80000);
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_NEAR(drawn.at('b'), draws / 2, draws / 20);
    EXPECT_NEAR(drawn.at('c'), draws / 4, draws / 20);
    EXPECT_NEAR(drawn.at('z'), draws / 4, draws / 20);
}

// Up to a total of 32768 a draw takes one random value, as it always has;
// above it, two.
TEST_F(Generation, DrawTakesASecondRandomValueOnlyAbove32768)
{
    const struct
    {
        int rowTotal;
        int valuesPerDraw;
    } cases[] = {{1, 1}, {32768, 1}, {32769, 2}};
    for (const auto& c : cases)
    {
        const std::string sample = Repeated("ab ", c.rowTotal - 1) + "ac ";
        ResetRandom();
        DrawsFromRow(sample, 'a', 10);
        ASSERT_EQ(m_counts->pairs[0][CharToSymbol('a')], c.rowTotal);
        EXPECT_EQ(RandomValuesUsed(), 10 * c.valuesPerDraw) << "total " << c.rowTotal;
    }
}

// A draw visits only the symbols it found in a row, found again whenever
// the counts change: one record used for many commands must draw exactly
// what a new record draws each time.
TEST_F(Generation, ReusedRecordDrawsLikeANewOne)
{
    std::mt19937 random(3);
    std::vector<std::string> samples = {"ab ac ab ac", "the cat sat on the mat, the end"};
    for (const int length : {300, 5000, 60000})
    {
        std::string sample;
        for (int i = 0; i < length; ++i)
            sample += "ab cd\nef"[random() % 8];
        samples.push_back(sample);
    }
    samples.push_back(Repeated("ab ", 30000) + Repeated("ac ", 9000));
    samples.push_back(samples[2]); // the same sample again, after other rows were found
    for (const std::string& sample : samples)
    {
        ResetRandom();
        std::string reused;
        const bool reusedOk = Generate(sample, 300, reused);
        EXPECT_TRUE(FollowersMatchCounts(*m_counts)) << sample.substr(0, 20);

        ResetRandom();
        auto fresh = std::make_unique<TrigramCounts>();
        wxString text;
        const bool freshOk = fresh->GenerateFromSample(sample.c_str(), static_cast<int>(sample.size()),
                                                       300, text);
        EXPECT_EQ(reusedOk, freshOk) << sample.substr(0, 20);
        EXPECT_EQ(reused, std::string(text.ToAscii())) << sample.substr(0, 20);
    }
}

// Training more after a draw adds symbols the earlier draw did not know.
TEST_F(Generation, TrainingAfterADrawMakesNewCountsDrawable)
{
    EXPECT_EQ(DrawsFromRow("ab ab ab", 'a', 5).size(), 1u);
    m_counts->Train("ac ac ac", 8);
    m_counts->SeedState('a');
    std::map<char, int> drawn;
    for (int i = 0; i < 100; ++i)
        ++drawn[m_counts->DrawNextChar()];
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_GT(drawn['c'], 0);
}

TEST_F(Generation, UnseenStateFallsBackToAtSign)
{
    m_counts->SeedState('q');
    EXPECT_EQ(m_counts->DrawNextChar(), '@');
    m_counts->AdvanceState('@');
    EXPECT_EQ(m_counts->lastSymbol, 32);
    EXPECT_EQ(RandomValuesUsed(), 0);
}

// Broken tables (a pair count above its row's sum) end the scan with '*'.
TEST_F(Generation, ScanWithoutChoiceFallsBackToAsterisk)
{
    m_counts->pairs[0][CharToSymbol('q')] = 5;
    m_counts->SeedState('q');
    EXPECT_EQ(m_counts->DrawNextChar(), '*');
    m_counts->AdvanceState('*');
    EXPECT_EQ(m_counts->lastSymbol, 10);
}
