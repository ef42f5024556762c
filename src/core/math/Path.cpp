/*
 * Holds two kinds of curve: Path, a chain of straight segments, and Spline, a B-spline over
 * control points. Each path node stores the length travelled up to it, and the lookups by
 * fraction, the nearest position and the tangents all depend on these running totals being right.
 * A spline keeps a knot vector that must match its control count, degree and loop flag, so each
 * setter rebuilds it. Path::Load joins the two by sampling a spline into nodes, after which
 * lookups need no basis functions.
 */
#include "core/math/Path.h"

#include <algorithm>
#include <cmath>

namespace {

// Spline::CalcLength samples at most this many points, however small its step.
constexpr int kMaxLengthSamples = 1 << 20;

float Distance(const Vec3& a, const Vec3& b) {
    return VecLength(b - a);
}

} // namespace

// ---- Path ----------------------------------------------------------------------------------------------------------

void Path::Clear() {
    m_nodes.RemoveAll();
    m_closed = false;
}

void Path::AddNode(float x, float y, float z) {
    PathNode node{x, y, z, 0};
    // Nodes (0, 0, 0), (3, 4, 0) and (3, 10, 0) get the lengths 0, 5 and 11.
    if (!m_nodes.IsEmpty())
        node.length = m_nodes.Last().length + Distance(m_nodes.Last().Pos(), node.Pos());
    m_nodes.Push(node);
}

void Path::InsertNode(int index, const Vec3& p) {
    if (index >= m_nodes.Count()) {
        AddNode(p);
        return;
    }
    index = std::max(index, 0);
    PathNode node{p.x, p.y, p.z, 0};
    if (index > 0)
        node.length = m_nodes[index - 1].length + Distance(m_nodes[index - 1].Pos(), p);
    // What the detour through p adds to every later node. Putting (3, 4, 0) between (0, 0, 0) and
    // (6, 0, 0) gives the new node length 5 and raises the last one by 5 + 5 - 6 = 4, to 10. This
    // is done before Insert shifts the indices.
    const float raise = node.length + Distance(p, m_nodes[index].Pos()) - m_nodes[index].length;
    for (int i = index; i < m_nodes.Count(); ++i)
        m_nodes[i].length += raise;
    m_nodes.Insert(index, node);
}

// The way from the last node back to the first is not counted, even when m_closed is set.
float Path::GetLength() const {
    return m_nodes.IsEmpty() ? 0 : m_nodes.Last().length;
}

// The node that ends the segment holding `target` length: the first from node 1 on whose length exceeds it, or the
// last node. Needs at least two nodes.
int Path::SegmentEnd(float target) const {
    // With lengths 0, 5 and 11 a target of 5 selects node 2, the segment that begins there. The
    // strict comparison also steps over segments without length.
    for (int i = 1; i < m_nodes.Count(); ++i)
        if (m_nodes[i].length > target)
            return i;
    return m_nodes.Count() - 1;
}

Vec3 Path::SegmentVector(int endNode) const {
    return m_nodes[endNode].Pos() - m_nodes[endNode - 1].Pos();
}

Vec3 Path::Interpolate(float fraction) const {
    if (m_nodes.IsEmpty())
        return {};
    if (m_nodes.Count() == 1)
        return m_nodes[0].Pos();
    // The fraction is one of length, so motion is even however the nodes are spaced. Outside 0..1
    // the first or last segment is extended: with lengths 0, 5 and 11, fraction 1.1 gives target
    // 12.1 and u = 7.1 / 6.
    const float target = fraction * GetLength();
    const int end = SegmentEnd(target);
    const PathNode& a = m_nodes[end - 1];
    const PathNode& b = m_nodes[end];
    const float span = b.length - a.length;
    if (IsZero(span))
        return a.Pos();
    const float u = (target - a.length) / span;
    return a.Pos() + (b.Pos() - a.Pos()) * u;
}

void Path::Interpolate(float fraction, float& x, float& y, float& z) const {
    const Vec3 p = Interpolate(fraction);
    x = p.x;
    y = p.y;
    z = p.z;
}

