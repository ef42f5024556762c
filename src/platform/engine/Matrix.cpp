/*
 * Builds, multiplies and inverts matrices that act on column vectors, so in a * b the transform b
 * applies first. Results start as all zeros and only the non-zero cells are filled in.
 */
#include "platform/engine/Matrix.h"

#include <cmath>
#include <numbers>

namespace Engine {

Mat4 Mat4::Identity() {
    Mat4 result;
    for (int i = 0; i < 4; ++i)
        result.At(i, i) = 1.0f;
    return result;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float nearZ, float farZ) {
    // Degrees to radians and halving in one step: 90 degrees gives pi / 4, and so f = 1.
    const float halfAngle = fovY * std::numbers::pi_v<float> / 360.0f;
    const float f = 1.0f / std::tan(halfAngle);
    Mat4 result;
    result.At(0, 0) = f / aspect;
    result.At(1, 1) = f;
    // Maps depth to -1 at the near plane and 1 at the far one. With near 1 and far 3 the cells are
    // -2 and -3: z = -3 gives 6 - 3 = 3, divided by w = 3.
    result.At(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    result.At(2, 3) = 2.0f * farZ * nearZ / (nearZ - farZ);
    // Puts -z into w, so the later division by w shrinks what is farther away.
    result.At(3, 2) = -1.0f;
    return result;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.At(row, k) * b.At(k, column);
            result.At(row, column) = sum;
        }
    }
    return result;
}

// Gauss-Jordan elimination with partial pivoting, in double precision so that a projection and its inverse
// multiply back to the identity within float rounding.
bool Invert(const Mat4& matrix, Mat4& result) {
    // The left half starts as the matrix and the right half as the identity; the row steps that
    // turn the left into the identity turn the right into the inverse.
    double work[4][8];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            work[row][column] = matrix.At(row, column);
            work[row][column + 4] = row == column ? 1.0 : 0.0;
        }
    }
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::fabs(work[row][column]) > std::fabs(work[pivot][column]))
                pivot = row;
        // Even the largest candidate is practically zero, so the matrix counts as singular.
        if (std::fabs(work[pivot][column]) < 1e-12)
            return false;
        for (int k = 0; k < 8; ++k)
            std::swap(work[column][k], work[pivot][k]);
        const double scale = 1.0 / work[column][column];
        for (double& value : work[column])
            value *= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == column)
                continue;
            // Copied first, because the loop below overwrites this very cell when k reaches
            // column.
            const double factor = work[row][column];
            for (int k = 0; k < 8; ++k)
                work[row][k] -= factor * work[column][k];
        }
    }
    // The input is no longer read here, so `matrix` and `result` may be the same object.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.At(row, column) = static_cast<float>(work[row][column + 4]);
    return true;
}

} // namespace Engine
