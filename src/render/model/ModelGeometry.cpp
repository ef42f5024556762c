/*
 * Builds simple shapes, splits faces along a flat cut, clips triangles against a convex model and
 * looks for the time at which two moving models meet. Clipping, projection and the collision test
 * share one path: a bounding box rejects distant triangles cheaply, then ClipPolygon trims the
 * others by one clip face after another. That path reads final geometry, so it must be up to date
 * in the models passed in, while slicing works on the stored positions and refreshes the final
 * ones afterwards. TestCollision repeats the collision test on two shared global copies, so its
 * calls must not overlap.
 */
#include "render/model/ModelGeometry.h"

#include "core/containers/HashMap.h"

#include <cmath>

namespace QEL {

// Both copies are overwritten by each TestCollision call and afterwards still stand where its last
// sample placed them.
Model testM0;
Model testM1;

namespace {

// Corners within this distance of a cut lie on it; a crossing is found only with a denominator above it.
constexpr float kOnCut = 0.0001f;
constexpr float kClipDenominator = 0.001f;
// Five samples make four steps, with both ends of the interval included.
constexpr int kSamplesPerRound = 5;
// A limit over all rounds of one TestCollision call together, not for each round.
constexpr int kMaxSamples = 100;

// Two faces sharing an edge may run along it in opposite directions, so the ends are sorted first:
// (7, 3) and (3, 7) both give 3 in the upper half and 7 in the lower.
uint64_t EdgeKey(int a, int b) {
    if (a > b)
        std::swap(a, b);
    return uint64_t(uint32_t(a)) << 32 | uint32_t(b);
}

// Blends the four bytes one by one so that none carries into its neighbour. This needs t within
// 0..1. Halfway between 0x00 and 0xff is 127.5, which lround takes to 128.
uint32_t BlendColour(uint32_t a, uint32_t b, float t) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float x = float((a >> shift) & 0xff), y = float((b >> shift) & 0xff);
        result |= uint32_t(std::lround(x + (y - x) * t)) << shift;
    }
    return result;
}

// ---- slicing -------------------------------------------------------------------------------------------------------

class Slicer {
public:
    Slicer(Model& model, const Vec3& point, const Vec3& normal) : m_model(model), m_point(point), m_normal(normal) {}

    void Run() {
        QEL::Array<ModelFace> work = m_model.TakeFaces();
        // `work` grows during the loop: SplitAtKnownCuts pushes halves to its end, and Count() is
        // read again on each turn, so they get their own pass. The finished pieces go to the model
        // instead and are not met again.
        for (int f = 0; f < work.Count(); ++f) {
            // A copy, because pushing to `work` may move its elements while the corners are still
            // being changed.
            int corner[3] = {work[f].vertex[0], work[f].vertex[1], work[f].vertex[2]};
            SplitAtKnownCuts(corner, work);
            CutFace(corner);
        }
    }

private:
    // Uses the stored positions, not the final ones, because NewVertex adds its results through
    // AddPos and both must lie in the same space.
    Vec3 Pos(int vertex) const { return m_model.GetPos(m_model.GetVertex(vertex).position); }
    // Signed, and scaled by the length of m_normal: with a normal of length 2 every value doubles,
    // and kOnCut then covers half the width.
    float Distance(int vertex) const { return VecDot(Pos(vertex) - m_point, m_normal); }

    // A face with an edge that an earlier face's cut split gets the new vertex on that edge: it keeps one half and
    // the other half is worked through later.
    void SplitAtKnownCuts(int* corner, QEL::Array<ModelFace>& work) {
        for (int k = 0; k < 3; ++k) {
            const int a = corner[k], b = corner[(k + 1) % 3], c = corner[(k + 2) % 3];
            const uint32_t found = m_splits.Find(EdgeKey(a, b));
            if (found == HashMap<uint64_t, int>::kAbsent)
                continue;
            const int split = m_splits.Get(found);
            // With s on the edge a-b, the face (a, b, c) becomes (a, s, c) in `corner` and (s, b,
            // c) in `work`. Both keep the winding of the original.
            ModelFace half;
            half.vertex[0] = split;
            half.vertex[1] = b;
            half.vertex[2] = c;
            work.Push(half);
            corner[(k + 1) % 3] = split;
            return;
        }
    }

