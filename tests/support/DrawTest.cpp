/*
 * Sets up the graphics device over a GL context and gives drawing tests their inputs: textures and
 * PNG files made from packed colours, a pixel projection, a vertex buffer and a clear. The
 * constructor depends on its order: the context exists first, then the path to the shaders is set,
 * and only then is the device initialized. Near judges the pixels a test reads back.
 */
#include "support/DrawTest.h"

#include "platform/assets/Files.h"
#include "render/device/Texture.h"

#include <png.h>

#include <cstdlib>
#include <iomanip>
#include <sstream>

DrawTest::DrawTest(int width, int height) : gl(width, height) {
    Engine::Files& files = Engine::Files::Get();
    files.SetAssetRoot(QUILLORY_SOURCE_DIR "/content");
    files.AddSearchPath("shaders");
    graphics = std::make_unique<Graphics>();
    graphics->Initialize();
    Graphics::SetDisplaySize(width, height);
}

DrawTest::~DrawTest() {
    // The device goes while the search paths are still set. The context, declared before it,
    // outlives it.
    graphics.reset();
    Engine::Files::Get().ClearSearchPaths();
}

QEL::Transform DrawTest::PixelProjection(int width, int height) {
    QEL::Transform projection;
    // Height is passed as the bottom edge and 0 as the top, which turns y downward: y = 0 lies on
    // the top row.
    projection.OrthoLH(0, static_cast<float>(width), static_cast<float>(height), 0, -1000, 1000);
    return projection;
}

std::unique_ptr<Texture> DrawTest::MakeTexture(int width, int height, const std::vector<std::uint32_t>& argb) {
    // The shifts fix the byte order whatever the machine's own: 0x80FF4020 becomes FF 40 20 80,
    // that is red, green, blue, alpha.
    std::vector<unsigned char> rgba;
    for (std::uint32_t p : argb)
        rgba.insert(rgba.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                 static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)});
    // Through an encoded picture, as the game's textures come.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, libpng only works out the size needed. The second call writes the
    // picture and sets size to the bytes written. A row stride of 0 means rows without padding.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<unsigned char> png(size);
    png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr);
    auto texture = std::make_unique<Texture>();
    EXPECT_TRUE(texture->CreateFromFileInMemory(png.data(), static_cast<int>(size), 0, 0, 0));
    return texture;
}

void DrawTest::WritePixelPng(const std::string& path, std::uint32_t argb) {
    const unsigned char rgba[4] = {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                                   static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24)};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    png_image_write_to_file(&image, path.c_str(), 0, rgba, 0, nullptr);
}

VertexBuffer* DrawTest::MakeStreamBuffer(int vertices) {
    return graphics->CreateVertexBuffer(vertices, VertexTraitBuilder<VT_XYZ, VT_COLOR_U32, VT_UV>::GetTraits(),
                                        BU_STREAM, BP_DEFAULT);
}

void DrawTest::Clear(std::uint32_t argb) {
    glClearColor(static_cast<float>(argb >> 16 & 0xff) / 255, static_cast<float>(argb >> 8 & 0xff) / 255,
                 static_cast<float>(argb & 0xff) / 255, static_cast<float>(argb >> 24) / 255);
    // glClear obeys the depth mask, so if an earlier draw had switched depth writing off, the old
    // depth would stay.
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    // Alpha is left out: 0xFF804020 and 0x00824020 are near at a tolerance of 2, since red differs
    // by exactly 2.
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>(actual >> shift & 0xff) - static_cast<int>(expected >> shift & 0xff)) >
            tolerance) {
            std::ostringstream text;
            text << std::hex << "0x" << std::setw(8) << std::setfill('0') << actual << " is not near 0x" << std::setw(8)
                 << expected;
            return ::testing::AssertionFailure() << text.str();
        }
    return ::testing::AssertionSuccess();
}
