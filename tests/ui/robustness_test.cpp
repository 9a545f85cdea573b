// Inputs a user can really give, each through the real dialog: every press of
// Generate ends in generated text, the failure message or the empty-input box.
#include "main_dialog_fixture.h"

#include <wx/clipbrd.h>

#ifdef __WINDOWS__
#include <windows.h>
#include <psapi.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

namespace
{

// Puts awkward, huge and repeated samples through the dialog and sorts what each press of Generate
// leads to. Press does the sorting: a modal box comes first, then the failure message, and
// whatever else is in the output box must pass as generated text. The table test and the
// thousand-press test go through Press, while the paste test clicks by itself to time the work and
// look closer at the words.
enum class Outcome { Text, Failure, MessageBox };

#ifdef __WINDOWS__
std::size_t ResidentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}
#else
std::size_t ResidentBytes()
{
    // The first two fields of statm are total and resident size in pages, so 5000 resident pages
    // of 4096 bytes make 20480000. If the file cannot be read, both stay 0.
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
#endif

wxString EnglishText(std::size_t length)
{
    static const wxString passage =
        "It is a truth universally acknowledged, that a single man in possession of a good "
        "fortune, must be in want of a wife.\nHowever little known the feelings or views of "
        "such a man may be on his first entering a neighbourhood, this truth is so well fixed "
        "in the minds of the surrounding families.\n";
    wxString text;
    // The last copy may overshoot by less than one passage, so room for one more avoids a
    // reallocation before the cut to the exact length.
    text.reserve(length + passage.length());
    while (text.length() < length)
        text += passage;
    return text.Left(length);
}

// GCC defines the macro; clang only answers __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARROTINE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PARROTINE_ADDRESS_SANITIZER)
constexpr bool MEMORY_IS_SANITIZED = true; // freed memory is held back on purpose
#else
constexpr bool MEMORY_IS_SANITIZED = false;
#endif

} // namespace

class RobustnessTest : public MainDialogTest
{
protected:
    Outcome Press(const wxString& sample, int words)
    {
        const wxString before = Output()->GetValue();
        // The hook must be in place before the press, or a modal box would wait for an answer that
        // never comes.
        CountingDialogHook hook;
        Generate(sample, words);
        if (hook.shown > 0)
        {
            // A box must leave the previous output as it was.
            EXPECT_EQ(Output()->GetValue(), before);
            return Outcome::MessageBox;
        }
        const wxString output = Output()->GetValue();
        if (output == FAILURE_MESSAGE)
            return Outcome::Failure;

        EXPECT_GE(output.length(), 2u);
        int spaces = 0;
        // The first character may be outside printable ASCII, as with a sample that starts with a
        // tab, so checking begins at the second. Spaces count from index 2, past the two opening
        // characters: "the cat " has them at 3 and 7, which makes two words, and five bare spaces
        // make three.
        for (std::size_t i = 1; i < output.length(); ++i)
        {
            EXPECT_TRUE(output[i] >= 32 && output[i] <= 126) << "at " << i;
            spaces += i >= 2 && output[i] == ' ';
        }
        EXPECT_EQ(spaces, words);
        return Outcome::Text;
    }
};

TEST_F(RobustnessTest, EveryKindOfSampleEndsInAKnownOutcome)
{
    const struct
    {
        const char* name;
        wxString sample;
        int words;
        Outcome outcome;
    } cases[] = {
        {"empty box", "", 10, Outcome::MessageBox},
        {"whitespace only", "   \n \n  ", 3, Outcome::Text},
        {"one character", "x", 1, Outcome::Failure},
        {"tabs only", "\t\t\t", 1, Outcome::Failure},
        {"tabs and carriage returns", "\t\r\t\r\t", 1, Outcome::Text}, // line breaks
        {"accents only", wxString::FromUTF8("\xc3\xa9\xc3\xa8\xc3\xa0\xc3\xbc\xc3\xb1"), 2,
         Outcome::Failure},
        {"CJK", wxString::FromUTF8("\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97"), 2, Outcome::Failure},
        {"emoji", wxString::FromUTF8("\xf0\x9f\x98\x80\xf0\x9f\xa6\x9c"), 2, Outcome::Failure},
        {"right to left", wxString::FromUTF8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"), 2,
         Outcome::Failure},
        {"starts with a tab", "\tthe cat and the hat and the bat", 3, Outcome::Text},
        {"starts with a non-ASCII letter",
         wxString::FromUTF8("\xc3\xa9t\xc3\xa9 est l\xc3\xa0 et est l\xc3\xa0"), 2, Outcome::Text},
        {"no words asked", EnglishText(500), 0, Outcome::Text},
        {"most words asked", EnglishText(5000), 2000, Outcome::Text},
    };
    for (const auto& c : cases)
    {
        // Names the case in failures reported from inside Press as well.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Press(c.sample, c.words), c.outcome);
    }
}

