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

// The rows with a pair count: each count is its row's sum. Every other
// row must hold nothing, which IsAllZero shows once the record is cleared.
inline bool CountedRowsAreRowSums(const TrigramCounts& counts)
{
    for (int a = 0; a < SYMBOL_COUNT; ++a)
        for (int b = 0; b < SYMBOL_COUNT; ++b)
        {
            if (counts.pairs[a][b] == 0)
                continue;
            std::int64_t sum = 0;
            for (const std::int32_t count : counts.trigrams[a][b])
                sum += count;
            if (sum != counts.pairs[a][b])
                return false;
        }
    return true;
}

// The rows listed in followerRows, each once, have the bits of exactly the
// symbols counted in them, and a pick table, where they have one, that
// draws each symbol for as many picks as its count, in ascending order,
// beside the row's total and its reciprocal; every other row has no bits
// and no table.
inline bool FollowersMatchCounts(const TrigramCounts& counts)
{
    if (counts.followerRowCount < 0 || counts.followerRowCount > ROW_COUNT)
        return false;
    bool listed[ROW_COUNT] = {};
    for (int i = 0; i < counts.followerRowCount; ++i)
    {
        const int row = counts.followerRows[i];
        if (row < 0 || row >= ROW_COUNT || listed[row])
            return false;
        listed[row] = true;
    }
    for (int a = 0; a < SYMBOL_COUNT; ++a)
        for (int b = 0; b < SYMBOL_COUNT; ++b)
        {
            const std::uint64_t* bits = counts.followers[a][b];
            const std::int32_t table = counts.pickRows[a][b].start;
            if (!listed[a * SYMBOL_COUNT + b])
            {
                if (bits[0] != 0 || bits[1] != 0 || table != 0)
                    return false;
                continue;
            }
            for (int c = 0; c < SYMBOL_COUNT; ++c)
                if (((bits[c / 64] >> (c % 64)) & 1) != (counts.trigrams[a][b][c] != 0))
                    return false;
            if (table == 0)
                continue;
            if (table < 1 || table - 1 + counts.pairs[a][b] > counts.pickArenaUsed)
                return false;
            // A pick is the random value's remainder by the row's total,
            // taken through its reciprocal.
            const TrigramCounts::PickRow& row = counts.pickRows[a][b];
            if (row.total != counts.pairs[a][b]
                || row.reciprocal != UINT32_MAX / static_cast<std::uint32_t>(row.total) + 1)
                return false;
            int pick = table - 1;
            for (int c = 0; c < SYMBOL_COUNT; ++c)
                for (std::int32_t n = 0; n < counts.trigrams[a][b][c]; ++n)
                    if (counts.pickSymbols[pick++] != c)
                        return false;
        }
    return true;
}

// Every count and every piece of bookkeeping is 0, as in a new record; a
// pick row without a table may keep its last total.
inline bool IsAllZero(const TrigramCounts& counts)
{
    static const TrigramCounts zero{};
    for (const auto& rows : counts.pickRows)
        for (const TrigramCounts::PickRow& row : rows)
            if (row.start != 0)
                return false;
    return std::memcmp(counts.trigrams, zero.trigrams, sizeof zero.trigrams) == 0
        && std::memcmp(counts.pairs, zero.pairs, sizeof zero.pairs) == 0
        && std::memcmp(counts.followers, zero.followers, sizeof zero.followers) == 0
        && counts.followerRowCount == 0 && counts.pickArenaUsed == 0;
}

#endif // PARROTINE_TESTS_MODEL_TABLE_CHECKS_H
