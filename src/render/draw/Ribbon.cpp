/*
 * Writes ribbon rows and thick lines as Sprite vertices into a mapped range of a stream buffer,
 * then queues them on the Renderer. Nodes and lines are stored untransformed; a draw applies
 * transform and opacity on the CPU while writing. A map is reused while it is valid and large
 * enough, and replaced otherwise. The two helpers at the end work on MeshData alone: one makes a
 * closed outline, the other stitches such outlines into a tube.
 */
#include "render/draw/Ribbon.h"

#include "render/device/Graphics.h"
#include "render/draw/Renderer.h"
#include "render/draw/Sprite.h"

#include <cmath>
#include <cstring>

namespace {

// Blends byte by byte so that nothing carries between channels. The cast truncates: 0 to 255 at r
// = 0.5 gives 127.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, float r) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto ca = static_cast<float>(a >> shift & 0xff);
        const auto cb = static_cast<float>(b >> shift & 0xff);
        out |= (static_cast<std::uint32_t>(ca * (1 - r) + cb * r) & 0xff) << shift;
    }
    return out;
}

// 0xAARRGGBB with its alpha scaled by a (0..256), as bytes R, G, B, A.
std::uint32_t Packed(std::uint32_t argb, int a) {
    // Full opacity is 256 so that the shift by 8 leaves alpha intact: 255 * 256 >> 8 is 255, and a
    // = 128 gives 127. A negative a counts as 0.
    const std::uint32_t alpha = std::min(((argb >> 24) * static_cast<std::uint32_t>(std::max(a, 0))) >> 8, 255u);
    const unsigned char bytes[4] = {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                                    static_cast<unsigned char>(argb), static_cast<unsigned char>(alpha)};
    std::uint32_t memory = 0;
    std::memcpy(&memory, bytes, 4);
    return memory;
}

