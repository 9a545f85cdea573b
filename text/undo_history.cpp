// The input box's one undo history: the same on every desktop, whatever the
// native text control would keep of its own.
#include "undo_history.h"

#include <algorithm>

namespace
{

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// True when the bytes are exactly one character.
bool IsOneCharacter(const std::string& bytes)
{
    return !bytes.empty() && bytes.size() <= 4 && !IsContinuationByte(bytes[0])
        && std::all_of(bytes.begin() + 1, bytes.end(), IsContinuationByte);
}

bool IsSpace(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

bool IsTyping(const std::string& removed, const std::string& inserted)
{
    return IsOneCharacter(inserted) || (inserted.empty() && IsOneCharacter(removed));
}

} // namespace

// A step's span starts and ends between characters, so that the caret is
// never put inside one.
UndoHistory::Step UndoHistory::Difference(const std::string& text) const
{
    const std::string& old = m_text;
    const std::size_t shorter = std::min(old.size(), text.size());
    std::size_t start = 0;
    while (start < shorter && old[start] == text[start])
        ++start;
    while (start > 0 && ((start < old.size() && IsContinuationByte(old[start]))
                         || (start < text.size() && IsContinuationByte(text[start]))))
        --start;
    std::size_t end = 0;
    while (end < shorter - start && old[old.size() - 1 - end] == text[text.size() - 1 - end])
        ++end;
    while (end > 0 && IsContinuationByte(old[old.size() - end]))
        --end;
    Step step;
    step.position = start;
    step.removed = old.substr(start, old.size() - start - end);
    step.inserted = text.substr(start, text.size() - start - end);
    step.typed = IsTyping(step.removed, step.inserted);
    step.lastTimeMs = 0;
    return step;
}

// Typing goes on where the last typing stopped: a character after the last
// one typed, until a word starts after a space; a character deleted beside
// the last one deleted.
bool UndoHistory::Joins(const Step& step) const
{
    if (!step.typed || m_done == 0)
        return false;
    const Step& last = m_steps[m_done - 1];
    if (!last.typed || step.lastTimeMs - last.lastTimeMs > TYPING_PAUSE_MS
        || step.lastTimeMs < last.lastTimeMs)
        return false;
    if (step.removed.empty())
        return !last.inserted.empty() && step.position == last.position + last.inserted.size()
            && !(IsSpace(last.inserted.back()) && !IsSpace(step.inserted[0]));
    if (step.inserted.empty() && last.inserted.empty())
        return step.position + step.removed.size() == last.position // backwards
            || step.position == last.position;                      // forwards
    return false;
}

void UndoHistory::Join(const Step& step)
{
    Step& last = m_steps[m_done - 1];
    m_keptBytes += step.removed.size() + step.inserted.size();
    if (!step.inserted.empty())
        last.inserted += step.inserted;
    else if (step.position < last.position)
    {
        last.removed.insert(0, step.removed);
        last.position = step.position;
    }
    else
        last.removed += step.removed;
    last.lastTimeMs = step.lastTimeMs;
}

void UndoHistory::Push(Step step)
{
    m_keptBytes += step.removed.size() + step.inserted.size();
    m_steps.push_back(std::move(step));
    m_done = m_steps.size();
}

void UndoHistory::Adopt(const std::string& text)
{
    m_text = text;
    m_longestText = std::max(m_longestText, m_text.size());
    // A new edit ends what could be done again.
    Trim();
}

void UndoHistory::Trim()
{
    const std::size_t budget = std::max(FLOOR_BYTES, SAMPLE_COPIES * m_longestText);
    while (m_steps.size() > 1 && (m_steps.size() > STEP_LIMIT || m_keptBytes > budget))
    {
        m_keptBytes -= m_steps.front().removed.size() + m_steps.front().inserted.size();
        m_steps.pop_front();
        --m_done;
    }
}

void UndoHistory::Edit(const std::string& text, std::int64_t timeMs)
{
    if (text == m_text)
        return;
    while (m_steps.size() > m_done)
    {
        m_keptBytes -= m_steps.back().removed.size() + m_steps.back().inserted.size();
        m_steps.pop_back();
    }
    Step step = Difference(text);
    step.lastTimeMs = timeMs;
    if (Joins(step))
        Join(step);
    else
        Push(std::move(step));
    Adopt(text);
}

void UndoHistory::Replace(const std::string& text)
{
    // Recorded as an edit that nothing may join, nor it join anything.
    if (m_done > 0)
        m_steps[m_done - 1].typed = false;
    Edit(text, 0);
    if (m_done > 0)
        m_steps[m_done - 1].typed = false;
}

void UndoHistory::Reset(const std::string& text)
{
    m_steps.clear();
    m_done = 0;
    m_keptBytes = 0;
    m_text = text;
    m_longestText = text.size();
}

std::size_t UndoHistory::Undo()
{
    Step& step = m_steps[m_done - 1];
    m_text.replace(step.position, step.inserted.size(), step.removed);
    --m_done;
    // Typing after an undo starts a step of its own.
    step.typed = false;
    return step.position + step.removed.size();
}

std::size_t UndoHistory::Redo()
{
    Step& step = m_steps[m_done];
    m_text.replace(step.position, step.removed.size(), step.inserted);
    ++m_done;
    step.typed = false;
    return step.position + step.inserted.size();
}
