// The model for all characters: what it learns, how it draws, and its
// agreement with the byte model on ASCII.
#include "model/all_char_counts.h"
#include "model/trigram_counts.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <memory>
#include <random>
#include <set>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

const wxString FAILED = "(failed)";

// One Generate command of the model for all characters, from a fresh start
// of the random source; the output, or FAILED.
wxString GenerateAll(const std::u32string& sample, int words)
{
    ResetRandom();
    AllCharCounts counts;
    wxString output;
    if (!counts.GenerateFromSample(sample.data(), sample.size(), words, output))
        return FAILED;
    return output;
}

wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

} // namespace

TEST(AllCharCounts, GivesWhatItsRulesMakeCertain)
{
    // Samples whose every state has one follower, or none, so that the
    // output does not depend on the random values.
    const struct
    {
        std::u32string sample;
        int words;
        wxString expected;
    } cases[] = {
        {U"ab ab ab", 2, "abb ab "},
        {U"\u00e9t\u00e9 \u00e9t\u00e9 \u00e9t\u00e9", 2, Utf8("\xc3\xa9tt\xc3\xa9 \xc3\xa9t\xc3\xa9 ")},
        // Line breaks learn as spaces, yet the first stays as it stands.
        {U"\u0434\u0430\n\u0434\u0430\n\u0434\u0430", 2, Utf8("\xd0\xb4\xd0\xb0\xd0\xb0 \xd0\xb4\xd0\xb0 ")},
        {U"\n\u0434\u0430 \u0434\u0430", 1, Utf8("\n\xd0\xb4\xd0\xb4\xd0\xb0 ")},
        // Control characters are skipped, a leading one too; the no-break
        // space is a character like any other.
        {U"\t\u0085\u00e9\u0007t\u00e9\u009f \u00e9t\u00e9", 1, Utf8("\xc3\xa9tt\xc3\xa9 ")},
        {U"a\u00a0b a\u00a0b", 1, Utf8("a\xc2\xa0\xc2\xa0" "b ")},
        {U"\t\r\u0085", 3, FAILED},
        // Characters beyond the first plane: emoji, CJK Extension B.
        {U"\U0001F99Cx \U0001F99Cx", 1, Utf8("\xf0\x9f\xa6\x9cxx ")},
        // Han, Hiragana and Katakana characters complete words.
        {U"\u4f60\u597d\u4f60\u597d\u4f60\u597d", 3, Utf8("\xe4\xbd\xa0\xe5\xa5\xbd\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd")},
        {U"\U00020000\U00020001\U00020000\U00020001", 2, Utf8("\xf0\xa0\x80\x80\xf0\xa0\x80\x81\xf0\xa0\x80\x81\xf0\xa0\x80\x80")},
        {U"\u3042\u3044\u3042\u3044", 1, Utf8("\xe3\x81\x82\xe3\x81\x84\xe3\x81\x84")},
        {U"\u30a2\u30a4\u30a2\u30a4", 1, Utf8("\xe3\x82\xa2\xe3\x82\xa4\xe3\x82\xa4")},
        // The prolonged sound mark and the ideographic full stop belong to
        // no script of their own: they complete nothing, and the draw limit
        // ends the command.
        {U"\u30fc\u3002\u30fc\u3002", 1, FAILED},
        // A pair never followed draws "@"; "@" is never followed either.
        {U"\u00e9", 0, Utf8("\xc3\xa9@")},
        {U"\u00e9a", 1, FAILED},
        {U"\u00e9a", 0, Utf8("\xc3\xa9" "a")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GenerateAll(c.sample, c.words), c.expected) << "case " << &c - cases;
}

TEST(AllCharCounts, LearnsLineFeedAsSpaceAndSkipsControls)
{
    AllCharCounts spaced, broken;
    const std::u32string a = U"\u00e9 b\u00e9 b";
    std::u32string b = U"\u00e9\nb\u00e9\u0001\u0085\nb";
    // A lone surrogate and a value beyond Unicode, which no text holds but
    // a wide string may, are skipped as controls are.
    b.insert(4, 1, char32_t(0xDC00));
    b.insert(2, 1, char32_t(0x110000));
    spaced.Train(a.data(), a.size());
    broken.Train(b.data(), b.size());
    EXPECT_EQ(spaced.DistinctTrigrams(), broken.DistinctTrigrams());
    for (const AllCharCounts* counts : {&spaced, &broken})
    {
        EXPECT_EQ(counts->Count(U' ', U'\u00e9', U' '), 1);
        EXPECT_EQ(counts->Count(U'\u00e9', U' ', U'b'), 2);
        EXPECT_EQ(counts->PairCount(U'\u00e9', U' '), 2);
        EXPECT_EQ(counts->Count(U'\u00e9', U'\n', U'b'), 0);
        EXPECT_EQ(counts->PairCount(U'\u00e9', U'\n'), 0);
        EXPECT_EQ(counts->PairCount(U'\n', U'b'), 0);
    }
}

TEST(AllCharCounts, CountsGrowWithDistinctTrigramsNotWithText)
{
    std::u32string book;
    for (int i = 0; i < 20000; ++i)
        book += U"\u4f60\u597d\u3002\u4e16\u754c ";
    AllCharCounts counts;
    counts.Train(book.data(), book.size());
    EXPECT_EQ(counts.DistinctTrigrams(), 6u);
    EXPECT_EQ(counts.PairCount(U'\u4f60', U'\u597d'), 20000);
    counts.ClearCounts();
    EXPECT_EQ(counts.DistinctTrigrams(), 0u);
    EXPECT_EQ(counts.PairCount(U'\u4f60', U'\u597d'), 0);
}

// Symbols of the books below: six that come often, so that the trigrams
// repeat and their counts grow, as a text's do, and now and then one of
// `extra` Han characters from U+4E00 on.
const std::u32string OFTEN = U"\u0430\u0431\u0432 \n\t.\u4f60"; // six symbols

std::u32string Book(std::size_t length, std::size_t extra, std::mt19937& random)
{
    std::u32string alphabet = OFTEN;
    for (std::size_t i = 0; i < extra; ++i)
        alphabet += static_cast<char32_t>(0x4E00 + i);
    std::u32string book(length, U' ');
    for (char32_t& ch : book)
        ch = random() % 8 == 0 ? alphabet[random() % alphabet.size()] : OFTEN[random() % OFTEN.size()];
    return book;
}

// The book's trigrams and pairs, counted plainly, keyed by their symbols
// 21 bits each, and the symbols it holds.
struct PlainCounts
{
    std::unordered_map<std::uint64_t, std::int32_t> trigrams;
    std::unordered_map<std::uint64_t, std::int32_t> pairs;
    std::set<char32_t> symbols = {U' '};
};

PlainCounts CountPlainly(const std::u32string& book)
{
    PlainCounts plain;
    char32_t prior = U' ', last = CharToCodeSymbol(book[0]);
    for (std::size_t i = 1; i < book.size(); ++i)
    {
        const char32_t next = CharToCodeSymbol(book[i]);
        if (next == NO_CODE_SYMBOL)
            continue;
        ++plain.trigrams[(std::uint64_t(prior) << 42) | (std::uint64_t(last) << 21) | next];
        ++plain.pairs[(std::uint64_t(prior) << 21) | last];
        plain.symbols.insert(next);
        prior = last;
        last = next;
    }
    return plain;
}

// Every count of the model trained on the book must be the plain count,
// and a pair found only where it came; trained with the characters the
// book holds noted beforehand (as the reading of a long text from UTF-8
// notes them), or found by the model itself.
void ExpectPlainCounts(const std::u32string& book, const PlainCounts& plain, const std::string& label,
                       const std::uint8_t* firstPlaneHeld = nullptr)
{
    AllCharCounts counts;
    counts.Train(book.data(), book.size(), firstPlaneHeld);
    ASSERT_EQ(counts.DistinctTrigrams(), plain.trigrams.size()) << label;
    const auto symbol = [](std::uint64_t key, int at) { return static_cast<char32_t>((key >> (21 * at)) & 0x1FFFFF); };
    for (const auto& [key, count] : plain.trigrams)
        ASSERT_EQ(counts.Count(symbol(key, 2), symbol(key, 1), symbol(key, 0)), count) << label;
    for (const auto& [key, count] : plain.pairs)
        ASSERT_EQ(counts.PairCount(symbol(key, 1), symbol(key, 0)), count) << label;
    // Pairs that never came, the lowest and highest symbols among them,
    // and symbols the book does not hold.
    const std::vector<char32_t> probes = {*plain.symbols.begin(), *plain.symbols.rbegin(), U'\u0430', U'x',
                                          U'\u4e00' - 1};
    for (const char32_t a : probes)
        for (const char32_t b : probes)
        {
            if (plain.pairs.count((std::uint64_t(a) << 21) | b) == 0)
            {
                ASSERT_EQ(counts.PairCount(a, b), 0) << label;
            }
        }
}

// Every count must come out as a plain count of the text gives it, and a
// pair found only where it came, whichever way the alphabet is counted:
// up to 256 symbols (a rank in a byte) by pairs of ranks, more as keys:
// in a table of 32-bit keys up to 1625 symbols (the most whose cube fits),
// and sorted as 32-bit keys of ranks in whole bits, in two halves by the
// first rank from 1025 symbols to 2048 (ranks of 11 bits), and as 64-bit
// keys above. These books have more distinct trigrams than the table
// holds, so it fills, its counts are packed again as the sort's, and the
// rest is sorted in chunks (each book is more than two chunks long) and
// merged with them. The same, whether the characters a book holds are
// found by the model or handed to it.
TEST(AllCharCounts, CountsABookAsAPlainCountDoes)
{
    const struct
    {
        std::size_t extra;
        std::size_t symbols;
    } cases[] = {{0, 6}, {250, 256}, {251, 257}, {1100, 1105}, {1620, 1625}, {1621, 1626}, {2043, 2048}, {2044, 2049}};
    std::mt19937 random(38);
    for (const auto& c : cases)
    {
        const std::u32string book = Book(2200000, c.extra, random);
        const PlainCounts plain = CountPlainly(book);
        ASSERT_EQ(plain.symbols.size(), c.symbols) << "the book must hold the whole alphabet";
        ExpectPlainCounts(book, plain, std::to_string(c.symbols) + " symbols");
        // The book's tabs and line feeds are noted too, as a text's are.
        std::vector<std::uint8_t> held(0x10000, 0);
        for (const char32_t ch : book)
            held[ch] = 1;
        ExpectPlainCounts(book, plain, std::to_string(c.symbols) + " symbols, noted beforehand", held.data());
    }
}

// An alphabet counted in halves: a book whose first chunk of trigrams all
// start in the lower half and whose last chunk all start in the upper, so
// that a chunk's other half is empty, and the halves' counts are merged
// apart.
TEST(AllCharCounts, CountsABookWhoseChunksEachFallInOneHalf)
{
    constexpr std::size_t HALF = 850; // Han characters in each half
    std::mt19937 random(40);
    std::u32string book;
    for (const std::size_t first : {std::size_t(0), HALF})
        for (int i = 0; i < 1200000; ++i)
        {
            const std::size_t offset = random() % 8 == 0 ? random() % HALF : random() % 4;
            book += static_cast<char32_t>(0x4E00 + first + offset);
        }
    const PlainCounts plain = CountPlainly(book);
    // With the space, 1701 symbols: the upper half starts at the 851st,
    // the first of the second part of the book.
    ASSERT_EQ(plain.symbols.size(), 2 * HALF + 1);
    ExpectPlainCounts(book, plain, "halves");
}

// A text of 257 to 1625 symbols is counted in a table while its distinct
// trigrams fit there: one that has exactly as many as the table holds
// stays there to its end, long as it is; one with a single trigram more
// fills it, and the rest of the text, most of it, is sorted and merged
// with the table's counts; one whose first trigrams are nearly all new is
// sorted from the start. (The books above fill the table with more than
// 1024 symbols too.)
TEST(AllCharCounts, CountsAlikeWhetherTheTableHoldsTheTextOrNot)
{
    std::mt19937 random(39);
    const std::size_t extra = 400;
    std::u32string source = Book(400000, extra, random);
    source[0] = U'\u0430'; // training starts on a symbol
    const auto distinctIn = [](const std::u32string& text) { return CountPlainly(text).trigrams.size(); };
    // A beginning of the source written twice, with the distinct trigrams
    // asked for: the second copy adds none but the two or fewer where the
    // copies meet.
    const auto twiceWithDistinct = [&](std::size_t distinct) {
        std::size_t shortest = 3, longest = source.size();
        while (shortest < longest) // the first beginning with distinct - 2
        {
            const std::size_t middle = (shortest + longest) / 2;
            if (distinctIn(source.substr(0, middle)) < distinct - 2)
                shortest = middle + 1;
            else
                longest = middle;
        }
        for (std::size_t length = shortest; distinctIn(source.substr(0, length)) <= distinct; ++length)
        {
            const std::u32string twice = source.substr(0, length) + source.substr(0, length);
            if (distinctIn(twice) == distinct)
                return twice;
        }
        return std::u32string(); // fails the case's check
    };
    // Nearly every trigram new: symbols drawn evenly from all of them, and
    // from more than 1024, whose sorted trigrams come in two halves.
    const auto drawnEvenly = [&random](std::size_t symbols) {
        std::u32string even(300000, U' ');
        for (char32_t& ch : even)
            ch = static_cast<char32_t>(0x4E00 + random() % symbols);
        return even;
    };

    const struct
    {
        const char* name;
        std::u32string book;
        std::size_t distinct; // 0: not asked for
    } cases[] = {
        {"as many as the table holds", twiceWithDistinct(AllCharCounts::TABLE_TRIGRAMS),
         AllCharCounts::TABLE_TRIGRAMS},
        {"one more", twiceWithDistinct(AllCharCounts::TABLE_TRIGRAMS + 1), AllCharCounts::TABLE_TRIGRAMS + 1},
        {"nearly all new", drawnEvenly(extra), 0},
        {"nearly all new, of 1200 symbols", drawnEvenly(1200), 0},
    };
    for (const auto& c : cases)
    {
        const PlainCounts plain = CountPlainly(c.book);
        ASSERT_GT(plain.symbols.size(), 256u) << c.name;
        ASSERT_LE(plain.symbols.size(), 1625u) << c.name;
        if (c.distinct != 0)
        {
            ASSERT_EQ(plain.trigrams.size(), c.distinct) << c.name;
        }
        ExpectPlainCounts(c.book, plain, c.name);
    }
}

// The two models share the random source, the draw rule and the limit, so
// on printable ASCII, with line feeds and controls, every press gives the
// same text, failures and rows above 32768 included.
TEST(AllCharCounts, AgreesWithTheByteModelOnAscii)
{
    std::mt19937 random(28);
    auto byteCounts = std::make_unique<TrigramCounts>();
    AllCharCounts allCounts;
    for (int sample = 0; sample < 60; ++sample)
    {
        std::string text;
        const char* letters = sample % 3 == 0 ? "ab c\n\t\r" : "etaoin shrdlu\n,.";
        std::size_t size = random() % 400;
        if (sample == 59) // rows of more than 32768, drawn with two values
        {
            letters = "ab ";
            size = 400000;
        }
        for (std::size_t i = 0; i < size; ++i)
            text += sample % 5 == 4 ? static_cast<char>(random() % 128) : letters[random() % std::strlen(letters)];
        const std::u32string wide(text.begin(), text.end());
        const int words = static_cast<int>(random() % 60);

        for (int press = 0; press < 3; ++press)
        {
            ResetRandom();
            for (int before = 0; before < press; ++before)
                NextRandom(); // a press that is not the first
            wxString fromBytes, fromAll;
            byteCounts->ClearCounts();
            const bool bytesOk = byteCounts->GenerateFromSample(text.c_str(), static_cast<int>(text.size()),
                                                                words, fromBytes);
            const int afterBytes = NextRandom();
            ResetRandom();
            for (int before = 0; before < press; ++before)
                NextRandom();
            const bool allOk = allCounts.GenerateFromSample(wide.data(), wide.size(), words, fromAll);
            ASSERT_EQ(allOk, bytesOk) << "sample " << sample;
            if (bytesOk)
            {
                ASSERT_EQ(fromAll, fromBytes) << "sample " << sample;
            }
            ASSERT_EQ(NextRandom(), afterBytes) << "the two drew different numbers of values";
        }
    }
}
