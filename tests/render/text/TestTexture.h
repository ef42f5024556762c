// A texture that only has a size, for fonts read without a GL context; and the fixture font read through the
// real reader.
#pragma once

#include "core/io/MemoryStream.h"
#include "core/resources/Resources.h"
#include "render/device/Texture.h"
#include "render/text/Font.h"
#include "render/text/FontFixture.h"

#include <memory>
#include <vector>

class TestTexture : public ITexture {
public:
    TestTexture(int width, int height, ResourceParams const& params = ResourceParams())
        : ITexture(params), m_width(width), m_height(height) {}
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    unsigned GetId() const override { return 0; }
    void Bind(int /*unit*/) override {}

private:
    int m_width;
    int m_height;
};

inline std::unique_ptr<BitMapFont> LoadBytes(std::vector<unsigned char> const& bytes, ITexture* texture) {
    auto font = std::make_unique<BitMapFont>(ResourceParams(), texture);
    MemoryStream stream(bytes.data(), static_cast<int>(bytes.size()));
    font->Load(stream);
    return font;
}

inline std::unique_ptr<BitMapFont> LoadFixture(FixtureFont const& file, ITexture* texture) {
    return LoadBytes(file.Bytes(), texture);
}

// The fixture's Latin font on a texture that only has a size, for screens whose text is measured, not looked at.
struct UIFixtureFont {
    TestTexture texture{256, 256};
    std::unique_ptr<BitMapFont> font = LoadFixture(FixtureFont::Latin(), &texture);
    Font* Get() const { return font.get(); }
};
