/*
 * Draws a stretchable picture from two meshes: m_template keeps the unstretched shape with texture
 * coordinates relative to one frame, m_live the vertices that are drawn. Stretch derives the live
 * positions from size, corner, border and origin, and SetUV the live coordinates from frame and
 * flips; both start from the template, so repeated changes do not add up. m_mesh points at m_live
 * and learns of edits through MarkChanged. Initialize has to come first, since it fills both
 * meshes and hands over the buffer.
 */
#include "render/draw/Box9.h"

#include "render/device/Graphics.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// The nine quads of the grid, the centre first; each clockwise on the screen.
constexpr int kQuads[9][4] = {{5, 6, 10, 9},  {0, 1, 5, 4},   {1, 2, 6, 5},    {2, 3, 7, 6},    {4, 5, 9, 8},
                              {6, 7, 11, 10}, {8, 9, 13, 12}, {9, 10, 14, 13}, {10, 11, 15, 14}};

// Comparing bits treats identical NaNs as equal, and 0 and -0 as different, which costs one extra
// layout.
bool SameBits(const Vec2& a, const Vec2& b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

float GridCoord(int k, float corner, int frameSize) {
    // With a corner of 48 in a frame of 256, part is 0.1875 and k from 0 to 3 gives 0, 0.1875,
    // 0.8125 and 1. A frame size of 0 gives 0, 0, 1 and 1 instead of a division by zero.
    const float part = frameSize > 0 ? corner / static_cast<float>(frameSize) : 0;
    return k < 2 ? static_cast<float>(k) * part : 1 - static_cast<float>(3 - k) * part;
}

} // namespace

Box9& Box9::operator=(const Box9& other) {
    if (this == &other)
        return *this;
    m_animation = other.m_animation;
    m_template = other.m_template;
    m_live = other.m_live;
    // Until the next line m_mesh still borrows other.m_live, which may be gone before this box is.
    m_mesh = other.m_mesh;
    m_mesh.SetMeshData(&m_live); // the copy draws its own vertices
    m_transform = other.m_transform;
    m_pos = other.m_pos;
    m_size = other.m_size;
    m_corner = other.m_corner;
    m_fixed = other.m_fixed;
    m_origin = other.m_origin;
    m_scale = other.m_scale;
    m_depth = other.m_depth;
    m_border = other.m_border;
    m_opacity = other.m_opacity;
    m_frame = other.m_frame;
    m_flipX = other.m_flipX;
    m_flipY = other.m_flipY;
    return *this;
}

QEL::MeshData Box9::Grid(const Vec2& corner, int frameWidth, int frameHeight) {
    QEL::MeshData grid;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) {
            QEL::MeshVertex& v = grid.vertices.Push();
            v = QEL::MeshVertex{};
            // Columns and rows sit at -1.5, -0.5, 0.5 and 1.5, one unit apart, so that Stretch can
            // scale the corner cells by the corner size.
            v.position = {static_cast<float>(k) - 1.5f, static_cast<float>(i) - 1.5f, 0};
            v.normal = {0, 0, -1};
            v.u = GridCoord(k, corner.x, frameWidth);
            v.v = GridCoord(i, corner.y, frameHeight);
            v.colour = QEL::MeshData::kWhite;
        }
    for (const auto& q : kQuads)
        for (int index : {q[0], q[1], q[2], q[0], q[2], q[3]})
            grid.indices.Push(index);
    grid.CalcBounds();
    return grid;
}

void Box9::SetupMesh(VertexBuffer* vb) {
    m_mesh.SetVertexBuffer(vb);
    // The mesh sees the picture's whole texture; the frame is chosen through the vertices' coordinates.
    AnimationData whole;
    whole.texture = m_animation.texture;
    whole.du = whole.dv = 1;
    // Undoes the division into frames: a frame 64 wide with du 0.25 belongs to a texture 256 wide.
    whole.width = m_animation.du > 0 ? static_cast<int>(static_cast<float>(m_animation.width) / m_animation.du) : 0;
    whole.height = m_animation.dv > 0 ? static_cast<int>(static_cast<float>(m_animation.height) / m_animation.dv) : 0;
    whole.frames = whole.framesX = whole.framesY = 1;
    m_mesh.SetAnimation(whole);
    m_mesh.SetMeshData(&m_live);
    m_mesh.SetOpacity(1);
}

void Box9::Initialize(VertexBuffer* vb, const AnimationData& anim, const Vec2& corner, float border) {
    m_flipX = m_flipY = false;
    m_frame = 0;
    m_origin = {0.5f, 0.5f};
    m_scale = {1, 1, 1};
    m_size = {static_cast<float>(anim.width), static_cast<float>(anim.height)};
    m_corner = m_fixed = corner;
    m_depth = 0;
    m_border = border;
    m_animation = anim;
    m_template = Grid(corner, anim.width, anim.height);
    m_live = m_template;
    SetupMesh(vb);
    m_mesh.SetShader(Shader::Texture);
    SetUV();
    Stretch();
    m_opacity = 1;
}