    int NewVertex(int p, int c, float t) {
        // These references hold because only the position, normal, UV and colour lists grow before
        // the last line; the vertex list itself is extended there, when they are no longer needed.
        const ModelVertex& vp = m_model.GetVertex(p);
        const ModelVertex& vc = m_model.GetVertex(c);
        ModelVertex v;
        v.position = m_model.AddPos(Pos(p) + (Pos(c) - Pos(p)) * t);
        // The vertex p, at t = 0, decides which attributes the new vertex has. Where c lacks one,
        // p's value stands in at both ends, so the blend leaves it unchanged.
        if (vp.normal >= 0) {
            const Vec3 np = m_model.GetNormal(vp.normal);
            const Vec3 nc = vc.normal >= 0 ? m_model.GetNormal(vc.normal) : np;
            // A blend of two unit normals is shorter than 1: halfway between two at right angles
            // it is about 0.707 long, so it is scaled back.
            v.normal = m_model.AddNormal((np * (1 - t) + nc * t).GetNormalized());
        }
        if (vp.uv >= 0) {
            const Vec2 up = m_model.GetUV(vp.uv);
            const Vec2 uc = vc.uv >= 0 ? m_model.GetUV(vc.uv) : up;
            v.uv = m_model.AddUV(up * (1 - t) + uc * t);
        }
        if (vp.colour >= 0) {
            const uint32_t cp = m_model.GetDiffuse(vp.colour);
            v.colour = m_model.AddDiffuse(BlendColour(cp, vc.colour >= 0 ? m_model.GetDiffuse(vc.colour) : cp, t));
        }
        return m_model.AddVertex(v);
    }

    void CutFace(const int* corner) {
        // Each of the three turns adds at most one crossing and one corner to a side, so six slots
        // are enough.
        int below[6], above[6];
        int belowCount = 0, aboveCount = 0;
        auto toBoth = [&](int v) {
            below[belowCount++] = v;
            above[aboveCount++] = v;
        };
        // Each turn handles the edge from p to c and puts the crossing in before c, so both pieces
        // keep the face's winding. With A below and B and C above, the crossings m1 on C-A and m2
        // on A-B give below = m1, A, m2 and above = m1, m2, B, C.
        for (int k = 0; k < 3; ++k) {
            const int c = corner[k], p = corner[(k + 2) % 3];
            const float dc = Distance(c), dp = Distance(p);
            // A corner on the cut goes to both sides by itself, so an edge that ends in one is not
            // split as well; that would put a second vertex right beside it.
            const bool onCut = std::fabs(dc) < kOnCut;
            const bool crosses = !onCut && std::fabs(dp) >= kOnCut && (dp <= 0) != (dc <= 0);
            const float den = VecDot(Pos(c) - Pos(p), m_normal);
            if (crosses && std::fabs(den) > kOnCut) {
                // The share of the way from p to c. With p at distance -1 and c at 3, this is 1 /
                // 4 = 0.25.
                const float t = VecDot(m_point - Pos(p), m_normal) / den;
                // A crossing that falls on an end of the edge uses that corner instead of adding
                // another vertex in the same place.
                if (std::fabs(t) < kNearZero) {
                    toBoth(p);
                } else if (std::fabs(1 - t) < kNearZero) {
                    toBoth(c);
                } else {
                    const int m = NewVertex(p, c, t);
                    // Lets SplitAtKnownCuts give the same vertex to a later face on this edge, so
                    // that the neighbours stay joined.
                    m_splits.Insert(EdgeKey(p, c), m);
                    toBoth(m);
                }
            }
            if (onCut)
                toBoth(c);
            else if (dc <= 0)
                below[belowCount++] = c;
            else
                above[aboveCount++] = c;
        }
        // Two vertices enclose no area. A face above the cut with one edge lying on it puts just
        // those two corners into `below`, and no piece is made there.
        if (belowCount > 2)
            m_model.AddFace(below, belowCount);
        if (aboveCount > 2)
            m_model.AddFace(above, aboveCount);
    }

    Model& m_model;
    Vec3 m_point, m_normal;
    // Sized for three edges per face while the model still has its faces, as Run() takes them
    // away. The initialiser reads m_model, so that member has to stay declared before this one.
    HashMap<uint64_t, int> m_splits{HashMap<uint64_t, int>::BucketsFor(m_model.GetFaceCount() * 3)};
};

// ---- clipping ------------------------------------------------------------------------------------------------------

struct ClipPoint {
    Vec3 pos;
    Vec2 uv;
};

struct Bounds {
    Vec3 lo, hi;
};

