#pragma once

// Strips of triangles through cross-sections, and camera-facing thick lines.
//
//     Ribbon path;                                   // the swipe line: rebuilt every frame
//     path.SetVertexBuffer(VB::pGameVB);
//     path.SetAnimation(lineAnim);
//     path.ClearNodes();
//     for (...) path.AddNode(left, right, {0, v}, {1, v}, colour, colour, 2);
//     path.Render(renderer);
//
// A ribbon node is a row of n vertices between two points; consecutive nodes are joined by triangles. A
// `LineMesh` draws each line as a quad facing the camera, with caps reaching past both ends. `BevelRect` and
// `Connect` build outlines and stitch them into tubes. Vertex colours are 0xAARRGGBB; everything is written on
// the CPU into stream buffers each draw. Borrow their buffers and textures.

#include "core/containers/Array.h"
#include "core/math/Camera.h"
#include "core/math/Transform.h"
#include "core/math/Vector.h"
#include "render/device/AnimationData.h"
#include "render/device/VertexBuffer.h"
#include "render/draw/RenderNode.h"
#include "render/model/MeshData.h"

#include <cstdint>

class Ribbon : public RenderNode {
public:
    struct Vertex {
        Vec3 position;
        std::uint32_t color;
        float u, v; // 0..1 within the frame
    };
    static constexpr std::uint32_t kWhite = 0xffffffff;

    Ribbon() = default;
    ~Ribbon() override = default;
    Ribbon(const Ribbon&) = delete;
    Ribbon& operator=(const Ribbon&) = delete;

    void SetVertexBuffer(VertexBuffer* buffer);
    void SetAnimation(const AnimationData& animation) { m_animation = animation; }
    void SetTransform(const QEL::Transform& transform) { m_transform = transform; }
    void SetShader(int shader) { m_shader = shader; }
    void SetColor(unsigned argb) { m_color = argb; }
    void SetFrame(int frame) { m_frame = frame; }
    void SetOpacity(float opacity) { m_opacity = opacity; }
    void ClearNodes();

    void AddNode(const Vec3& a, const Vec3& b, const Vec2& uvA, const Vec2& uvB, unsigned colorA, unsigned colorB,
                 int n);
    void AddNode(const Vec3& a, const Vec3& b, unsigned colorA, unsigned colorB, int n) {
        AddNode(a, b, {0, 0}, {0, 0}, colorA, colorB, n);
    }
    void AddNode(const Vec3& a, const Vec3& b, const Vec2& uvA, const Vec2& uvB, int n) {
        AddNode(a, b, uvA, uvB, kWhite, kWhite, n);
    }

    void Render(Renderer& renderer) override;

    const QEL::Array<Vertex>& GetVertices() const { return m_vertices; }
    /// The triangles of the last draw.
    const QEL::Array<int>& GetIndices() const { return m_indices; }
    const VertexBufferMap& GetMap() const { return m_map; }

private:
    void BuildIndices();

    VertexBuffer* m_buffer = nullptr;
    VertexBufferMap m_map;
    QEL::Array<int> m_nodeCounts;
    QEL::Array<Vertex> m_vertices;
    QEL::Array<int> m_indices;
    AnimationData m_animation;
    QEL::Transform m_transform;
    int m_shader = 10;
    int m_frame = 0;
    std::uint32_t m_color = kWhite;
    float m_opacity = 1;
};

class LineMesh : public RenderNode {
public:
    struct Vertex {
        Vec3 position;
        std::uint32_t color;
        float width;
        float extra[2];
    };

    LineMesh() = default;
    ~LineMesh() override = default;
    LineMesh(const LineMesh&) = delete;
    LineMesh& operator=(const LineMesh&) = delete;

    void AddLine(const Vertex& start, const Vertex& end);
    void Clear() { m_lines.RemoveAll(); }
    void SetCamera(const QEL::Camera& camera) { m_camera = camera; }
    void SetAnimation(const AnimationData& animation) { m_animation = animation; }
    void SetShader(int shader) { m_shader = shader; }
    void SetTransform(const QEL::Transform& transform) { m_transform = transform; }
    void SetPos(const Vec3& pos) { m_transform.SetTranslation(pos); }
    void SetOpacity(float opacity) { m_opacity = opacity; }
    /// The buffer lines are written into; the game's shared stream buffer when none is set.
    void SetVertexBuffer(VertexBuffer* buffer) { m_buffer = buffer; }

    void Render(Renderer& renderer) override;
    const VertexBufferMap& GetMap() const { return m_map; }

private:
    struct Line {
        Vertex start, end;
    };

    VertexBuffer* m_buffer = nullptr;
    VertexBufferMap m_map;
    AnimationData m_animation;
    QEL::Array<Line> m_lines;
    QEL::Camera m_camera;
    QEL::Transform m_transform;
    float m_opacity = 1;
    int m_shader = 1;
};

namespace QEL {
/// An outline at y = 0 of a width x depth rectangle with its corners cut by `bevel`: 9 vertices, the first
/// repeated at the end, u running 0..1 along it.
void BevelRect(float width, float depth, float bevel, MeshData& out);
/// Appends `ring` to `mesh`, joining it by triangles to the last ring appended before.
void Connect(const MeshData& ring, MeshData& mesh);
} // namespace QEL
