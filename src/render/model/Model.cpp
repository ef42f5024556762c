/*
 * Builds a model out of lists that refer to each other by index, and turns them into posed
 * geometry. A vertex reaches its final position and normal through m_geomIndex and a geometry
 * vertex, so vertices that differ just in texture coordinates or colour share that work. Adding
 * vertices goes through a lazily built lookup, which edits of existing entries must drop. To draw
 * a pose, the joint poses are set and composed down the hierarchy first, then CalcFinalGeometry
 * skins and transforms the source lists and rebuilds the mesh data. Until it runs again, the final
 * lists and the mesh still show the state before an edit.
 */
#include "render/model/Model.h"

#include "core/containers/HashMap.h"

#include <algorithm>
#include <cstring>

namespace QEL {

namespace {

// AddSkin replaces an influence of a full skin only when the new weight exceeds it by less than this.
constexpr float kMaxWeightGap = 1000;
// The vertex index of a model that is still small starts with room for this many entries.
constexpr int kIndexEntries = 256;

// The shifted copies of h make the order of the values count, so position 1 with uv 2 and position
// 2 with uv 1 take different paths through the hash.
uint32_t Mix(uint32_t h, uint32_t v) {
    h ^= v + HashMap<int, int>::kGoldenRatio + (h << 6) + (h >> 2);
    return h;
}

// Bits of a float for hashing, with -0 folded onto 0 so that equal values hash alike.
uint32_t Bits(float f) {
    if (f == 0)
        f = 0;
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

} // namespace

// The keys the model's indexes are kept by: its vertices and the values they point at.
template <>
struct HashTraits<ModelVertex> {
    // Takes in the same four indices that operator== compares. A hash may leave out a compared
    // field, but must not use one that equality ignores, or equal vertices would land in different
    // buckets.
    static uint32_t Hash(const ModelVertex& v) {
        const uint32_t h = Mix(Mix(0, uint32_t(v.position)), uint32_t(v.uv));
        return Mix(Mix(h, uint32_t(v.normal)), uint32_t(v.colour));
    }
    static bool Equal(const ModelVertex& a, const ModelVertex& b) { return a == b; }
};

template <>
struct HashTraits<Model::GeomVertex> {
    static uint32_t Hash(const Model::GeomVertex& g) { return Mix(Mix(0, uint32_t(g.position)), uint32_t(g.normal)); }
    static bool Equal(const Model::GeomVertex& a, const Model::GeomVertex& b) { return a == b; }
};

template <int N>
struct HashTraits<Vector<float, N>> {
    // Equal compares by value, where -0 equals 0, so the components go through Bits rather than
    // being hashed as raw memory.
    static uint32_t Hash(const Vector<float, N>& v) {
        uint32_t h = 0;
        for (int i = 0; i < N; ++i)
            h = Mix(h, Bits(v[i]));
        return h;
    }
    static bool Equal(const Vector<float, N>& a, const Vector<float, N>& b) { return a == b; }
};

namespace {

// The index stored under `key`; when there is none yet, `make()` gives it and it is stored.
template <typename K, typename Make>
int FindOrAdd(HashMap<K, int>& map, const K& key, Make make) {
    // `make` runs on a miss and before the insertion, and `key` is read again afterwards, so
    // `make` must leave the object behind `key` with its value unchanged.
    if (const uint32_t at = map.Find(key); at != HashMap<K, int>::kAbsent)
        return map.Get(at);
    const int made = make();
    map.Insert(key, made);
    return made;
}

template <typename T>
void Truncate(QEL::Array<T>& items, int count) {
    if (items.Count() > count)
        items.Remove(count, items.Count() - count);
}

// Keeps the first of each set of equal values in `items`, in order. `remap` gets, for every old index, the index
// its value has in the compacted list.
template <typename T>
void MergeEqual(QEL::Array<T>& items, QEL::Array<int>& remap) {
    HashMap<T, int> first(HashMap<T, int>::BucketsFor(items.Count()));
    remap.RemoveAll();
    int kept = 0;
    for (int i = 0; i < items.Count(); ++i)
        remap.Push(FindOrAdd(first, items[i], [&] {
            // kept never exceeds i, so this writes at or before the entry being read, and
            // items[i], which FindOrAdd still needs as its key, keeps its value. For a, b, a, c
            // the list becomes a, b, c and remap 0, 1, 0, 2.
            items[kept] = items[i];
            return kept++;
        }));
    Truncate(items, kept);
}

// An index of -1, or one that dangled before the merge, passes through unchanged.
int Remapped(int index, const QEL::Array<int>& remap) {
    return index >= 0 && index < remap.Count() ? remap[index] : index;
}

// Interpolates element by element: 2 and 6 at f = 0.25 give 3. The fourth column (elements 3, 7,
// 11 and 15) isn't written, so `pose` must already hold valid values there.
void Blend(Transform& pose, const Transform& a, const Transform& b, float f) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            const int e = row * 4 + column;
            pose[e] = a[e] + (b[e] - a[e]) * f;
        }
}

} // namespace

