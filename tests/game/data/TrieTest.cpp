/*
 * Checks the two word stores in the order the data passes through them: words are inserted into a
 * growing TRIE, a DAWG is built from it as a packed array of 64-bit nodes, and that array is saved
 * and loaded as a stream. Lookups in both tell a whole word from a mere prefix. The tests also pin
 * down the bit layout and the stream header, so a change to either shows here.
 */
#include "game/data/Trie.h"

#include "core/io/MemoryStream.h"
#include "game/data/Dawg.h"

#include <gtest/gtest.h>

namespace {

TEST(Trie, HoldsAtLeastTheMinimumNodeCount) {
    // Memory is counted in bytes at 112 per node: a request for 10 nodes is raised to 1024, one
    // for 4096 is kept.
    EXPECT_EQ(TRIE(L'a', 2, 12, 10).GetMemory().Count(), 1024 * 112);
    EXPECT_EQ(TRIE(L'a', 2, 12, 4096).GetMemory().Count(), 4096 * 112);
}

TEST(Trie, RefusesShortWordsAndForeignLettersAndTellsPrefixesFromWords) {
    TRIE trie(L'a', 2, 12, 0);
    EXPECT_FALSE(trie.Insert(L"a", 1));
    EXPECT_FALSE(trie.Insert(L"", 1));
    EXPECT_FALSE(trie.Insert(L"Cat", 1));
    EXPECT_FALSE(trie.Insert(L"c4t", 1));
    EXPECT_FALSE(trie.Insert(L"{}", 1));
    EXPECT_TRUE(trie.Insert(L"ab", 7));
    // Two letters make two nodes, which also shows that the five refused words above left no nodes
    // behind.
    EXPECT_EQ(trie.GetSize(), 2 * 112);

    int value = 5;
    EXPECT_FALSE(trie.Find(L"a", false, &value));
    // A failed lookup overwrites the caller's value with -1, while a prefix that is no word itself
    // gives 0 below.
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(trie.Find(L"a", true, &value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(trie.Find(L"ab", false, &value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(trie.Find(L"abc", true, &value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(trie.Find(L"", true, nullptr));
    EXPECT_FALSE(trie.Find(L"Ab", true, nullptr));
    EXPECT_TRUE(trie.Insert(L"ab", 9));
    EXPECT_TRUE(trie.Find(L"ab", false, &value));
    EXPECT_EQ(value, 9);
}

TEST(Trie, DoublesItsMemoryAndKeepsEveryWordAndCopiesDeeply) {
    TRIE trie(L'a', 2, 12, 0);
    std::vector<std::wstring> words;
    for (wchar_t a = L'a'; a <= L'z'; ++a)
        for (wchar_t b = L'a'; b <= L'z'; ++b)
            for (wchar_t c : {L'a', L'q'})
                words.push_back({a, b, c});
    // The 1352 words need 26 + 676 + 1352 = 2054 nodes, so the memory must grow past 1024 and
    // again past 2048 while the links and values already stored stay valid.
    for (size_t i = 0; i < words.size(); ++i)
        ASSERT_TRUE(trie.Insert(words[i].c_str(), static_cast<int>(i)));
    EXPECT_GT(trie.GetMemory().Count(), 1024 * 112);
    TRIE copy(trie);
    trie.Clear();
    EXPECT_FALSE(trie.Find(L"aa", true, nullptr));
    // Clear() drops the words but keeps the grown memory.
    EXPECT_GT(trie.GetMemory().Count(), 1024 * 112);
    for (size_t i = 0; i < words.size(); ++i) {
        int value = -2;
        ASSERT_TRUE(copy.Find(words[i].c_str(), false, &value)) << words[i].size();
        EXPECT_EQ(value, static_cast<int>(i));
    }
    trie = copy;
    TRIE const& self = trie; // assigned to itself, through another name
    trie = self;
    EXPECT_TRUE(trie.Find(L"zzq", false, nullptr));
}

TEST(Dawg, PacksChildrenTogetherInLetterOrder) {
    TRIE trie(L'a', 2, 12, 0);
    trie.Insert(L"at", 3);
    trie.Insert(L"ate", -1);
    trie.Insert(L"to", 4);
    DAWG dawg(L'a', 0);
    dawg.BuildFromTrie(&trie);
    ASSERT_EQ(dawg.GetNodeCount(), 5u);

    struct Expected {
        uint64_t letter, terminal, last, child;
    };
    // Letters are offsets from 'a', so 19 is 't'. The roots a and t come first, then the children
    // of each: a leads to node 2, the 't' of "at", and that to node 3, the 'e' of "ate". Child 0
    // can mean no children because node 0 is a root.
    const Expected expected[] = {{0, 0, 0, 2}, {19, 0, 1, 4}, {19, 1, 1, 3}, {4, 1, 1, 0}, {14, 1, 1, 0}};
    for (unsigned i = 0; i < 5; ++i) {
        const uint64_t node = dawg.GetNode(i);
        EXPECT_EQ(node & 0xFFFF, expected[i].letter) << i;
        EXPECT_EQ((node >> 16) & 1, expected[i].terminal) << i;
        EXPECT_EQ((node >> 35) & 1, expected[i].last) << i;
        EXPECT_EQ(node >> 36, expected[i].child) << i;
    }
    // -1 keeps its low 18 bits.
    EXPECT_EQ((dawg.GetNode(3) >> 17) & 0x3FFFF, 262143u);

    int definition = 0;
    EXPECT_EQ(dawg.Find(L"at", false, &definition), 1);
    EXPECT_EQ(definition, 3);
    EXPECT_EQ(dawg.Find(L"t", false, &definition), 0);
    EXPECT_EQ(definition, -1);
    EXPECT_EQ(dawg.Find(L"t", true, nullptr), 1);
    EXPECT_EQ(dawg.Find(L"ax", true, nullptr), 0);
    EXPECT_EQ(dawg.Find(L"ates", true, nullptr), 0);
    EXPECT_EQ(dawg.GetDefinitionIndex(L"to"), 4);
    EXPECT_EQ(dawg.GetDefinitionIndex(L"a"), -1);
    EXPECT_EQ(dawg.ValidateWord(L"ate"), 3u);
    EXPECT_EQ(dawg.ValidateWord(L"aTe"), 0u);
    EXPECT_EQ(dawg.ValidateWord(L""), 0u);
}

TEST(Dawg, SavesAndLoadsItsStreamAndRefusesABrokenOne) {
    TRIE trie(L'a', 2, 12, 0);
    trie.Insert(L"at", 3);
    trie.Insert(L"ate", -1);
    trie.Insert(L"to", 4);
    DAWG dawg(L'a', 0);
    dawg.BuildFromTrie(&trie);
    MemoryStream out(FileName(), 0, 0, IIOStream::kReadWrite);
    // Two bytes for the first letter, four for the node count, four for the size of the node data,
    // then 5 nodes of 8 bytes.
    ASSERT_EQ(dawg.Save(&out), 2 + 4 + 4 + 40);
    std::string bytes(reinterpret_cast<char const*>(out.GetData()), 50);
    EXPECT_EQ(bytes.substr(0, 10), std::string("\x61\0\x05\0\0\0\x28\0\0\0", 10));

    DAWG loaded(L'a', 0);
    MemoryStream in(bytes.data(), 50);
    EXPECT_EQ(loaded.Load(&in), 50);
    EXPECT_EQ(loaded.GetNodeCount(), 5u);
    EXPECT_EQ(loaded.GetDefinitionIndex(L"to"), 4);
    EXPECT_EQ(loaded.Find(L"ate", false, nullptr), 1);

    // A child link that points back up the tree would make a walk go round for ever.
    std::string looped = bytes;
    // Skips the 10-byte header and two nodes, then takes byte 4 of node 2. Its upper four bits are
    // the lowest bits of the child link, which turns from 3 into 1; the lower four, with the
    // last-sibling flag, stay.
    looped[10 + 8 * 2 + 4] = static_cast<char>((looped[10 + 8 * 2 + 4] & 0x0F) | 0x10);
    MemoryStream loop(looped.data(), 50);
    loaded.Load(&loop);
    EXPECT_EQ(loaded.GetNodeCount(), 0u);
    EXPECT_EQ(loaded.Find(L"at", true, nullptr), 0);
    // More nodes than the stream holds.
    std::string shortened = bytes.substr(0, 30);
    // The header still promises 40 bytes of nodes, but only 20 follow it.
    MemoryStream cut(shortened.data(), 30);
    loaded.Load(&cut);
    EXPECT_EQ(loaded.Find(L"at", true, nullptr), 0);
}

TEST(Dawg, AnEmptyTreeFindsNothing) {
    TRIE trie(L'a', 2, 12, 0);
    DAWG dawg(L'a', 0);
    EXPECT_EQ(dawg.Find(L"a", true, nullptr), 0);
    dawg.BuildFromTrie(&trie);
    EXPECT_EQ(dawg.GetNodeCount(), 0u);
    EXPECT_EQ(dawg.Find(L"a", true, nullptr), 0);
    EXPECT_EQ(dawg.GetDefinitionIndex(L"ab"), -1);
}

} // namespace
