#pragma once

// The batching renderer: drawables queue their triangles here during a frame, `Render` draws them in order.
//
//     r.SetVertexBuffer(VB::pGameVB);
//     r.SetTexture(0, texture);
//     r.SetShader(Shader::Texture);
//     r.AddStrip(firstVertex, 2);            // a quad
//     ...
//     r.Render();                            // uploads the indices, one draw call per batch
//     r.Clear();
//
// A drawable sets the current state and adds primitives as indices into its vertex buffer. When the state
// equals that of the last batch (textures, shader, buffer, depth mode and uniform set; a changed transform
// always starts a batch), the indices join that batch; otherwise a new one starts. Strips and fans become
// plain triangle lists, so runs of quads with one texture and shader are one draw call. All indices of a
// frame go into two index buffers of the renderer's capacity, 16-bit for buffers of up to 65,536 vertices and
// 32-bit for larger ones; an add that does not fit in what is left of its buffer is dropped whole.
//
// The renderer owns its index buffers (made through the graphics device) and borrows everything else.
// Warmed up, queuing allocates nothing. Main (GL) thread only.

#include "core/containers/Array.h"
#include "core/math/Transform.h"
#include "render/device/Graphics.h"

#include <cstdint>

class Renderer {
public:
    struct RenderData {
        VertexBuffer* vertexBuffer = nullptr;
        IndexBuffer* indexBuffer = nullptr;
        ITexture* textures[8] = {};
        QEL::Transform transforms[3];
        UniformData uniforms;
        PRIMITIVETYPE primitiveType = PT_TRIANGLELIST;
        DEPTHTEST depth = DT_OFF;
        std::int32_t shader = 0;
        std::int32_t minVertex = 0;
        std::int32_t vertexCount = 0;
        std::int32_t startIndex = 0;
        std::int32_t indexCount = 0;
        std::int32_t primitiveCount = 0;
        /// The uniforms are those of the batch before, untouched since: the device is not given them again.
        bool sameUniforms = false;
    };

    explicit Renderer(int indexCount);
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void SetVertexBuffer(VertexBuffer* buffer) { Track(m_state.vertexBuffer, buffer); }
    void SetTexture(int unit, ITexture* texture) { Track(m_state.textures[unit], texture); }
    void SetShader(int shader) { Track(m_state.shader, shader); }
    void SetDepthTest(DEPTHTEST mode) { Track(m_state.depth, mode); }
    void SetTransform(TRANSFORMTYPE type, const QEL::Transform& transform);
    const QEL::Transform& GetTransform(TRANSFORMTYPE type) const { return m_state.transforms[type]; }
    DEPTHTEST GetDepthTest() const { return m_state.depth; }

    /// `triangles` triangles of the vertex indices given, each offset by `base`.
    void AddList(int base, const int* indices, int triangles);
    /// Triangles (base, base + 1, base + 2), (base + 3, base + 4, base + 5), ...
    void AddList(int base, int triangles);
    void AddStrip(int base, int triangles);
    void AddFan(int base, int triangles);
    /// A grid of width x height vertices stored row by row.
    void AddGrid(int base, int width, int height);

    void Render();
    /// Drops the batches; the vertex buffer and textures of the state go too, the rest of the state stays.
    void Clear();

    /// How many of the last batches may take an add; only the last one ever does, whatever is set here.
    void SetBatchDepth(int depth) { m_batchDepth = depth; }
    int GetPrimitiveCount() const;
    const QEL::Array<RenderData>& GetBatches() const { return m_batches; }
    const RenderData& GetState() const { return m_state; }

    /// The uniform set that the next batches take; callers set values on it directly.
    UniformData& uniforms;

private:
    // Drawables set the same state again before every add: only a value that differs is noted as a change.
    template <typename T>
    void Track(T& field, T value) {
        if (field != value) {
            field = value;
            m_stateChanged = true;
        }
    }
    bool PrepareBatch();
    /// Whether the current batch's uniforms equal those of the state.
    bool SameUniforms();
    /// Room for `indices` more indices, and the vertex range [low, high] they use; false drops the add.
    bool Reserve(int indices, int low, int high);
    void Write(int index) {
        if (m_indexSize == 2)
            reinterpret_cast<std::uint16_t*>(m_write)[(*m_fill)++] = static_cast<std::uint16_t>(index);
        else
            reinterpret_cast<std::uint32_t*>(m_write)[(*m_fill)++] = static_cast<std::uint32_t>(index);
    }
    // The three indices at once: the index size is looked at and the fill moved once for them.
    void Triangle(int a, int b, int c) {
        const std::int32_t at = *m_fill;
        if (m_indexSize == 2) {
            std::uint16_t* out = reinterpret_cast<std::uint16_t*>(m_write) + at;
            out[0] = static_cast<std::uint16_t>(a);
            out[1] = static_cast<std::uint16_t>(b);
            out[2] = static_cast<std::uint16_t>(c);
        } else {
            std::uint32_t* out = reinterpret_cast<std::uint32_t*>(m_write) + at;
            out[0] = static_cast<std::uint32_t>(a);
            out[1] = static_cast<std::uint32_t>(b);
            out[2] = static_cast<std::uint32_t>(c);
        }
        *m_fill = at + 3;
    }

    QEL::Array<RenderData> m_batches;
    RenderData* m_current = nullptr;
    RenderData m_state;
    IndexBuffer* m_indices16 = nullptr;
    IndexBuffer* m_indices32 = nullptr;
    std::int32_t m_fill16 = 0;
    std::int32_t m_fill32 = 0;
    unsigned char* m_write = nullptr;
    std::int32_t* m_fill = nullptr;
    std::int32_t m_indexSize = 2;
    std::int32_t m_capacity = 0;
    std::int32_t m_batchDepth = 1;
    bool m_transformChanged = false;
    /// Buffer, textures, shader or depth mode were changed since they last equalled the current batch's.
    bool m_stateChanged = false;
    /// The state's count of uniform changes when its uniforms last equalled the current batch's.
    std::uint32_t m_uniformsSeen = 0;
};