Vec2 Path::Interpolate2D(float fraction) const {
    const Vec3 p = Interpolate(fraction);
    return {p.x, p.y};
}

Vec3 Path::InterpolateN(float fraction) const {
    const int n = m_nodes.Count();
    if (n == 0)
        return {};
    if (n == 1)
        return m_nodes[0].Pos();
    const float u = float(n - 1) * fraction;
    const float cell = std::trunc(u);
    // Outside the nodes the end segments extrapolate; a fraction that is not a number stays at the first node.
    const int i = cell >= float(n - 2) ? n - 2 : (cell > 0 ? int(cell) : 0);
    return m_nodes[i].Pos() + (m_nodes[i + 1].Pos() - m_nodes[i].Pos()) * (u - float(i));
}

// Squared distances order the nodes just as well. On a tie the earlier node wins, and an empty
// path gives -1.
int Path::GetNearestNode(const Vec3& p) const {
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < m_nodes.Count(); ++i) {
        const Vec3 d = m_nodes[i].Pos() - p;
        const float squared = VecDot(d, d);
        if (best < 0 || squared < bestDistance) {
            best = i;
            bestDistance = squared;
        }
    }
    return best;
}

// The length along the path at the point of segment first -> first + 1 nearest to p, and the projection parameter
// c behind it.
void Path::NearestOnSegment(int first, const Vec3& p, float& length, float& c) const {
    const PathNode& a = m_nodes[first];
    const PathNode& b = m_nodes[first + 1];
    const Vec3 s = b.Pos() - a.Pos();
    const Vec3 rel = p - a.Pos();
    const float squared = VecDot(s, s);
    // The projection holds on the segment's line too: a point there behind the start projects before it.
    c = IsZero(squared) ? 0 : VecDot(rel, s) / squared;
    // The length is held to the segment but c is not: GetNearestPos reads c > 1 as a sign that p
    // lies past its end.
    if (c < 0)
        length = a.length;
    else if (c > 1)
        length = b.length;
    else
        length = a.length + (b.length - a.length) * c;
}

// Tries only the segments that meet at the nearest node. For nodes (0, 0, 0), (10, 0, 0), (10, 10,
// 0) and p = (12, 4, 0) that is node 1; the first segment gives c = 1.2, so the second is tried,
// giving length 14 of 20 and the result 0.7.
float Path::GetNearestPos(const Vec3& p) const {
    const int n = GetNearestNode(p);
    const float total = GetLength();
    if (n < 0 || IsZero(total))
        return 0;
    float length = 0;
    float c = 2; // as if beyond the end of a segment before node 0, so that the one after it is tried
    if (n > 0)
        NearestOnSegment(n - 1, p, length, c);
    if (n < m_nodes.Count() - 1 && c > 1)
        NearestOnSegment(n, p, length, c);
    return length / total;
}

void Path::GetTangent(float fraction, Vec3& tangent) const {
    const int n = m_nodes.Count();
    tangent = {};
    if (n < 2)
        return;
    // A closed path wraps the fraction, so -0.25 becomes 0.75 and 1 becomes 0; an open one stops
    // at its ends.
    if (m_closed) {
        fraction = std::fmod(fraction, 1.0f);
        if (fraction < 0)
            fraction += 1;
    } else {
        fraction = std::clamp(fraction, 0.0f, 1.0f);
    }
    if (!std::isfinite(fraction))
        fraction = 0;
    const float target = fraction * GetLength();
    const int end = SegmentEnd(target);
    const Vec3 own = SegmentVector(end);
    const float span = m_nodes[end].length - m_nodes[end - 1].length;
    const float half = span / 2;
    const Vec3 closing = m_nodes[0].Pos() - m_nodes[n - 1].Pos();
    // The neighbour's weight falls from 1 at the shared node to 0 in the middle of the segment.
    // Both segments thus reach the same sum at their node, and the direction turns there without a
    // jump. At an open end the neighbour is the segment itself, which leaves the direction as it
    // is.
    Vec3 sum = own;
    if (!IsZero(half)) {
        const float x = target - m_nodes[end - 1].length;
        if (x < half) {
            const Vec3 before = end > 1 ? SegmentVector(end - 1) : (m_closed ? closing : own);
            sum += before * (1 - x / half);
        } else {
            const Vec3 after = end < n - 1 ? SegmentVector(end + 1) : (m_closed ? closing : own);
            sum += after * (1 - (span - x) / half);
        }
    }
    tangent = sum.GetNormalized();
}

