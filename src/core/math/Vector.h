// Small fixed-size vectors: Vector<float, 2>, Vector<float, 3> and Vector<float, 4>.
//
//     Vector<float, 3> a{1, 2, 3}, b{0, 1, 0};
//     float d = VecDot(a, b);
//     Vector<float, 3> n = VecCross(a, b).GetNormalized();
//
// A vector is plain data: its components x, y (z, w) and nothing else, so arrays of vectors can be handed to GL or
// written to files as they are. Components start at zero. All operations are component-wise unless named otherwise;
// nothing allocates, nothing fails.
#pragma once

#include "core/math/Scalar.h"

#include <cmath>

template <typename T, int N>
struct Vector;

namespace QEL::detail {
template <typename T, int N>
float Normalize(Vector<T, N>& v);
template <typename T, int N>
Vector<T, N> GetNormalized(Vector<T, N> v);
} // namespace QEL::detail

template <typename T>
struct Vector<T, 2> {
    T x = 0, y = 0;
    static constexpr T Vector::*kParts[] = {&Vector::x, &Vector::y};

    T& operator[](int i) { return this->*kParts[i]; }
    const T& operator[](int i) const { return this->*kParts[i]; }
    bool operator==(const Vector&) const = default;
    float Normalize() { return QEL::detail::Normalize(*this); }
    Vector GetNormalized() const { return QEL::detail::GetNormalized(*this); }
};

template <typename T>
struct Vector<T, 3> {
    T x = 0, y = 0, z = 0;
    static constexpr T Vector::*kParts[] = {&Vector::x, &Vector::y, &Vector::z};

    T& operator[](int i) { return this->*kParts[i]; }
    const T& operator[](int i) const { return this->*kParts[i]; }
    bool operator==(const Vector&) const = default;
    float Normalize() { return QEL::detail::Normalize(*this); }
    Vector GetNormalized() const { return QEL::detail::GetNormalized(*this); }
};

template <typename T>
struct Vector<T, 4> {
    T x = 0, y = 0, z = 0, w = 0;
    static constexpr T Vector::*kParts[] = {&Vector::x, &Vector::y, &Vector::z, &Vector::w};

    T& operator[](int i) { return this->*kParts[i]; }
    const T& operator[](int i) const { return this->*kParts[i]; }
    bool operator==(const Vector&) const = default;
    float Normalize() { return QEL::detail::Normalize(*this); }
    Vector GetNormalized() const { return QEL::detail::GetNormalized(*this); }
};

using Vec2 = Vector<float, 2>;
using Vec3 = Vector<float, 3>;
using Vec4 = Vector<float, 4>;

template <typename T, int N>
Vector<T, N>& operator+=(Vector<T, N>& a, const Vector<T, N>& b) {
    for (int i = 0; i < N; ++i)
        a[i] += b[i];
    return a;
}

template <typename T, int N>
Vector<T, N>& operator-=(Vector<T, N>& a, const Vector<T, N>& b) {
    for (int i = 0; i < N; ++i)
        a[i] -= b[i];
    return a;
}

template <typename T, int N>
Vector<T, N>& operator*=(Vector<T, N>& a, T s) {
    for (int i = 0; i < N; ++i)
        a[i] *= s;
    return a;
}

template <typename T, int N>
Vector<T, N> operator+(Vector<T, N> a, const Vector<T, N>& b) {
    return a += b;
}

template <typename T, int N>
Vector<T, N> operator-(Vector<T, N> a, const Vector<T, N>& b) {
    return a -= b;
}

template <typename T, int N>
Vector<T, N> operator-(Vector<T, N> a) {
    for (int i = 0; i < N; ++i)
        a[i] = -a[i];
    return a;
}

template <typename T, int N>
Vector<T, N> operator*(Vector<T, N> a, T s) {
    return a *= s;
}

template <typename T, int N>
Vector<T, N> operator*(T s, Vector<T, N> a) {
    return a *= s;
}

/// Sum of the products of the components.
template <typename T, int N>
T VecDot(const Vector<T, N>& a, const Vector<T, N>& b) {
    T sum = a[0] * b[0];
    for (int i = 1; i < N; ++i)
        sum += a[i] * b[i];
    return sum;
}

inline Vec3 VecCross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// Writes a x b into `result` and returns it; `result` may be one of the operands.
inline Vec3& VecCross(Vec3& result, const Vec3& a, const Vec3& b) {
    result = VecCross(a, b);
    return result;
}

template <typename T, int N>
T VecLength(const Vector<T, N>& v) {
    return std::sqrt(VecDot(v, v));
}

/// atan2(y, x), except that an x within 2^-23 of zero gives +pi/2 for y > 0 and -pi/2 otherwise (also for 0, 0).
inline float VecAngle(float x, float y) {
    if (IsZero(x))
        return y > 0 ? QEL::kPi / 2 : -QEL::kPi / 2;
    return std::atan2(y, x);
}

namespace QEL::detail {

template <typename T, int N>
double SquaredLength(const Vector<T, N>& v) {
    double sum = 0;
    for (int i = 0; i < N; ++i)
        sum += double(v[i]) * double(v[i]);
    return sum;
}

// Scales v to unit length. A vector whose squared length is below 2^-52 is left alone and its squared length
// returned; otherwise the length before scaling.
template <typename T, int N>
float Normalize(Vector<T, N>& v) {
    const double squared = SquaredLength(v);
    if (squared < kTiny)
        return float(squared);
    const double length = std::sqrt(squared);
    const auto reciprocal = T(1.0 / length);
    v *= reciprocal;
    return float(length);
}

template <typename T, int N>
Vector<T, N> GetNormalized(Vector<T, N> v) {
    if (SquaredLength(v) < kTiny)
        return {};
    Normalize(v);
    return v;
}

} // namespace QEL::detail