// A book's paragraphs start after a blank line and an indent. In a 10 MB
// book the pair "two spaces" has been followed more than 32768 times, and
// most often by a further space: a draw from 15 random bits alone could
// reach only the spaces there, and every output ran into spaces forever.
wxString IndentedBook(std::size_t length)
{
    // Each replacement adds five characters, so the text is cut back to the length asked for.
    wxString text = EnglishText(length);
    text.Replace(".\n", ".\n\n    ");
    return text.Left(length);
}

TEST_F(RobustnessTest, TenMegabytePasteGivesWords)
{
    const wxString book = IndentedBook(10 << 20);
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(book));
    wxTheClipboard->Close();
    Input()->SetFocus();
    Input()->Paste();
    ASSERT_TRUE(WaitFor([&] { return Input()->GetValue().length() == book.length(); }, 60000));

    WordCount()->SetValue(2000);
    CountingDialogHook hook;
    wxStopWatch watch;
    // The click is handled before this call returns, so the stopwatch covers the whole generation.
    Click(GenerateButton());
    std::printf("Generate on a 10 MB sample: %ld ms\n", watch.Time());
    EXPECT_EQ(hook.shown, 0);
    const wxString output = Output()->GetValue();
    ASSERT_NE(output, FAILURE_MESSAGE);
    // A space at index 1 belongs to the opening characters and ends no word, so it is taken off.
    EXPECT_EQ(output.Freq(' ') - (output[1] == ' '), 2000);

    // A run of 2000 bare spaces would satisfy the count above, so letters and the longest run of
    // spaces are measured too. The run restarts at any other character: "a   b  " gives 3.
    std::size_t letters = 0, longestSpaces = 0, spaces = 0;
    for (const wxUniChar ch : output)
    {
        letters += wxIsalpha(ch) ? 1 : 0;
        spaces = ch == ' ' ? spaces + 1 : 0;
        longestSpaces = std::max(longestSpaces, spaces);
    }
    EXPECT_GE(letters, 2000u) << output.Right(200);
    EXPECT_LT(longestSpaces, 100u) << output.Right(200);
}

TEST_F(RobustnessTest, ThousandPressesKeepMemoryFlat)
{
    // A fixed seed and plain remainders give the same thousand samples on every run and every
    // standard library.
    std::mt19937 random(99);
    const wxString english = EnglishText(4000);
    std::size_t afterHundredth = 0;
    for (int press = 1; press <= 1000; ++press)
    {
        // A different slice of text, sometimes with a stray byte or nothing at all.
        const std::size_t from = random() % 3000;
        // The slice ends at 2999 + 999 = 3998 at most, inside the 4000 characters. A length of 0
        // gives the empty sample.
        wxString sample = english.Mid(from, random() % 1000);
        if (press % 7 == 0)
            sample.Prepend('\t');
        Press(sample, static_cast<int>(random() % 2001));
        // Measuring starts after a hundred presses, so buffers that grow once and are then kept do
        // not count as growth.
        if (press == 100)
            afterHundredth = ResidentBytes();
    }
    const std::size_t afterLast = ResidentBytes();
    // Converted before subtracting, because unsigned sizes would wrap if memory had shrunk; a drop
    // from 50 to 49 MB gives -1 and passes.
    const double growth = (double(afterLast) - double(afterHundredth)) / (1 << 20);
    std::printf("resident after press 100: %.1f MB, after press 1000: %.1f MB, growth %.2f MB\n",
                afterHundredth / 1048576.0, afterLast / 1048576.0, growth);
    if (!MEMORY_IS_SANITIZED)
    {
        EXPECT_LE(growth, 2.0);
    }
}