// Built for the lists as they stand when it is made; a model that grows far beyond them keeps working, with longer
// buckets.
struct Model::VertexIndex {
    VertexIndex(int vertexEntries, int geometryEntries)
        : vertices(HashMap<ModelVertex, int>::BucketsFor(vertexEntries)),
          geometry(HashMap<GeomVertex, int>::BucketsFor(geometryEntries)) {}
    HashMap<ModelVertex, int> vertices;
    HashMap<GeomVertex, int> geometry;
    // How many leading entries of the vertex and geometry lists the maps have taken in; Index()
    // resumes from these.
    int vertexCount = 0;
    int geometryCount = 0;
};

// Defined here, as is the destructor, because the header merely declares VertexIndex and the
// unique_ptr to it needs the complete type to destroy it.
Model::Model() = default;

// The lookup isn't copied: the new model starts without one and builds its own on demand. Since
// the members are listed by hand, a new one has to be added here, in operator= and in Clear.
Model::Model(const Model& other)
    : m_positions(other.m_positions),
      m_normals(other.m_normals),
      m_uvs(other.m_uvs),
      m_colours(other.m_colours),
      m_joints(other.m_joints),
      m_weights(other.m_weights),
      m_skins(other.m_skins),
      m_vertices(other.m_vertices),
      m_faces(other.m_faces),
      m_geomIndex(other.m_geomIndex),
      m_geomVertices(other.m_geomVertices),
      m_finalPositions(other.m_finalPositions),
      m_finalNormals(other.m_finalNormals),
      m_mesh(other.m_mesh),
      m_transform(other.m_transform),
      m_name(other.m_name) {}

Model& Model::operator=(const Model& other) {
    if (this == &other)
        return *this;
    m_positions = other.m_positions;
    m_normals = other.m_normals;
    m_uvs = other.m_uvs;
    m_colours = other.m_colours;
    m_joints = other.m_joints;
    m_weights = other.m_weights;
    m_skins = other.m_skins;
    m_vertices = other.m_vertices;
    m_faces = other.m_faces;
    m_geomIndex = other.m_geomIndex;
    m_geomVertices = other.m_geomVertices;
    m_finalPositions = other.m_finalPositions;
    m_finalNormals = other.m_finalNormals;
    m_mesh = other.m_mesh;
    m_transform = other.m_transform;
    m_name = other.m_name;
    // Index() notices a list that got shorter, but not one with other contents. Had 10 vertices
    // been indexed and 12 different ones been assigned, the first 10 would still be looked up by
    // their old values.
    ForgetIndex();
    return *this;
}

Model::~Model() = default;

void Model::Clear() {
    m_positions.RemoveAll();
    m_normals.RemoveAll();
    m_uvs.RemoveAll();
    m_colours.RemoveAll();
    m_joints.RemoveAll();
    m_weights.RemoveAll();
    m_skins.RemoveAll();
    m_vertices.RemoveAll();
    m_faces.RemoveAll();
    m_geomIndex.RemoveAll();
    m_geomVertices.RemoveAll();
    m_finalPositions.RemoveAll();
    m_finalNormals.RemoveAll();
    m_mesh.Clear();
    m_transform.Identity();
    m_name = L"";
    // Without this, a list refilled to its old length or beyond before the next lookup would be
    // searched through entries of the old contents.
    ForgetIndex();
}