void Path::GetTangent(float fraction, Vec2& tangent) const {
    Vec3 t;
    GetTangent(fraction, t);
    tangent = {t.x, t.y};
}

// The direction from the previous node to the next, wrapping around in a closed path. An open
// path's end nodes use their single segment instead. i must be a valid node index.
Vec3 Path::GetNodeTangent(int i) const {
    const int n = m_nodes.Count();
    if (n < 2)
        return {};
    const Vec3 node = m_nodes[i].Pos();
    const Vec3 prev = m_nodes[i > 0 ? i - 1 : n - 1].Pos();
    const Vec3 next = m_nodes[i < n - 1 ? i + 1 : 0].Pos();
    Vec3 sum = (node - prev) + (next - node);
    if (!m_closed && i == 0)
        sum = (next - node) * 2.0f;
    else if (!m_closed && i == n - 1)
        sum = (node - prev) * 2.0f;
    return sum.GetNormalized();
}

// Makes count + 1 nodes, evenly spaced in t rather than in length; a count of 0 or less leaves one
// node at t = 0. Clear also resets m_closed, so a looped spline does not make the path closed.
void Path::Load(const Spline& spline, int count) {
    Clear();
    const float step = count > 0 ? 1.0f / float(count) : 0;
    float t = 0;
    for (int i = 0; i <= std::max(count, 0); ++i, t += step) {
        Vec3 p;
        spline.Interpolate(t, p);
        AddNode(p);
    }
}

// ---- Spline --------------------------------------------------------------------------------------------------------

void Spline::AddControl(const Vec3& v) {
    m_controls.Push(v);
    MakeKnotVec();
}

void Spline::InsertControl(int index, const Vec3& v) {
    m_controls.Insert(std::clamp(index, 0, m_controls.Count()), v);
    MakeKnotVec();
}

// An index out of range changes nothing here, whereas InsertControl and RemoveControl clamp it to
// the nearest end.
void Spline::SetControl(int index, float x, float y, float z) {
    if (index >= 0 && index < m_controls.Count())
        m_controls[index] = {x, y, z};
    MakeKnotVec();
}

void Spline::RemoveControl(int index) {
    if (m_controls.IsEmpty())
        return;
    m_controls.Remove(std::clamp(index, 0, m_controls.Count() - 1));
    MakeKnotVec();
}

// CalcN calls itself up to twice per degree, so the limit also bounds the cost of a point. A
// degree too high for the present controls is kept, and lowered only where an open spline is
// evaluated.
void Spline::SetDegree(int degree) {
    m_degree = std::clamp(degree, 0, kMaxDegree);
    MakeKnotVec();
}

void Spline::SetLoop(bool loop) {
    m_loop = loop;
    MakeKnotVec();
}

// Returns the lowest index whose control lies within maxDistance, the bound included, or -1.
int Spline::GetNearestControl(float x, float y, float z, int maxDistance) const {
    const Vec3 p{x, y, z};
    for (int i = 0; i < m_controls.Count(); ++i)
        if (Distance(m_controls[i], p) <= float(maxDistance))
            return i;
    return -1;
}

void Spline::SetKnot(int i, float value) {
    while (m_knots.Count() <= i)
        m_knots.Push(0.0f);
    m_knots[i] = value;
}

