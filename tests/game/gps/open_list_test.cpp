// The route search's open list against an ordered set: the order of keys (fCost, then entry
// order), and long runs of pushes, pops, replacements of the lowest key and removals, with keys
// that land near the low end as a search's mostly do and keys that land anywhere in lists of
// thousands.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "game/gps/open_list.hpp"

namespace {

using game::OpenList;

TEST(OpenList, KeysOrderByFCostThenEntryOrder) {
    const std::vector<uint64_t> ascending = {OpenList::Key(INT32_MIN, 7),
                                             OpenList::Key(-5, 9),
                                             OpenList::Key(0, 0),
                                             OpenList::Key(0, 1),
                                             OpenList::Key(7, 0),
                                             OpenList::Key(INT32_MAX, 0),
                                             OpenList::Key(INT32_MAX, UINT32_MAX - 1)};
    for (std::size_t i = 1; i < ascending.size(); ++i)
        EXPECT_LT(ascending[i - 1], ascending[i]) << "pair " << i;
    EXPECT_LT(ascending.back(), OpenList::kAfterLast);
    EXPECT_EQ(OpenList::EntryOrderOf(OpenList::Key(-5, 9)), 9u);
}

// Runs `steps` random operations on a list and a set side by side. `spread` is how far above the
// lowest key a new key may land: small keeps new keys near the low end, large lets them go
// anywhere.
// The list works on room of its own (Reserve) or on `room` when given.
void RunAgainstSet(uint32_t seed, int steps, int growBias, uint32_t spread, bool ownRoom) {
    std::mt19937 rng(seed);
    std::vector<uint64_t> room(OpenList::RoomFor(static_cast<std::size_t>(steps)));
    OpenList list(room.data());
    if (ownRoom) list.Reserve(static_cast<std::size_t>(steps));
    std::set<uint64_t> reference;
    uint32_t order = 0;
    // A key whose fCost lies a little below to `spread` above the lowest key's, worked out in
    // the keys' own order-preserving form (fCost with its sign bit flipped).
    const auto newKey = [&] {
        const uint32_t low =
            reference.empty() ? 0x80000000u : static_cast<uint32_t>(*reference.begin() >> 32);
        const uint32_t f = low + rng() % spread - spread / 4;
        return OpenList::Key(static_cast<int32_t>(f ^ 0x80000000u), order++);
    };
    for (int step = 0; step < steps; ++step) {
        const uint32_t pick = rng() % 100;
        if (reference.empty() || pick < static_cast<uint32_t>(growBias)) {
            const uint64_t key = newKey();
            list.Push(key);
            reference.insert(key);
        } else if (pick < 80) {
            list.Pop();
            reference.erase(reference.begin());
        } else if (pick < 92) {
            const uint64_t key = newKey();
            list.ReplaceTop(key);
            reference.erase(reference.begin());
            reference.insert(key);
        } else {
            auto it = reference.begin();
            std::advance(it, rng() % reference.size());
            list.Remove(*it);
            reference.erase(it);
        }
        ASSERT_EQ(list.size(), reference.size()) << "step " << step;
        ASSERT_EQ(list.empty(), reference.empty()) << "step " << step;
        ASSERT_EQ(list.Top(), reference.empty() ? OpenList::kAfterLast : *reference.begin())
            << "step " << step;
    }
    while (!list.empty()) {
        ASSERT_EQ(list.Top(), *reference.begin());
        list.Pop();
        reference.erase(reference.begin());
    }
    EXPECT_TRUE(reference.empty());
    EXPECT_EQ(list.Top(), OpenList::kAfterLast);
    list.Push(OpenList::Key(3, 0));
    list.Push(OpenList::Key(2, 1));
    list.Clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.Top(), OpenList::kAfterLast);
}

TEST(OpenList, AgreesWithAnOrderedSet) {
    struct Case {
        const char* what;
        int steps;
        int growBias;  // percent of steps that push
        uint32_t spread;
        bool ownRoom;
    };
    const Case cases[] = {
        {"small list, keys near the low end", 20000, 45, 8, false},
        {"small list, keys anywhere", 20000, 45, 1u << 20, true},
        {"thousands of keys, near the low end", 20000, 70, 64, true},
        {"thousands of keys, anywhere", 20000, 70, 1u << 20, false},
    };
    uint32_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunAgainstSet(seed++, c.steps, c.growBias, c.spread, c.ownRoom);
    }
}

}  // namespace
