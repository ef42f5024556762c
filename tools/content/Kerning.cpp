/*
 * Finds pair kerning in a font's raw GPOS table. Load keeps a copy of the table and walks from its
 * "kern" features through their lookups to the pair subtables, storing only the offset of each.
 * Get then reads the stored bytes again for every query, going through the subtables in order
 * until one covers the pair. Load must come before Get, and the offsets are valid only for the
 * copy they were found in.
 */
#include "Kerning.h"

#include <algorithm>
#include <bit>

namespace content {

namespace {

constexpr unsigned kPairAdjustment = 2;
constexpr unsigned kExtension = 9;
constexpr unsigned kXAdvance = 0x0004;

// Reads big-endian numbers from the table. A read past the end gives 0, so a broken offset turns
// into an empty count or an unknown format instead of a read outside the data.
struct Reader {
    std::vector<std::uint8_t> const& data;

    unsigned U16(std::size_t at) const {
        return at + 2 <= data.size() ? static_cast<unsigned>(data[at] << 8 | data[at + 1]) : 0;
    }
    // The cast brings back the sign: 0xffce is -50.
    int S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::size_t U32(std::size_t at) const { return static_cast<std::size_t>(U16(at)) << 16 | U16(at + 2); }
};

// Index of the glyph in a coverage table, or -1.
int CoverageIndex(Reader const& r, std::size_t table, unsigned glyph) {
    unsigned const format = r.U16(table);
    unsigned const count = r.U16(table + 2);
    if (format == 1) {
        for (unsigned i = 0; i < count; ++i) {
            if (r.U16(table + 4 + 2 * i) == glyph) {
                return static_cast<int>(i);
            }
        }
    } else if (format == 2) {
        for (unsigned i = 0; i < count; ++i) {
            std::size_t const range = table + 4 + 6 * i;
            if (glyph >= r.U16(range) && glyph <= r.U16(range + 2)) {
                // Each range stores the index of its first glyph. For glyphs 40 to 49 starting at
                // index 5, glyph 43 has index 5 + 43 - 40 = 8.
                return static_cast<int>(r.U16(range + 4) + glyph - r.U16(range));
            }
        }
    }
    return -1;
}

// Class of a glyph, either from an array that begins at a start glyph or from a list of ranges. A
// glyph not listed is in class 0, which is a real class with its own row and column in the pair
// matrix.
unsigned ClassOf(Reader const& r, std::size_t table, unsigned glyph) {
    unsigned const format = r.U16(table);
    if (format == 1) {
        unsigned const start = r.U16(table + 2);
        unsigned const count = r.U16(table + 4);
        return glyph >= start && glyph < start + count ? r.U16(table + 6 + 2 * (glyph - start)) : 0;
    }
    if (format == 2) {
        unsigned const count = r.U16(table + 2);
        for (unsigned i = 0; i < count; ++i) {
            std::size_t const range = table + 4 + 6 * i;
            if (glyph >= r.U16(range) && glyph <= r.U16(range + 2)) {
                return r.U16(range + 4);
            }
        }
    }
    return 0;
}

// The horizontal advance inside a value record of the given format, 0 when the format has none.
int XAdvance(Reader const& r, std::size_t record, unsigned format) {
    if (!(format & kXAdvance)) {
        return 0;
    }
    // A value record holds only the fields whose format bits are set, 2 bytes each in bit order.
    // Format 0x0005 has one field before the advance, so it is read at byte 2; format 0x0004 has
    // it at byte 0.
    return r.S16(record + 2 * std::popcount(format & (kXAdvance - 1)));
}

// Looks the pair up in one subtable; false when the subtable does not cover it.
bool Lookup(Reader const& r, std::size_t sub, unsigned first, unsigned second, int& amount) {
    // Both subtable formats keep the coverage offset in the same place, and it lists first glyphs
    // only.
    int const index = CoverageIndex(r, sub + r.U16(sub + 2), first);
    if (index < 0) {
        return false;
    }
    unsigned const format1 = r.U16(sub + 4);
    unsigned const format2 = r.U16(sub + 6);
    // The value records' sizes follow from their formats and are needed to step over them,
    // although only the first glyph's advance is used.
    std::size_t const size1 = 2 * std::popcount(format1 & 0xff);
    std::size_t const size2 = 2 * std::popcount(format2 & 0xff);
    if (r.U16(sub) == 1) {
        // Format 1 has a list of second glyphs for each covered first glyph. With formats 4 and 0
        // an entry is 2 + 2 + 0 = 4 bytes, so the third starts at set + 2 + 8.
        std::size_t const set = sub + r.U16(sub + 10 + 2 * index);
        unsigned const count = r.U16(set);
        for (unsigned i = 0; i < count; ++i) {
            std::size_t const pair = set + 2 + i * (2 + size1 + size2);
            if (r.U16(pair) == second) {
                amount = XAdvance(r, pair + 2, format1);
                return true;
            }
        }
        return false;
    }
    if (r.U16(sub) == 2) {
        // Format 2 is a matrix of classes, stored row by row. With 5 second classes, classes 2 and
        // 3 give record 2 * 5 + 3 = 13. The pair counts as covered even when the amount there is
        // 0, which ends the search in Get.
        unsigned const class1 = ClassOf(r, sub + r.U16(sub + 8), first);
        unsigned const class2 = ClassOf(r, sub + r.U16(sub + 10), second);
        unsigned const count1 = r.U16(sub + 12);
        unsigned const count2 = r.U16(sub + 14);
        if (class1 >= count1 || class2 >= count2) {
            return false;
        }
        std::size_t const record = sub + 16 + (class1 * count2 + class2) * (size1 + size2);
        amount = XAdvance(r, record, format1);
        return true;
    }
    return false;
}

} // namespace

// May be called again, as it replaces the earlier table. A table too short for its header leaves
// no subtables, so Get returns 0 for every pair.
void PairKerning::Load(std::vector<std::uint8_t> const& gpos) {
    m_data = gpos;
    m_subtables.clear();
    Reader const r{m_data};
    if (m_data.size() < 10) {
        return;
    }
    std::size_t const features = r.U16(6);
    std::size_t const lookups = r.U16(8);
    std::vector<unsigned> chosen;
    unsigned const featureCount = r.U16(features);
    for (unsigned i = 0; i < featureCount; ++i) {
        std::size_t const record = features + 2 + 6 * i;
        if (r.U32(record) != 0x6b65726e) { // "kern"
            continue;
        }
        std::size_t const feature = features + r.U16(record + 4);
        unsigned const count = r.U16(feature + 2);
        for (unsigned j = 0; j < count; ++j) {
            chosen.push_back(r.U16(feature + 4 + 2 * j));
        }
    }
    // Several features can name the same lookup. Sorting puts them in the table's lookup order and
    // drops repeats: 3, 1, 3 becomes 1, 3.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    for (unsigned index : chosen) {
        if (index < r.U16(lookups)) {
            ReadLookup(lookups + r.U16(lookups + 2 + 2 * index));
        }
    }
}

// Collects the pair subtables of one lookup and passes over other types.
void PairKerning::ReadLookup(std::size_t offset) {
    Reader const r{m_data};
    unsigned const type = r.U16(offset);
    unsigned const count = r.U16(offset + 4);
    for (unsigned i = 0; i < count; ++i) {
        std::size_t sub = offset + r.U16(offset + 6 + 2 * i);
        if (type == kExtension) {
            if (r.U16(sub + 2) != kPairAdjustment) {
                continue;
            }
            // An extension subtable only points to the real one, by a 32-bit offset counted from
            // its own start.
            sub += r.U32(sub + 4);
        } else if (type != kPairAdjustment) {
            continue;
        }
        ReadPairs(sub);
    }
}

void PairKerning::ReadPairs(std::size_t subtable) {
    m_subtables.push_back(subtable);
}

// Takes glyph indices, not character codes, and returns font units. The first subtable that covers
// the pair decides, so the order set up by Load matters.
int PairKerning::Get(unsigned first, unsigned second) const {
    Reader const r{m_data};
    int amount = 0;
    for (std::size_t sub : m_subtables) {
        if (Lookup(r, sub, first, second, amount)) {
            return amount;
        }
    }
    return 0;
}

} // namespace content
