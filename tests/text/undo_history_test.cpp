// The input box's undo history: order, grouping of typing, a replaced
// sample as one step, redo, and the memory it keeps.
#include "text/undo_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Types the text one character at a time after what the history holds,
// step milliseconds apart from start.
std::int64_t Type(UndoHistory& history, const std::string& text, std::int64_t start,
                  std::int64_t step = 50)
{
    std::string now = history.Text();
    for (char c : text)
    {
        now += c;
        history.Edit(now, start);
        start += step;
    }
    return start;
}

// What each press of Ctrl+Z gives, until there is nothing left to undo.
std::vector<std::string> UndoAll(UndoHistory& history)
{
    std::vector<std::string> texts;
    while (history.CanUndo())
    {
        history.Undo();
        texts.push_back(history.Text());
    }
    return texts;
}

using Texts = std::vector<std::string>;

} // namespace

TEST(UndoHistory, TypingGroupsByWordAndByPause)
{
    UndoHistory history;
    history.Reset("");
    std::int64_t time = Type(history, "one two  three", 0);
    // A pause longer than the grouping allows starts a new step mid-word.
    time = Type(history, "fo", time + UndoHistory::TYPING_PAUSE_MS + 1);
    Type(history, "ur", time + UndoHistory::TYPING_PAUSE_MS + 1);
    EXPECT_EQ(UndoAll(history),
              (Texts{"one two  threefo", "one two  three", "one two  ", "one ", ""}));
}

TEST(UndoHistory, DeletingGroupsEitherWayButNotWithTyping)
{
    UndoHistory history;
    history.Reset("abcdef");
    // Backspace twice from the end, then Delete twice at the start.
    history.Edit("abcde", 0);
    history.Edit("abcd", 10);
    history.Edit("bcd", 20);
    history.Edit("cd", 30);
    Type(history, "x", 40);
    // Backspace right after typing is a step of its own.
    history.Edit("cd", 50);
    EXPECT_EQ(UndoAll(history), (Texts{"cdx", "cd", "abcd", "abcdef"}));
}

TEST(UndoHistory, PasteCutAndTypingOverASelectionAreStepsOfTheirOwn)
{
    UndoHistory history;
    history.Reset("");
    Type(history, "ab", 0);
    history.Edit("ab pasted", 100);      // a paste
    history.Edit("ab", 200);             // a cut of the same
    history.Edit("X", 300);              // typing over everything selected
    Type(history, "yz", 310);            // goes on from there
    EXPECT_EQ(UndoAll(history), (Texts{"ab", "ab pasted", "ab", ""}));
}

TEST(UndoHistory, ReplacedSampleIsOneStepAndComesBackExactly)
{
    UndoHistory history;
    history.Reset("");
    const std::string typed = "a sample typed by hand";
    Type(history, typed, 0);
    const std::string dropped = "a sample dropped\nwith \xC3\xA9 and \xE2\x80\x9Cquotes\xE2\x80\x9D";
    history.Replace(dropped);
    // Typing right after the drop does not join it.
    Type(history, "!", 1000);

    history.Undo();
    EXPECT_EQ(history.Text(), dropped);
    const std::size_t caret = history.Undo();
    EXPECT_EQ(history.Text(), typed);
    EXPECT_EQ(caret, typed.size());
    history.Redo();
    EXPECT_EQ(history.Text(), dropped);
    history.Redo();
    EXPECT_EQ(history.Text(), dropped + "!");
    EXPECT_FALSE(history.CanRedo());
}

TEST(UndoHistory, SpansStartAndEndBetweenCharacters)
{
    UndoHistory history;
    history.Reset("caf\xC3\xA9 x");      // é, then è: they share their first byte
    history.Edit("caf\xC3\xA8 x", 0);
    const std::size_t caret = history.Undo();
    EXPECT_EQ(history.Text(), "caf\xC3\xA9 x");
    EXPECT_EQ(caret, 5u); // after the é, not inside it
    EXPECT_EQ(history.Redo(), 5u);
}

TEST(UndoHistory, NewEditAfterUndoEndsRedo)
{
    UndoHistory history;
    history.Reset("");
    Type(history, "first ", 0);
    Type(history, "second", 100);
    history.Undo();
    EXPECT_TRUE(history.CanRedo());
    Type(history, "other", 200);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(UndoAll(history), (Texts{"first ", ""}));
}

TEST(UndoHistory, NothingToUndoOrRedoAtStartOrForAnEditThatChangesNothing)
{
    UndoHistory history;
    history.Reset("kept");
    history.Edit("kept", 0);
    history.Replace("kept");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST(UndoHistory, KeepsManyStepsOfSmallEdits)
{
    UndoHistory history;
    history.Reset("");
    std::string text;
    for (int i = 0; i < 150; ++i)
    {
        text += "line " + std::to_string(i) + "\n";
        history.Replace(text);
    }
    int undone = 0;
    while (history.CanUndo())
    {
        history.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 150);
    EXPECT_EQ(history.Text(), "");
}

TEST(UndoHistory, StepsAreSpansNotCopiesOfTheSample)
{
    UndoHistory history;
    const std::string sample(4 << 20, 'a');
    history.Reset(sample);
    std::string text = sample;
    for (int i = 0; i < 200; ++i)
    {
        text[static_cast<std::size_t>(i) * 1000] = 'b';
        history.Edit(text, i * 10000);
    }
    EXPECT_EQ(history.StepCount(), 200u);
    EXPECT_LT(history.KeptBytes(), 1000u);
}

// Large samples replaced again and again: the history keeps no more than
// its few copies of the largest, and the latest replacement can still be
// taken back whole.
TEST(UndoHistory, ReplacedLargeSamplesKeepOnlyAFewCopies)
{
    const std::size_t size = 8 << 20;
    UndoHistory history;
    history.Reset("");
    std::string previous;
    for (char fill = 'a'; fill < 'a' + 10; ++fill)
    {
        previous = history.Text();
        history.Replace(std::string(size, fill));
        EXPECT_LE(history.KeptBytes(), UndoHistory::SAMPLE_COPIES * size);
    }
    EXPECT_LT(history.StepCount(), 10u);
    history.Undo();
    EXPECT_EQ(history.Text(), previous);
}
