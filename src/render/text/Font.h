// Bitmap fonts: glyph rectangles in a texture, line metrics and pair kerning.
//
//     BitMapFont font(params, texture);   // the font maker does this for every "font" resource
//     font.Load(stream);                  // the binary description (layout below)
//     _Glyph const& g = font.GetGlyph(L'A');
//     float k = font.GetKerning(L'A', L'V');
//
// A font file is little-endian: a 60-byte header (+4 size, +8 second size, +12 glyph count, +20 ten floats of line
// metrics), glyph records of 56 bytes each, then a u32 kerning count and 8-byte records {u32 (first << 16) | second,
// f32 amount}.
//
// Ownership: the font owns its glyphs; the glyph texture is borrowed (a registered texture resource). Thread: main
// thread. Failure: a damaged or short file gives an empty or partial font, never a failure: every character without
// a glyph answers the default glyph, which draws nothing. Counts in the file are never trusted beyond the bytes
// that are really there.
#pragma once

#include "core/containers/Array.h"
#include "core/containers/HashMap.h"
#include "core/resources/Resources.h"

class IIOStream;
class ITexture;

// One character of a bitmap font. Texture coordinates are 0..1; sizes, offsets and advances are in pixels.
struct _Glyph {
    ITexture* texture = nullptr;
    int character = 0;
    float uA = 0, vA = 0, uB = 0, vB = 0;
    float width = 0, height = 0;
    float offsetX = 0, offsetY = 0; // from the pen position to the image's corner
    float extraX = 0, extraY = 0;   // kept and scaled with the rest, read by nothing
    float advanceX = 0, advanceY = 0;
    int valid = 0;
    int page = -1;
};

// Line metrics of a font, as stored in the header of its file.
struct FontMetrics {
    int size = 0;
    int secondSize = 0;
    float firstLineOffset = 0;
    float heightOffset = 0; // taken off the first-line offset when a text's height is reckoned
    float lineAdvance = 0;
    float trackingH = 0;
    float trackingV = 0;
    float lineOffsetX = 0;
    float lineOffsetY = 0;
    float extra1 = 0, extra2 = 0;
    float justifyThreshold = 0.75f; // a line is justified only when it fills this much of its box
};

// Pair kerning, keyed by (first << 16) | second.
class KerningData {
public:
    struct Kerning {
        unsigned key = 0;
        float amount = 0;
    };
    /// The most pairs a loaded font keeps: as many as one bucket of the map can address, so that no font, however
    /// its keys fall, overfills a bucket. The game's fonts hold a few thousand at most.
    static constexpr int kMaxPairs = HashMap<unsigned, Kerning>::kMaxSlots;

    KerningData();

    static unsigned Key(wchar_t first, wchar_t second) {
        return (static_cast<unsigned>(first) << 16) | static_cast<unsigned>(second);
    }

    float GetKerning(wchar_t first, wchar_t second) const;
    void SetKerning(wchar_t first, wchar_t second, float amount);
    int GetCount() const { return m_list.Count(); }
    Kerning const& GetAt(int i) const { return m_list[i]; }

    // Reads a count and that many records; a short read ends the table. Amounts that are practically zero are
    // left out, and records past the first kMaxPairs kept are dropped.
    void Load(IIOStream& stream);
    void Save(IIOStream& stream) const;

private:
    void Clear();
    void Store(Kerning const& entry);

    using Map = HashMap<unsigned, Kerning>;

    QEL::Array<Kerning> m_list;
    Map m_map;
};

// What text layout needs of a font.
class Font : public IResource {
public:
    explicit Font(ResourceParams const& params) : IResource(params) {}

    virtual void SetTracking(float h, float v) {
        m_metrics.trackingH = h;
        m_metrics.trackingV = v;
    }
    virtual void SetTrackingH(float h) { m_metrics.trackingH = h; }
    virtual void SetTrackingV(float v) { m_metrics.trackingV = v; }
    virtual FontMetrics const& GetMetrics() const { return m_metrics; }
    virtual float GetKerning(wchar_t /*first*/, wchar_t /*second*/) const { return 0; }
    virtual _Glyph const& GetGlyph(wchar_t c) const = 0;

protected:
    FontMetrics m_metrics;
};

class BitMapFont : public Font {
public:
    static constexpr int kHeaderSize = 60;
    static constexpr int kGlyphRecordSize = 56;

    BitMapFont(ResourceParams const& params, ITexture* texture);
    ~BitMapFont() override;
    BitMapFont(BitMapFont const&) = delete;
    BitMapFont& operator=(BitMapFont const&) = delete;

    void Load(IIOStream& stream);
    // Re-maps the glyph rectangles into the rectangle (x, y, w, h) in pixels of a packed atlas.
    void SetTexturePacking(int x, int y, int w, int h);
    void ScaleGlyphs(float factor);

    float GetKerning(wchar_t first, wchar_t second) const override { return m_kerning.GetKerning(first, second); }
    _Glyph const& GetGlyph(wchar_t c) const override;
    bool IsValidGlyph(wchar_t c) const;
    ITexture* GetGlyphMap() const { return m_texture; }
    int GetGlyphTableSize() const { return m_glyphs.Count(); }
    KerningData const& GetKerningData() const { return m_kerning; }
    unsigned GetColor() const { return m_color; }
    void SetColor(unsigned color) { m_color = color; }

private:
    static int TableIndex(wchar_t c) { return static_cast<int>(static_cast<unsigned>(c) & 0xFFFFu); }
    void SetGlyph(int index, _Glyph* glyph);
    void DeleteGlyphs();

    unsigned m_color = 0;
    QEL::Array<_Glyph*> m_glyphs;
    _Glyph m_default;
    ITexture* m_texture;
    KerningData m_kerning;
};
