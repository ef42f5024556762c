// Pair kerning read from a font's glyph-positioning table.
//
// FreeType reads only the old kerning table, and the game's font keeps its kerning in the newer positioning
// table instead, so the builder reads the pair adjustments of its "kern" feature here: horizontal advance changes
// by glyph pair, in font units. Pairs given by single glyphs and pairs given by glyph classes are both read; the
// first subtable that covers a pair decides it.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace content {

class PairKerning {
public:
    // Reads the table's bytes; a font without one (or a damaged one) simply has no kerning.
    void Load(std::vector<std::uint8_t> const& gpos);

    // The advance change of `second` after `first`, in font units; 0 for a pair the font does not adjust.
    int Get(unsigned first, unsigned second) const;

private:
    void ReadLookup(std::size_t offset);
    void ReadPairs(std::size_t subtable);

    std::vector<std::uint8_t> m_data;
    std::vector<std::size_t> m_subtables; // pair-adjustment subtables in lookup order
};

} // namespace content