// The index covers a prefix of the vertex and geometry lists; whatever was appended since is caught up here, so
// only edits of existing entries need ForgetIndex.
Model::VertexIndex& Model::Index() const {
    // A list shorter than its indexed prefix means entries were removed, so the maps start over.
    // With 10 vertices indexed, a list of 8 triggers this; an edit in place leaves 10 and goes
    // unnoticed.
    if (!m_index || m_index->vertexCount > m_vertices.Count() || m_index->geometryCount > m_geomVertices.Count())
        m_index = std::make_unique<VertexIndex>(std::max(m_vertices.Count(), kIndexEntries),
                                                std::max(m_geomVertices.Count(), kIndexEntries));
    VertexIndex& index = *m_index;
    // FindOrAdd leaves an existing entry alone, so among equal vertices, as PushVertex can create,
    // the lowest index is the one that lookups return.
    for (; index.vertexCount < m_vertices.Count(); ++index.vertexCount)
        FindOrAdd(index.vertices, m_vertices[index.vertexCount], [&] { return index.vertexCount; });
    for (; index.geometryCount < m_geomVertices.Count(); ++index.geometryCount)
        FindOrAdd(index.geometry, m_geomVertices[index.geometryCount], [&] { return index.geometryCount; });
    return index;
}

void Model::ForgetIndex() const {
    m_index.reset();
}

// Changes the vertex entry alone: its geometry index still names the earlier pair of position and
// normal, which CornerPos follows. AddGeomVertex(i, v) is what repoints it.
void Model::SetVertex(int i, const ModelVertex& v) {
    m_vertices[i] = v;
    ForgetIndex();
}

void Model::SetName(const wchar_t* name) {
    m_name = name ? name : L"";
}

// Like the other value lists, this appends without looking for an equal entry. RemoveRedundancies
// later merges normals, texture coordinates and colours, but not positions, whose indices also
// select the skins.
int Model::AddPos(const Vec3& v) {
    m_positions.Push(v);
    return m_positions.Count() - 1;
}

int Model::AddNormal(const Vec3& v) {
    m_normals.Push(v);
    return m_normals.Count() - 1;
}

int Model::AddUV(const Vec2& v) {
    m_uvs.Push(v);
    return m_uvs.Count() - 1;
}

int Model::AddDiffuse(uint32_t c) {
    m_colours.Push(c);
    return m_colours.Count() - 1;
}

// The returned index is meant for AddSkin, which copies the weight's value into the skin.
int Model::AddWeight(float w) {
    m_weights.Push(w);
    return m_weights.Count() - 1;
}

// ---- skins and joints ----------------------------------------------------------------------------------------------

void Model::AddSkin(int position, int joint, int weightIndex) {
    if (position < 0)
        return;
    // The list grows before the joint and weight are checked, so a call with an invalid joint
    // still gives the position a skin, one without influences that leaves it unskinned.
    while (m_skins.Count() <= position)
        m_skins.Push(ModelSkin{});
    if (joint < 0 || weightIndex < 0 || weightIndex >= m_weights.Count())
        return;
    ModelSkin& skin = m_skins[position];
    const float w = m_weights[weightIndex];
    if (skin.count < ModelSkin::kMaxInfluences) {
        skin.joint[skin.count] = joint;
        skin.weight[skin.count] = w;
        ++skin.count;
        return;
    }
    int closest = -1;
    float gap = kMaxWeightGap;
    // With weights 0.1, 0.2, 0.3 and 0.4, a new 0.25 replaces the 0.2, whose gap of 0.05 is the
    // smallest, and not the 0.1. A new 0.05 exceeds none of them and is dropped. On equal gaps the
    // earlier influence goes.
    for (int i = 0; i < ModelSkin::kMaxInfluences; ++i)
        if (skin.weight[i] < w && w - skin.weight[i] < gap) {
            gap = w - skin.weight[i];
            closest = i;
        }
    if (closest >= 0) {
        skin.joint[closest] = joint;
        skin.weight[closest] = w;
    }
}