void Box9::Initialize(VertexBuffer* vb, const AnimationData& anim, const QEL::MeshData& shape, const Vec2& corner,
                      float border, float depth) {
    m_flipX = m_flipY = false;
    m_frame = 0;
    m_origin = {0.5f, 0.5f};
    m_scale = {1, 1, 1};
    m_corner = corner;
    // Nothing is taken off the stretch for a shape: with size 500, corner 48 and no border, a
    // vertex at x = 1 lands at 202 + 48 = 250, the box's edge.
    m_fixed = {0, 0};
    m_depth = depth;
    m_border = border;
    m_animation = anim;
    m_template = shape;
    m_template.CalcBounds();
    m_live = m_template;
    SetupMesh(vb);
    m_mesh.SetShader(Shader::Texture);
    SetAnimation(anim);
    m_size = {static_cast<float>(anim.width), static_cast<float>(anim.height)};
    Stretch();
    m_opacity = 1;
}

// Buttons and panels give their box its size, origin and frame at every draw: what is already so changes nothing.
void Box9::SetSize(const Vec2& size) {
    if (SameBits(size, m_size))
        return;
    m_size = size;
    Stretch();
}

void Box9::Stretch() {
    const Vec2 size = m_size;
    // For a picture box of width 500, corner 48 and border 0, sx is 404 - 48 = 356 and the columns
    // land at -250, -202, 202 and 250. A width under 96 clamps the first part to 0, sx becomes -48
    // and the columns are -48, 0, 0 and 48: two corners with an empty middle.
    const float sx = std::max(size.x + 2 * (m_border - m_corner.x), 0.0f) - m_fixed.x;
    const float sy = std::max(size.y + 2 * (m_border - m_corner.y), 0.0f) - m_fixed.y;
    float maxZ = 0;
    for (const QEL::MeshVertex& v : m_template.vertices)
        maxZ = std::max(maxZ, v.position.z);
    const int count = std::min(m_template.vertices.Count(), m_live.vertices.Count());
    for (int i = 0; i < count; ++i) {
        const Vec3& p = m_template.vertices[i].position;
        const float x = p.x > 0 ? sx / 2 + p.x * m_corner.x : p.x * m_corner.x - sx / 2;
        const float y = p.y > 0 ? sy / 2 + p.y * m_corner.y : p.y * m_corner.y - sy / 2;
        // The template's largest z maps to half the depth; a flat template stays at 0 and avoids
        // the division.
        const float z = maxZ > 0 ? m_depth / 2 * p.z / maxZ : 0;
        m_live.vertices[i].position = {x + (0.5f - m_origin.x) * size.x, y + (0.5f - m_origin.y) * size.y, z};
    }
    m_mesh.MarkChanged();
}

void Box9::SetOrigin(const Vec2& origin) {
    if (SameBits(origin, m_origin))
        return;
    m_origin = origin;
    Stretch();
}

void Box9::SetAnimation(const AnimationData& anim) {
    m_animation = anim;
    SetupMesh(m_mesh.GetVertexBuffer());
    SetUV();
}

void Box9::SetFrame(int frame) {
    if (frame == m_frame)
        return;
    m_frame = frame;
    SetUV();
}

void Box9::SetFlipX(bool flip) {
    m_flipX = flip;
    SetUV();
}

void Box9::SetFlipY(bool flip) {
    m_flipY = flip;
    SetUV();
}

void Box9::SetUV() {
    const float uStart = m_animation.GetU(m_frame);
    const float vStart = m_animation.GetV(m_frame);
    const int count = std::min(m_template.vertices.Count(), m_live.vertices.Count());
    for (int i = 0; i < count; ++i) {
        float tu = m_template.vertices[i].u;
        float tv = m_template.vertices[i].v;
        if (m_flipX)
            tu = 1 - tu;
        if (m_flipY)
            tv = 1 - tv;
        // Flips were applied inside the frame, before this offset: with uStart 0.5 and du 0.25, tu
        // 0.25 gives 0.5625 and its mirror 0.75 gives 0.6875.
        m_live.vertices[i].u = uStart + tu * m_animation.du;
        m_live.vertices[i].v = vStart + tv * m_animation.dv;
    }
    m_mesh.MarkChanged();
}

void Box9::SetPos(const Vec3& pos) {
    m_pos = pos;
    m_transform.SetTranslation(pos);
}

void Box9::SetTransform(const QEL::Transform& transform) {
    m_transform = transform;
    m_pos = transform.GetTranslation();
}

void Box9::SetColor(unsigned argb) {
    // The colour goes into m_live alone; Stretch and SetUV leave it there, while Initialize
    // replaces it with the template's.
    m_live.SetVertexColor(argb);
    m_mesh.MarkChanged();
}

void Box9::Render(Renderer& renderer) {
    m_mesh.SetTransform(m_transform);
    m_mesh.SetOpacity(m_opacity);
    m_mesh.SetScale(m_scale);
    m_mesh.Render(renderer);
}
