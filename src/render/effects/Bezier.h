// Bezier curves of any degree, and smooth paths through a list of points.
//
//     TBezier<Vec3> arc;
//     arc.AddControl(from); arc.AddControl(bend); arc.AddControl(to);
//     Vec3 p;
//     arc.Interpolate(0.5f, p);
//
//     QEL::Array<Vec3> samples;
//     float length = CreateLinePath(letterCentres, samples);   // 16 samples a segment, ends on the last point
//
// Plain values; main thread. CreateLinePath keeps a scratch list between calls and is not reentrant.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"

template <typename P>
class TBezier {
public:
    void AddControl(P const& point) {
        m_points.Push(point);
        CalcCoefficients();
    }
    // Replaces a point; the degree, and so the coefficients, stay.
    void SetControl(int i, P const& point) { m_points[i] = point; }
    int GetControlCount() const { return m_points.Count(); }
    void Clear() {
        m_points.RemoveAll();
        m_coefficients.RemoveAll();
    }
    // The binomial coefficients C(n, i) of n + 1 points, reckoned in floats as n! / (i! (n - i)!).
    void CalcCoefficients() {
        m_coefficients.RemoveAll();
        const int n = m_points.Count() - 1;
        for (int i = 0; i <= n; ++i)
            m_coefficients.Push(Factorial(n) / (Factorial(i) * Factorial(n - i)));
    }
    // The Bernstein form: the sum of C(n, i) (1 - t)^(n - i) t^i P_i.
    void Interpolate(float t, P& out) const {
        out = P{};
        const int n = m_points.Count() - 1;
        for (int i = 0; i <= n; ++i)
            out += m_points[i] * (m_coefficients[i] * Power(1 - t, n - i) * Power(t, i));
    }

private:
    static float Factorial(int n) {
        float f = 1;
        for (int i = 2; i <= n; ++i)
            f *= static_cast<float>(i);
        return f;
    }
    static float Power(float x, int n) {
        float p = 1;
        for (int i = 0; i < n; ++i)
            p *= x;
        return p;
    }

    QEL::Array<float> m_coefficients;
    QEL::Array<P> m_points;
};

// One node of a smoothed path: its position, the unit direction and length of the segment to the next node, its
// tangent and the cosine of the bend at it.
struct LinePathNode {
    Vec3 position;
    Vec3 direction;
    Vec3 tangent;
    float length = 0;
    float bend = 0;
};

// Samples cubic Bezier segments between the nodes' positions into `out` (appended), filling the nodes' other
// fields on the way: 16 samples a segment, and the last segment ends on the last node. Needs two nodes or more.
void SampleLinePath(QEL::Array<LinePathNode>& nodes, QEL::Array<Vec3>& out);

// The smoothed path through points, written into out (emptied first); returns its length.
float CreateLinePath(QEL::Array<Vec3> const& points, QEL::Array<Vec3>& out);
