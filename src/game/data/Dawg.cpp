/*
 * Flattens a letter tree into one array of 64-bit nodes and looks words up by stepping through it.
 * Packing reserves a whole run of siblings before it descends into the first of them, so each
 * child link points past its own node and index 0 is free to mean "no child". Both lookups share
 * one walk and differ in what they ask of the node it ends on. Loading checks the header and the
 * links before a walk can follow them.
 */
#include "game/data/Dawg.h"

#include "core/io/IOStream.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned kNodeBytes = 8;
constexpr unsigned kLetterCount = TRIE::kLetters;
// Room for the root's children at the least.
constexpr unsigned kMinBytes = kLetterCount * kNodeBytes;

// The mask is `width` ones starting at bit `first`: (17, 18) covers bits 17 to 34.
constexpr DAWG::Field MakeField(unsigned first, unsigned width) {
    return {((uint64_t(1) << width) - 1) << first, first};
}

} // namespace

DAWG::DAWG(wchar_t base, unsigned bytes)
    : m_letter(MakeField(0, 16)),
      m_terminal(MakeField(16, 1)),
      m_definition(MakeField(17, 18)),
      m_lastSibling(MakeField(35, 1)),
      m_firstChild(MakeField(36, 28)),
      m_base(base) {
    m_bytes = bytes > kMinBytes ? bytes : kMinBytes;
    // The extra node covers a size that is not a multiple of 8: 210 bytes give 27 zeroed nodes.
    // m_count stays 0, so lookups find nothing until a tree is built or loaded.
    m_nodes = static_cast<uint64_t*>(std::calloc(m_bytes / kNodeBytes + 1, kNodeBytes));
}

DAWG::~DAWG() {
    std::free(m_nodes);
}

void DAWG::Empty() {
    std::free(m_nodes);
    m_nodes = nullptr;
    m_bytes = 0;
    m_count = 0;
}

// Only for growing: a size below m_bytes would wrap the length of the cleared tail. After Empty
// the block is null, and realloc then allocates a new one.
void DAWG::Reserve(unsigned bytes) {
    auto* grown = static_cast<uint64_t*>(std::realloc(m_nodes, bytes));
    std::memset(reinterpret_cast<unsigned char*>(grown) + m_bytes, 0, bytes - m_bytes);
    m_nodes = grown;
    m_bytes = bytes;
}

void DAWG::BuildFromTrie(TRIE const* trie) {
    Empty();
    unsigned next = 0;
    CompressTRIE(trie->GetRoot(), 0, next);
    m_count = next;
    if (m_count == 0) {
        return;
    }
    m_nodes = static_cast<uint64_t*>(std::realloc(m_nodes, m_count * kNodeBytes));
    m_bytes = m_count * kNodeBytes;
}

// Packs the children of tree node `index`; false means it has none. With "an" and "at" stored, "a"
// takes slot 0, "n" and "t" take 1 and 2, and `next` ends at 3, the node count.
bool DAWG::CompressTRIE(TRIE::Node const* nodes, unsigned index, unsigned& next) {
    TRIE::Node const& node = nodes[index];
    unsigned n = 0;
    for (int32_t child : node.children)
        n += child != 0 ? 1 : 0;
    if (n == 0)
        return false;
    // Every reserved node lies inside the block, so growing by the new children always makes room for them.
    if (m_bytes < (next + n) * kNodeBytes)
        Reserve(m_bytes + n * kNodeBytes);
    unsigned slot = next;
    next += n;
    unsigned placed = 0;
    for (unsigned j = 0; j < kLetterCount; ++j) {
        const int32_t child = node.children[j];
        if (child == 0)
            continue;
        const unsigned at = slot++;
        uint64_t packed = 0;
        m_letter.Set(packed, j);
        // `next` is where the child's own run will begin; a leaf has this link reset to 0 below.
        m_firstChild.Set(packed, next);
        m_lastSibling.Set(packed, ++placed == n ? 1 : 0);
        m_terminal.Set(packed, nodes[child].terminal);
        m_definition.Set(packed, static_cast<uint32_t>(nodes[child].value));
        // Stored before the descent and reached by index afterwards, because the recursion may
        // move the block.
        m_nodes[at] = packed;
        if (!CompressTRIE(nodes, static_cast<unsigned>(child), next))
            m_firstChild.Set(m_nodes[at], 0);
    }
    return true;
}

