// The drawable form of a model: an indexed triangle list over vertices that carry a position, a normal, texture
// coordinates and a colour, with the bounding box of the positions.
//
//     QEL::MeshData mesh;
//     mesh.Initialize(model);          // from the model's final (skinned, transformed) geometry
//     mesh.Flatten(1);                 // flat shading: every triangle its own vertices and face normal
//
// Face normals follow one rule throughout the model code: for a triangle (p0, p1, p2) the normal is the normalised
// (p2 - p0) x (p1 - p0). Mesh data owns its lists; copies are deep. Main thread only; nothing fails.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Transform.h"
#include "core/math/Vector.h"

#include <cstdint>

namespace QEL {

class Model;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    float u = 0, v = 0;
    uint32_t colour = 0; // 0xAARRGGBB
};
static_assert(sizeof(MeshVertex) == 36, "vertex buffers take mesh vertices as they are");

/// The face normal of a triangle, by the rule above.
Vec3 FaceNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2);

class MeshData {
public:
    static constexpr uint32_t kWhite = 0xffffffff;

    MeshData() = default;
    MeshData(const MeshData&) = default;
    MeshData& operator=(const MeshData&) = default;
    virtual ~MeshData() = default;

    /// Empties both lists; the bounds stay.
    void Clear();
    /// Rebuilds everything from the model's final geometry.
    void Initialize(const Model& model);
    /// The smallest and largest x, y, z of the positions; unchanged when there are none.
    void CalcBounds();
    /// Positions as points, normals by the rotation part (not normalised).
    void ApplyTransform(const Transform& t);
    void SetVertexColor(uint32_t colour);
    /// Negates the normals and reverses the index list, which reverses the triangles' order and winding.
    void ReverseFaces();
    /// Each vertex normal becomes the normalised sum of the face normals of its triangles.
    void Smooth();
    /// Gives every index a vertex of its own.
    void CreateTriangleVertices();
    /// Unshares the vertices and blends each normal towards its face normal by `amount` (1: flat shading).
    void Flatten(float amount);
    /// Merges vertices whose positions lie within 0.01 of an earlier one.
    void RemoveRedundantPos();
    /// Reorders each pair of triangles that forms a quad so that the shared diagonal's ends come first and third.
    void InitBaryQuads();

    QEL::Array<int> indices;
    QEL::Array<MeshVertex> vertices;
    Vec3 minimum;
    Vec3 maximum;
};

} // namespace QEL
