// Creating the count record: however a record is made, and whatever its
// memory held before, it trains and draws exactly as a new one does.
#include "model/trigram_counts.h"
#include "table_checks.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace
{

// What freed memory or an old stack frame may hold.
constexpr unsigned char STALE_BYTE = 0xA5;

// Each sample ends in a pair it has seen followed, so the draws never stall.
const std::string FIRST_SAMPLE = "the quick brown fox jumps over the lazy dog\nthe quick ";
const std::string SECOND_SAMPLE = "ab ab abc ba cab bac ab ";
constexpr int WORD_COUNT = 12;

wxString Generated(TrigramCounts& counts, const std::string& sample)
{
    ResetRandom();
    wxString output;
    EXPECT_TRUE(counts.GenerateFromSample(sample.data(), static_cast<int>(sample.size()),
                                          WORD_COUNT, output));
    return output;
}

void ExpectSameAsNewRecord(TrigramCounts& counts, const std::string& sample)
{
    SCOPED_TRACE(sample);
    auto fresh = std::make_unique<TrigramCounts>();
    const wxString expected = Generated(*fresh, sample);

    EXPECT_EQ(Generated(counts, sample), expected);
    EXPECT_EQ(std::memcmp(counts.trigrams, fresh->trigrams, sizeof fresh->trigrams), 0);
    EXPECT_EQ(std::memcmp(counts.pairs, fresh->pairs, sizeof fresh->pairs), 0);
    EXPECT_TRUE(FollowersMatchCounts(counts));
}

// Two Generate commands on different samples, as the dialog runs them.
void ExpectTrainsLikeANewRecord(TrigramCounts& counts)
{
    ExpectSameAsNewRecord(counts, FIRST_SAMPLE);
    ExpectSameAsNewRecord(counts, SECOND_SAMPLE);
}

// An object that holds a record by value and, having a constructor of its
// own, leaves it default-initialised, in memory that held something else.
struct RecordHolder
{
    RecordHolder() {} // NOLINT: a user-provided constructor on purpose

    static void* operator new(std::size_t size)
    {
        void* memory = std::malloc(size);
        if (!memory)
            throw std::bad_alloc();
        std::memset(memory, STALE_BYTE, size);
        return memory;
    }
    static void operator delete(void* memory) { std::free(memory); }

    char tag;
    TrigramCounts counts;
};

// Leaves stale bytes where the next call's frame will be.
[[gnu::noinline]] void DirtyTheStack()
{
    volatile unsigned char junk[sizeof(TrigramCounts) + 4096];
    for (volatile unsigned char& byte : junk)
        byte = STALE_BYTE;
}

[[gnu::noinline]] void TrainALocalRecord()
{
    TrigramCounts counts;
    ExpectTrainsLikeANewRecord(counts);
}

} // namespace

TEST(RecordCreation, OnTheFreeStoreDefaultInitialised)
{
    std::unique_ptr<TrigramCounts> counts(new TrigramCounts);
    ExpectTrainsLikeANewRecord(*counts);
}

TEST(RecordCreation, OnTheFreeStoreValueInitialised)
{
    std::unique_ptr<TrigramCounts> counts(new TrigramCounts());
    ExpectTrainsLikeANewRecord(*counts);
}

TEST(RecordCreation, ByValueInsideAnObjectInReusedMemory)
{
    std::unique_ptr<RecordHolder> holder(new RecordHolder);
    ExpectTrainsLikeANewRecord(holder->counts);
}

TEST(RecordCreation, AsALocalOverAnOldStackFrame)
{
    DirtyTheStack();
    TrainALocalRecord();
}
