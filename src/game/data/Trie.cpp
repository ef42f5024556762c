/*
 * Stores words as paths of child indices from node 0, in one byte block read as an array of nodes.
 * Insert and Find follow the same path, one node per letter. m_root caches the block's address, so
 * code that may move or replace the block must call Refresh before the next NodeAt.
 */
#include "game/data/Trie.h"

#include <cstring>

namespace {

constexpr int kNodeBytes = static_cast<int>(sizeof(TRIE::Node));

} // namespace

TRIE::TRIE(wchar_t base, int minLength, int maxLength, int nodeCount)
    : m_minLength(minLength), m_maxLength(maxLength), m_base(base) {
    const int nodes = nodeCount > kMinNodes ? nodeCount : kMinNodes;
    m_memory.Push(0, nodes * kNodeBytes);
    Refresh();
}

TRIE::TRIE(TRIE const& other)
    : m_memory(other.m_memory),
      m_lastNode(other.m_lastNode),
      m_minLength(other.m_minLength),
      m_maxLength(other.m_maxLength),
      m_base(other.m_base) {
    Refresh();
}

TRIE& TRIE::operator=(TRIE const& other) {
    if (this != &other) {
        m_memory = other.m_memory;
        m_lastNode = other.m_lastNode;
        m_minLength = other.m_minLength;
        m_maxLength = other.m_maxLength;
        m_base = other.m_base;
        Refresh();
    }
    return *this;
}

int TRIE::LetterOf(wchar_t c) const {
    // The unsigned cast makes one test do for both ends: with base 'a', 'A' gives -32, which wraps
    // to 4294967264 and is refused.
    const auto letter = static_cast<uint32_t>(c - m_base);
    return letter < kLetters ? static_cast<int>(letter) : -1;
}

bool TRIE::Insert(wchar_t const* word, int value) {
    if (!word || !*word)
        return false;
    int length = 0;
    // The letters are checked before a node is made, so a refused word leaves no partial path.
    for (; word[length]; ++length)
        if (LetterOf(word[length]) < 0)
            return false;
    if (length < m_minLength)
        return false;
    int node = 0;
    for (int i = 0; i < length; ++i) {
        const int letter = LetterOf(word[i]);
        int child = NodeAt(node)->children[letter];
        if (child == 0) {
            child = ++m_lastNode;
            NodeAt(node)->children[letter] = child;
            // A block of 1024 nodes has 114688 bytes, and child 1024 would start exactly there, so
            // the block doubles first.
            if (child * kNodeBytes >= m_memory.Count()) {
                m_memory.Push(0, m_memory.Count());
                Refresh();
            }
            std::memset(NodeAt(child), 0, sizeof(Node));
        }
        node = child;
    }
    NodeAt(node)->value = value;
    NodeAt(node)->terminal = 1;
    return true;
}

bool TRIE::Find(wchar_t const* word, bool prefix, int* value) const {
    if (value)
        *value = -1;
    if (!word || !*word)
        return false;
    int node = 0;
    for (int i = 0; word[i]; ++i) {
        const int letter = LetterOf(word[i]);
        if (letter < 0)
            return false;
        node = NodeAt(node)->children[letter];
        if (node == 0)
            return false;
    }
    if (!prefix && !NodeAt(node)->terminal)
        return false;
    // For a prefix that is not itself a word, a node made by Insert still holds 0 here, not -1.
    if (value)
        *value = NodeAt(node)->value;
    return true;
}

void TRIE::Clear() {
    // Nodes past the last one in use are zeroed again when Insert takes them, so only those in use need it; a
    // scratch tree cleared for every letter set stays cheap however large it once grew.
    const int used = (m_lastNode + 1) * kNodeBytes;
    std::memset(m_memory.Data(), 0, static_cast<size_t>(used < m_memory.Count() ? used : m_memory.Count()));
    m_lastNode = 0;
}

void TRIE::LoadFromMemory(void const* data, int size) {
    // A trailing partial node is dropped: 250 bytes make 2 nodes, and 224 bytes are copied. The
    // base and the length limits are not in the data and stay as they are.
    const int nodes = size / kNodeBytes > 0 ? size / kNodeBytes : 1;
    m_memory.RemoveAll();
    m_memory.Push(0, nodes * kNodeBytes);
    if (data && size > 0)
        std::memcpy(m_memory.Data(), data, static_cast<size_t>(size < nodes * kNodeBytes ? size : nodes * kNodeBytes));
    m_lastNode = size / kNodeBytes;
    Refresh();
}
