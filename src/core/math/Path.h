// Polylines with cumulative lengths, and the B-splines they can be sampled from.
//
//     Path path;
//     path.AddNode(0, 0, 0);
//     path.AddNode(3, 4, 0);               // length 5 so far
//     Vec3 half = path.Interpolate(0.5f);  // the point at half of the length
//
//     Spline spline;                        // cubic, not looping
//     for (const Vec3& p : controls) spline.AddControl(p);
//     path.Load(spline, 32);                // 33 nodes along the curve
//
// Every node carries the length of the polyline up to it, so a position at any fraction of the length is one
// search and one mix. A Spline is a Cox-de Boor B-spline over its control points with a clamped or looping knot
// vector, rebuilt after each change of controls, degree or looping. Both own their data; copies are deep. Main
// thread only; nothing fails (queries on empty paths give the origin or -1).
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"

struct PathNode {
    float x = 0, y = 0, z = 0;
    /// Length of the polyline from the first node to this one.
    float length = 0;

    Vec3 Pos() const { return {x, y, z}; }
};

class Spline;

class Path {
public:
    Path() = default;
    Path(const Path&) = default;
    Path& operator=(const Path&) = default;
    virtual ~Path() = default;

    void Clear();
    void SetClosed(bool closed) { m_closed = closed; }
    bool IsClosed() const { return m_closed; }

    void AddNode(float x, float y, float z);
    void AddNode(float x, float y) { AddNode(x, y, 0); }
    void AddNode(const Vec2& p) { AddNode(p.x, p.y, 0); }
    void AddNode(const Vec3& p) { AddNode(p.x, p.y, p.z); }
    /// Inserts a node before `index` (appends at or past the end) and lengthens the nodes behind it.
    void InsertNode(int index, const Vec3& p);

    /// The length of the whole path; 0 when empty.
    float GetLength() const;
    int GetNodeCount() const { return m_nodes.Count(); }
    const PathNode& GetNode(int i) const { return m_nodes[i]; }
    Vec3 GetNodePos(int i) const { return m_nodes[i].Pos(); }

    /// The point at `fraction` of the length; fractions outside 0..1 extrapolate the end segments.
    Vec3 Interpolate(float fraction) const;
    void Interpolate(float fraction, float& x, float& y, float& z) const;
    Vec2 Interpolate2D(float fraction) const;
    /// The point by node index: fraction 0..1 spans the nodes evenly, whatever the segment lengths.
    Vec3 InterpolateN(float fraction) const;

    /// The node nearest to `p` (the first of equals), -1 for an empty path.
    int GetNearestNode(const Vec3& p) const;
    /// The fraction of the length at the point of the path nearest to `p`, searched on the segments beside the
    /// nearest node.
    float GetNearestPos(const Vec3& p) const;

    /// The unit tangent at `fraction`, blended across the nodes so that it turns smoothly.
    void GetTangent(float fraction, Vec3& tangent) const;
    void GetTangent(float fraction, Vec2& tangent) const;
    Vec3 GetNodeTangent(int i) const;

    /// Makes the path afresh, open, from count + 1 points of the spline at t = 0, 1/count, ... 1.
    void Load(const Spline& spline, int count);

private:
    int SegmentEnd(float target) const;
    Vec3 SegmentVector(int endNode) const;
    void NearestOnSegment(int first, const Vec3& p, float& length, float& c) const;

    QEL::Array<PathNode> m_nodes;
    bool m_closed = false;
};

class Spline {
public:
    static constexpr int kMaxDegree = 6;

    void AddControl(float x, float y, float z) { AddControl(Vec3{x, y, z}); }
    void AddControl(const Vec3& v);
    /// A negative index inserts first; an index at or past the end appends.
    void InsertControl(int index, const Vec3& v);
    void SetControl(int index, float x, float y, float z);
    /// Removes the control at `index`, clamped to the controls there are.
    void RemoveControl(int index);
    /// Empties the controls; the knot vector is left as it was.
    void RemoveAllControls() { m_controls.RemoveAll(); }
    /// The degree is kept within 0..6.
    void SetDegree(int degree);
    void SetLoop(bool loop);

    int GetControlCount() const { return m_controls.Count(); }
    const Vec3& GetControl(int i) const { return m_controls[i]; }
    int GetDegree() const { return m_degree; }
    bool IsLooping() const { return m_loop; }
    const QEL::Array<float>& GetKnots() const { return m_knots; }

    /// The first control (in order) within `maxDistance` of the point, or -1.
    int GetNearestControl(float x, float y, float z, int maxDistance) const;

    /// The basis function N(i, p) at u, and its derivative.
    float CalcN(int i, int p, float u) const;
    float CalcDNdt(int i, int p, float u) const;

    /// The point at t in 0..1.
    void Interpolate(float t, Vec3& position) const;
    /// The length of the polyline through the points at t = 0, step, 2 step, ... (capped at 1).
    float CalcLength(float step) const;

private:
    void MakeKnotVec();
    float Knot(int i) const { return i >= 0 && i < m_knots.Count() ? m_knots[i] : 0.0f; }
    void SetKnot(int i, float value);

    QEL::Array<float> m_knots;
    QEL::Array<Vec3> m_controls;
    int m_degree = 3;
    bool m_loop = false;
};