// Weights 1 and 3 become 0.25 and 0.75. Call it after the last AddSkin: a full skin compares new
// weights with the stored ones, which would by then be on another scale.
void Model::NormalizeSkinWeights() {
    for (ModelSkin& skin : m_skins) {
        float sum = 0;
        for (int i = 0; i < skin.count; ++i)
            sum += skin.weight[i];
        if (sum > 0) {
            for (int i = 0; i < skin.count; ++i)
                skin.weight[i] /= sum;
        } else {
            // Dropping the influences avoids dividing by zero, and CalcFinalGeometry then treats
            // the position as unskinned.
            skin.count = 0;
        }
    }
}

// Lets joint data arrive before the joints are named: the gaps are filled with joints that have an
// empty name and no parent.
void Model::GrowJoints(int i) {
    while (m_joints.Count() <= i)
        m_joints.Push(Joint{});
}

// A new name goes to the end and doesn't fill a joint made by GrowJoints. On an empty model,
// SetJointScenePose(2, t) makes joints 0 to 2, and AddJoint(L"hip") then makes joint 3.
void Model::AddJoint(const wchar_t* name) {
    if (GetJointIndex(name) >= 0)
        return;
    Joint joint;
    joint.name = name ? name : L"";
    m_joints.Push(joint);
}

void Model::SetJointInvBindPose(int i, const Transform& t) {
    if (i < 0)
        return;
    GrowJoints(i);
    m_joints[i].invBindPose = t;
}

void Model::SetJointScenePose(int i, const Transform& t) {
    if (i < 0)
        return;
    GrowJoints(i);
    m_joints[i].scenePose = t;
}

// Frames stay in the order of the calls. CalcAnimationTransform takes neighbours in the list as
// neighbours in time, and ResetTransformHeirarchy poses from the first, so add them by ascending
// time.
void Model::AddKeyFrame(int i, float time, const Transform& t) {
    if (i < 0)
        return;
    GrowJoints(i);
    m_joints[i].keyFrames.Push(KeyFrame{t, time});
}

// Unlike the pose setters, this doesn't create the joint. The parent is stored unchecked; the
// hierarchy code treats one outside the joint list as no parent.
void Model::SetJointParent(int i, int parent) {
    if (i >= 0 && i < m_joints.Count())
        m_joints[i].parent = parent;
}

int Model::GetJointIndex(const wchar_t* name) const {
    const wchar_t* wanted = name ? name : L"";
    for (int i = 0; i < m_joints.Count(); ++i)
        if (m_joints[i].name == wanted)
            return i;
    return -1;
}

// ---- vertices and faces --------------------------------------------------------------------------------------------

void Model::AddGeomVertex(int vertex, const ModelVertex& v) {
    // Vertices skipped on the way get -1, no geometry vertex yet, which AddVertex can fill in
    // later.
    while (m_geomIndex.Count() <= vertex)
        m_geomIndex.Push(-1);
    // The count is taken before the push, so it is the index of the geometry vertex appended
    // below. A negative `vertex` appends one that no vertex points at.
    if (vertex >= 0)
        m_geomIndex[vertex] = m_geomVertices.Count();
    m_geomVertices.Push(GeomVertex{v.position, v.normal});
}

// After {0, 0, 0, 0}, adding {0, 1, 0, 0} with another uv makes vertex 1 but finds the pair of
// position 0 and normal 0, so both vertices point at geometry vertex 0.
int Model::AddVertex(const ModelVertex& v) {
    VertexIndex& index = Index();
    if (const uint32_t found = index.vertices.Find(v); found != HashMap<ModelVertex, int>::kAbsent)
        return index.vertices.Get(found);
    const int added = m_vertices.Count();
    if (const uint32_t geometry = index.geometry.Find(GeomVertex{v.position, v.normal});
        geometry != HashMap<GeomVertex, int>::kAbsent) {
        while (m_geomIndex.Count() <= added)
            m_geomIndex.Push(-1);
        // AddGeomVertex may have set this entry before the vertex existed; such a choice is kept.
        if (m_geomIndex[added] == -1)
            m_geomIndex[added] = index.geometry.Get(geometry);
    } else {
        AddGeomVertex(added, v);
    }
    // The lookup isn't told about the new entries; the next call of Index() picks them up from the
    // ends of the lists.
    m_vertices.Push(v);
    return added;
}

