// A 4 x 4 float matrix as the engine hands it to GL: sixteen floats, column by column.
//
// The engine only needs a few operations on it: identity, products, a perspective projection for its cameras
// and a general inverse. The game's own maths lives in core/math; this type is the engine's side of the seam.
#pragma once

#include <array>

namespace Engine {

struct Mat4 {
    std::array<float, 16> m{};

    static Mat4 Identity();
    /// A right-handed perspective projection; `fovY` in degrees.
    static Mat4 Perspective(float fovY, float aspect, float nearZ, float farZ);

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    friend bool operator==(const Mat4& a, const Mat4& b) = default;
};

/// The inverse of `matrix`; false, with `result` untouched, when it has none.
bool Invert(const Mat4& matrix, Mat4& result);

} // namespace Engine
