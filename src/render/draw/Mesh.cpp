/*
 * Turns mesh data into vertices in a mapped range of a vertex buffer and queues its triangles in
 * the renderer. Render walks the tree depth first, combining transform, scale and opacity from
 * parent to child. DrawBasic handles each node: it maps a range if needed, lets Write fill it and
 * passes on textures, shader and indices. The setters record state and flags, which DrawBasic
 * turns into writes at the next draw. A static buffer is filled when m_remap is set, a stream
 * buffer at each draw.
 */
#include "render/draw/Mesh.h"

#include "render/draw/Renderer.h"

#include <algorithm>
#include <cstring>

namespace QEL {
namespace {

// The three layouts hold position (12 bytes), colour (4) and texture coordinate (8), 24 in all; 36
// adds a normal of 12 after the position, and 40 also a 4-byte marker after the normal.
constexpr int kPlainStride = 24;
constexpr int kLitStride = 36;
constexpr int kBaryStride = 40;

// A colour 0xAARRGGBB with its alpha scaled by a (0..256), as bytes R, G, B, A.
std::uint32_t ScaledColor(std::uint32_t argb, int a) {
    // An alpha of 128 with a = 128 gives 128 * 128 >> 8 = 64. A negative a counts as 0, and a
    // result above 255 is cut to 255 below.
    const std::uint32_t alpha = ((argb >> 24) * static_cast<std::uint32_t>(std::max(a, 0))) >> 8;
    const unsigned char bytes[4] = {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                                    static_cast<unsigned char>(argb),
                                    static_cast<unsigned char>(std::min(alpha, 255u))};
    std::uint32_t memory = 0;
    std::memcpy(&memory, bytes, 4);
    return memory;
}

template <typename T>
void Put(unsigned char* at, const T& value) {
    std::memcpy(at, &value, sizeof value);
}

} // namespace

Mesh::Mesh(const Mesh& other) : RenderNode(other) {
    *this = other;
}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other)
        return *this;
    // The other's map is not copied: this mesh gives up its own range, and the next draw maps a
    // new one for it.
    m_map.Release();
    m_parent = other.m_parent;
    m_children = other.m_children;
    m_buffer = other.m_buffer;
    m_animation = other.m_animation;
    m_transform = other.m_transform;
    m_camera = other.m_camera;
    m_shader = other.m_shader;
    m_scale = other.m_scale;
    m_frame = other.m_frame;
    m_opacity = other.m_opacity;
    std::copy(std::begin(other.m_textures), std::end(other.m_textures), m_textures);
    m_private = other.m_private;
    // Data pointing at the other's private copy must be redirected to ours, or it would follow the
    // other mesh's changes and lifetime; shared data stays shared.
    m_data = other.m_data == &other.m_private ? &m_private : other.m_data;
    m_rewrite = m_remap = true;
    return *this;
}

void Mesh::SetVertexBuffer(VertexBuffer* buffer) {
    if (buffer == m_buffer)
        return;
    m_map.Release();
    m_buffer = buffer;
    m_remap = true;
}

void Mesh::SetMeshData(const MeshData* data) {
    m_map.Release();
    m_private.Clear();
    m_data = data;
    m_rewrite = m_remap = true;
}

void Mesh::CopyMeshData(const MeshData* data) {
    m_map.Release();
    // Passing the mesh's own private data keeps it as it is, and null leaves the mesh with nothing
    // to draw.
    if (data && data != &m_private)
        m_private = *data;
    m_data = data ? &m_private : nullptr;
    m_rewrite = m_remap = true;
}

void Mesh::SetAnimation(const AnimationData& animation) {
    m_animation = animation;
    m_textures[0] = animation.texture;
    m_rewrite = true;
}

void Mesh::SetShader(int shader) {
    m_rewrite = shader != m_shader;
    m_shader = shader;
}

void Mesh::SetFrame(int frame) {
    m_rewrite = frame != m_frame;
    m_frame = frame;
}

void Mesh::SetOpacity(float opacity) {
    m_opacity = opacity;
    m_rewrite = true;
}

void Mesh::SetScale(const Vec3& scale) {
    m_scale = scale;
    m_rewrite = true;
}

void Mesh::SetPos(const Vec3& pos) {
    m_transform.SetTranslation(pos);
    m_rewrite = true;
}

void Mesh::SetTransform(const Transform& transform) {
    m_transform = transform;
    m_rewrite = true;
}

void Mesh::Render(Renderer& renderer) {
    DrawBasic(m_transform, m_scale, m_opacity, renderer);
    for (Mesh* child : m_children)
        child->Render(m_transform, m_scale, m_opacity, renderer);
}

void Mesh::Render(const Transform& parent, const Vec3& parentScale, float parentOpacity, Renderer& renderer) {
    const Transform combined = m_transform * parent;
    const Vec3 scale{m_scale.x * parentScale.x, m_scale.y * parentScale.y, m_scale.z * parentScale.z};
    const float opacity = m_opacity * parentOpacity;
    DrawBasic(combined, scale, opacity, renderer);
    for (Mesh* child : m_children)
        child->Render(combined, scale, opacity, renderer);
}

