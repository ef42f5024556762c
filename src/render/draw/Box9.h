#pragma once

// A resizable box drawn from one picture: the corners keep their size, the edges stretch one way, the centre
// both. The frame of every button, dialog and panel.
//
//     Box9 box;
//     box.Initialize(VB::pMenuVB, GetAnimResource("dlg_box9"), {48, 48}, 0);   // corner 48, no border
//     box.SetSize({500, 420});
//     box.SetPos({0, 0, 0});                                                  // the centre, origin (0.5, 0.5)
//     box.Render(renderer);
//
// The box is a mesh of 16 vertices on a 4 x 4 grid (9 quads, the centre first). It spans size + 2 x border
// around its anchor and never gets smaller than two corners. Borrows its buffer and the picture's texture.

#include "core/math/Transform.h"
#include "core/math/Vector.h"
#include "render/device/AnimationData.h"
#include "render/draw/Mesh.h"
#include "render/draw/RenderNode.h"
#include "render/model/MeshData.h"

class Box9 : public RenderNode {
public:
    Box9() = default;
    Box9(const Box9& other) : RenderNode(other) { *this = other; }
    Box9& operator=(const Box9& other);
    ~Box9() override = default;

    /// A picture box: `corner` in texture pixels and world units, `border` how far it reaches past the size.
    void Initialize(VertexBuffer* vb, const AnimationData& anim, const Vec2& corner, float border);
    /// A box from a mesh of one's own, stretched by the same rule, `depth` thick.
    void Initialize(VertexBuffer* vb, const AnimationData& anim, const QEL::MeshData& shape, const Vec2& corner,
                    float border, float depth);

    void SetSize(const Vec2& size);
    const Vec2& GetSize() const { return m_size; }
    void SetOrigin(const Vec2& origin);
    void SetAnimation(const AnimationData& anim);
    void SetFrame(int frame);
    void SetFlipX(bool flip);
    void SetFlipY(bool flip);
    void SetPos(const Vec3& pos);
    const Vec3& GetPos() const { return m_pos; }
    void SetTransform(const QEL::Transform& transform);
    void SetScale(const Vec3& scale) { m_scale = scale; }
    void SetOpacity(float opacity) { m_opacity = opacity; }
    float GetOpacity() const { return m_opacity; }
    void SetShader(int shader) { m_mesh.SetShader(shader); }
    void SetColor(unsigned argb);

    void Render(Renderer& renderer) override;

    const QEL::MeshData& GetMeshData() const { return m_live; }

private:
    void SetUV();
    // Lays the vertices out for the size and origin held.
    void Stretch();
    void SetupMesh(VertexBuffer* vb);
    static QEL::MeshData Grid(const Vec2& corner, int frameWidth, int frameHeight);

    AnimationData m_animation;
    QEL::MeshData m_template;
    QEL::MeshData m_live;
    QEL::Mesh m_mesh;
    QEL::Transform m_transform;
    Vec3 m_pos{0, 0, 0};
    Vec2 m_size{0, 0};
    Vec2 m_corner{0, 0};
    Vec2 m_fixed{0, 0};
    Vec2 m_origin{0.5f, 0.5f};
    Vec3 m_scale{1, 1, 1};
    float m_depth = 0;
    float m_border = 0;
    float m_opacity = 0;
    int m_frame = 0;
    bool m_flipX = false;
    bool m_flipY = false;
};