// Below two controls no knots are needed, as Interpolate then answers without them. SetKnot only
// grows the array, so old knots can stay behind the new ones, past the highest index Interpolate
// reaches.
void Spline::MakeKnotVec() {
    const int c = m_controls.Count();
    if (c < 2)
        return;
    if (m_loop) {
        const int last = c + 2 * m_degree;
        for (int i = 0; i <= last; ++i)
            SetKnot(i, float(i) / float(last));
        return;
    }
    // The p + 1 equal knots at each end make the curve start and finish on its outer controls.
    // Five controls of degree 3 give four zeros, 1/2 and four ones.
    const int p = std::min(m_degree, c - 1);
    int k = 0;
    for (int i = 0; i <= p; ++i)
        SetKnot(k++, 0);
    for (int a = 1; a <= c - 1 - p; ++a)
        SetKnot(k++, float(a) / float(c - p));
    for (int i = 0; i <= p; ++i)
        SetKnot(k++, 1);
}

// The Cox-de Boor recursion: the weight of control i at u. A term over a zero knot span, which
// repeated knots cause, counts as 0 instead of dividing by zero. With knots 0, 0, 0, 1, 1, 1 and
// degree 2 the three weights at u = 0.5 are 0.25, 0.5 and 0.25.
float Spline::CalcN(int i, int p, float u) const {
    if (p <= 0)
        return Knot(i) <= u && u < Knot(i + 1) ? 1.0f : 0.0f;
    float sum = 0;
    const float d1 = Knot(i + p) - Knot(i);
    if (!IsZero(d1))
        sum += (u - Knot(i)) / d1 * CalcN(i, p - 1, u);
    const float d2 = Knot(i + p + 1) - Knot(i + 1);
    if (!IsZero(d2))
        sum += (Knot(i + p + 1) - u) / d2 * CalcN(i + 1, p - 1, u);
    return sum;
}

// The derivative of CalcN by u, from the product rule on each of its two terms, with the same
// treatment of zero spans.
float Spline::CalcDNdt(int i, int p, float u) const {
    if (p < 1)
        return 0;
    const float d1 = Knot(i + p) - Knot(i);
    const float d2 = Knot(i + p + 1) - Knot(i + 1);
    const float second =
        IsZero(d2) ? 0 : (CalcDNdt(i + 1, p - 1, u) * (Knot(i + p + 1) - u) - CalcN(i + 1, p - 1, u)) / d2;
    if (IsZero(d1))
        return second;
    return (CalcN(i, p - 1, u) + CalcDNdt(i, p - 1, u) * (u - Knot(i))) / d1 + second;
}

void Spline::Interpolate(float t, Vec3& position) const {
    position = {};
    const int c = m_controls.Count();
    if (c == 0)
        return;
    if (c == 1) {
        position = m_controls[0];
        return;
    }
    if (!m_loop) {
        // The ends are answered directly: the base spans of CalcN are half open, so at u = 1 every
        // weight would be 0.
        if (t <= 0) {
            position = m_controls[0];
        } else if (t >= 1) {
            position = m_controls[c - 1];
        } else {
            const int p = std::min(m_degree, c - 1);
            for (int i = 0; i < c; ++i)
                position += m_controls[i] * CalcN(i, p, t);
        }
        return;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    // The first m_degree controls are used again after the last one, and u keeps to the knots
    // where a full set of weights overlaps. Four controls of degree 3 give n = 7 and b = 0.3, so u
    // runs from 0.3 to 0.7 and the curve closes on itself.
    const int n = c + m_degree;
    const float b = float(m_degree) / float(m_degree + n);
    const float u = b + (1 - 2 * b) * t;
    for (int i = 0; i < n; ++i)
        position += m_controls[i % c] * CalcN(i, m_degree, u);
}

float Spline::CalcLength(float step) const {
    if (!(step > 0))
        return 0;
    // The cap is applied before the conversion, so a tiny step cannot overflow the int. A step of
    // 0.25 gives 5 samples; the first repeats the starting point and adds nothing, leaving four
    // chords.
    const int samples = int(std::min(1.0f / step, float(kMaxLengthSamples))) + 1;
    Vec3 previous;
    Interpolate(0, previous);
    float length = 0;
    float t = 0;
    for (int k = 0; k < samples; ++k, t += step) {
        Vec3 point;
        Interpolate(std::min(t, 1.0f), point);
        length += Distance(previous, point);
        previous = point;
    }
    return length;
}
