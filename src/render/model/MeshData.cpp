/*
 * Flattens a Model's indexed positions, normals, texture coordinates and colours into one vertex
 * list and one triangle index list, then offers edits on them. Initialize comes first and expects
 * the model's final geometry to be computed already. The edits work in place on the shared lists,
 * three indices to a triangle, and several change the vertex count or renumber the indices, so
 * indices held outside go stale. Bounds are computed in Initialize and afterwards change only
 * through CalcBounds.
 */
#include "render/model/MeshData.h"

#include "render/model/Model.h"

#include <algorithm>

namespace QEL {

namespace {
// RemoveRedundantPos merges positions closer than 0.01 (squared 0.0001).
constexpr float kSamePosition = 0.0001f;
constexpr int kQuadIndices = 6;
} // namespace

// The operand order sets which side is the front: (0,0,0), (1,0,0), (0,1,0) gives (0,0,-1).
// Swapping the operands would turn the normals of Smooth and Flatten around.
Vec3 FaceNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    return VecCross(p2 - p0, p1 - p0).GetNormalized();
}

void MeshData::Clear() {
    indices.RemoveAll();
    vertices.RemoveAll();
}

void MeshData::Initialize(const Model& model) {
    indices.RemoveAll();
    indices.EnsureCapacity(3 * model.GetFaceCount());
    vertices.RemoveAll();
    vertices.EnsureCapacity(model.GetVertexCount());
    // CalcBounds leaves the bounds alone when there are no vertices, so they are zeroed here to
    // drop those of an earlier model.
    minimum = maximum = {};
    // Pushes one vertex for each model vertex, even one without geometry, so that the faces'
    // vertex numbers can be used as indices unchanged.
    for (int i = 0; i < model.GetVertexCount(); ++i) {
        const ModelVertex& source = model.GetVertex(i);
        // Geometry that was never computed, or an index a damaged file left dangling, reads as the origin.
        const int g = i < model.GetGeomIndexCount() ? model.GetGeomIndex(i) : -1;
        const bool hasGeometry = g >= 0 && g < model.GetGeomVertexCount();
        const int p = hasGeometry ? model.GetGeomVertex(g).position : -1;
        MeshVertex v;
        if (p >= 0 && p < model.GetFinalPosCount())
            v.position = model.GetFinalPos(p);
        // source.normal only tells whether the vertex has a normal; the value comes from the final
        // geometry, by geometry index.
        if (source.normal >= 0 && hasGeometry && g < model.GetFinalNormalCount())
            v.normal = model.GetGeomNormal(g);
        if (source.uv >= 0 && source.uv < model.GetUVCount()) {
            v.u = model.GetUV(source.uv).x;
            v.v = model.GetUV(source.uv).y;
        }
        v.colour =
            source.colour >= 0 && source.colour < model.GetDiffuseCount() ? model.GetDiffuse(source.colour) : kWhite;
        vertices.Push(v);
    }
    CalcBounds();
    // A face that names a vertex the mesh does not have would make the renderer read past its vertices: it is left
    // out.
    for (int f = 0; f < model.GetFaceCount(); ++f) {
        const int* corner = model.GetFace(f).vertex;
        if (std::all_of(corner, corner + 3, [this](int v) { return v >= 0 && v < vertices.Count(); }))
            for (int k = 0; k < 3; ++k)
                indices.Push(corner[k]);
    }
}

void MeshData::CalcBounds() {
    if (vertices.IsEmpty())
        return;
    // Starting from a real vertex instead of zero keeps the origin out of the box: positions from
    // 5 to 7 give 5 to 7, not 0 to 7.
    minimum = maximum = vertices[0].position;
    for (const MeshVertex& v : vertices)
        for (int k = 0; k < 3; ++k) {
            minimum[k] = std::min(minimum[k], v.position[k]);
            maximum[k] = std::max(maximum[k], v.position[k]);
        }
}

void MeshData::ApplyTransform(const Transform& t) {
    for (MeshVertex& v : vertices) {
        t.TransformPos(v.position);
        t.TransformVec(v.normal);
    }
}

void MeshData::SetVertexColor(uint32_t colour) {
    for (MeshVertex& v : vertices)
        v.colour = colour;
}

void MeshData::ReverseFaces() {
    for (MeshVertex& v : vertices)
        v.normal = -v.normal;
    // Reversing the whole list flips each triangle's winding and also the order of the triangles:
    // 0 1 2 3 4 5 becomes 5 4 3, 2 1 0. This relies on the index count being a multiple of 3.
    std::reverse(indices.begin(), indices.end());
}

