/*
 * Exercises QEL::Array through its growth rule, pushes and inserts whose source lies in the array
 * itself, order after edits in the middle, and element lifetimes. Plain ints serve where only
 * values or capacity matter. Tracked elements carry a string and a shared count of live instances,
 * which shows whether each construction is matched by one destruction.
 */
#include "core/containers/Array.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts live instances, so that a leak or a double destruction shows.
struct Tracked {
    static inline int live = 0;
    std::string text;
    explicit Tracked(std::string t = "") : text(std::move(t)) { ++live; }
    // Declaring a copy constructor suppresses the implicit move constructor, so relocating an
    // element by move also lands here and is counted. Assignment leaves the count alone, since no
    // object begins or ends.
    Tracked(Tracked const& other) : text(other.text) { ++live; }
    Tracked& operator=(Tracked const&) = default;
    ~Tracked() { --live; }
};

TEST(Array, GrowthFollowsTheStepRule) {
    // Step 0 doubles: five elements from nothing go 1, 2, 4, 8, and a start of 3 goes to 6. Any
    // other step is added to the starting capacity until all fit: start 2, step 3 and 8 elements
    // give 2 + 3 + 3 = 8.
    struct Case {
        int step, start, push, capacity;
    } cases[] = {
        {0, 0, 1, 1}, {0, 0, 5, 8}, {4, 0, 5, 8}, {1, 0, 5, 5}, {0, 3, 1, 6}, {3, 2, 6, 8},
    };
    for (Case c : cases) {
        QEL::Array<int> array(c.start, c.step);
        // The second argument is a repeat count. This fills the starting capacity exactly, so the
        // next push has to grow; a start of 0 adds nothing.
        array.Push(0, c.start);
        array.Push(1, c.push);
        EXPECT_EQ(array.Capacity(), c.capacity) << "step " << c.step << " start " << c.start << " push " << c.push;
        EXPECT_EQ(array.Count(), c.start + c.push);
    }
    QEL::Array<int> doubling;
    int seen[5];
    for (int& s : seen) {
        doubling.Push(1);
        s = doubling.Capacity();
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 4);
    EXPECT_EQ(seen[4], 8);
}

TEST(Array, PushingItsOwnElementSurvivesGrowth) {
    QEL::Array<Tracked> array;
    array.Push(Tracked("first"));
    for (int i = 0; i < 6; ++i) {
        // The argument refers into the array's own storage. Its value must survive the move to a
        // larger block, which happens here at sizes 1, 2 and 4.
        array.Push(array[0]);
    }
    array.Insert(0, array[array.Count() - 1]);
    array.Push(array[1], 9);
    for (Tracked const& t : array)
        EXPECT_EQ(t.text, "first");
    QEL::Array<int> numbers(2, 0);
    numbers.Push(4);
    numbers.Push(5);
    numbers.Insert(0, numbers[1]); // full, and the source moves
    EXPECT_EQ(numbers[0], 5);
    EXPECT_EQ(numbers[1], 4);
    EXPECT_EQ(numbers[2], 5);
}

TEST(Array, InsertRemoveAndExpandKeepOrder) {
    QEL::Array<Tracked> array;
    for (char const* s : {"a", "b", "c", "d", "e"})
        array.Push(Tracked(s));
    array.Insert(2, Tracked("x"));
    // The string goes from "abxcde" to "bxcde", then "bde", then "bd".
    array.Remove(0);
    array.Remove(1, 2); // the middle: "b x c d e" loses "x c"
    array.Remove(array.Count() - 1);
    std::string joined;
    for (Tracked const& t : array)
        joined += t.text;
    EXPECT_EQ(joined, "bd");

    QEL::Array<int> ints;
    for (int i : {1, 2, 5})
        ints.Push(i);
    // Opens a gap of two at index 2 without raising the count: 1 2 _ _ 5. The values are therefore
    // written through Data(), and AddCount makes them part of the array afterwards.
    ints.Expand(2, 2);
    ints.Data()[2] = 3;
    ints.Data()[3] = 4;
    ints.AddCount(2);
    ASSERT_EQ(ints.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ints[i], i + 1);
}

TEST(Array, ElementsAreDestroyedExactlyOnce) {
    Tracked::live = 0;
    {
        QEL::Array<Tracked> array;
        for (int i = 0; i < 20; ++i)
            array.Push(Tracked(std::to_string(i)));
        // Leaves 20 - 4 - 1 = 15 elements, the first being "1". Three arrays of 15 then make 45
        // live objects, provided that the assignment also disposed of "gone".
        array.Remove(3, 4);
        array.Remove(0);
        QEL::Array<Tracked> copy(array);
        QEL::Array<Tracked> const& self = copy; // assigned to itself, through another name
        copy = self;
        QEL::Array<Tracked> assigned;
        assigned.Push(Tracked("gone"));
        assigned = array;
        EXPECT_EQ(assigned.Count(), 15);
        EXPECT_EQ(assigned[0].text, "1");
        EXPECT_EQ(Tracked::live, 45);
        // RemoveAll destroys the elements but keeps the storage, while Purge gives the storage
        // back too. After both, only the 15 in assigned are alive.
        copy.RemoveAll();
        EXPECT_EQ(copy.Capacity(), array.Capacity());
        array.Purge();
        EXPECT_EQ(array.Data(), nullptr);
        EXPECT_EQ(Tracked::live, 15);
    }
    EXPECT_EQ(Tracked::live, 0);
}

} // namespace
