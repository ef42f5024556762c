#pragma once

// A drawable triangle mesh: a node of a tree of meshes that writes shared or private mesh data into a
// vertex buffer and queues it in the renderer.
//
//     QEL::Mesh coin;
//     coin.SetVertexBuffer(VB::pMeshVB);          // the layout follows the buffer's stride: 24, 36 or 40
//     coin.SetMeshData(&model.GetMeshData());      // shared; CopyMeshData keeps a private copy instead
//     coin.SetAnimation(anim);                     // texture frame grid; unit 0
//     coin.SetShader(Shader::LitShiny);
//     coin.Render(renderer);                       // then its children, under its transform
//
// In a stream buffer the vertices are written, already transformed, every frame they are drawn; in a static
// buffer they are written once after mapping, untransformed, and the transform goes to the renderer. A mesh
// without buffer or data, or whose buffer has no room, draws nothing. Children and shared data are borrowed.
// Main (GL) thread only.

#include "core/containers/Array.h"
#include "core/math/Camera.h"
#include "core/math/Transform.h"
#include "core/math/Vector.h"
#include "render/device/AnimationData.h"
#include "render/device/VertexBuffer.h"
#include "render/draw/RenderNode.h"
#include "render/model/MeshData.h"

#include <cstdint>

class ITexture;

namespace QEL {

class Mesh : public RenderNode {
public:
    /// The 40-byte vertex with a barycentric marker, one per index, for edge-drawing shaders.
    struct VertexBC {
        float x, y, z;
        float nx, ny, nz;
        std::uint8_t bary[4];
        std::uint32_t color;
        float u, v;
    };

    Mesh() = default;
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh() override = default;

    void SetParent(Mesh* parent) { m_parent = parent; }
    Mesh* GetParent() const { return m_parent; }
    void AddChild(Mesh* child) { m_children.Push(child); }
    void RemoveChildren() { m_children.RemoveAll(); }
    Mesh* GetChild(int i) { return m_children[i]; }
    const Mesh* GetChild(int i) const { return m_children[i]; }
    int GetChildCount() const { return m_children.Count(); }

    void SetVertexBuffer(VertexBuffer* buffer);
    VertexBuffer* GetVertexBuffer() const { return m_buffer; }
    void SetMeshData(const MeshData* data);
    void CopyMeshData(const MeshData* data);
    const MeshData* GetMeshData() const { return m_data; }
    MeshData& GetInternalMesh() { return m_private; }
    /// After changing the private data in place: write the vertices again.
    void MarkChanged() { m_rewrite = m_remap = true; }
    void SetAnimation(const AnimationData& animation);
    const AnimationData& GetAnimation() const { return m_animation; }
    void SetTexture(int unit, ITexture* texture) { m_textures[unit] = texture; }
    void SetShader(int shader);
    int GetShader() const { return m_shader; }
    void SetFrame(int frame);
    int GetFrame() const { return m_frame; }
    void SetOpacity(float opacity);
    float GetOpacity() const { return m_opacity; }
    void SetScale(const Vec3& scale);
    const Vec3& GetScale() const { return m_scale; }
    void SetPos(const Vec3& pos);
    Vec3 GetPos() const { return m_transform.GetTranslation(); }
    void SetTransform(const Transform& transform);
    const Transform& GetTransform() const { return m_transform; }
    void SetCamera(const Camera& camera) { m_camera = camera; }

    void Render(Renderer& renderer) override;
    /// Draws under a parent's placement: local transform first, then the parent's.
    void Render(const Transform& parent, const Vec3& parentScale, float parentOpacity, Renderer& renderer);

    const VertexBufferMap& GetMap() const { return m_map; }

protected:
    /// Writes and queues this mesh alone, placed by m, scaled by s, at that opacity; children are not drawn.
    void DrawBasic(const Transform& m, const Vec3& s, float opacity, Renderer& renderer);

private:
    void Write(const Transform& m, const Vec3& s, float opacity);

    Mesh* m_parent = nullptr;
    QEL::Array<Mesh*> m_children;
    QEL::Array<int> m_indexList;
    VertexBuffer* m_buffer = nullptr;
    VertexBufferMap m_map;
    const MeshData* m_data = nullptr;
    MeshData m_private;
    AnimationData m_animation;
    ITexture* m_textures[4] = {};
    Transform m_transform;
    Camera m_camera;
    int m_shader = 0;
    Vec3 m_scale{1, 1, 1};
    int m_frame = 0;
    float m_opacity = 1;
    bool m_rewrite = true;
    bool m_remap = true;
};

} // namespace QEL
