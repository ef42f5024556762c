// A small font built in memory, byte for byte in the font file format, for the text tests.
//
// Every glyph of the fixture is a box `width` wide with its image 1 unit right of the pen; the header carries
// line metrics that are easy to add up by hand. Tests change the parts they need and serialise.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

struct FixtureGlyph {
    uint16_t code;
    float advance;
    int width = 8;
    int height = 12;
    float uA = 0, vA = 0, uB = 0.5f, vB = 0.5f;
};

struct FixtureFont {
    int size = 20;
    int secondSize = 20;
    // first-line offset, height offset, line advance, tracking H, tracking V, line offset X, line offset Y,
    // two extras, justify threshold
    float metrics[10] = {16, 4, 24, 0, 0, 0, 0, 0, 0, 0.75f};
    std::vector<FixtureGlyph> glyphs;
    std::vector<std::pair<uint32_t, float>> kerning;
    // When set, the header claims this many glyphs whatever the list holds.
    int64_t claimedGlyphs = -1;
    int64_t claimedKerning = -1;

    // Letters, digits, '*' and the ideographs one to four and the ideographic full stop 10 wide, the blank 5, the
    // hyphen 6.
    static FixtureFont Latin() {
        FixtureFont f;
        for (char c = 'a'; c <= 'z'; ++c)
            f.glyphs.push_back({static_cast<uint16_t>(c), 10});
        for (char c = 'A'; c <= 'Z'; ++c)
            f.glyphs.push_back({static_cast<uint16_t>(c), 10});
        for (char c = '0'; c <= '9'; ++c)
            f.glyphs.push_back({static_cast<uint16_t>(c), 10});
        f.glyphs.push_back({' ', 5, 0, 0});
        f.glyphs.push_back({'-', 6});
        f.glyphs.push_back({'*', 10});
        for (uint16_t c : {0x4E00, 0x4E8C, 0x4E09, 0x56DB, 0x3002})
            f.glyphs.push_back({c, 10});
        return f;
    }

    std::vector<unsigned char> Bytes() const {
        std::vector<unsigned char> out;
        auto u32 = [&out](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<unsigned char>(v >> (8 * i)));
        };
        auto f32 = [&u32](float v) {
            uint32_t bits;
            std::memcpy(&bits, &v, 4);
            u32(bits);
        };
        u32(0);
        u32(static_cast<uint32_t>(size));
        u32(static_cast<uint32_t>(secondSize));
        u32(static_cast<uint32_t>(claimedGlyphs >= 0 ? claimedGlyphs : static_cast<int64_t>(glyphs.size())));
        u32(0);
        for (float m : metrics)
            f32(m);
        for (FixtureGlyph const& g : glyphs) {
            out.push_back(static_cast<unsigned char>(g.code & 0xFF));
            out.push_back(static_cast<unsigned char>(g.code >> 8));
            out.push_back(0);
            out.push_back(0);
            u32(0); // page
            f32(g.uA);
            f32(g.vA);
            f32(g.uB);
            f32(g.vB);
            u32(static_cast<uint32_t>(g.width));
            u32(static_cast<uint32_t>(g.height));
            f32(1); // offset x
            f32(2); // offset y
            f32(0); // extra x
            f32(0); // extra y
            f32(g.advance);
            f32(0); // advance y
        }
        u32(static_cast<uint32_t>(claimedKerning >= 0 ? claimedKerning : static_cast<int64_t>(kerning.size())));
        for (auto const& [key, amount] : kerning) {
            u32(key);
            f32(amount);
        }
        return out;
    }
};