Vec3 Normalised(const Vec3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0 ? Vec3{v.x / length, v.y / length, v.z / length} : Vec3{0, 0, 0};
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

// The held map belongs to the old buffer, so the next Render has to map a range of the new one.
void Ribbon::SetVertexBuffer(VertexBuffer* buffer) {
    m_buffer = buffer;
    m_map.Release();
}

void Ribbon::ClearNodes() {
    m_nodeCounts.RemoveAll();
    m_vertices.RemoveAll();
    m_indices.RemoveAll();
}

void Ribbon::AddNode(const Vec3& a, const Vec3& b, const Vec2& uvA, const Vec2& uvB, unsigned colorA, unsigned colorB,
                     int n) {
    if (n < 1)
        return;
    // BuildIndices finds the rows by summing these counts, so each must equal the number of
    // vertices pushed below.
    m_nodeCounts.Push(n);
    for (int k = 0; k < n; ++k) {
        // Both ends are included: n = 3 gives 0, 0.5 and 1. A single vertex sits at a, without a
        // division by zero.
        const float r = n < 2 ? 0.0f : static_cast<float>(k) / static_cast<float>(n - 1);
        m_vertices.Push(Vertex{a * (1 - r) + b * r, Lerp(colorA, colorB, r), uvA.x * (1 - r) + uvB.x * r,
                               uvA.y * (1 - r) + uvB.y * r});
    }
}

// Joins rows of p and q vertices with p - 1 triangles meeting at the next row's first vertex and q
// - 1 meeting at this row's last, so row lengths may differ. Two rows of 2 give (0, 2, 1) and (1,
// 2, 3). Indices count from the ribbon's own first vertex; Render adds the map's start as the
// base.
void Ribbon::BuildIndices() {
    m_indices.RemoveAll();
    int f = 0;
    for (int node = 0; node + 1 < m_nodeCounts.Count(); ++node) {
        const int p = m_nodeCounts[node];
        const int q = m_nodeCounts[node + 1];
        const int g = f + p;
        for (int t = f; t <= f + p - 2; ++t)
            for (int i : {t, g, t + 1})
                m_indices.Push(i);
        for (int u = g; u <= g + q - 2; ++u)
            for (int i : {g - 1, u, u + 1})
                m_indices.Push(i);
        f = g;
    }
}

void Ribbon::Render(Renderer& renderer) {
    if (m_nodeCounts.Count() < 2 || !m_buffer || m_buffer->GetStride() < static_cast<int>(sizeof(Sprite::Vertex)))
        return;
    if (!m_map.IsValid() || m_map.GetCount() < m_vertices.Count()) {
        m_map = m_buffer->CreateMap(m_vertices.Count());
    }
    if (!m_map.IsValid())
        return;
    const float uStart = m_animation.GetU(m_frame);
    const float vStart = m_animation.GetV(m_frame);
    const int a = static_cast<int>(m_opacity * 256.0f);
    VertexIterator<Sprite::Vertex> it = m_map.Iterate<Sprite::Vertex>(0);
    for (const Vertex& in : m_vertices) {
        if (it.AtEnd())
            break;
        Vec3 p = in.position;
        m_transform.TransformPos(p);
        Sprite::Vertex& out = *it;
        out.x = p.x;
        out.y = p.y;
        out.z = p.z;
        out.color = Packed(in.color, a);
        out.u = uStart + in.u * m_animation.du;
        out.v = vStart + in.v * m_animation.dv;
        ++it;
    }
    BuildIndices();
    if (m_indices.Count() < 3)
        return;
    renderer.SetVertexBuffer(m_buffer);
    renderer.SetShader(m_shader);
    renderer.SetTexture(0, m_animation.texture);
    renderer.AddList(m_map.GetFirst(), m_indices.Data(), m_indices.Count() / 3);
}

void LineMesh::AddLine(const Vertex& start, const Vertex& end) {
    m_lines.Push(Line{start, end});
}

void LineMesh::Render(Renderer& renderer) {
    VertexBuffer* buffer = m_buffer ? m_buffer : VB::pGameVB;
    // Four cross-sections of two vertices: cap tip, start, end, cap tip. As one strip they make 6
    // triangles.
    constexpr int kPerLine = 8;
    if (!buffer || m_lines.IsEmpty() || buffer->GetStride() < static_cast<int>(sizeof(Sprite::Vertex)))
        return;
    if (!m_map.IsValid() || m_map.GetCount() < m_lines.Count() * kPerLine) {
        m_map = buffer->CreateMap(m_lines.Count() * kPerLine);
    }
    if (!m_map.IsValid())
        return;
    renderer.SetVertexBuffer(buffer);
    renderer.SetShader(m_shader);
    renderer.SetTexture(0, m_animation.texture);
    constexpr float kCapLength = 0.3f;
    constexpr float kU[4] = {0, 0.234375f, 0.765625f, 1};
    VertexIterator<Sprite::Vertex> it = m_map.Iterate<Sprite::Vertex>(0);
    for (int i = 0; i < m_lines.Count(); ++i) {
        const Line& line = m_lines[i];
        Vec3 start = line.start.position;
        Vec3 end = line.end.position;
        // The width is applied after the transform, so a scale lengthens a line without thickening
        // it, and the camera position must be in the transformed space.
        m_transform.TransformPos(start);
        m_transform.TransformPos(end);
        const Vec3 d = Normalised(end - start);
        // Perpendicular to both the view ray and the line, which turns the quad's face to the
        // camera. A line of no length gives a zero side, and its vertices collapse to a point.
        Vec3 side = Normalised(Cross(start - m_camera.GetPos(), d));
        side = Normalised(side - d * Dot(side, d));
        const Vec3 points[4] = {start - d * (kCapLength * line.start.width), start, end,
                                end + d * (kCapLength * line.end.width)};
        for (int k = 0; k < 4; ++k) {
            const Vertex& from = k < 2 ? line.start : line.end;
            for (int s = 0; s < 2; ++s) {
                const Vec3 p = points[k] + side * ((s == 0 ? -0.5f : 0.5f) * from.width);
                Sprite::Vertex& out = it[i * kPerLine + k * 2 + s];
                out.x = p.x;
                out.y = p.y;
                out.z = p.z;
                out.color = Packed(from.color, static_cast<int>(m_opacity * 256.0f));
                out.u = kU[k];
                out.v = static_cast<float>(s);
            }
        }
        renderer.AddStrip(m_map.GetFirst() + i * kPerLine, 6);
    }
}

namespace QEL {

void BevelRect(float width, float depth, float bevel, MeshData& out) {
    out.vertices.RemoveAll();
    const float hw = width / 2;
    const float hd = depth / 2;
    const float b = bevel / 2;
    // Corners in the order (0, 0), (1, 0), (1, 1), (0, 1); each side gives its two points a bevel from its ends.
    const float cx[4] = {-hw, hw, hw, -hw};
    const float cz[4] = {-hd, -hd, hd, hd};
    // A cut runs from bevel / 2 before a corner to bevel / 2 after it, a length of bevel /
    // sqrt(2). For 4 x 2 with bevel 1 the sum is 6 + 2 + 2.83 = 10.83.
    const float perimeter = 2 * (width - bevel) + 2 * (depth - bevel) + 4 * bevel / std::sqrt(2.0f);
    Vec3 previous{0, 0, 0};
    float along = 0;
    for (int i = 0; i <= 8; ++i) {
        // Even i is the point near a side's start, odd i the one near its end; i = 8 wraps to side
        // 0 and repeats the first point.
        const int side = (i / 2) % 4;
        const int next = (side + 1) % 4;
        const float dx = cx[next] - cx[side];
        const float dz = cz[next] - cz[side];
        const float length = std::sqrt(dx * dx + dz * dz);
        const float t = length > 0 ? (i % 2 == 0 ? b : length - b) / length : 0;
        const Vec3 p{cx[side] + dx * t, 0, cz[side] + dz * t};
        if (i > 0)
            along += std::sqrt(Dot(p - previous, p - previous));
        previous = p;
        MeshVertex& v = out.vertices.Push();
        v = MeshVertex{};
        v.position = p;
        const float xFlag = cx[side] > 0 ? 1.0f : 0.0f;
        v.normal = Normalised(Vec3{2 * xFlag - 1, 0, 1 - 2 * xFlag});
        v.u = perimeter > 0 ? along / perimeter : 0;
        v.v = 0;
        v.colour = MeshData::kWhite;
    }
}

// The previous ring is taken to be the last n vertices of the mesh, so joined rings need equal
// vertex counts. A ring larger than the whole mesh is appended without triangles.
void Connect(const MeshData& ring, MeshData& mesh) {
    const int count = mesh.vertices.Count();
    const int n = ring.vertices.Count();
    if (count == 0) {
        mesh.indices.RemoveAll();
    } else if (count >= n) {
        for (int i = 0; i < n; ++i) {
            // With n = 9 and one ring present, i = 0 gives (9, 10, 0) and (10, 1, 0).
            const int a = count + i;
            const int b = (i + 1) % n;
            for (int index : {a, count + b, a - n, count + b, count + b - n, a - n})
                mesh.indices.Push(index);
        }
    }
    for (const MeshVertex& v : ring.vertices)
        mesh.vertices.Push(v);
}

} // namespace QEL