Bounds BoundsOf(const Model& m) {
    Bounds b;
    for (int i = 0; i < m.GetFinalPosCount(); ++i)
        for (int k = 0; k < 3; ++k) {
            const float v = m.GetFinalPos(i)[k];
            b.lo[k] = i == 0 ? v : std::min(b.lo[k], v);
            b.hi[k] = i == 0 ? v : std::max(b.hi[k], v);
        }
    return b;
}

Vec3 CornerPos(const Model& m, int vertex) {
    return m.CornerPos(vertex);
}

// True only when all three corners lie beyond the same side of the box. A triangle that passes a
// corner of the box diagonally gives false and is left to ClipPolygon, so this test saves work but
// doesn't decide what is inside. Touching a side does not count as outside.
bool OutsideBox(const ClipPoint* p, const Bounds& b) {
    for (int k = 0; k < 3; ++k) {
        if (p[0].pos[k] < b.lo[k] && p[1].pos[k] < b.lo[k] && p[2].pos[k] < b.lo[k])
            return true;
        if (p[0].pos[k] > b.hi[k] && p[1].pos[k] > b.hi[k] && p[2].pos[k] > b.hi[k])
            return true;
    }
    return false;
}

// Sutherland-Hodgman against every face surface of the convex clip.
void ClipPolygon(QEL::Array<ClipPoint>& polygon, const Model& clip) {
    QEL::Array<ClipPoint> next;
    for (int f = 0; f < clip.GetFaceCount() && polygon.Count() > 0; ++f) {
        const ModelFace& face = clip.GetFace(f);
        const Vec3 q = CornerPos(clip, face.vertex[0]);
        // Computed from the corners rather than read from face.normal, so the clip's winding
        // decides which side is inside. A clip without faces leaves the polygon whole.
        const Vec3 n = FaceNormal(q, CornerPos(clip, face.vertex[1]), CornerPos(clip, face.vertex[2]));
        next.RemoveAll();
        for (int i = 0; i < polygon.Count(); ++i) {
            // Adding Count() - 1 before the remainder makes the first point follow the last: in a
            // polygon of four, i = 0 gives index 3.
            const ClipPoint& prev = polygon[(i + polygon.Count() - 1) % polygon.Count()];
            const ClipPoint& cur = polygon[i];
            const bool curIn = VecDot(cur.pos - q, n) <= 0;
            const bool prevIn = VecDot(prev.pos - q, n) <= 0;
            // An edge going out adds only its crossing, and an edge coming in adds the crossing
            // and then cur, which keeps the points in order around the outline.
            if (curIn != prevIn) {
                const float den = VecDot(cur.pos - prev.pos, n);
                if (std::fabs(den) > kClipDenominator) {
                    const float t = VecDot(q - prev.pos, n) / den;
                    next.Push({prev.pos + (cur.pos - prev.pos) * t, prev.uv + (cur.uv - prev.uv) * t});
                }
            }
            if (curIn)
                next.Push(cur);
        }
        polygon = next;
    }
}

// `uvOf` supplies the output UV for a clipped point. `out` is cleared before anything is read, so
// it must be neither `model` nor `clip`.
template <typename UVOf>
void ClipInto(const Model& model, const Model& clip, Model& out, UVOf uvOf) {
    out.Clear();
    const Bounds box = BoundsOf(clip);
    QEL::Array<ClipPoint> polygon;
    QEL::Array<ModelVertex> corners;
    for (int f = 0; f < model.GetFaceCount(); ++f) {
        ClipPoint tri[3];
        for (int k = 0; k < 3; ++k) {
            const int v = model.GetFace(f).vertex[k];
            const int uv = model.GetVertex(v).uv;
            tri[k].pos = CornerPos(model, v);
            tri[k].uv = uv >= 0 ? model.GetUV(uv) : Vec2{};
        }
        if (OutsideBox(tri, box))
            continue;
        polygon.RemoveAll();
        for (const ClipPoint& p : tri)
            polygon.Push(p);
        ClipPolygon(polygon, clip);
        if (polygon.Count() < 3)
            continue;
        // Each output face gets positions, UVs and vertices of its own, sharing none with its
        // neighbours. The two -1 entries mean no normal and no colour.
        corners.RemoveAll();
        for (const ClipPoint& p : polygon)
            corners.Push({out.AddPos(p.pos), out.AddUV(uvOf(p)), -1, -1});
        out.AddFace(corners);
    }
    out.CalcFinalGeometry();
    out.CalculateFaceNormals();
    out.CalcMeshData();
}

} // namespace

