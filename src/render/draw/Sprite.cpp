/*
 * Works out the quad's four corners on the CPU and queues them as a strip. Setters that find a
 * changed value mark the sprite dirty; Render then recomputes the vertices into a kept copy and
 * writes that copy to the mapped range. A new range with unchanged settings gets the copy alone,
 * and a range that already holds the vertices is queued again as it is. The buffer's stride
 * decides between the plain and lit layouts, so changing the buffer also forces a recompute.
 */
#include "render/draw/Sprite.h"

#include "render/draw/Renderer.h"

#include <algorithm>
#include <cstring>

// The alpha byte of argb is ignored. Opacity is clamped and truncated, so 0.5 gives 127.
std::uint32_t VertexColor(std::uint32_t argb, float opacity) {
    const auto alpha = static_cast<std::uint32_t>(std::clamp(static_cast<int>(opacity * 255.0f), 0, 255));
    const std::uint32_t r = argb >> 16 & 0xff;
    const std::uint32_t g = argb >> 8 & 0xff;
    const std::uint32_t b = argb & 0xff;
    const unsigned char bytes[4] = {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                    static_cast<unsigned char>(b), static_cast<unsigned char>(alpha)};
    std::uint32_t memory = 0;
    std::memcpy(&memory, bytes, 4);
    return memory;
}

// The mapped range is not shared: the copy maps its own at its first draw, so the two sprites do
// not overwrite each other's vertices.
Sprite::Sprite(const Sprite& other) : RenderNode(other) {
    CopySettings(other);
}

Sprite& Sprite::operator=(const Sprite& other) {
    if (this != &other) {
        m_map.Release();
        CopySettings(other);
    }
    return *this;
}

void Sprite::CopySettings(const Sprite& other) {
    m_buffer = other.m_buffer;
    m_animation = other.m_animation;
    std::copy(std::begin(other.m_textures), std::end(other.m_textures), m_textures);
    m_transform = other.m_transform;
    std::copy(std::begin(other.m_colors), std::end(other.m_colors), m_colors);
    std::copy(std::begin(other.m_opacities), std::end(other.m_opacities), m_opacities);
    m_shader = other.m_shader;
    m_origin = other.m_origin;
    m_scale = other.m_scale;
    m_size = other.m_size;
    m_flipX = other.m_flipX;
    m_flipY = other.m_flipY;
    m_uvOffset = other.m_uvOffset;
    m_uvScale = other.m_uvScale;
    m_frame = other.m_frame;
    // The kept vertices are not copied, so they have to be worked out before the next draw.
    m_dirty = true;
}

void Sprite::SetVertexBuffer(VertexBuffer* buffer) {
    if (buffer == m_buffer)
        return;
    m_map.Release();
    m_buffer = buffer;
    m_dirty = true;
}

void Sprite::SetAnimation(const AnimationData& animation) {
    m_textures[0] = animation.texture;
    const AnimationData& a = m_animation;
    const AnimationData& b = animation;
    // Field by field: the padding of the frame grid takes no part.
    const bool unchanged = a.texture == b.texture && SameBits(a.u, b.u) && SameBits(a.v, b.v) && SameBits(a.du, b.du) &&
                           SameBits(a.dv, b.dv) && SameBits(a.ox, b.ox) && SameBits(a.oy, b.oy) && a.width == b.width &&
                           a.height == b.height && a.frames == b.frames && a.framesX == b.framesX &&
                           a.framesY == b.framesY;
    if (!unchanged) {
        m_animation = animation;
        m_dirty = true;
    }
    // Runs even for an unchanged animation and replaces a size set earlier, so a custom size has
    // to be set after the animation.
    SetSize({static_cast<float>(animation.width), static_cast<float>(animation.height)});
}

void Sprite::SetColor(unsigned argb) {
    for (std::uint32_t& c : m_colors)
        Touch(c, static_cast<std::uint32_t>(argb));
}

void Sprite::SetOpacity(float opacity) {
    for (float& o : m_opacities)
        Touch(o, opacity);
}

void Sprite::SetPos(const Vec3& pos) {
    if (SameBits(m_transform.GetTranslation(), pos))
        return;
    m_transform.SetTranslation(pos);
    m_dirty = true;
}

template <typename V>
V* Sprite::Kept() {
    if constexpr (sizeof(V) == sizeof(LitVertex))
        return m_kept.lit;
    else
        return m_kept.plain;
}

template <typename V>
void Sprite::WriteVertices() {
    const AnimationData& a = m_animation;
    // A flip of 1 starts at the frame's far edge and steps back: u = 0.25 and du = 0.25 give 0.5
    // and 0.25 instead of 0.25 and 0.5.
    const float uStart = a.GetU(m_frame) + a.du * m_flipX + m_uvOffset.x;
    const float uStep = a.du * (1 - 2 * m_flipX);
    const float vStart = a.GetV(m_frame) + a.dv * m_flipY + m_uvOffset.y;
    const float vStep = a.dv * (1 - 2 * m_flipY);
    V* kept = Kept<V>();
    for (int i = 0; i < 4; ++i) {
        const auto cx = static_cast<float>(i & 1);
        const auto cy = static_cast<float>(i >> 1);
        // The origin is a fraction of the size: with size 100, scale 1 and origin 0.5, x runs from
        // -50 to 50 before the transform.
        Vec3 p{m_scale.x * m_size.x * (cx - m_origin.x), m_scale.y * m_size.y * (cy - m_origin.y), 0};
        m_transform.TransformPos(p);
        V& out = kept[i];
        out.x = p.x;
        out.y = p.y;
        out.z = p.z;
        out.color = VertexColor(m_colors[i], m_opacities[i]);
        out.u = uStart + uStep * m_uvScale.x * cx;
        out.v = vStart + vStep * m_uvScale.y * cy;
        if constexpr (sizeof(V) == sizeof(LitVertex)) {
            const Vec3 z = m_transform.GetRow(2);
            out.nx = -z.x;
            out.ny = -z.y;
            out.nz = -z.z;
        }
    }
    CopyKept<V>();
}

template <typename V>
void Sprite::CopyKept() {
    const V* kept = Kept<V>();
    VertexIterator<V> it = m_map.Iterate<V>(0);
    for (int i = 0; i < 4 && !it.AtEnd(); ++i, ++it)
        *it = kept[i];
}

void Sprite::Render(Renderer& renderer) {
    bool fresh = false;
    if (!m_map.IsValid() && m_buffer) {
        m_map = m_buffer->CreateMap(4);
        // A new range does not hold this sprite's vertices yet, even when no setting changed.
        fresh = true;
    }
    // A layout narrower than the sprite's vertex cannot hold it.
    if (!m_map.IsValid() || m_buffer->GetStride() < static_cast<int>(sizeof(Vertex)))
        return;
    const bool lit = m_buffer->GetStride() > static_cast<int>(sizeof(Vertex));
    if (m_dirty) {
        if (lit)
            WriteVertices<LitVertex>();
        else
            WriteVertices<Vertex>();
        // Cleared after the write, so a draw that returned early for want of a range leaves the
        // sprite dirty.
        m_dirty = false;
    } else if (fresh) {
        if (lit)
            CopyKept<LitVertex>();
        else
            CopyKept<Vertex>();
    }
    // A unit without a texture is skipped and keeps what the renderer's state already has there.
    for (int unit = 0; unit < 4; ++unit)
        if (m_textures[unit])
            renderer.SetTexture(unit, m_textures[unit]);
    renderer.SetVertexBuffer(m_buffer);
    renderer.SetShader(m_shader);
    renderer.AddStrip(m_map.GetFirst(), 2);
}