void Model::AddVertices(const QEL::Array<ModelVertex>& vertices) {
    for (const ModelVertex& v : vertices)
        AddVertex(v);
}

// The geometry vertex is new even when an equal pair exists, so vertices keep a one-to-one order
// with the input until RemoveRedundancies merges them.
int Model::PushVertex(const ModelVertex& v) {
    const int added = m_vertices.Count();
    AddGeomVertex(added, v);
    m_vertices.Push(v);
    return added;
}

void Model::PushVertices(const QEL::Array<ModelVertex>& vertices) {
    for (const ModelVertex& v : vertices)
        PushVertex(v);
}

void Model::AddFace(const QEL::Array<ModelVertex>& corners) {
    if (corners.Count() < 3)
        return;
    const int first = AddVertex(corners[0]);
    int previous = AddVertex(corners[1]);
    // Corners a, b, c, d give (a, b, c) and (a, c, d). The fan keeps the winding of the polygon
    // and covers it properly when it is convex. Face normals stay zero until CalculateFaceNormals.
    for (int i = 2; i < corners.Count(); ++i) {
        const int next = AddVertex(corners[i]);
        ModelFace face;
        face.vertex[0] = first;
        face.vertex[1] = previous;
        face.vertex[2] = next;
        m_faces.Push(face);
        previous = next;
    }
}

void Model::AddFace(const QEL::Array<int>& vertexIndices) {
    AddFace(vertexIndices.Data(), vertexIndices.Count());
}

void Model::AddFace(const int* vertexIndices, int count) {
    if (!vertexIndices)
        return;
    // Testing i + 2 makes a count below 3, zero and negative ones included, add nothing.
    for (int i = 0; i + 2 < count; ++i) {
        ModelFace face;
        face.vertex[0] = vertexIndices[0];
        face.vertex[1] = vertexIndices[i + 1];
        face.vertex[2] = vertexIndices[i + 2];
        m_faces.Push(face);
    }
}

void Model::RemoveFace(int i) {
    if (i >= 0 && i < m_faces.Count())
        m_faces.Remove(i);
}

QEL::Array<ModelFace> Model::TakeFaces() {
    QEL::Array<ModelFace> faces = m_faces;
    m_faces.RemoveAll();
    return faces;
}

void Model::Subdivide() {
    // Midpoints of positions, UVs and normals, each made once for the unordered pair of entries it lies between.
    const int edges = m_faces.Count() * 3;
    HashMap<uint64_t, int> positions(HashMap<uint64_t, int>::BucketsFor(edges));
    HashMap<uint64_t, int> uvs(HashMap<uint64_t, int>::BucketsFor(edges));
    HashMap<uint64_t, int> normals(HashMap<uint64_t, int>::BucketsFor(edges));
    // The smaller index goes into the upper half, so an edge has the same key from either side:
    // (7, 3) and (3, 7) both give 3 << 32 | 7. Callers have already ruled out negative indices.
    auto key = [](int a, int b) {
        return a < b ? uint64_t(uint32_t(a)) << 32 | uint32_t(b) : uint64_t(uint32_t(b)) << 32 | uint32_t(a);
    };
    auto midpoint = [&](int va, int vb) {
        const ModelVertex a = m_vertices[va], b = m_vertices[vb];
        // The colour comes from the first corner. Two faces that run along an edge in opposite
        // directions share the midpoint's position, but get separate vertices there when the two
        // ends differ in colour.
        ModelVertex m{-1, -1, -1, a.colour};
        if (a.position >= 0 && b.position >= 0)
            m.position = FindOrAdd(positions, key(a.position, b.position),
                                   [&] { return AddPos((m_positions[a.position] + m_positions[b.position]) * 0.5f); });
        if (a.uv >= 0 && b.uv >= 0)
            m.uv = FindOrAdd(uvs, key(a.uv, b.uv), [&] { return AddUV((m_uvs[a.uv] + m_uvs[b.uv]) * 0.5f); });
        if (a.normal >= 0 && b.normal >= 0)
            m.normal = FindOrAdd(normals, key(a.normal, b.normal), [&] {
                // The mean of two unit vectors is shorter than 1: (1, 0, 0) and (0, 1, 0) give
                // (0.5, 0.5, 0), of length about 0.71.
                return AddNormal(((m_normals[a.normal] + m_normals[b.normal]) * 0.5f).GetNormalized());
            });
        return AddVertex(m);
    };
    // The old faces are taken out first because AddFace appends the new ones to the same list.
    const QEL::Array<ModelFace> old = TakeFaces();
    for (const ModelFace& face : old) {
        const int c0 = face.vertex[0], c1 = face.vertex[1], c2 = face.vertex[2];
        const int m01 = midpoint(c0, c1), m12 = midpoint(c1, c2), m20 = midpoint(c2, c0);
        // Three corner triangles and the middle one, each wound like the original face. A lone
        // triangle ends up as 4 faces over 6 vertices.
        const int quarters[4][3] = {{c0, m01, m20}, {m01, c1, m12}, {m12, c2, m20}, {m01, m12, m20}};
        for (const auto& q : quarters)
            AddFace(q, 3);
    }
}

