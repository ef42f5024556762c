/*
 * Builds font files in memory from FixtureFont, reads them through BitMapFont's real loader and
 * checks the glyph table, metrics and kerning that come out. Tests change single fields of the
 * fixture before LoadFixture serialises it; LoadBytes takes raw bytes instead, for files that are
 * cut short. Some cases then pack or scale the loaded font, and the last one goes through
 * FontMaker, which finds its data and image by name in the shared Resources instance. A test's own
 * texture is declared before the font that points to it, so it outlives the font.
 */
#include "render/text/Font.h"

#include "core/resources/RawResource.h"
#include "render/text/FontFixture.h"
#include "render/text/FontMaker.h"
#include "render/text/TestTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

TEST(BitMapFont, ReadsGlyphsIntoATableIndexedByCharacter) {
    FixtureFont file;
    // Metric 2 is the line advance; 30 differs from the fixture's 24, so the check below proves
    // that the value came from the file.
    file.metrics[2] = 30;
    file.glyphs = {{65, 11}, {32, 5, 0, 0}, {200, 13, 9, 14, 0.25f, 0.5f, 0.75f, 1}};
    TestTexture texture(256, 256);
    auto font = LoadFixture(file, &texture);

    // The table runs from 0 to the highest code, so code 200 gives 201 entries although the file
    // holds three glyphs. Gaps such as 66 and codes past the end such as 0x1234 lead to the same
    // default glyph.
    EXPECT_EQ(font->GetGlyphTableSize(), 201);
    EXPECT_FALSE(font->IsValidGlyph(66));
    EXPECT_EQ(&font->GetGlyph(66), &font->GetGlyph(0x1234)) << "characters without glyphs share the default";
    EXPECT_EQ(font->GetGlyph(66).texture, nullptr);

    _Glyph const& g = font->GetGlyph(200);
    EXPECT_EQ(g.texture, &texture);
    EXPECT_EQ(g.character, 200);
    EXPECT_EQ(g.valid, 1);
    EXPECT_FLOAT_EQ(g.uA, 0.25f);
    EXPECT_FLOAT_EQ(g.vB, 1);
    EXPECT_FLOAT_EQ(g.width, 9);
    EXPECT_FLOAT_EQ(g.height, 14);
    EXPECT_FLOAT_EQ(g.offsetX, 1);
    EXPECT_FLOAT_EQ(g.advanceX, 13);
    EXPECT_EQ(font->GetMetrics().size, 20);
    EXPECT_FLOAT_EQ(font->GetMetrics().lineAdvance, 30);
    EXPECT_FLOAT_EQ(font->GetMetrics().justifyThreshold, 0.75f);
    // Codes above 65535 use their low 16 bits.
    EXPECT_EQ(&font->GetGlyph(static_cast<wchar_t>(0x10000 + 65)), &font->GetGlyph(65));
}

TEST(BitMapFont, CharacterZeroNeverDraws) {
    FixtureFont file = FixtureFont::Latin();
    file.glyphs.push_back({0, 10});
    TestTexture texture(256, 256);
    auto font = LoadFixture(file, &texture);
    // The record counts as valid, yet texture, advance and page are overridden: the file's advance
    // of 10 reads back as 0, so the character cannot move the pen either.
    _Glyph const& zero = font->GetGlyph(0);
    EXPECT_TRUE(font->IsValidGlyph(0));
    EXPECT_EQ(zero.texture, nullptr);
    EXPECT_FLOAT_EQ(zero.advanceX, 0);
    EXPECT_EQ(zero.page, -1);
}

