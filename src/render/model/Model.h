// The editable form of a 3D model: separate lists of positions, normals, texture coordinates and colours, vertices
// that combine one entry of each by index, triangle faces over the vertices, a skeleton of joints with key frames,
// and per-position skins of up to four joint influences.
//
//     QEL::Model model;
//     int p = model.AddPos({0, 0, 0}); ...                   // fill the lists
//     model.AddFace(corners);                                 // a polygon of ModelVertex corners, as a triangle fan
//     model.CalcFinalGeometry();                              // skinned, transformed geometry, then the mesh data
//     const QEL::MeshData& mesh = model.GetMeshData();
//
// Index fields hold -1 for none. Vertices that are equal in all four indices are shared; each distinct pair of
// position and normal is one geometry vertex, whose final normal the mesh uses. Finding equal vertices goes through
// an index kept beside the lists, so building a model grows linearly with its size.
//
// A model owns everything in it; copies are deep. Callers keep indices in range unless an operation says otherwise.
// Main thread only; nothing fails. Models come from the program's own binary format (Serialize, Deserialize), the
// COLLADA and OBJ readers, and code.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Transform.h"
#include "core/math/Vector.h"
#include "core/text/CString.h"
#include "render/model/MeshData.h"

#include <cstdint>
#include <memory>

class IIOStream;

namespace QEL {

struct ModelVertex {
    int position = -1, uv = -1, normal = -1, colour = -1;
    bool operator==(const ModelVertex&) const = default;
};

struct ModelFace {
    int vertex[3] = {0, 0, 0};
    Vec3 normal;
};

struct ModelSkin {
    static constexpr int kMaxInfluences = 4;
    int joint[kMaxInfluences] = {0, 0, 0, 0};
    float weight[kMaxInfluences] = {0, 0, 0, 0};
    int count = 0;
};

class Model {
public:
    struct GeomVertex {
        int position = -1, normal = -1;
        bool operator==(const GeomVertex&) const = default;
    };
    struct KeyFrame {
        Transform transform;
        float time = 0;
    };
    struct Joint {
        CString<wchar_t> name;
        Transform invBindPose, scenePose, pose, skinTransform;
        int parent = -1;
        bool computed = false;
        QEL::Array<KeyFrame> keyFrames;
    };

    Model();
    Model(const Model& other);
    Model& operator=(const Model& other);
    virtual ~Model();

    /// Empties every list and the mesh data; identity transform, empty name.
    void Clear();

    int GetPosCount() const { return m_positions.Count(); }
    int GetNormalCount() const { return m_normals.Count(); }
    int GetUVCount() const { return m_uvs.Count(); }
    int GetDiffuseCount() const { return m_colours.Count(); }
    int GetSkinCount() const { return m_skins.Count(); }
    int GetJointCount() const { return m_joints.Count(); }
    int GetWeightCount() const { return m_weights.Count(); }
    int GetVertexCount() const { return m_vertices.Count(); }
    int GetGeomVertexCount() const { return m_geomVertices.Count(); }
    int GetFaceCount() const { return m_faces.Count(); }
    int GetGeomIndexCount() const { return m_geomIndex.Count(); }
    int GetFinalPosCount() const { return m_finalPositions.Count(); }
    int GetFinalNormalCount() const { return m_finalNormals.Count(); }

    const Vec3& GetPos(int i) const { return m_positions[i]; }
    const Vec3& GetNormal(int i) const { return m_normals[i]; }
    const Vec2& GetUV(int i) const { return m_uvs[i]; }
    uint32_t GetDiffuse(int i) const { return m_colours[i]; }
    float GetWeight(int i) const { return m_weights[i]; }
    const ModelSkin& GetSkin(int i) const { return m_skins[i]; }
    const ModelVertex& GetVertex(int i) const { return m_vertices[i]; }
    const QEL::Array<ModelVertex>& GetVertices() const { return m_vertices; }
    const ModelFace& GetFace(int i) const { return m_faces[i]; }
    /// The geometry vertex of vertex i.
    int GetGeomIndex(int i) const { return m_geomIndex[i]; }
    const GeomVertex& GetGeomVertex(int g) const { return m_geomVertices[g]; }
    /// The final position of geometry vertex g's position, and its final normal.
    const Vec3& GetGeomPos(int g) const { return m_finalPositions[m_geomVertices[g].position]; }
    const Vec3& GetGeomNormal(int g) const { return m_finalNormals[g]; }
    const Vec3& GetFinalPos(int i) const { return m_finalPositions[i]; }
    /// The final position of vertex i through its geometry vertex; the origin where an index dangles.
    Vec3 CornerPos(int vertex) const;
    const MeshData& GetMeshData() const { return m_mesh; }
    MeshData& GetMeshData() { return m_mesh; }
    const CString<wchar_t>& GetName() const { return m_name; }
    const Transform& GetTransform() const { return m_transform; }

    void SetPos(int i, const Vec3& v) { m_positions[i] = v; }
    void SetUV(int i, const Vec2& v) { m_uvs[i] = v; }
    void SetDiffuse(int i, uint32_t c) { m_colours[i] = c; }
    void SetVertex(int i, const ModelVertex& v);
    /// A null name gives an empty one.
    void SetName(const wchar_t* name);
    void SetTransform(const Transform& t) { m_transform = t; }

    int AddPos(const Vec3& v);
    int AddNormal(const Vec3& v);
    int AddUV(const Vec2& v);
    int AddDiffuse(uint32_t c);
    int AddWeight(float w);

