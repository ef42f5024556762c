/*
 * Reads bitmap fonts and their kerning from a stream, answers look-ups, and remaps or rescales
 * what was read. BitMapFont::Load fills a table of owned glyph pointers indexed by 16-bit
 * character code, then passes the same stream on to KerningData, which starts where the glyph
 * records stopped. Kerning is held twice: a list in file order for saving and indexing, and a map
 * for look-up. Remapping and scaling overwrite the glyphs in place, so a second call works on the
 * result of the first.
 */
#include "render/text/Font.h"

#include "core/io/IOStream.h"
#include "render/device/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kKerningBuckets = 256;
constexpr float kNegligibleKerning = 1.0f / 8388608.0f; // 2^-23

// Little-endian fields of a record that has been read whole.
uint32_t U32(unsigned char const* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
int32_t I32(unsigned char const* p) {
    return static_cast<int32_t>(U32(p));
}
float F32(unsigned char const* p) {
    const uint32_t bits = U32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
void PutU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A short read counts as failure, so callers never use a partly filled buffer.
bool ReadExactly(IIOStream& stream, unsigned char* buffer, unsigned size) {
    return stream.Read(buffer, size) == size;
}

// Bytes left in the stream: the most that any count read from it can really describe.
unsigned Remaining(IIOStream const& stream) {
    const int size = stream.GetSize();
    const int offset = stream.GetOffset();
    // Without the comparison, an offset past the end would wrap round to a huge unsigned count.
    return size > offset ? static_cast<unsigned>(size - offset) : 0;
}

} // namespace

KerningData::KerningData() : m_map(kKerningBuckets, 0, 0) {}

// The pair A, V (0x41, 0x56) is looked up as 0x00410056; a pair that is not in the map has no
// kerning.
float KerningData::GetKerning(wchar_t first, wchar_t second) const {
    const uint32_t position = m_map.Find(Key(first, second));
    return position == Map::kAbsent ? 0.0f : m_map.Get(position).amount;
}

void KerningData::Store(Kerning const& entry) {
    m_map.Insert(entry.key, entry);
}

// Updates both containers, which must agree. The list is searched from the front, so the cost
// grows with the number of pairs. A zero amount is stored here, whereas Load leaves it out.
void KerningData::SetKerning(wchar_t first, wchar_t second, float amount) {
    const Kerning entry{Key(first, second), amount};
    Store(entry);
    for (Kerning& listed : m_list) {
        if (listed.key == entry.key) {
            listed.amount = amount;
            return;
        }
    }
    m_list.Push(entry);
}

void KerningData::Clear() {
    m_map.RemoveAll();
    m_list.RemoveAll();
}

void KerningData::Load(IIOStream& stream) {
    // Comes before the first read, so that a stream without a count leaves an empty table and not
    // the previous font's pairs.
    Clear();
    unsigned char record[8];
    if (!ReadExactly(stream, record, 4))
        return;
    uint32_t count = U32(record);
    // A damaged count must not reserve more than the file can hold.
    const uint32_t present = Remaining(stream) / 8;
    // A count of 1000 with 80 bytes left becomes 10.
    if (count > present)
        count = present;
    m_list.EnsureCapacity(static_cast<int>(std::min(count, static_cast<uint32_t>(kMaxPairs))));
    // The limit is on the pairs kept, not the records read, so negligible records do not use it
    // up.
    for (uint32_t i = 0; i < count && m_list.Count() < kMaxPairs; ++i) {
        if (!ReadExactly(stream, record, 8))
            break;
        const Kerning entry{U32(record), F32(record + 4)};
        if (entry.amount > -kNegligibleKerning && entry.amount < kNegligibleKerning)
            continue;
        m_list.Push(entry);
    }
    // The map holds each pair's last record. Repeats are found by sorting rather than by searching the pair's
    // bucket for each record, so a font whose pairs crowd one bucket loads in n log n, not n squared.
    QEL::Array<int> order(m_list.Count(), 0);
    for (int i = 0; i < m_list.Count(); ++i)
        order.Push(i);
    // Sorts indices only, so the list keeps the file's order. Stability matters: equal keys stay
    // in file order, which makes the last of a run the latest record.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return m_list[a].key < m_list[b].key; });
    // Only the end of each run of equal keys is inserted. Keys 7, 3, 7 sort to the indices 1, 0,
    // 2; records 1 and 2 go in and 0 is passed over. Each key thus reaches InsertAbsent once, into
    // a map that Clear has emptied.
    for (int i = 0; i < order.Count(); ++i)
        if (i + 1 == order.Count() || m_list[order[i + 1]].key != m_list[order[i]].key)
            m_map.InsertAbsent(m_list[order[i]].key, m_list[order[i]]);
}

// Writes the layout that Load reads, from the list and not the map. The amounts are copied bit for
// bit, without rounding.
void KerningData::Save(IIOStream& stream) const {
    unsigned char record[8];
    PutU32(record, static_cast<uint32_t>(m_list.Count()));
    stream.Write(record, 4);
    for (Kerning const& entry : m_list) {
        uint32_t bits;
        std::memcpy(&bits, &entry.amount, sizeof bits);
        PutU32(record, entry.key);
        PutU32(record + 4, bits);
        stream.Write(record, 8);
    }
}

BitMapFont::BitMapFont(ResourceParams const& params, ITexture* texture) : Font(params), m_texture(texture) {}

BitMapFont::~BitMapFont() {
    DeleteGlyphs();
}

void BitMapFont::DeleteGlyphs() {
    for (_Glyph* glyph : m_glyphs)
        delete glyph;
    m_glyphs.RemoveAll();
}

// Takes ownership of the glyph and deletes the one it replaces, so the last of several records for
// a character wins. The index must not be negative, and the glyph must not be the one already in
// that slot.
void BitMapFont::SetGlyph(int index, _Glyph* glyph) {
    // Fills the gap with nulls: index 65 in an empty table adds 66 entries. Every walk over the
    // table must therefore expect null.
    if (index >= m_glyphs.Count())
        m_glyphs.Push(nullptr, index + 1 - m_glyphs.Count());
    delete m_glyphs[index];
    m_glyphs[index] = glyph;
}

void BitMapFont::Load(IIOStream& stream) {
    unsigned char header[kHeaderSize];
    if (!ReadExactly(stream, header, kHeaderSize))
        return;
    const int size = I32(header + 4);
    const int secondSize = I32(header + 8);
    const int glyphCount = I32(header + 12);
    // Up to here nothing has been changed, so a refused header leaves the font's earlier contents
    // as they were.
    if (size <= 0 || secondSize <= 0 || glyphCount < 0 || !m_texture)
        return;

    DeleteGlyphs();
    m_metrics.size = size;
    m_metrics.secondSize = secondSize;
    // The order is that of the file: entry i is read from byte 20 + 4 * i, which puts the last one
    // at 56, the final four bytes of the header.
    float* floats[] = {&m_metrics.firstLineOffset, &m_metrics.heightOffset, &m_metrics.lineAdvance,
                       &m_metrics.trackingH,       &m_metrics.trackingV,    &m_metrics.lineOffsetX,
                       &m_metrics.lineOffsetY,     &m_metrics.extra1,       &m_metrics.extra2,
                       &m_metrics.justifyThreshold};
    for (int i = 0; i < 10; ++i)
        *floats[i] = F32(header + 20 + 4 * i);

    unsigned char record[kGlyphRecordSize];
    for (int i = 0; i < glyphCount; ++i) {
        // A short record ends the glyphs only; those already read stay, and the steps after the
        // loop still run.
        if (!ReadExactly(stream, record, kGlyphRecordSize))
            break;
        auto* glyph = new _Glyph;
        glyph->texture = m_texture;
        // Two bytes, low one first: 0x41, 0x01 is 0x0141. The code cannot exceed 0xFFFF, which
        // bounds the table at 65536 entries.
        glyph->character = record[0] | record[1] << 8;
        glyph->valid = 1;
        glyph->page = I32(record + 4);
        glyph->uA = F32(record + 8);
        glyph->vA = F32(record + 12);
        glyph->uB = F32(record + 16);
        glyph->vB = F32(record + 20);
        glyph->width = static_cast<float>(I32(record + 24));
        glyph->height = static_cast<float>(I32(record + 28));
        glyph->offsetX = F32(record + 32);
        glyph->offsetY = F32(record + 36);
        glyph->extraX = F32(record + 40);
        glyph->extraY = F32(record + 44);
        glyph->advanceX = F32(record + 48);
        glyph->advanceY = F32(record + 52);
        SetGlyph(glyph->character, glyph);
    }
    m_kerning.Load(stream);

    // Character 0 never draws anything, whatever the file says.
    auto* empty = new _Glyph;
    empty->valid = 1;
    // Comes after the records so that it replaces a glyph 0 from the file; its texture stays null.
    SetGlyph(0, empty);
}

void BitMapFont::SetTexturePacking(int x, int y, int w, int h) {
    if (!m_texture)
        return;
    const float texW = static_cast<float>(m_texture->GetWidth());
    const float texH = static_cast<float>(m_texture->GetHeight());
    // Whole texels of the atlas, so that glyphs sample nothing of their neighbours.
    auto snap = [](int origin, int extent, float t, float total) {
        // With origin 100, extent 64, t 0.25 and a total of 256, the sum is 116.5, cut to texel
        // 116, giving 0.453125.
        return std::trunc(static_cast<float>(origin) + static_cast<float>(extent) * t + 0.5f) / total;
    };
    for (_Glyph* g : m_glyphs) {
        if (!g)
            continue;
        g->uA = snap(x, w, g->uA, texW);
        g->vA = snap(y, h, g->vA, texH);
        g->uB = snap(x, w, g->uB, texW);
        g->vB = snap(y, h, g->vB, texH);
    }
}

void BitMapFont::ScaleGlyphs(float factor) {
    for (_Glyph* g : m_glyphs) {
        if (!g)
            continue;
        for (float* value :
             {&g->width, &g->height, &g->offsetX, &g->offsetY, &g->extraX, &g->extraY, &g->advanceX, &g->advanceY})
            *value *= factor;
    }
    FontMetrics& m = m_metrics;
    for (float* value : {&m.firstLineOffset, &m.heightOffset, &m.lineAdvance, &m.trackingH, &m.trackingV,
                         &m.lineOffsetX, &m.lineOffsetY, &m.extra1, &m.extra2})
        *value *= factor;
    m.size = static_cast<int>(static_cast<float>(m.size) * factor);
    m.secondSize = static_cast<int>(static_cast<float>(m.secondSize) * factor);
}

// The reference points into the font: it ends when that glyph is replaced or the font is loaded
// again or destroyed.
_Glyph const& BitMapFont::GetGlyph(wchar_t c) const {
    const int index = TableIndex(c);
    if (index < m_glyphs.Count() && m_glyphs[index])
        return *m_glyphs[index];
    return m_default;
}

// Tells whether the table has an entry, not whether it draws: after a completed Load, character 0
// is valid too.
bool BitMapFont::IsValidGlyph(wchar_t c) const {
    const int index = TableIndex(c);
    return index < m_glyphs.Count() && m_glyphs[index] != nullptr;
}
