// DAWG: a packed, read-only form of a TRIE at 8 bytes a node, with its own stream format. Build it from a filled
// tree, then look words up as with the tree; Save and Load move it through any byte stream.
//
//     DAWG packed(L'a', 0);
//     packed.BuildFromTrie(&dictionary);
//     bool word = packed.Find(L"cat", false, nullptr) != 0;
//
// A node is one 64-bit word: letter index (bits 0-15), terminal (16), definition index (17-34: the tree's value cut
// to 18 bits), last sibling (35) and first child (36-63, 0 = none). The children of a node stand together in letter
// order; the root's children are nodes 0 .. k - 1. The stream is the base letter (16 bits), the node count and the
// byte size (32 bits each), then the nodes, all little-endian.
//
// Ownership: the packed tree owns its malloc block. Thread: one thread at a time. Failure: Load refuses a stream
// whose header or nodes do not hold together and leaves an empty tree, which finds nothing.
#pragma once

#include "game/data/Trie.h"

#include <cstdint>

class IIOStream;

class DAWG {
public:
    DAWG(wchar_t base, unsigned bytes);
    ~DAWG();
    DAWG(DAWG const&) = delete;
    DAWG& operator=(DAWG const&) = delete;

    /// Replaces the packed tree by the packing of `trie`.
    void BuildFromTrie(TRIE const* trie);
    /// 1 when `word` is stored (or with `prefix` is the start of a stored word), else 0. `definition` is -1 first,
    /// then the node's definition index.
    int Find(wchar_t const* word, bool prefix, int* definition) const;
    /// The definition index of a stored whole word, else -1.
    int GetDefinitionIndex(wchar_t const* word) const;
    /// The word's length when every character is one of the 26 letters, else 0.
    unsigned ValidateWord(wchar_t const* word) const;
    unsigned GetNodeCount() const { return m_count; }
    uint64_t GetNode(unsigned index) const { return m_nodes[index]; }

    /// Writes the stream format; returns the bytes the stream took.
    int Save(IIOStream* stream) const;
    /// Reads the stream format; returns the bytes read. A stream that fails the checks leaves the tree empty.
    int Load(IIOStream* stream);

    struct Field {
        uint64_t mask;
        uint64_t shift;
        uint64_t Get(uint64_t node) const { return (node & mask) >> shift; }
        void Set(uint64_t& node, uint64_t value) const { node = (node & ~mask) | ((value << shift) & mask); }
    };

private:
    bool CompressTRIE(TRIE::Node const* nodes, unsigned index, unsigned& next);
    void Reserve(unsigned bytes);
    void Empty();
    /// The node that ends the walk of `word`, or -1.
    long Walk(wchar_t const* word) const;

    Field m_letter, m_terminal, m_definition, m_lastSibling, m_firstChild;
    uint64_t* m_nodes = nullptr;
    unsigned m_bytes = 0;
    unsigned m_count = 0;
    wchar_t m_base;
};