    /// Adds an influence of `joint` with the weight weights[weightIndex] to the skin of `position`, growing the skin
    /// list up to it. A full skin replaces its influence whose weight lies closest below the new one.
    void AddSkin(int position, int joint, int weightIndex);
    /// Divides each skin's weights by their sum; a skin whose weights sum to 0 or less loses its influences.
    void NormalizeSkinWeights();

    /// Appends a joint of that name unless one exists.
    void AddJoint(const wchar_t* name);
    void SetJointInvBindPose(int i, const Transform& t);
    void SetJointScenePose(int i, const Transform& t);
    void AddKeyFrame(int i, float time, const Transform& t);
    void SetJointParent(int i, int parent);
    void SetJointAnimation(int i, const Transform& t) { m_joints[i].pose = t; }
    /// The first joint of that name, else -1.
    int GetJointIndex(const wchar_t* name) const;
    const CString<wchar_t>& GetJointName(int i) const { return m_joints[i].name; }
    const Transform& GetJointInvBindPose(int i) const { return m_joints[i].invBindPose; }
    const Transform& GetJointScenePose(int i) const { return m_joints[i].scenePose; }
    const Transform& GetJointAnimation(int i) const { return m_joints[i].pose; }
    int GetJointParent(int i) const { return m_joints[i].parent; }
    int GetJointFrameCount(int i) const { return m_joints[i].keyFrames.Count(); }
    const KeyFrame& GetJointFrame(int i, int k) const { return m_joints[i].keyFrames[k]; }

    /// Points vertex `vertex`'s geometry index at a new geometry vertex of v's position and normal.
    void AddGeomVertex(int vertex, const ModelVertex& v);
    /// The index of a vertex equal to v, added when there is none yet.
    int AddVertex(const ModelVertex& v);
    void AddVertices(const QEL::Array<ModelVertex>& vertices);
    /// Appends v with a geometry vertex of its own, without looking for equal ones.
    int PushVertex(const ModelVertex& v);
    void PushVertices(const QEL::Array<ModelVertex>& vertices);

    /// A polygon as a fan of triangles (c0, c[i+1], c[i+2]); fewer than 3 corners add nothing.
    void AddFace(const QEL::Array<ModelVertex>& corners);
    void AddFace(const QEL::Array<int>& vertexIndices);
    void AddFace(const int* vertexIndices, int count);
    void RemoveFace(int i);
    /// Takes out and returns every face.
    QEL::Array<ModelFace> TakeFaces();
    void RemoveAllFaces() { m_faces.RemoveAll(); }

    /// Appends another model, shifting its indices past this model's lists.
    void AddModel(const Model& other);
    void ApplyVertexTransform(const Transform& t);
    /// The scene pose of every root joint becomes scene pose x t.
    void ApplyArmatureTransform(const Transform& t);
    void ApplyScale(float s);
    /// For each old index of a merged list, the index its entry has afterwards.
    struct Remaps {
        QEL::Array<int> normals, uvs, colours;
    };
    /// Merges exactly equal normals, UVs, colours, vertices and geometry vertices; `remaps`, when given, tells where
    /// the normals, UVs and colours went.
    void RemoveRedundancies(Remaps* remaps = nullptr);
    void CalculateFaceNormals();
    /// Splits every face into four at its edge midpoints, shared between neighbouring faces. The new faces have zero
    /// normals until recomputed.
    void Subdivide();

    /// Skins and transforms the geometry, then builds the mesh data.
    void CalcFinalGeometry();
    void CalcMeshData() { m_mesh.Initialize(*this); }

    /// Writes the model in the program's binary format; returns the bytes written.
    int Serialize(IIOStream& stream) const;
    /// Replaces this model with one read from the binary format; returns the bytes read. Counts are checked
    /// against what the stream holds, so a short or damaged file gives a partial model.
    int Deserialize(IIOStream& stream);

    void ResetTransformHeirarchy();
    void HeirarchyTransform(Joint* joint);
    void CalcTransformHeirarchy();
    /// The pose of joint i times the poses of its ancestors, computed afresh.
    void CalcTransformHeirarchy(int i, Transform& out) const;
    /// Poses blended from the key frames at `time`, then composed down the hierarchy.
    void CalcAnimationTransform(float time);

private:
    struct VertexIndex;

    void GrowJoints(int i);

    VertexIndex& Index() const;
    void ForgetIndex() const;

    QEL::Array<Vec3> m_positions;
    QEL::Array<Vec3> m_normals;
    QEL::Array<Vec2> m_uvs;
    QEL::Array<uint32_t> m_colours;
    QEL::Array<Joint> m_joints;
    QEL::Array<float> m_weights;
    QEL::Array<ModelSkin> m_skins;
    QEL::Array<ModelVertex> m_vertices;
    QEL::Array<ModelFace> m_faces;
    QEL::Array<int> m_geomIndex;
    QEL::Array<GeomVertex> m_geomVertices;
    QEL::Array<Vec3> m_finalPositions;
    QEL::Array<Vec3> m_finalNormals;
    MeshData m_mesh;
    Transform m_transform;
    CString<wchar_t> m_name;

    // Where each distinct vertex and geometry vertex first occurs; built on demand, dropped by edits it cannot
    // follow.
    mutable std::unique_ptr<VertexIndex> m_index;
};

} // namespace QEL