unsigned DAWG::ValidateWord(wchar_t const* word) const {
    if (!word)
        return 0;
    unsigned n = 0;
    // The unsigned cast turns a character below the base into a huge number, so one comparison
    // rejects both sides.
    for (; word[n]; ++n)
        if (static_cast<uint32_t>(word[n] - m_base) >= kLetterCount)
            return 0;
    return n;
}

// Returns the node of the last letter whether or not a word ends there; callers test the terminal
// bit themselves.
long DAWG::Walk(wchar_t const* word) const {
    const unsigned length = ValidateWord(word);
    if (length == 0 || m_count == 0)
        return -1;
    unsigned node = 0;
    for (unsigned i = 0;;) {
        const auto letter = static_cast<uint64_t>(word[i] - m_base);
        while (m_letter.Get(m_nodes[node]) != letter) {
            if (m_lastSibling.Get(m_nodes[node]) != 0 || node + 1 >= m_count)
                return -1;
            ++node;
        }
        if (++i == length)
            return node;
        const auto child = static_cast<unsigned>(m_firstChild.Get(m_nodes[node]));
        if (child == 0 || child >= m_count)
            return -1;
        node = child;
    }
}

int DAWG::Find(wchar_t const* word, bool prefix, int* definition) const {
    if (definition)
        *definition = -1;
    const long node = Walk(word);
    if (node < 0 || (!prefix && m_terminal.Get(m_nodes[node]) == 0))
        return 0;
    if (definition)
        *definition = static_cast<int>(m_definition.Get(m_nodes[node]));
    return 1;
}

int DAWG::GetDefinitionIndex(wchar_t const* word) const {
    const long node = Walk(word);
    if (node < 0 || m_terminal.Get(m_nodes[node]) == 0)
        return -1;
    return static_cast<int>(m_definition.Get(m_nodes[node]));
}

namespace {

template <typename T>
int Put(IIOStream* stream, T value) {
    unsigned char bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i));
    return static_cast<int>(stream->Write(bytes, sizeof(T)));
}

template <typename T>
int Get(IIOStream* stream, T& value) {
    // Zeroed first, so that bytes a short read does not deliver count as 0.
    unsigned char bytes[sizeof(T)] = {};
    const int got = static_cast<int>(stream->Read(bytes, sizeof(T)));
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    value = static_cast<T>(v);
    return got;
}

} // namespace

int DAWG::Save(IIOStream* stream) const {
    int written = Put(stream, static_cast<uint16_t>(m_base));
    written += Put(stream, static_cast<uint32_t>(m_count));
    written += Put(stream, static_cast<uint32_t>(m_bytes));
    for (unsigned i = 0; i < m_bytes / kNodeBytes; ++i)
        written += Put(stream, m_nodes[i]);
    return written;
}

int DAWG::Load(IIOStream* stream) {
    uint16_t base = 0;
    uint32_t count = 0;
    uint32_t bytes = 0;
    int read = Get(stream, base) + Get(stream, count) + Get(stream, bytes);
    // The old tree goes before the header is judged, so a refused stream leaves nothing of it. The
    // returned byte count does not tell a refused tree from an accepted one.
    Empty();
    const auto left = static_cast<uint64_t>(stream->GetSize() - stream->GetOffset());
    const bool sized =
        read == 10 && bytes % kNodeBytes == 0 && static_cast<uint64_t>(count) * kNodeBytes <= bytes && bytes <= left;
    if (!sized)
        return read;
    m_base = static_cast<wchar_t>(base);
    m_nodes = static_cast<uint64_t*>(std::calloc(bytes / kNodeBytes + 1, kNodeBytes));
    for (uint32_t i = 0; i < bytes / kNodeBytes; ++i)
        read += Get(stream, m_nodes[i]);
    m_bytes = bytes;
    m_count = count;
    // Every link must point forward inside the tree and every run of siblings must end, or a walk could loop or
    // leave the block.
    bool sound = count == 0 || m_lastSibling.Get(m_nodes[count - 1]) != 0;
    for (uint32_t i = 0; i < count && sound; ++i) {
        const uint64_t child = m_firstChild.Get(m_nodes[i]);
        sound = m_letter.Get(m_nodes[i]) < kLetterCount && (child == 0 || (child > i && child < count));
    }
    if (!sound)
        Empty();
    return read;
}