// ---- whole-model edits ---------------------------------------------------------------------------------------------

void Model::AddModel(const Model& other) {
    auto shift = [](int index, int by) { return index < 0 ? index : index + by; };
    // The offsets must be read before the first push. With 10 positions here, the other model's
    // position 2 becomes 12, while -1 stays -1.
    const int positions = m_positions.Count(), normals = m_normals.Count(), uvs = m_uvs.Count();
    const int colours = m_colours.Count(), joints = m_joints.Count(), vertices = m_vertices.Count();
    const int geometry = m_geomVertices.Count();
    for (const Vec3& p : other.m_positions)
        m_positions.Push(p);
    for (const Vec3& n : other.m_normals)
        m_normals.Push(n);
    for (const Vec2& uv : other.m_uvs)
        m_uvs.Push(uv);
    for (uint32_t c : other.m_colours)
        m_colours.Push(c);
    // Skins hold weight values rather than indices into this list, so they need no shift for it.
    for (float w : other.m_weights)
        m_weights.Push(w);
    for (const Vec3& p : other.m_finalPositions)
        m_finalPositions.Push(p);
    for (const Vec3& n : other.m_finalNormals)
        m_finalNormals.Push(n);
    for (const Joint& j : other.m_joints) {
        m_joints.Push(j);
        m_joints.Last().parent = shift(j.parent, joints);
    }
    for (ModelSkin skin : other.m_skins) {
        for (int i = 0; i < skin.count; ++i)
            skin.joint[i] = shift(skin.joint[i], joints);
        m_skins.Push(skin);
    }
    for (const ModelVertex& v : other.m_vertices)
        m_vertices.Push(ModelVertex{shift(v.position, positions), shift(v.uv, uvs), shift(v.normal, normals),
                                    shift(v.colour, colours)});
    for (int g : other.m_geomIndex)
        m_geomIndex.Push(shift(g, geometry));
    for (const GeomVertex& g : other.m_geomVertices)
        m_geomVertices.Push(GeomVertex{shift(g.position, positions), shift(g.normal, normals)});
    for (ModelFace face : other.m_faces) {
        for (int& v : face.vertex)
            v = shift(v, vertices);
        m_faces.Push(face);
    }
}

// Normals aren't normalised here; CalcFinalGeometry does that for the final ones.
void Model::ApplyVertexTransform(const Transform& t) {
    for (Vec3& p : m_positions)
        t.TransformPos(p);
    for (Vec3& n : m_normals)
        t.TransformVec(n);
}

// Children are left out because composing the hierarchy multiplies them by their parent's pose,
// which carries t down. Key frames aren't changed, so a joint posed from them doesn't pick up t.
void Model::ApplyArmatureTransform(const Transform& t) {
    for (Joint& j : m_joints)
        if (j.parent < 0)
            j.scenePose = j.scenePose * t;
}

