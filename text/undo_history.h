// The input box's one undo history: the same on every desktop, whatever the
// native text control would keep of its own.
#ifndef PARROTINE_TEXT_UNDO_HISTORY_H
#define PARROTINE_TEXT_UNDO_HISTORY_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

// Keeps the box's text (UTF-8) and the steps that led to it. A step keeps
// only the span it changed, the bytes between the common start and the
// common end of the texts before and after, so a step costs what it
// changed and not a copy of the sample. Typing joins the step before it as
// editors group it: a word and the spaces after it, until a pause.
class UndoHistory
{
public:
    // At least this many steps are kept while they fit in the memory below.
    static constexpr std::size_t STEP_LIMIT = 1000;
    // Typing after a longer pause starts a step of its own.
    static constexpr std::int64_t TYPING_PAUSE_MS = 1000;
    // The steps together keep at most this many copies of the longest text
    // the box has held, or FLOOR_BYTES when that is more; the oldest steps
    // go first, the newest always stays. So a 50 MB sample replaced again
    // and again keeps at most 200 MB of old samples alive.
    static constexpr std::size_t SAMPLE_COPIES = 4;
    static constexpr std::size_t FLOOR_BYTES = std::size_t(1) << 20;

    // The text the steps end at; Undo and Redo change it.
    const std::string& Text() const { return m_text; }

    // The box now holds text after an edit by its user (typing, paste, cut,
    // delete), made at the given time.
    void Edit(const std::string& text, std::int64_t timeMs);
    // The whole sample was replaced (a drop, an opened file): one step of
    // its own, never joined to another.
    void Replace(const std::string& text);
    // Starts again from text with no steps, as when the box is first made.
    void Reset(const std::string& text);

    bool CanUndo() const { return m_done > 0; }
    bool CanRedo() const { return m_done < m_steps.size(); }
    // Each goes one step back or forward and returns where the caret goes,
    // in bytes into Text(): after what the step put back or did again.
    std::size_t Undo();
    std::size_t Redo();

    std::size_t StepCount() const { return m_steps.size(); }
    // The bytes the steps keep, the most memory the history holds on to.
    std::size_t KeptBytes() const { return m_keptBytes; }

private:
    struct Step
    {
        std::size_t position;
        std::string removed;
        std::string inserted;
        bool typed;                // may still take more typing
        std::int64_t lastTimeMs;   // of the typing it last took
    };

    Step Difference(const std::string& text) const;
    bool Joins(const Step& step) const;
    void Join(const Step& step);
    void Push(Step step);
    void Adopt(const std::string& text);
    void Trim();

    std::string m_text;
    std::deque<Step> m_steps;
    std::size_t m_done = 0; // steps applied; the rest can be done again
    std::size_t m_keptBytes = 0;
    std::size_t m_longestText = 0;
};

#endif // PARROTINE_TEXT_UNDO_HISTORY_H