TEST(BitMapFont, KeepsKerningThatIsNotNegligible) {
    FixtureFont file = FixtureFont::Latin();
    // Four records go in and three stay. The amount 1e-9 is dropped and reads back as 0, while the
    // repeated A-V pair is stored twice and lookup answers with the later one.
    file.kerning = {{KerningData::Key('A', 'V'), -1.0f},
                    {KerningData::Key('V', 'A'), 1e-9f},
                    {KerningData::Key('T', 'o'), -2.0f},
                    {KerningData::Key('A', 'V'), -2.5f}};
    TestTexture texture(256, 256);
    auto font = LoadFixture(file, &texture);
    EXPECT_FLOAT_EQ(font->GetKerning('A', 'V'), -2.5f) << "a pair given twice takes its last amount";
    EXPECT_FLOAT_EQ(font->GetKerning('T', 'o'), -2.0f);
    EXPECT_FLOAT_EQ(font->GetKerning('V', 'A'), 0);
    EXPECT_EQ(font->GetKerningData().GetCount(), 3); // the list keeps every record it took
}

// Keys with the same low byte share a bucket of the map; a font of more such pairs than a bucket addresses keeps
// the pairs up to the bound and answers every lookup from them.
TEST(BitMapFont, KerningPairsCrowdedIntoOneBucketStopAtTheBound) {
    FixtureFont file;
    // 0x141 and 'A' (0x41) end in the same byte, so these pairs and the extra one after them land
    // in one bucket.
    for (uint32_t first = 0; first < KerningData::kMaxPairs; ++first)
        file.kerning.emplace_back(KerningData::Key(static_cast<wchar_t>(first), 0x141), 1.0f);
    file.kerning.emplace_back(KerningData::Key('A', 'A'), -2.0f); // the same bucket, one past the bound
    TestTexture texture(256, 256);
    auto font = LoadFixture(file, &texture);

    EXPECT_EQ(font->GetKerningData().GetCount(), KerningData::kMaxPairs);
    EXPECT_FLOAT_EQ(font->GetKerning(0, 0x141), 1);
    EXPECT_FLOAT_EQ(font->GetKerning(0xFFFF, 0x141), 1);
    // The pair past the bound was refused, so its lookup gives 0 and not -2.
    EXPECT_FLOAT_EQ(font->GetKerning('A', 'A'), 0);
}

// Unlike reading a file, which stores repeats, SetKerning overwrites: three calls leave two
// records, and T-o keeps index 0 with its new amount. The order of the two characters matters, so
// o-T has no kerning.
TEST(KerningData, SetKerningReplacesAPairInPlace) {
    KerningData kerning;
    kerning.SetKerning('T', 'o', -1);
    kerning.SetKerning('W', 'a', -2);
    kerning.SetKerning('T', 'o', -3);
    ASSERT_EQ(kerning.GetCount(), 2);
    EXPECT_EQ(kerning.GetAt(0).key, KerningData::Key('T', 'o'));
    EXPECT_FLOAT_EQ(kerning.GetAt(0).amount, -3);
    EXPECT_FLOAT_EQ(kerning.GetKerning('T', 'o'), -3);
    EXPECT_FLOAT_EQ(kerning.GetKerning('o', 'T'), 0);
}

TEST(BitMapFont, PackingSnapsGlyphsToWholeTexelsOfTheAtlas) {
    FixtureFont file;
    file.glyphs = {{'a', 10, 8, 12, 0, 0, 0.5f, 1}, {'b', 10, 8, 12, 0.3f, 0.1f, 0.6f, 0.7f}};
    TestTexture atlas(1024, 1024);
    auto font = LoadFixture(file, &atlas);
    // The font's sheet takes 128 x 64 texels at (512, 256) of the atlas. A coordinate is
    // multiplied by the sheet's size, moved by its corner, rounded to the nearest texel and
    // divided by the atlas size: uB of 'a' is (512 + 0.5 * 128) / 1024 = 0.5625.
    font->SetTexturePacking(512, 256, 128, 64);

    _Glyph const& a = font->GetGlyph('a');
    EXPECT_FLOAT_EQ(a.uA, 0.5f);
    EXPECT_FLOAT_EQ(a.vA, 0.25f);
    EXPECT_FLOAT_EQ(a.uB, 0.5625f);
    EXPECT_FLOAT_EQ(a.vB, 0.3125f);
    _Glyph const& b = font->GetGlyph('b');
    EXPECT_FLOAT_EQ(b.uA, 550.0f / 1024); // 512 + 38.4, rounded
    EXPECT_FLOAT_EQ(b.vB, 301.0f / 1024); // 256 + 44.8, rounded
}