// Joint poses and key frames keep their scale.
void Model::ApplyScale(float s) {
    for (Vec3& p : m_positions)
        p *= s;
}

// The order matters: vertices compare by index, so two of them become equal only once their
// normals, texture coordinates and colours have been merged and remapped. Final normals are kept
// per geometry vertex, so run CalcFinalGeometry afterwards to bring them in line.
void Model::RemoveRedundancies(Remaps* remaps) {
    QEL::Array<int> remap;
    MergeEqual(m_normals, remap);
    for (ModelVertex& v : m_vertices)
        v.normal = Remapped(v.normal, remap);
    for (GeomVertex& g : m_geomVertices)
        g.normal = Remapped(g.normal, remap);
    if (remaps)
        remaps->normals = remap;
    MergeEqual(m_uvs, remap);
    for (ModelVertex& v : m_vertices)
        v.uv = Remapped(v.uv, remap);
    if (remaps)
        remaps->uvs = remap;
    MergeEqual(m_colours, remap);
    for (ModelVertex& v : m_vertices)
        v.colour = Remapped(v.colour, remap);
    if (remaps)
        remaps->colours = remap;

    // Vertices: a removed vertex takes its geometry index entry with it.
    const int vertexCount = m_vertices.Count();
    MergeEqual(m_vertices, remap);
    int entries = 0;
    // With remap 0, 1, 0, 2 the entries of vertices 0, 1 and 3 are kept: at i = 2 the value 0
    // differs from the 2 entries kept so far. Entries beyond the vertex list are carried over.
    for (int i = 0; i < m_geomIndex.Count(); ++i)
        if (i >= vertexCount || remap[i] == entries) // a kept vertex maps to the count kept before it
            m_geomIndex[entries++] = m_geomIndex[i];
    Truncate(m_geomIndex, entries);
    for (ModelFace& face : m_faces)
        for (int& v : face.vertex)
            v = Remapped(v, remap);

    MergeEqual(m_geomVertices, remap);
    for (int& g : m_geomIndex)
        g = Remapped(g, remap);
    ForgetIndex();
}

// Works on final positions, so CalcFinalGeometry has to run first; before that, CornerPos gives
// the origin for the corners.
void Model::CalculateFaceNormals() {
    for (ModelFace& face : m_faces) {
        Vec3 p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = CornerPos(face.vertex[k]);
        face.normal = FaceNormal(p[0], p[1], p[2]);
    }
}

Vec3 Model::CornerPos(int vertex) const {
    if (vertex < 0 || vertex >= m_geomIndex.Count())
        return {};
    const int g = m_geomIndex[vertex];
    if (g < 0 || g >= m_geomVertices.Count())
        return {};
    const int p = m_geomVertices[g].position;
    return p >= 0 && p < m_finalPositions.Count() ? m_finalPositions[p] : Vec3{};
}

// ---- final geometry ------------------------------------------------------------------------------------------------

void Model::CalcFinalGeometry() {
    // Each joint's pose must already be composed with its ancestors here, by
    // CalcAnimationTransform or by ResetTransformHeirarchy followed by CalcTransformHeirarchy.
    for (Joint& j : m_joints)
        j.skinTransform = j.invBindPose * j.pose;

    // Skins blend as W s + (1 - W) p, with s the weighted sum of the joints' results and W the sum of the weights.
    auto skinned = [this](int position, Vec3 v, bool asPoint) {
        if (position < 0 || position >= m_skins.Count() || m_skins[position].count == 0)
            return v;
        const ModelSkin& skin = m_skins[position];
        Vec3 sum;
        float total = 0;
        for (int i = 0; i < skin.count; ++i) {
            if (skin.joint[i] < 0 || skin.joint[i] >= m_joints.Count())
                continue;
            Vec3 moved = v;
            if (asPoint)
                m_joints[skin.joint[i]].skinTransform.TransformPos(moved);
            else
                m_joints[skin.joint[i]].skinTransform.TransformVec(moved);
            sum += moved * skin.weight[i];
            total += skin.weight[i];
        }
        // With normalised weights and valid joints the total is 1, and this reduces to the
        // weighted sum of the joints' results.
        return sum * total + v * (1 - total);
    };

    m_finalPositions.RemoveAll();
    // Final positions line up index for index with the source positions, and the final normals
    // below with the geometry vertices.
    for (int i = 0; i < m_positions.Count(); ++i) {
        Vec3 p = skinned(i, m_positions[i], true);
        m_transform.TransformPos(p);
        m_finalPositions.Push(p);
    }
    m_finalNormals.RemoveAll();
    for (const GeomVertex& g : m_geomVertices) {
        const bool hasNormal = g.normal >= 0 && g.normal < m_normals.Count();
        // The skin is chosen by position, so one normal used at two positions can turn differently
        // at each; hence a final normal per pair. A missing normal enters as zero.
        Vec3 n = skinned(g.position, hasNormal ? m_normals[g.normal] : Vec3{}, false);
        m_transform.TransformVec(n);
        m_finalNormals.Push(n.GetNormalized());
    }
    CalcMeshData();
}