void Mesh::Write(const Transform& m, const Vec3& s, float opacity) {
    const int stride = m_buffer->GetStride();
    const bool bary = stride == kBaryStride;
    const float uCell = m_animation.GetU(m_frame);
    const float vCell = m_animation.GetV(m_frame);
    const int a = static_cast<int>(opacity * (bary ? 256.0f : 255.0f));
    // Barycentric vertices are written one per index, because a vertex shared by triangles may
    // need a different marker in each.
    const int count = bary ? m_data->indices.Count() : m_data->vertices.Count();
    VertexIterator<unsigned char> it = m_map.Iterate<unsigned char>(0);
    for (int i = 0; i < count && !it.AtEnd(); ++i, ++it) {
        int source = i;
        if (bary) {
            source = m_data->indices[i];
            if (source < 0 || source >= m_data->vertices.Count())
                continue; // an index outside the data writes nothing
        }
        const MeshVertex& in = m_data->vertices[source];
        unsigned char* out = &*it;
        Vec3 p{in.position.x * s.x, in.position.y * s.y, in.position.z * s.z};
        m.TransformPos(p);
        Put(out, p);
        int at = 12;
        if (stride >= kLitStride) {
            Vec3 n = in.normal;
            m.TransformVec(n);
            Put(out + at, n);
            at += 12;
        }
        if (bary) {
            // The corners of a triangle get 255 in the first, second and third byte in turn, so
            // the interpolated values tell a shader how near an edge is.
            const unsigned char marker[4] = {static_cast<unsigned char>(i % 3 == 0 ? 255 : 0),
                                             static_cast<unsigned char>(i % 3 == 1 ? 255 : 0),
                                             static_cast<unsigned char>(i % 3 == 2 ? 255 : 0), 0};
            std::memcpy(out + at, marker, 4);
            at += 4;
        }
        Put(out + at, ScaledColor(in.colour, a));
        at += 4;
        // The barycentric layout adds in.u unscaled; the others scale it by the frame, so uCell
        // 0.5, du 0.25 and in.u 0.5 give 0.625.
        const float u = bary ? uCell + in.u : uCell + in.u * m_animation.du;
        const float v = bary ? vCell + in.v : vCell + in.v * m_animation.dv;
        Put(out + at, u);
        Put(out + at + 4, v);
    }
}

void Mesh::DrawBasic(const Transform& m, const Vec3& s, float opacity, Renderer& renderer) {
    // Only the three layouts this mesh knows how to write.
    const int stride = m_buffer ? m_buffer->GetStride() : 0;
    if (!m_buffer || !m_data || (stride != kPlainStride && stride != kLitStride && stride != kBaryStride)) {
        m_map.Release();
        return;
    }
    m_rewrite = true;
    const bool bary = stride == kBaryStride;
    const int needed = bary ? m_data->indices.Count() : m_data->vertices.Count();
    // A range that is still valid and large enough is kept; a new one holds none of this mesh's
    // vertices yet, so both flags go up.
    if (needed > 0 && (!m_map.IsValid() || m_map.GetCount() < needed)) {
        m_map = m_buffer->CreateMap(needed);
        m_rewrite = m_remap = true;
    }
    const bool isStatic = m_buffer->GetUsage() == BU_STATIC;
    if (!isStatic && m_rewrite)
        m_remap = true;
    if (m_remap && m_map.IsValid()) {
        m_rewrite = m_remap = false;
        // Static vertices stay in model space at opacity 1: a later change of placement needs no
        // new write, and the mesh's opacity does not reach them.
        if (isStatic)
            Write(Transform(), Vec3{1, 1, 1}, 1.0f);
        else
            Write(m, s, opacity);
    }
    if (m_data->indices.IsEmpty() || !m_map.IsValid())
        return;
    if (isStatic) {
        Transform world = m;
        world.Scale(s);
        renderer.SetTransform(TT_WORLD, world);
    }
    for (int unit = 0; unit < 4; ++unit)
        renderer.SetTexture(unit, m_textures[unit]);
    const int* indices = m_data->indices.Data();
    if (bary) {
        // Write laid the vertices out in index order, so the list is simply 0, 1, 2 and so on.
        m_indexList.RemoveAll();
        for (int i = 0; i < m_data->indices.Count(); ++i)
            m_indexList.Push(i);
        indices = m_indexList.Data();
    } else {
        // Indices that name no vertex of the range would draw whatever lies behind it.
        for (int i = 0; i < m_data->indices.Count(); ++i)
            if (m_data->indices[i] < 0 || m_data->indices[i] >= needed)
                return;
    }
    renderer.SetVertexBuffer(m_buffer);
    renderer.SetShader(m_shader);
    renderer.AddList(m_map.GetFirst(), indices, m_data->indices.Count() / 3);
    // Stream vertices are already transformed, so a world matrix left behind would move the next
    // stream mesh a second time.
    if (isStatic)
        renderer.SetTransform(TT_WORLD, Transform());
}

} // namespace QEL
