// A 4 x 4 float transform for row vectors: p' = p x M.
//
//     QEL::Transform t;                 // identity
//     t.RotateZ(angle);
//     t.Scale({2, 2, 1});
//     t.SetTranslation({10, 20, 0});
//     Vec3 p{1, 0, 0};
//     t.TransformPos(p);                // p is now in the parent's space
//
// The sixteen floats are stored row by row. Rows 0, 1 and 2 are the local X, Y and Z axes, row 3 (elements 12, 13,
// 14) is the translation and element 15 the homogeneous corner. Most operations treat the transform as affine and
// leave the fourth column (elements 3, 7, 11, 15) as it was. The same sixteen floats read as a column-major matrix
// are what GL and the shaders take. Plain value type; nothing fails (a singular matrix is left unchanged).
#pragma once

#include "core/math/Vector.h"

namespace QEL {

class Transform {
public:
    Transform() { Identity(); }

    float m[16];

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
    bool operator==(const Transform& other) const;

    void Identity();

    /// Row i (0..2 the axes, 3 the translation) as a vector, ignoring the fourth column.
    Vec3 GetRow(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2]}; }
    void SetRow(int i, const Vec3& v);
    Vec3 GetTranslation() const { return GetRow(3); }
    void SetTranslation(const Vec3& v) { SetRow(3, v); }

    /// v := v x M as a point (with the translation), without dividing by a fourth coordinate.
    void TransformPos(Vec3& v) const;
    /// v := v x M as a direction (without the translation).
    void TransformVec(Vec3& v) const;
    /// t := t x this for the affine part; t's fourth column is left as it was.
    void TransformTransform(Transform& t) const;

    /// Full 4 x 4 inverse by cofactors; a (nearly) singular matrix is left unchanged.
    void InvertMatrix();
    /// Inverse of an affine transform whose axis rows are mutually perpendicular (of any lengths). The result has
    /// the fourth column (0, 0, 0, 1).
    Transform GetInverse() const;
    /// The same inverse in place; this transform's fourth column stays as it was.
    void Invert();

    /// Rotates the three axis rows about `axis` (used as given, not normalised) by `angle` radians.
    void Rotate(const Vec3& axis, float angle);
    /// Rotation about this transform's own X, Y or Z axis row, as it stands at the start of the call.
    void RotateX(float angle);
    void RotateY(float angle);
    void RotateZ(float angle);
    /// Multiplies row 0 by v.x, row 1 by v.y and row 2 by v.z.
    void Scale(const Vec3& v);

    /// Left-handed orthographic projection.
    void OrthoLH(float left, float right, float bottom, float top, float nearZ, float farZ);
    /// Stores sixteen floats given column by column.
    void SetColumnMajorMatrix(const float* p);

private:
    void RotateRows(const Vec3& axis, float angle, int skipRow);
};

/// The affine product a x b (first a, then b): a's fourth column is kept.
Transform operator*(const Transform& a, const Transform& b);

} // namespace QEL
