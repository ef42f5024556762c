#pragma once

#include "core/math/Transform.h"
#include "render/device/Graphics.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Texture;

/// A test that draws: a GL context of `kWidth` x `kHeight` pixels, the graphics device with every shader of
/// content/shaders compiled, and the display set to the context's size.
///
/// `PixelProjection` maps world units one to one onto pixels, y downward from the top left, as the UI sees
/// them. Read the picture back with `gl.Pixel(x, y)`.
class DrawTest : public ::testing::Test {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    DrawTest() : DrawTest(kWidth, kHeight) {}
    /// A larger picture, for whole scenes.
    DrawTest(int width, int height);
    ~DrawTest() override;

    /// World units as pixels, origin top left, y downward; depth from -1000 to 1000.
    static QEL::Transform PixelProjection(int width = kWidth, int height = kHeight);
    /// A texture of width x height pixels given as 0xAARRGGBB, rows from the top.
    static std::unique_ptr<Texture> MakeTexture(int width, int height, const std::vector<std::uint32_t>& argb);
    /// A PNG file of one pixel of the colour 0xAARRGGBB, such as a face of a plain cube map.
    static void WritePixelPng(const std::string& path, std::uint32_t argb);
    /// A stream vertex buffer of the layout position, colour, texture coordinate (24 bytes).
    VertexBuffer* MakeStreamBuffer(int vertices);
    /// Clears colour and depth.
    void Clear(std::uint32_t argb);

    GlContext gl;
    std::unique_ptr<Graphics> graphics;
};

/// The colour channels of two 0xAARRGGBB pixels differ by at most `tolerance`.
::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2);
