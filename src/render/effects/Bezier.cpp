/*
 * Turns a list of points into a smooth run of samples, with one cubic curve between each pair of
 * neighbouring nodes. CreateLinePath copies the points into nodes; SampleLinePath has Measure fill
 * in their directions, tangents and bends, then samples the curves. Measure has to finish first,
 * because a curve reads the tangent and bend of both its end nodes.
 */
#include "render/effects/Bezier.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSamplesPerSegment = 16;
constexpr float kShortVector = 1e-6f;

// How long a node's handles are, as a share of the segment: 0.35 on a straight run, 0.05 on a sharp turn.
float HandleShare(float bend) {
    // A straight run has a bend of -1 and gives 0 here; a right angle has 0 and gives 0.5, so its
    // share is 0.05 + 0.75 * 0.3 = 0.275.
    const float straightness = (bend + 1) / 2;
    return 0.05f + (1 - straightness * straightness) * 0.3f;
}

void Measure(QEL::Array<LinePathNode>& nodes) {
    const int n = nodes.Count();
    for (int j = 0; j + 1 < n; ++j) {
        LinePathNode& node = nodes[j];
        node.direction = nodes[j + 1].position - node.position;
        node.length = VecLength(node.direction);
        node.direction.Normalize();
        if (j == 0) {
            node.tangent = node.direction;
            node.bend = 0;
            continue;
        }
        const Vec3 back = -nodes[j - 1].direction;
        const Vec3 normal = VecCross(node.direction, back);
        const Vec3 half = (back + node.direction) * 0.5f;
        // Points along the sum of the incoming and outgoing directions. On a straight run `half`
        // vanishes, on a reversal `normal` does; the zero tangent then puts the handles on the
        // node itself.
        node.tangent = VecCross(half, normal);
        if (VecLength(node.tangent) < kShortVector)
            node.tangent = Vec3{};
        else
            node.tangent.Normalize();
        node.bend = std::clamp(VecDot(back, node.direction), -1.0f, 1.0f);
    }
    LinePathNode& last = nodes[n - 1];
    last.direction = nodes[n - 2].direction;
    last.tangent = nodes[n - 2].tangent;
    last.length = 0;
    last.bend = 0;
}

} // namespace

void SampleLinePath(QEL::Array<LinePathNode>& nodes, QEL::Array<Vec3>& out) {
    const int n = nodes.Count();
    if (n < 2)
        return;
    Measure(nodes);
    TBezier<Vec3> segment;
    for (int k = 0; k < 4; ++k)
        segment.AddControl(Vec3{});
    for (int j = 0; j + 1 < n; ++j) {
        LinePathNode const& a = nodes[j];
        LinePathNode const& b = nodes[j + 1];
        segment.SetControl(0, a.position);
        segment.SetControl(1, a.position + a.tangent * (HandleShare(a.bend) * a.length));
        // Uses a.length because this handle belongs to the segment from a to b; b.length is that
        // of the next segment, and 0 at the last node.
        segment.SetControl(2, b.position - b.tangent * (HandleShare(b.bend) * a.length));
        segment.SetControl(3, b.position);
        const bool lastSegment = j + 2 == n;
        // Dividing by 16 stops short of the segment's end, which the next segment supplies as its
        // first sample. The last one divides by 15, so s = 15 gives t = 1.
        const float divisions = static_cast<float>(lastSegment ? kSamplesPerSegment - 1 : kSamplesPerSegment);
        for (int s = 0; s < kSamplesPerSegment; ++s) {
            Vec3 point;
            segment.Interpolate(static_cast<float>(s) / divisions, point);
            out.Push(point);
        }
    }
}

float CreateLinePath(QEL::Array<Vec3> const& points, QEL::Array<Vec3>& out) {
    static QEL::Array<LinePathNode> scratch;
    out.RemoveAll();
    scratch.RemoveAll();
    for (Vec3 const& p : points)
        scratch.Push(LinePathNode{p, {}, {}, 0, 0});
    // Fewer than two points leave `out` empty and the length 0.
    SampleLinePath(scratch, out);
    float length = 0;
    for (int i = 1; i < out.Count(); ++i)
        length += VecLength(out[i] - out[i - 1]);
    return length;
}