// Sums the unit normals of the faces around each vertex, so small and large faces weigh the same.
// Only faces sharing an index are blended; vertices at equal positions stay separate unless
// RemoveRedundantPos merged them first.
void MeshData::Smooth() {
    if (indices.IsEmpty())
        return;
    for (MeshVertex& v : vertices)
        v.normal = {};
    for (int i = 0; i + 2 < indices.Count(); i += 3) {
        MeshVertex& a = vertices[indices[i]];
        MeshVertex& b = vertices[indices[i + 1]];
        MeshVertex& c = vertices[indices[i + 2]];
        const Vec3 n = FaceNormal(a.position, b.position, c.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (MeshVertex& v : vertices)
        v.normal.Normalize();
}

// Gives each triangle corner a vertex of its own: 8 vertices with 36 indices become 36 vertices,
// numbered 0 to 35. Vertices that no index uses are dropped.
void MeshData::CreateTriangleVertices() {
    QEL::Array<MeshVertex> unshared(indices.Count(), 0);
    for (int i = 0; i < indices.Count(); ++i) {
        unshared.Push(vertices[indices[i]]);
        indices[i] = i;
    }
    vertices = unshared;
}

// Blends each corner's normal towards its face's: 0 keeps the direction, 1 gives flat shading.
// Vertices are unshared first, since a shared one would be blended once for each of its faces.
void MeshData::Flatten(float amount) {
    if (indices.IsEmpty())
        return;
    CreateTriangleVertices();
    for (int i = 0; i + 2 < indices.Count(); i += 3) {
        MeshVertex* corner[3] = {&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
        const Vec3 face = FaceNormal(corner[0]->position, corner[1]->position, corner[2]->position);
        for (MeshVertex* v : corner)
            v->normal = (v->normal * (1 - amount) + face * amount).GetNormalized();
    }
}

// Compares each pair of vertices by position alone, so time grows with the square of the count. A
// merged vertex loses its own normal, texture coordinates and colour to the earlier one.
void MeshData::RemoveRedundantPos() {
    const int n = vertices.Count();
    // Each vertex's representative: itself, or the earlier vertex it merges into.
    QEL::Array<int> keptAs(n, 0);
    keptAs.Push(-1, n);
    for (int i = 0; i < n; ++i) {
        // A merged vertex attracts no others, so merges never chain. At 0, 0.008 and 0.016 on a
        // line, the second joins the first and the third stays, being 0.016 from the first.
        if (keptAs[i] >= 0)
            continue;
        keptAs[i] = i;
        for (int j = i + 1; j < n; ++j) {
            const Vec3 d = vertices[j].position - vertices[i].position;
            if (keptAs[j] < 0 && VecDot(d, d) < kSamePosition)
                keptAs[j] = i;
        }
    }
    QEL::Array<int> newIndex(n, 0);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        newIndex.Push(keptAs[i] == i ? kept : -1);
        // kept never exceeds i, so compacting in place overwrites no vertex still to be read.
        if (keptAs[i] == i)
            vertices[kept++] = vertices[i];
    }
    if (vertices.Count() > kept)
        vertices.Remove(kept, vertices.Count() - kept);
    for (int& index : indices)
        if (index >= 0 && index < n)
            index = newIndex[keptAs[index]];
}

// Takes the triangles two at a time and reorders each pair that shares an edge, putting the corner
// off that edge in the middle of its triangle. A leftover single triangle is not touched.
void MeshData::InitBaryQuads() {
    for (int base = 0; base + kQuadIndices <= indices.Count(); base += kQuadIndices) {
        int rest[kQuadIndices], shared[3];
        int restCount = 3, sharedCount = 0;
        for (int k = 0; k < 3; ++k)
            rest[k] = indices[base + k];
        for (int k = 3; k < kQuadIndices; ++k) {
            const int b = indices[base + k];
            int* found = std::find(rest, rest + restCount, b);
            // A corner found in both triangles moves from rest to shared. For 0 1 2, 0 2 3 this
            // ends with shared 0, 2 and rest 1, 3, written back as 0 1 2, 2 3 0.
            if (found != rest + restCount) {
                std::copy(found + 1, rest + restCount, found);
                --restCount;
                shared[sharedCount++] = b;
            } else {
                rest[restCount++] = b;
            }
        }
        // Pairs without exactly two common corners form no quad and keep their order.
        if (sharedCount != 2 || restCount != 2)
            continue;
        const int order[kQuadIndices] = {shared[0], rest[0], shared[1], shared[1], rest[1], shared[0]};
        for (int k = 0; k < kQuadIndices; ++k)
            indices[base + k] = order[k];
    }
}

} // namespace QEL
