// TRIE: a 26-letter prefix tree in one growable block of fixed-size nodes. It answers "is this a word?" and "does
// any word start like this?" with one array walk, and is what the game's dictionary, its word-listing scratch tree
// and the player's word-mastery index are made of.
//
//     TRIE dictionary(L'a', 2, 12, 16384);
//     dictionary.Insert(L"cat", -1);
//     bool word = dictionary.Find(L"cat", false, nullptr);    // true
//     bool start = dictionary.Find(L"ca", true, nullptr);     // true: a prefix of "cat"
//
// Only the 26 letters base .. base + 25 are known; a word with any other character is refused by Insert and never
// found. Nodes are 112 bytes: a terminal byte (and three zero bytes), 26 child indices (0 = none; the root is never a
// child) and the value stored with the word that ends there. Node 0 is the root. The block doubles when it fills, so
// node indices stay valid while pointers into it do not.
//
// Ownership: the tree owns its block; copies are deep. Thread: one thread at a time. Failure: refusal and absence are
// results; allocation failure is not handled.
#pragma once

#include "core/containers/Array.h"

#include <cstdint>

class TRIE {
public:
    static constexpr int kLetters = 26;
    static constexpr int kMinNodes = 1024;

    struct Node {
        uint8_t terminal;
        uint8_t padding[3];
        int32_t children[kLetters];
        int32_t value;
    };
    static_assert(sizeof(Node) == 112, "the node layout is part of the tree's memory format");

    TRIE(wchar_t base, int minLength, int maxLength, int nodeCount);
    TRIE(TRIE const& other);
    TRIE& operator=(TRIE const& other);
    ~TRIE() = default;

    /// Adds `word` with `value` (overwriting the value of a word stored before); false, with nothing changed, for a
    /// word shorter than the minimum length, an empty word, or one with a character outside the 26 letters.
    bool Insert(wchar_t const* word, int value);
    /// True when `word` is stored, or with `prefix` when some stored word starts with it. `value`, when given, is
    /// -1 first and on success the value field of the word's last node.
    bool Find(wchar_t const* word, bool prefix, int* value) const;
    /// Forgets every word; the block keeps its size.
    void Clear();

    /// One step of a walk: the child of node `node` for character `c`, or 0 when there is none. The root is 0.
    int Child(int node, wchar_t c) const {
        const int letter = LetterOf(c);
        return letter < 0 ? 0 : NodeAt(node)->children[letter];
    }
    bool IsTerminal(int node) const { return NodeAt(node)->terminal != 0; }

    QEL::Array<unsigned char> const& GetMemory() const { return m_memory; }
    Node const* GetRoot() const { return m_root; }
    /// 112 x the index of the last node in use.
    int GetSize() const { return m_lastNode * static_cast<int>(sizeof(Node)); }
    /// Replaces the block by a copy of `size` bytes of node data (whole nodes, the root first).
    void LoadFromMemory(void const* data, int size);
    int GetMinLength() const { return m_minLength; }
    int GetMaxLength() const { return m_maxLength; }
    wchar_t GetBase() const { return m_base; }

private:
    /// The letter index of `c`, or -1 for a character outside the tree's letters.
    int LetterOf(wchar_t c) const;
    Node* NodeAt(int index) { return m_root + index; }
    Node const* NodeAt(int index) const { return m_root + index; }
    void Refresh() { m_root = reinterpret_cast<Node*>(m_memory.Data()); }

    QEL::Array<unsigned char> m_memory;
    Node* m_root = nullptr;
    int m_lastNode = 0;
    int m_minLength;
    int m_maxLength;
    wchar_t m_base;
};
