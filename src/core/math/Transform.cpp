/*
 * Implements the row-vector transform, mostly by reading and writing whole axis rows.
 * TransformTransform builds on TransformPos and TransformVec to multiply two transforms, and
 * operator* wraps it. InvertMatrix inverts a general matrix, while Invert and GetInverse take the
 * shorter way open to perpendicular axes. The rotations share RotateRows and, like Scale, leave
 * the translation in place.
 */
#include "core/math/Transform.h"

#include <cmath>

namespace QEL {

// Exact comparison without a tolerance; a transform holding a NaN is unequal even to itself.
bool Transform::operator==(const Transform& other) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != other.m[i])
            return false;
    return true;
}

void Transform::Identity() {
    for (float& e : m)
        e = 0;
    m[0] = m[5] = m[10] = m[15] = 1;
}

void Transform::SetRow(int i, const Vec3& v) {
    m[i * 4] = v.x;
    m[i * 4 + 1] = v.y;
    m[i * 4 + 2] = v.z;
}

void Transform::TransformPos(Vec3& v) const {
    // The copy is needed because v.x is overwritten before y and z are computed from the old x.
    const Vec3 p = v;
    v.x = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
    v.y = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
    v.z = p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14];
}

void Transform::TransformVec(Vec3& v) const {
    const Vec3 p = v;
    v.x = p.x * m[0] + p.y * m[4] + p.z * m[8];
    v.y = p.x * m[1] + p.y * m[5] + p.z * m[9];
    v.z = p.x * m[2] + p.y * m[6] + p.z * m[10];
}

// Axes turn as directions, the translation moves as a point. The argument must not be this same
// transform, whose rows would change while still in use as the multiplier.
void Transform::TransformTransform(Transform& t) const {
    for (int row = 0; row < 3; ++row) {
        Vec3 axis = t.GetRow(row);
        TransformVec(axis);
        t.SetRow(row, axis);
    }
    Vec3 translation = t.GetTranslation();
    TransformPos(translation);
    t.SetTranslation(translation);
}

void Transform::InvertMatrix() {
    // Cofactors of the transposed matrix (the adjugate), written out.
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];

    // Row 0 times the adjugate's first column gives the determinant. Results so far are only in
    // inv, so returning here leaves m untouched. The threshold is absolute: a scale of 2^-18 on
    // three axes has determinant 2^-54 and counts as singular.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (double(det) > -kTiny && double(det) < kTiny)
        return;
    const double reciprocal = 1.0 / double(det);
    for (int i = 0; i < 16; ++i)
        m[i] = float(double(inv[i]) * reciprocal);
}

Transform Transform::GetInverse() const {
    Transform result = *this;
    result.Invert();
    // Invert leaves the fourth column alone, so the affine one is set here.
    result.m[3] = result.m[7] = result.m[11] = 0;
    result.m[15] = 1;
    return result;
}

void Transform::Invert() {
    // Copied first, because the loop writes columns over rows it still needs. Each row divided by
    // its squared length becomes a column: row 0 of (2, 0, 0) with translation x of 10 gives s =
    // 0.25, m[0] = 0.5 and m[12] = -5, which takes x = 10 back to 0.
    const Vec3 rows[3] = {GetRow(0), GetRow(1), GetRow(2)};
    const Vec3 translation = GetTranslation();
    for (int i = 0; i < 3; ++i) {
        const float s = 1.0f / VecDot(rows[i], rows[i]);
        for (int j = 0; j < 3; ++j)
            m[j * 4 + i] = rows[i][j] * s;
        m[12 + i] = -VecDot(translation, rows[i]) * s;
    }
}

void Transform::RotateRows(const Vec3& axis, float angle, int skipRow) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (int i = 0; i < 3; ++i) {
        // A row that is itself the axis is skipped, so rounding cannot disturb it; -1 skips none.
        if (i == skipRow)
            continue;
        const Vec3 r = GetRow(i);
        // Rodrigues' formula with the cross product taken as r x axis, which fixes the direction
        // of turn: from identity, a quarter turn about Z takes row 0 to (0, -1, 0).
        SetRow(i, r * c + axis * (VecDot(axis, r) * (1 - c)) + VecCross(r, axis) * s);
    }
}

void Transform::Rotate(const Vec3& axis, float angle) {
    RotateRows(axis, angle, -1);
}

void Transform::RotateX(float angle) {
    RotateRows(GetRow(0), angle, 0);
}

void Transform::RotateY(float angle) {
    RotateRows(GetRow(1), angle, 1);
}

void Transform::RotateZ(float angle) {
    RotateRows(GetRow(2), angle, 2);
}

void Transform::Scale(const Vec3& v) {
    for (int i = 0; i < 3; ++i)
        SetRow(i, GetRow(i) * v[i]);
}

// Maps each range to -1..1, so its two ends must differ. With nearZ 1 and farZ 3, m[10] is 1 and
// m[14] is -2: z = 1 gives -1 and z = 3 gives 1.
void Transform::OrthoLH(float left, float right, float bottom, float top, float nearZ, float farZ) {
    for (float& e : m)
        e = 0;
    m[0] = 2 / (right - left);
    m[5] = 2 / (top - bottom);
    m[10] = 2 / (farZ - nearZ);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(farZ + nearZ) / (farZ - nearZ);
    m[15] = 1;
}

// Transposes while copying, so p[1] lands in m[4]; p must not point into m, where elements would
// be replaced before they are read.
void Transform::SetColumnMajorMatrix(const float* p) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r * 4 + c] = p[c * 4 + r];
}

Transform operator*(const Transform& a, const Transform& b) {
    // The copy keeps both operands intact, so a * a works too.
    Transform product = a;
    b.TransformTransform(product);
    return product;
}

} // namespace QEL
