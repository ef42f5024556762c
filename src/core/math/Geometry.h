// Intersection and swept-collision tests in float arithmetic.
//
//     float t, u;
//     if (LineArcIntersect(start, unitDir, centre, radius, 0, 2 * QEL::kPi, t, u) && t >= 0 && t <= strokeLength)
//         ...   // the stroke crosses the circle at start + t * unitDir, at the fraction u of the angle range
//
// The letter wheel finds where a finger's stroke crosses a letter's circle this way; the other tests (edges, circle
// and edge collision times, line collision and intersection, a sphere against a moving edge) complete the kit.
// "Near zero" means strictly inside +-2^-23 (IsZero) unless another bound is named. Pure functions, any thread.
#pragma once

#include "core/math/Vector.h"

/// Real roots of a x^2 + b x + c = 0, smaller first.
struct Quadratic {
    int count = 0;
    float r0 = 0;
    float r1 = 0;

    /// Fills count and the roots (0 where there is none) and returns the count.
    int Solve(float a, float b, float c);
};

/// A 2D segment with its direction, unit normal and length.
struct Edge {
    Vec2 start, end;
    Vec2 direction; // end - start
    Vec2 normal;    // (-direction.y, direction.x), unit length unless the edge has none
    float length = 0;
    float squaredLength = 0;

    /// Sets up the edge from its end points and returns its length.
    float Initialize(const Vec2& from, const Vec2& to);
};

/// A 3D edge of a face that moves during one step; filled by the caller.
struct Edge2 {
    Vec3 start, end;
    Vec3 startMotion, endMotion; // how far each end point moves during the step
    Vec3 normal;                 // unit normal of the face the edge bounds
    Vec3 direction;              // end - start
    float squaredLength = 0;
};

/// Time at which two circles, relative position p and relative velocity v, touch (their distance equals the mean of
/// the two radii): 0 when they touch already, -1 when they never do. The time may be negative.
float GetCollisionTime(float px, float py, float vx, float vy, float r1, float r2);

/// Time at which a circle at pos moving by vel first touches the edge: 0 when it touches now, -1 when it moves away,
/// along, or past the edge.
float GetEdgeCollisionTime(const Vec2& pos, float radius, const Edge& edge, const Vec2& vel);

/// The point `distance` / 2 along the way from a to b (a itself when they coincide).
Vec2 GetCollisionPos(const Vec2& a, float distance, const Vec2& b);

/// Pulls b of the segment a -> b back to where it meets the line through pos, offset by `radius` along the normal
/// of dir, as the fraction t of a -> b. False with t = 0 when the segment does not move against that normal or is
/// parallel; false with t above 1 when it stops short of the line.
bool LineCollision(const Vec2& pos, const Vec2& dir, float radius, const Vec2& a, Vec2& b, float& t);

/// Intersects the lines p0 -> p1 and q0 -> q1: s and t are the parameters along each, and q1 moves to the crossing.
/// False for parallel lines (s = t = 0, q1 unchanged). No range test is made.
bool LineIntersection(const Vec2& p0, const Vec2& p1, const Vec2& q0, Vec2& q1, float& s, float& t);

/// Where the line p + t dir meets the circle of `radius` about `centre`: the root with the smaller |t| (in units of
/// dir's length), and u, the crossing's angle as a fraction of angleStart..angleEnd. False when they do not meet.
bool LineArcIntersect(const Vec2& p, const Vec2& dir, const Vec2& centre, float radius, float angleStart,
                      float angleEnd, float& t, float& u);

/// Results of SphereEdgeCollision.
enum SphereContact : int {
    SphereMisses = -1,    // no contact during the step
    SphereMovesAway = 0,  // touching, but not moving into the face
    SphereHits = 1,       // contact at `time` (a fraction of the step)
    SphereRestsOnEnd = 2, // touching an end point without moving into it
};

/// A sphere at pos moving by vel x step against a face edge that moves too. time and param start at 100 and push at
/// zero; on contact time is the fraction of the step, param the place along the edge, push what separates them now.
int SphereEdgeCollision(const Vec3& pos, const Vec3& vel, float step, float radius, const Edge2& edge, float& time,
                        float& param, Vec3& push);