// ---- shapes --------------------------------------------------------------------------------------------------------

void CreateCube(float size, Model& model) {
    model.Clear();
    for (int i = 0; i < 8; ++i) {
        // i % 4 goes round a square as (0,0), (1,0), (1,1), (0,1), and i / 4 chooses the lower or
        // upper one. Corner 6 has x = y = z = 1 and ends up at 0.5 * size on every axis.
        const int x = (i % 4 == 1 || i % 4 == 2) ? 1 : 0;
        const int y = (i % 4) / 2, z = i / 4;
        model.AddPos(Vec3{float(x) - 0.5f, float(y) - 0.5f, float(z) - 0.5f} * size);
    }
    // The order of the corners makes FaceNormal point outwards, as ClipPolygon needs. For the
    // first quad, at the bottom, (p2 - p0) x (p1 - p0) points along -z.
    const int quads[6][4] = {{0, 1, 2, 3}, {1, 5, 6, 2}, {5, 4, 7, 6}, {4, 0, 3, 7}, {4, 5, 1, 0}, {3, 2, 6, 7}};
    QEL::Array<ModelVertex> corners;
    for (const auto& quad : quads) {
        const int normal =
            model.AddNormal(FaceNormal(model.GetPos(quad[0]), model.GetPos(quad[1]), model.GetPos(quad[2])));
        corners.RemoveAll();
        // Three quads meet at each position but have different normals, so each quad makes its own
        // vertices: 24 on 8 positions.
        for (int corner : quad)
            corners.Push({corner, -1, normal, -1});
        model.AddFace(corners);
    }
    model.CalcFinalGeometry();
    model.CalculateFaceNormals();
    model.CalcMeshData();
}

void CreateCylinder(int segments, float radius, float height, Model& model) {
    model.Clear();
    if (segments < 1)
        return;
    const int down = model.AddNormal({0, 0, -1});
    const int up = model.AddNormal({0, 0, 1});
    QEL::Array<int> bottom, top, outward;
    for (int i = 0; i < segments; ++i) {
        // Starts half a segment round, so that flat sides face the axes when there are four. With
        // radius 1 the first two corners are then near (0.707, 0.707) and (-0.707, 0.707).
        const float a = -kPi / float(segments) - 2 * kPi * float(i) / float(segments);
        const float x = radius * std::cos(a), y = -radius * std::sin(a);
        bottom.Push(model.AddPos({x, y, -height / 2}));
        top.Push(model.AddPos({x, y, height / 2}));
        outward.Push(model.AddNormal({std::cos(a), -std::sin(a), 0}));
    }
    QEL::Array<ModelVertex> ring;
    QEL::Array<int> fan;
    for (const auto& [positions, normal] : {std::pair{&bottom, down}, std::pair{&top, up}}) {
        ring.RemoveAll();
        fan.RemoveAll();
        for (int i = 0; i < segments; ++i) {
            ring.Push({(*positions)[i], -1, normal, -1});
            // The ring is pushed only after this loop, so GetVertexCount() stays fixed here and
            // these are the indices its vertices will receive.
            fan.Push(model.GetVertexCount() + i);
        }
        model.PushVertices(ring);
        model.AddFace(fan);
    }
    const int side = model.GetVertexCount();
    ring.RemoveAll();
    for (int i = 0; i < segments; ++i) {
        ring.Push({bottom[i], -1, outward[i], -1});
        ring.Push({top[i], -1, outward[i], -1});
    }
    model.PushVertices(ring);
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        // The wall's vertices lie in pairs, bottom then top, and are separate from the caps'
        // because their normals point outwards. With four segments `side` is 8, and the last quad
        // wraps round to the first pair: 14, 15, 9, 8.
        const int quad[4] = {side + 2 * i, side + 2 * i + 1, side + 2 * j + 1, side + 2 * j};
        model.AddFace(quad, 4);
    }
    model.CalcFinalGeometry();
    model.CalculateFaceNormals();
    model.CalcMeshData();
}

void CreateUVSphere(int /*rings*/, int /*segments*/, float /*radius*/, Model& model) {
    model.Clear();
}

// ---- cutting -------------------------------------------------------------------------------------------------------

void SliceModel(const Vec3& point, const Vec3& normal, Model& model) {
    // `point` and `normal` are measured against the model's stored positions, so they have to be
    // given in that space.
    Slicer(model, point, normal).Run();
    model.CalcFinalGeometry();
    model.CalcMeshData();
}

