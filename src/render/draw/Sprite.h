#pragma once

// The textured quad: one frame of a frame-grid animation, placed by a full 3D transform.
//
//     Sprite s;
//     s.SetVertexBuffer(VB::pGameVB);
//     s.SetAnimation(GetAnimResource("coin"));    // texture on unit 0, size = the frame's pixels
//     s.SetShader(Shader::Texture);
//     s.SetOrigin({0.5f, 0.5f});
//     s.SetPos({x, y, 0});
//     s.Render(renderer);
//
// Each draw maps 4 vertices of its stream buffer (again after every new frame of the buffer), writes them
// transformed on the CPU and queues one two-triangle strip. Corner i is (i & 1, i >> 1) of the unit square;
// each corner has its own colour and opacity. A sprite without a buffer, or whose buffer is full for this
// frame, draws nothing. The colour starts black and the size 1024 x 1024. Borrows its buffer and textures.
// The sprite keeps the vertices it last worked out: while no setting changes (a setter given the value the
// sprite already holds changes nothing), a draw copies them into the new range instead of working them out again.

#include "core/math/Transform.h"
#include "core/math/Vector.h"
#include "render/device/AnimationData.h"
#include "render/device/VertexBuffer.h"
#include "render/draw/RenderNode.h"

#include <array>
#include <bit>
#include <cstdint>

class ITexture;

class Sprite : public RenderNode {
public:
    struct Vertex {
        float x, y, z;
        std::uint32_t color; // bytes R, G, B, A in memory
        float u, v;
    };
    struct LitVertex {
        float x, y, z;
        float nx, ny, nz;
        std::uint32_t color;
        float u, v;
    };

    Sprite() = default;
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite& other);
    ~Sprite() override = default;

    void SetVertexBuffer(VertexBuffer* buffer);
    VertexBuffer* GetVertexBuffer() const { return m_buffer; }
    void SetAnimation(const AnimationData& animation);
    const AnimationData& GetAnimation() const { return m_animation; }
    void SetTexture(int unit, ITexture* texture) { m_textures[unit] = texture; }
    ITexture* GetTexture(int unit) const { return m_textures[unit]; }
    void SetShader(int shader) { Touch(m_shader, shader); }
    int GetShader() const { return m_shader; }
    void SetFrame(int frame) { Touch(m_frame, frame); }
    int GetFrame() const { return m_frame; }
    void SetColor(unsigned argb);
    void SetColor(int corner, unsigned argb) { Touch(m_colors[corner], argb); }
    unsigned GetColor() const { return m_colors[0]; }
    void SetOpacity(float opacity);
    void SetOpacity(int corner, float opacity) { Touch(m_opacities[corner], opacity); }
    float GetOpacity() const { return m_opacities[0]; }
    float GetOpacity(int corner) const { return m_opacities[corner]; }
    void SetFlipX(bool flip) { Touch(m_flipX, flip ? 1.0f : 0.0f); }
    void SetFlipY(bool flip) { Touch(m_flipY, flip ? 1.0f : 0.0f); }
    void SetUVOffset(const Vec2& offset) { Touch(m_uvOffset, offset); }
    void SetUVScale(const Vec2& scale) { Touch(m_uvScale, scale); }
    void SetOrigin(const Vec2& origin) { Touch(m_origin, origin); }
    const Vec2& GetOrigin() const { return m_origin; }
    void SetScale(const Vec2& scale) { Touch(m_scale, scale); }
    const Vec2& GetScale() const { return m_scale; }
    void SetSize(const Vec2& size) { Touch(m_size, size); }
    const Vec2& GetSize() const { return m_size; }
    void SetPos(const Vec3& pos);
    Vec3 GetPos() const { return m_transform.GetTranslation(); }
    void SetTransform(const QEL::Transform& transform) { Touch(m_transform, transform); }
    const QEL::Transform& GetTransform() const { return m_transform; }

    void Render(Renderer& renderer) override;

    /// The mapped range, for tests and tools that inspect the written vertices.
    const VertexBufferMap& GetMap() const { return m_map; }

private:
    // Settings compare as their bits, so that a value that differs from the held one only in the sign of a zero
    // still counts as a change.
    template <typename T>
    static bool SameBits(const T& a, const T& b) {
        static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
        using Words = std::array<std::uint32_t, sizeof(T) / sizeof(std::uint32_t)>;
        return std::bit_cast<Words>(a) == std::bit_cast<Words>(b);
    }
    template <typename T>
    void Touch(T& field, const T& value) {
        if (SameBits(field, value))
            return;
        field = value;
        m_dirty = true;
    }
    void CopySettings(const Sprite& other);
    template <typename V>
    V* Kept();
    template <typename V>
    void WriteVertices();
    template <typename V>
    void CopyKept();

    VertexBuffer* m_buffer = nullptr;
    VertexBufferMap m_map;
    AnimationData m_animation;
    ITexture* m_textures[4] = {};
    QEL::Transform m_transform;
    std::uint32_t m_colors[4] = {};
    float m_opacities[4] = {1, 1, 1, 1};
    int m_shader = 0;
    Vec2 m_origin{0, 0};
    Vec2 m_scale{1, 1};
    Vec2 m_size{1024, 1024};
    float m_flipX = 0;
    float m_flipY = 0;
    Vec2 m_uvOffset{0, 0};
    Vec2 m_uvScale{1, 1};
    int m_frame = 0;
    // The settings changed since the vertices were last worked out.
    bool m_dirty = true;
    union {
        Vertex plain[4];
        LitVertex lit[4];
    } m_kept{};
};

/// A colour 0xAARRGGBB with its alpha replaced by `opacity` (0..1), as the bytes R, G, B, A in memory.
std::uint32_t VertexColor(std::uint32_t argb, float opacity);
