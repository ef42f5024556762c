/*
 * Finds contacts between moving circles, spheres, lines and edges by reducing each to an equation
 * in time or in a line parameter. The timed tests hand their quadratic to Quadratic::Solve and
 * rely on the smaller root coming first, since that is the first touch. A miss comes back as -1 or
 * false, so callers check the result before they use a time or parameter. SphereEdgeCollision
 * works in stages: contact now, then contact with the face's plane during the step, then the end
 * points. Nothing is kept between calls.
 */
#include "core/math/Geometry.h"

#include <cmath>
#include <utility>

using QEL::kTiny;

namespace {

// Two end points move against the normal only when their separation along it is below this.
constexpr float kAgainstNormal = -0.001f;
// A sphere resting on an end point is moving into it only when their dot product is below this.
constexpr float kIntoEndPoint = -0.0001f;
// Starting values of SphereEdgeCollision's time and parameter, beyond any fraction of a step.
constexpr float kNoTime = 100;

float Cross(const Vec2& a, const Vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Parameter of the projection of p onto the segment from `start` along `dir` of squared length `squared`.
template <int N>
float Project(const Vector<float, N>& p, const Vector<float, N>& start, const Vector<float, N>& dir, float squared) {
    return VecDot(p - start, dir) / squared;
}

} // namespace

// With a near zero this is the linear b x + c = 0; with b near zero too it reports no root,
// whatever c is. The discriminant is taken in double because b * b and 4 a c may nearly cancel.
int Quadratic::Solve(float a, float b, float c) {
    count = 0;
    r0 = r1 = 0;
    if (IsZero(a)) {
        if (!IsZero(b)) {
            r0 = -c / b;
            count = 1;
        }
        return count;
    }
    const double discriminant = double(b) * b - 4.0 * a * c;
    if (discriminant < 0)
        return count;
    const double s = std::sqrt(discriminant);
    if (std::fabs(s) < kTiny) {
        r0 = float(-b / (2.0 * a));
        count = 1;
        return count;
    }
    r0 = float((-b + s) / (2.0 * a));
    r1 = float((-b - s) / (2.0 * a));
    // For positive a the root with +s is the larger one: x^2 - 3x + 2 gives r0 = 2 and r1 = 1
    // before the swap.
    if (r1 < r0)
        std::swap(r0, r1);
    count = 2;
    return count;
}

float Edge::Initialize(const Vec2& from, const Vec2& to) {
    start = from;
    end = to;
    direction = to - from;
    normal = {-direction.y, direction.x};
    squaredLength = VecDot(direction, direction);
    length = std::sqrt(squaredLength);
    if (length > 0)
        normal *= 1 / length;
    return length;
}

// Solves |p + v t| = reach. With p = (10, 0), v = (-2, 0) and both radii 4, reach is 4 and gap is
// 84; the roots are 3 and 7, and 3 is returned.
float GetCollisionTime(float px, float py, float vx, float vy, float r1, float r2) {
    const float reach = (r1 + r2) / 2;
    const float gap = px * px + py * py - reach * reach;
    if (gap < 0 || IsZero(gap))
        return 0;
    Quadratic q;
    if (q.Solve(vx * vx + vy * vy, 2 * (px * vx + py * vy), gap) == 0)
        return -1;
    return IsZero(q.r0) ? 0 : q.r0;
}

float GetEdgeCollisionTime(const Vec2& pos, float radius, const Edge& edge, const Vec2& vel) {
    // An edge without length has a zero normal, so it leaves here, before the divisions by its
    // length.
    if (VecDot(vel, edge.normal) >= 0)
        return -1;
    const Vec2& d = edge.direction;
    // The cross product of pos - start with d: m / length is the signed distance to the edge's
    // line, negative on the side the normal points to.
    const float m = pos.x * d.y - pos.y * d.x + (edge.start.y * edge.end.x - edge.start.x * edge.end.y);
    const float along = Project(pos, edge.start, d, edge.squaredLength);
    if (radius >= std::fabs(m / edge.length) && along >= 0 && along < 1)
        return 0;
    // m changes by k per unit of time, so contact is at (m + k t)^2 = (length * radius)^2. For the
    // edge (0, 0) to (10, 0), pos (5, 6), radius 2 and vel (0, -1), m = -60 and k = 10; the roots
    // are 4 and 8, and 4 is returned.
    const float k = vel.x * d.y - vel.y * d.x;
    Quadratic q;
    if (q.Solve(k * k, 2 * k * m, m * m - edge.squaredLength * radius * radius) == 0)
        return -1;
    const float t = IsZero(q.r0) ? 0 : q.r0;
    const float at = Project(pos + vel * t, edge.start, d, edge.squaredLength);
    // The range is half open: a touch at the start point counts, one exactly at the end point does
    // not.
    return at >= 0 && at < 1 ? t : -1;
}

Vec2 GetCollisionPos(const Vec2& a, float distance, const Vec2& b) {
    const float length = VecLength(b - a);
    if (IsZero(length))
        return a;
    return a + (b - a) * (distance * 0.5f / length);
}

bool LineCollision(const Vec2& pos, const Vec2& dir, float radius, const Vec2& a, Vec2& b, float& t) {
    t = 0;
    Vec2 n{-dir.y, dir.x};
    if (QEL::detail::SquaredLength(n) >= kTiny)
        n.Normalize();
    if (VecDot(n, b - a) >= kAgainstNormal)
        return false;
    const Vec2 back{-dir.x, -dir.y};
    // With pos (0, 0), dir (1, 0), radius 1, a (0, 5) and b (0, -3), den is 8 and the origin (0,
    // 1), so t = 4 / 8 and b is cut back to (0, 1).
    const float den = Cross(back, b - a);
    if (IsZero(den))
        return false;
    const Vec2 origin = pos + n * radius;
    // Where a -> b meets the line through `origin` along dir, as a fraction of a -> b; past the segment's end the
    // fraction is still given, though nothing is cut.
    t = Cross(back, origin - a) / den;
    if (t > 1)
        return false;
    b = a + (b - a) * t;
    return true;
}

bool LineIntersection(const Vec2& p0, const Vec2& p1, const Vec2& q0, Vec2& q1, float& s, float& t) {
    const Vec2 p = p1 - p0;
    const Vec2 q = q1 - q0;
    const float den = Cross(p, q);
    if (IsZero(den)) {
        s = t = 0;
        return false;
    }
    const Vec2 offset = q0 - p0;
    // Crossing p0 + s p = q0 + t q with p removes s, and crossing it with q removes t.
    t = (p.y * offset.x - p.x * offset.y) / den;
    s = (q.y * offset.x - q.x * offset.y) / den;
    q1 = q0 + q * t;
    return true;
}

bool LineArcIntersect(const Vec2& p, const Vec2& dir, const Vec2& centre, float radius, float angleStart,
                      float angleEnd, float& t, float& u) {
    t = u = 0;
    const Vec2 rel = p - centre;
    Quadratic q;
    if (q.Solve(VecDot(dir, dir), 2 * VecDot(dir, rel), VecDot(rel, rel) - radius * radius) == 0)
        return false;
    float root = q.r0;
    // On a tie the larger root wins: from the centre of a circle of radius 5 along a unit dir the
    // roots are -5 and 5, and 5 is taken, ahead of p.
    if (q.count == 2 && std::fabs(q.r1) <= std::fabs(q.r0))
        root = q.r1;
    const Vec2 at = rel + dir * root;
    t = root;
    // u is not limited to 0..1, which lets the caller tell whether the crossing lies on the arc.
    // The two angles must differ.
    u = (VecAngle(at.x, at.y) - angleStart) / (angleEnd - angleStart);
    return true;
}

namespace {

// The contact of a sphere that moves by `rel` during the step with one end point of the edge, or SphereMisses.
int EndPointContact(const Vec3& pos, const Vec3& vel, float step, float radius, const Edge2& edge, const Vec3& rel,
                    float& time, float& param) {
    const Vec3 relUnit = rel.GetNormalized();
    // Perpendicular to the motion within the x-y plane. An end point farther than radius along it
    // is passed by, and one behind the centre is left out.
    const Vec3 side{relUnit.y, -relUnit.x, 0};
    const Vec3* target = nullptr;
    float nearest = 0;
    for (const Vec3* endPoint : {&edge.start, &edge.end}) {
        const Vec3 toEnd = *endPoint - pos;
        const float ahead = VecDot(toEnd, relUnit);
        if (std::fabs(VecDot(toEnd, side)) > radius || ahead < 0)
            continue;
        if (!target || ahead < nearest) {
            target = endPoint;
            nearest = ahead;
        }
    }
    if (!target)
        return SphereMisses;
    const Vec3 from = pos - *target;
    Quadratic q;
    if (q.Solve(VecDot(rel, rel), 2 * VecDot(rel, from), VecDot(from, from) - radius * radius) == 0 || q.r0 < 0)
        return SphereMisses;
    time = q.r0;
    param = Project(pos + vel * (step * q.r0), edge.start, edge.direction, edge.squaredLength);
    return SphereHits;
}

} // namespace

int SphereEdgeCollision(const Vec3& pos, const Vec3& vel, float step, float radius, const Edge2& edge, float& time,
                        float& param, Vec3& push) {
    time = param = kNoTime;
    push = {};
    // Subtracting the mean motion of the two end points lets the edge be treated as standing
    // still.
    const Vec3 rel = vel * step - (edge.startMotion + edge.endMotion) * 0.5f;
    const float closing = VecDot(rel, edge.normal);
    const bool approaching = !(closing > 0 || IsZero(closing));
    const Vec3 d = pos - edge.start;
    const float w = VecDot(d, edge.normal);
    if (w < 0)
        return SphereMisses;
    if (radius >= w) {
        const float along = VecDot(d, edge.direction) / edge.squaredLength;
        if (along >= 0 && along <= 1) {
            time = 0;
            param = along;
            push = edge.normal * (radius - w);
            return approaching ? SphereHits : SphereMovesAway;
        }
        // Past the ends of the edge the contact is with an end point, so push runs from that point
        // to the centre instead of along the face normal.
        Vec3 e = pos - (along < 0 ? edge.start : edge.end);
        const float h = e.Normalize();
        if (radius >= h) {
            time = 0;
            param = along;
            if (VecDot(rel, e) >= kIntoEndPoint)
                return SphereRestsOnEnd;
            push = e * (radius - h);
            return approaching ? SphereHits : SphereMovesAway;
        }
    }
    if (!approaching)
        return SphereMisses;
    // The fraction of the step at which the height w has shrunk to radius: w = 5, radius 2 and
    // closing -6 give 0.5. It is negative when the sphere already reaches the plane beside the
    // edge; then only the end points remain to be tried.
    const float j = (radius - w) / closing;
    if (j > 1)
        return SphereMisses;
    if (j >= 0) {
        const float c = Project(pos + rel * j, edge.start, edge.direction, edge.squaredLength);
        if (c >= 0 && c <= 1) {
            time = j;
            param = c;
            return SphereHits;
        }
    }
    return EndPointContact(pos, vel, step, radius, edge, rel, time, param);
}