void ClipModel(const Model& model, const Model& clip, Model& out) {
    ClipInto(model, clip, out, [](const ClipPoint& p) { return p.uv; });
}

void CreateProjection(const Model& model, const Model& clip, const Transform& projector, float size, Model& out) {
    const Vec3 x = projector.GetRow(0).GetNormalized();
    const Vec3 y = projector.GetRow(1).GetNormalized();
    const Vec3 origin = projector.GetTranslation();
    ClipInto(model, clip, out, [&](const ClipPoint& p) {
        // The origin maps to (0.5, 0.5), and with a size of 2 a point one unit along x gets u = 1.
        // The axes were normalised, so scaling in the projector does not change the decal's width;
        // `size` must not be 0.
        return Vec2{0.5f + VecDot(p.pos - origin, x) / size, 0.5f + VecDot(p.pos - origin, y) / size};
    });
}

// ---- collisions ----------------------------------------------------------------------------------------------------

int CollisionIntersection(const Model& mover, const Model& obstacle, const Vec3& direction, Vec3& normalSum) {
    normalSum = {};
    const Bounds box = BoundsOf(obstacle);
    QEL::Array<ClipPoint> polygon;
    int count = 0;
    for (int f = 0; f < mover.GetFaceCount(); ++f) {
        const ModelFace& face = mover.GetFace(f);
        // Written as a negated comparison so that a NaN skips the face as well. A face parallel to
        // the direction is skipped too, and a zero direction skips all of them and gives 0.
        if (!(VecDot(face.normal, direction) < 0))
            continue;
        ClipPoint tri[3];
        for (int k = 0; k < 3; ++k)
            tri[k].pos = CornerPos(mover, face.vertex[k]);
        if (OutsideBox(tri, box))
            continue;
        polygon.RemoveAll();
        for (const ClipPoint& p : tri)
            polygon.Push(p);
        ClipPolygon(polygon, obstacle);
        if (polygon.Count() >= 3) {
            normalSum += face.normal;
            ++count;
        }
    }
    return count;
}

namespace {

// Moves a copy of the model by velocity x t and tests it against the other copy.
bool HitAt(const Model& a, const Model& b, const Vec3& velA, const Vec3& velB, float t, Vec3& normalSum) {
    // Starts from the source's transform for every sample, so that the moves do not add up on the
    // copy. The face normals are refreshed because CollisionIntersection compares them with the
    // direction.
    auto place = [t](const Model& source, const Vec3& velocity, Model& copy) {
        Transform moved = source.GetTransform();
        moved.SetTranslation(moved.GetTranslation() + velocity * t);
        copy.SetTransform(moved);
        copy.CalcFinalGeometry();
        copy.CalculateFaceNormals();
    };
    place(a, velA, testM0);
    place(b, velB, testM1);
    // Seen from a, b moves with velB - velA, so the faces with which a leads are those that point
    // against it.
    return CollisionIntersection(testM0, testM1, velB - velA, normalSum) > 0;
}

} // namespace

int TestCollision(const Model& a, const Model& b, const Vec3& velA, const Vec3& velB, float maxTime, float& time,
                  Vec3& normalSum) {
    testM0 = a;
    testM1 = b;
    float start = 0, end = maxTime;
    bool collided = false;
    int samples = 0;
    time = 0;
    // Each round samples the interval and keeps only the step before the first hit. With maxTime 8
    // and contact from 5 on, 0, 2, 4 and 6 are tried and 4..6 remains; the next round, in steps of
    // 0.5, leaves 4.5..5.
    while (samples < kMaxSamples) {
        const float step = (end - start) / float(kSamplesPerRound - 1);
        bool narrowed = false;
        for (int k = 0; k < kSamplesPerRound && samples < kMaxSamples; ++k) {
            const float t = start + float(k) * step;
            time = t;
            ++samples;
            if (!HitAt(a, b, velA, velB, t, normalSum))
                continue;
            // A hit on the first sample has no earlier one to step back to; in the first round it
            // means that the models already meet at time 0.
            if (k == 0) {
                time = t;
                return 1;
            }
            start = t - step;
            end = t;
            collided = true;
            narrowed = true;
            break;
        }
        if (!narrowed || std::fabs(step) < kNearZero)
            break;
    }
    if (collided) {
        // `start` is the step before the last hit, so the time returned lies just ahead of the
        // contact found.
        time = start;
        return 1;
    }
    return 0;
}

} // namespace QEL
