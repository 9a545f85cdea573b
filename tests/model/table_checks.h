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

#endif // PARROTINE_TESTS_MODEL_TABLE_CHECKS_H