TEST(BitMapFont, ScalingTruncatesTheIntegerSizes) {
    struct Case {
        float factor;
        int size;
        float advance;
    };
    // Truncation shows only with an odd size: 15 * 0.5 is 7.5 and becomes 7, while the float
    // advance of 10 becomes exactly 5. ScaleGlyphs changes the font in place, so each factor gets
    // a new one.
    for (Case c : {Case{2, 30, 20}, Case{0.5f, 7, 5}}) {
        FixtureFont file = FixtureFont::Latin();
        file.size = 15;
        TestTexture texture(256, 256);
        auto font = LoadFixture(file, &texture);
        font->ScaleGlyphs(c.factor);
        EXPECT_EQ(font->GetMetrics().size, c.size) << c.factor;
        EXPECT_FLOAT_EQ(font->GetGlyph('x').advanceX, c.advance) << c.factor;
        EXPECT_FLOAT_EQ(font->GetMetrics().lineAdvance, 24 * c.factor);
        EXPECT_FLOAT_EQ(font->GetGlyph('x').uB, 0.5f) << "texture rectangles are not scaled";
        EXPECT_FLOAT_EQ(font->GetMetrics().justifyThreshold, 0.75f);
    }
}

// A damaged file gives an empty or partial font: never a crash, never more memory than the file can describe.
TEST(BitMapFont, DamagedFilesGiveEmptyOrPartialFonts) {
    TestTexture texture(256, 256);
    FixtureFont good = FixtureFont::Latin();
    good.kerning = {{KerningData::Key('a', 'b'), 1}, {KerningData::Key('c', 'd'), 2}};
    // The cuts below rely on this layout: a header of 60 bytes (five integers and ten floats), 56
    // bytes per glyph, a kerning count of 4 bytes and 8 bytes per pair.
    const std::vector<unsigned char> whole = good.Bytes();
    struct Case {
        char const* what;
        std::vector<unsigned char> bytes;
        bool hasA;
        int pairs;
    };
    FixtureFont zeroSize = good;
    zeroSize.size = 0;
    FixtureFont hugeGlyphCount = good;
    hugeGlyphCount.claimedGlyphs = 0x7FFFFFFF;
    FixtureFont negativeGlyphCount = good;
    // The mask gives 4294967291, which is not negative in 64 bits. A plain -5 would tell the
    // fixture that nothing is claimed, and it would write the real count. Stored in 32 bits, the
    // value is -5 to a signed reader.
    negativeGlyphCount.claimedGlyphs = -5 & 0xFFFFFFFF;
    FixtureFont hugeKerning = good;
    hugeKerning.claimedKerning = 0xFFFFFFFF;
    // The cut inside the glyphs leaves three whole records, 'a' to 'c', and 20 bytes of the
    // fourth. Taking 6 bytes off the end leaves 2 of the last pair's 8, so one pair survives. With
    // the huge glyph count, the 20 bytes behind the real glyphs are too few for another record and
    // are not taken as kerning either, hence 0 pairs.
    const std::vector<Case> cases = {
        {"empty", {}, false, 0},
        {"cut in the header", std::vector<unsigned char>(whole.begin(), whole.begin() + 30), false, 0},
        {"zero size", zeroSize.Bytes(), false, 0},
        {"cut inside the glyphs", std::vector<unsigned char>(whole.begin(), whole.begin() + 60 + 56 * 3 + 20), true, 0},
        {"cut inside the kerning", std::vector<unsigned char>(whole.begin(), whole.end() - 6), true, 1},
        {"a glyph count far beyond the file", hugeGlyphCount.Bytes(), true, 0},
        {"a negative glyph count", negativeGlyphCount.Bytes(), false, 0},
        {"a kerning count far beyond the file", hugeKerning.Bytes(), true, 2},
    };
    for (Case const& c : cases) {
        auto font = LoadBytes(c.bytes, &texture);
        EXPECT_EQ(font->IsValidGlyph('a'), c.hasA) << c.what;
        // Character codes have 16 bits, so the table never needs more than 65536 entries, however
        // many glyphs the header claims.
        EXPECT_LE(font->GetGlyphTableSize(), 65536) << c.what;
        EXPECT_EQ(font->GetKerningData().GetCount(), c.pairs) << c.what;
        EXPECT_EQ(font->GetGlyph('?').texture, nullptr) << c.what;
    }
}