// ---- joint poses ---------------------------------------------------------------------------------------------------

void Model::ResetTransformHeirarchy() {
    // Leaves the poses relative to their parents; CalcTransformHeirarchy composes them next.
    for (Joint& j : m_joints) {
        j.computed = false;
        j.pose = j.keyFrames.IsEmpty() ? j.scenePose : j.keyFrames[0].transform;
    }
}

void Model::HeirarchyTransform(Joint* joint) {
    if (joint->computed)
        return;
    // Marked first, so that a parent chain that loops back ends here.
    joint->computed = true;
    if (joint->parent >= 0 && joint->parent < m_joints.Count()) {
        Joint* parent = &m_joints[joint->parent];
        // The parent is finished first, wherever it stands in the list. If joint 0 has parent 1,
        // visiting 0 composes 1, and the later visit to 1 returns at once instead of multiplying
        // twice.
        HeirarchyTransform(parent);
        joint->pose = joint->pose * parent->pose;
    }
}

// Overwrites the relative poses with composed ones and clears the flags beforehand, so a second
// call without setting the poses again would apply the ancestors twice.
void Model::CalcTransformHeirarchy() {
    for (Joint& j : m_joints)
        j.computed = false;
    for (Joint& j : m_joints)
        HeirarchyTransform(&j);
}

void Model::CalcTransformHeirarchy(int i, Transform& out) const {
    // Expects poses that are still relative to their parents, and i in range; the stored poses
    // aren't changed.
    out = m_joints[i].pose;
    int parent = m_joints[i].parent;
    // The step limit ends the walk when the parent chain loops back.
    for (int steps = 0; parent >= 0 && parent < m_joints.Count() && steps < m_joints.Count(); ++steps) {
        out = out * m_joints[parent].pose;
        parent = m_joints[parent].parent;
    }
}

void Model::CalcAnimationTransform(float time) {
    for (Joint& j : m_joints) {
        j.computed = false;
        // Stays in effect for a joint without key frames, and for a time before the first of
        // several. It also supplies the column that Blend leaves alone.
        j.pose = j.scenePose;
        const QEL::Array<KeyFrame>& keys = j.keyFrames;
        if (keys.Count() == 1) {
            j.pose = keys[0].transform;
            continue;
        }
        for (int k = 0; k + 1 < keys.Count(); ++k) {
            const float t0 = keys[k].time, t1 = keys[k + 1].time;
            const bool inside = t0 <= time && time <= t1;
            // Past the end, the last pair is used and the clamp holds its second key. With keys at
            // 0, 2 and 4, time 3 blends the last two at f = 0.5, and time 9 gives f = 1, the key
            // at 4.
            const bool pastLast = time > t1 && k + 2 == keys.Count();
            if (!inside && !pastLast)
                continue;
            const float f = std::clamp((time - t0) / (t1 - t0), 0.0f, 1.0f);
            Blend(j.pose, keys[k].transform, keys[k + 1].transform, f);
        }
    }
    // A separate pass, because composing needs the parent's sampled pose, and a parent may come
    // later in the list than its child.
    for (Joint& j : m_joints)
        HeirarchyTransform(&j);
}

} // namespace QEL
