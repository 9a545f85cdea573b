// Checks on trained count tables shared by the model tests and the fuzzer.
#ifndef PARROTINE_TESTS_MODEL_TABLE_CHECKS_H
#define PARROTINE_TESTS_MODEL_TABLE_CHECKS_H

#include "model/trigram_counts.h"

#include <cstdint>
#include <cstring>

// Generation's draw rule relies on every pair count being its row's sum.
inline bool PairsAreRowSums(const TrigramCounts& counts)
{
    for (int a = 0; a < SYMBOL_COUNT; ++a)
        for (int b = 0; b < SYMBOL_COUNT; ++b)
        {
            std::int64_t sum = 0;
            for (int c = 0; c < SYMBOL_COUNT; ++c)
                sum += counts.trigrams[a][b][c];
            if (sum != counts.pairs[a][b])
                return false;
        }
    return true;
}

// The rows training lists as touched, each listed once, hold the counts
// the draw needs: a pair count that is its row's sum, and a followers bit
// for exactly the symbols counted.
inline bool TouchedRowsAreConsistent(const TrigramCounts& counts)
{
    if (counts.touchedRowCount < 0 || counts.touchedRowCount > ROW_COUNT)
        return false;
    bool listed[ROW_COUNT] = {};
    for (int i = 0; i < counts.touchedRowCount; ++i)
    {
        const int row = counts.touchedRows[i];
        if (row < 0 || row >= ROW_COUNT || listed[row])
            return false;
        listed[row] = true;
        const int a = row / SYMBOL_COUNT;
        const int b = row % SYMBOL_COUNT;
        std::int64_t sum = 0;
        for (int c = 0; c < SYMBOL_COUNT; ++c)
        {
            const bool followed = (counts.followers[a][b][c / 64] >> (c % 64)) & 1;
            if (followed != (counts.trigrams[a][b][c] != 0))
                return false;
            sum += counts.trigrams[a][b][c];
        }
        if (sum == 0 || sum != counts.pairs[a][b])
            return false;
    }
    return true;
}

// The draw visits only the followers' bits and the clear only the touched
// rows: together they must describe the counts exactly, so every row not
// listed holds nothing at all.
inline bool BookkeepingMatchesCounts(const TrigramCounts& counts)
{
    if (!TouchedRowsAreConsistent(counts))
        return false;
    bool listed[ROW_COUNT] = {};
    for (int i = 0; i < counts.touchedRowCount; ++i)
        listed[counts.touchedRows[i]] = true;
    for (int a = 0; a < SYMBOL_COUNT; ++a)
        for (int b = 0; b < SYMBOL_COUNT; ++b)
        {
            if (listed[a * SYMBOL_COUNT + b])
                continue;
            if (counts.pairs[a][b] != 0 || counts.followers[a][b][0] != 0
                || counts.followers[a][b][1] != 0)
                return false;
            for (const std::int32_t count : counts.trigrams[a][b])
                if (count != 0)
                    return false;
        }
    return true;
}

// Every count and every piece of bookkeeping is 0, as in a new record.
inline bool IsAllZero(const TrigramCounts& counts)
{
    static const TrigramCounts zero{};
    return std::memcmp(counts.trigrams, zero.trigrams, sizeof zero.trigrams) == 0
        && std::memcmp(counts.pairs, zero.pairs, sizeof zero.pairs) == 0
        && std::memcmp(counts.followers, zero.followers, sizeof zero.followers) == 0
        && counts.touchedRowCount == 0;
}

#endif // PARROTINE_TESTS_MODEL_TABLE_CHECKS_H