TEST(BitMapFont, WithoutATextureTheFontStaysEmpty) {
    auto font = LoadFixture(FixtureFont::Latin(), nullptr);
    EXPECT_FALSE(font->IsValidGlyph('a'));
    // Not even the header's values are kept: the size stays 0 although the file says 20.
    EXPECT_EQ(font->GetMetrics().size, 0);
}

} // namespace

namespace {

// Registers a raw resource holding `bytes` and a texture that only has a size under the given names.
void RegisterFontParts(wchar_t const* data, std::vector<unsigned char> const& bytes, wchar_t const* image) {
    // The ASSERT macros return from the function they stand in, so this helper must return void. A
    // failure here ends the helper but not the test that called it.
    ResourceParams raw;
    raw.AddParam(L"name", data);
    auto* resource = new RawResource(raw, static_cast<int>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), resource->GetData());
    ASSERT_TRUE(Singleton<Resources>::GetInstance()->Add(resource));
    ResourceParams picture;
    picture.AddParam(L"name", image);
    ASSERT_TRUE(Singleton<Resources>::GetInstance()->Add(new TestTexture(1024, 1024, picture)));
}

ResourceParams FontEntry(std::initializer_list<std::pair<wchar_t const*, wchar_t const*>> entries) {
    ResourceParams params;
    for (auto [name, value] : entries)
        params.AddParam(name, value);
    return params;
}

TEST(FontMaker, BuildsAFontFromItsDataAndImageAndFindsOnlyFonts) {
    FixtureFont file = FixtureFont::Latin();
    file.glyphs[0].uB = 1; // 'a' spans the whole sheet across
    RegisterFontParts(L"f_data", file.Bytes(), L"f_image");

    FontMaker maker;
    std::unique_ptr<IResource> made(maker.Create(FontEntry({{L"name", L"f"},
                                                            {L"data", L"f_data"},
                                                            {L"image", L"f_image"},
                                                            {L"x", L"512"},
                                                            {L"srcW", L"256"},
                                                            {L"srcH", L"128"},
                                                            {L"scale", L"2"}}),
                                                 nullptr));
    // Create returns the general resource type; the cast proves that a BitMapFont was built, while
    // made keeps the ownership.
    auto* font = dynamic_cast<BitMapFont*>(made.get());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetMetrics().size, 40) << "scaled";
    EXPECT_FLOAT_EQ(font->GetGlyph(L'a').uB, (512 + 256) / 1024.0f) << "packed into the atlas";
    EXPECT_FLOAT_EQ(font->GetGlyph(L'a').advanceX, 20);

    // The first entry lacks an image, the second names data that was not registered, and the third
    // has no name of its own. Each of these must give null, not a half-built font.
    for (auto const& missing : {FontEntry({{L"name", L"g"}, {L"data", L"f_data"}}),
                                FontEntry({{L"name", L"g"}, {L"data", L"nothing"}, {L"image", L"f_image"}}),
                                FontEntry({{L"data", L"f_data"}, {L"image", L"f_image"}})})
        EXPECT_EQ(maker.Create(missing, nullptr), nullptr);

    EXPECT_EQ(GetFontResource("f_data"), nullptr) << "a resource of another kind is no font";
    EXPECT_EQ(GetFontResource(L"nothing"), nullptr);
    // The parts were registered in an instance shared by the whole test program, so it is purged
    // before other tests use it.
    Singleton<Resources>::GetInstance()->Purge();
}

} // namespace
