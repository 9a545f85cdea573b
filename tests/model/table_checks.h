// Checks on trained count tables shared by the model tests and the fuzzer.
#ifndef PARROTINE_TESTS_MODEL_TABLE_CHECKS_H
#define PARROTINE_TESTS_MODEL_TABLE_CHECKS_H

#include "model/trigram_counts.h"

#include <cstdint>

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

// The draw visits only the followers' bits and the clear only the touched
// rows: both must describe the counts exactly, each row listed once.
inline bool BookkeepingMatchesCounts(const TrigramCounts& counts)
{
    if (counts.touchedRowCount < 0 || counts.touchedRowCount > ROW_COUNT)
        return false;
    int listed[ROW_COUNT] = {};
    for (int i = 0; i < counts.touchedRowCount; ++i)
    {
        const int row = counts.touchedRows[i];
        if (row < 0 || row >= ROW_COUNT || listed[row]++ != 0)
            return false;
    }
    for (int a = 0; a < SYMBOL_COUNT; ++a)
        for (int b = 0; b < SYMBOL_COUNT; ++b)
        {
            if ((counts.pairs[a][b] != 0) != (listed[a * SYMBOL_COUNT + b] != 0))
                return false;
            for (int c = 0; c < SYMBOL_COUNT; ++c)
            {
                const bool followed = (counts.followers[a][b][c / 64] >> (c % 64)) & 1;
                if (followed != (counts.trigrams[a][b][c] != 0))
                    return false;
            }
        }
    return true;
}

// Every count and every piece of bookkeeping is 0, as in a new record.
inline bool IsAllZero(const TrigramCounts& counts)
{
    for (const auto& plane : counts.trigrams)
        for (const auto& row : plane)
            for (const std::int32_t count : row)
                if (count != 0)
                    return false;
    for (int a = 0; a < SYMBOL_COUNT; ++a)
        for (int b = 0; b < SYMBOL_COUNT; ++b)
            if (counts.pairs[a][b] != 0 || counts.followers[a][b][0] != 0
                || counts.followers[a][b][1] != 0)
                return false;
    return counts.touchedRowCount == 0;
}

#endif // PARROTINE_TESTS_MODEL_TABLE_CHECKS_H
