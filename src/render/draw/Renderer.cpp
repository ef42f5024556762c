/*
 * Collects triangles into batches that share one state and draws them later in the order added.
 * The Add methods work out the range of vertices they touch and go through Reserve, which asks
 * PrepareBatch for a fitting batch, checks the room and enlarges the batch's counts; then the
 * indices are written to a locked index buffer. Render closes the index buffers and replays the
 * batches, which stay until Clear empties them. A vertex buffer and a shader have to be set before
 * an add, or it is dropped.
 */
#include "render/draw/Renderer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int kMaxShortVertices = 65536;

// Transforms and uniforms are left out here, since PrepareBatch tests them on their own.
bool SameState(const Renderer::RenderData& a, const Renderer::RenderData& b) {
    return std::memcmp(a.textures, b.textures, sizeof a.textures) == 0 && a.shader == b.shader &&
           a.vertexBuffer == b.vertexBuffer && a.depth == b.depth;
}

// Transforms compare as their bytes: a matrix that was set again unchanged never starts a batch.
bool SameBytes(const QEL::Transform& a, const QEL::Transform& b) {
    for (int i = 0; i < 16; ++i)
        if (std::bit_cast<std::uint32_t>(a.m[i]) != std::bit_cast<std::uint32_t>(b.m[i]))
            return false;
    return true;
}

} // namespace

Renderer::Renderer(int indexCount) : uniforms(m_state.uniforms), m_batches(32, 0), m_capacity(indexCount) {
    m_indices16 = Graphics::Ref()->CreateIndexBuffer(indexCount, 2, BU_STREAM, BP_DEFAULT);
    m_indices32 = Graphics::Ref()->CreateIndexBuffer(indexCount, 4, BU_STREAM, BP_DEFAULT);
}

Renderer::~Renderer() {
    // With the device already gone there is nothing to delete the buffers through.
    if (Graphics* graphics = Graphics::Ref()) {
        graphics->DeleteIndexBuffer(m_indices16);
        graphics->DeleteIndexBuffer(m_indices32);
    }
}

void Renderer::SetTransform(TRANSFORMTYPE type, const QEL::Transform& transform) {
    m_state.transforms[type] = transform;
    // The flag is lowered when a batch opens, so setting another matrix and then the old one again
    // before an add still starts a batch.
    if (!m_current || !SameBytes(m_current->transforms[type], transform))
        m_transformChanged = true;
}

// Most adds follow one another with no uniform set in between: the set is compared only after it was touched.
bool Renderer::SameUniforms() {
    if (m_state.uniforms.Changes() == m_uniformsSeen)
        return true;
    if (!(m_current->uniforms == m_state.uniforms))
        return false;
    m_uniformsSeen = m_state.uniforms.Changes();
    return true;
}

bool Renderer::PrepareBatch() {
    if (!m_state.vertexBuffer || m_state.shader == Shader::None)
        return false;
    // The order matters: SameUniforms reads m_current and is reached after the null test has
    // passed.
    if (m_current && !m_transformChanged && (!m_stateChanged || SameState(*m_current, m_state)) && SameUniforms()) {
        m_stateChanged = false;
        return true;
    }
    // Lets Render skip setting uniforms that match the batch before; the first batch after Clear
    // has none before it and sets them.
    const bool sameUniforms = m_current && m_state.uniforms.Changes() == m_uniformsSeen;
    m_batches.Push(m_state);
    m_uniformsSeen = m_state.uniforms.Changes();
    RenderData& batch = m_batches.Last();
    batch.sameUniforms = sameUniforms;
    batch.primitiveType = PT_TRIANGLELIST;
    batch.primitiveCount = batch.minVertex = batch.vertexCount = batch.indexCount = 0;
    m_current = &batch;

    // 16-bit indices reach 65535, so a buffer of exactly 65536 vertices still uses them.
    const bool wide = m_state.vertexBuffer->GetVertexCount() > kMaxShortVertices;
    IndexBuffer* buffer = wide ? m_indices32 : m_indices16;
    batch.indexBuffer = buffer;
    m_fill = wide ? &m_fill32 : &m_fill16;
    m_indexSize = buffer->GetIndexSize();
    // Render unlocks the buffers, so an unlocked one begins a new fill at 0, while one still
    // locked goes on after the indices of earlier batches.
    if (!buffer->IsLocked()) {
        m_write = static_cast<unsigned char*>(buffer->Lock(0));
        *m_fill = 0;
    } else {
        m_write = static_cast<unsigned char*>(buffer->GetLockPointer());
    }
    m_transformChanged = false;
    m_stateChanged = false;
    return true;
}

bool Renderer::Reserve(int indices, int low, int high) {
    if (indices <= 0 || !PrepareBatch() || !m_write)
        return false;
    // What does not fit in the rest of the index buffer is not drawn at all.
    if (*m_fill + indices > m_capacity)
        return false;
    RenderData& batch = *m_current;
    if (batch.vertexCount == 0) {
        batch.minVertex = low;
        batch.vertexCount = high - low + 1;
        batch.startIndex = *m_fill;
    } else {
        // A batch over vertices 10 to 13 has minVertex 10 and vertexCount 4; adding 20 to 22
        // widens it to 10 and 13.
        const int first = std::min(batch.minVertex, low);
        const int last = std::max(batch.minVertex + batch.vertexCount - 1, high);
        batch.minVertex = first;
        batch.vertexCount = last - first + 1;
    }
    batch.indexCount += indices;
    batch.primitiveCount += indices / 3;
    return true;
}

void Renderer::AddList(int base, const int* indices, int triangles) {
    if (triangles <= 0 || !indices)
        return;
    const int count = triangles * 3;
    const auto [low, high] = std::minmax_element(indices, indices + count);
    if (!Reserve(count, base + *low, base + *high))
        return;
    for (int i = 0; i < count; ++i)
        Write(base + indices[i]);
}

void Renderer::AddList(int base, int triangles) {
    if (!Reserve(triangles * 3, base, base + triangles * 3 - 1))
        return;
    for (int i = 0; i < triangles * 3; ++i)
        Write(base + i);
}

void Renderer::AddStrip(int base, int triangles) {
    if (!Reserve(triangles * 3, base, base + triangles + 1))
        return;
    for (int k = 0; k < triangles; ++k) {
        // Odd triangles run backwards, (0, 1, 2) then (3, 2, 1), so that all keep the same
        // winding.
        const int v = base + k;
        if (k % 2 == 0)
            Triangle(v, v + 1, v + 2);
        else
            Triangle(v + 2, v + 1, v);
    }
}

void Renderer::AddFan(int base, int triangles) {
    if (!Reserve(triangles * 3, base, base + triangles + 1))
        return;
    for (int k = 1; k <= triangles; ++k)
        Triangle(base, base + k, base + k + 1);
}

void Renderer::AddGrid(int base, int width, int height) {
    // A grid of 3 x 2 vertices has 2 cells and takes 12 indices; the first cell becomes (0, 1, 3)
    // and (1, 4, 3).
    if (width < 2 || height < 2 || !Reserve((width - 1) * (height - 1) * 6, base, base + width * height - 1))
        return;
    for (int r = 0; r < height - 1; ++r)
        for (int c = 0; c < width - 1; ++c) {
            const int v = base + r * width + c;
            Triangle(v, v + 1, v + width);
            Triangle(v + 1, v + width + 1, v + width);
        }
}

void Renderer::Render() {
    const std::pair<IndexBuffer*, int> buffers[2] = {{m_indices16, m_fill16}, {m_indices32, m_fill32}};
    for (const auto& [buffer, fill] : buffers) {
        if (!buffer->IsLocked())
            continue;
        // The range covers the filled part: 300 indices of 2 bytes make 600 bytes.
        buffer->Desynchronize(0, fill * buffer->GetIndexSize());
        buffer->Unlock();
        buffer->Synchronize();
    }
    Graphics& g = *Graphics::Ref();
    for (RenderData& batch : m_batches) {
        batch.vertexBuffer->Synchronize();
        g.SetVertexBuffer(batch.vertexBuffer);
        g.SetIndexBuffer(batch.indexBuffer);
        g.SetDepthTest(batch.depth);
        g.SetShader(batch.shader);
        if (!batch.sameUniforms)
            g.SetUniforms(batch.uniforms);
        for (int unit = 0; unit < Graphics::kTextureUnits; ++unit)
            g.SetTexture(unit, batch.textures[unit]);
        g.SetTransform(TT_WORLD, batch.transforms[TT_WORLD]);
        g.SetTransform(TT_VIEW, batch.transforms[TT_VIEW]);
        g.SetTransform(TT_PROJECTION, batch.transforms[TT_PROJECTION]);
        g.DrawPrimitive(batch.primitiveType, batch.primitiveCount, batch.minVertex, batch.vertexCount, batch.startIndex,
                        batch.indexCount);
    }
}

void Renderer::Clear() {
    m_batches.RemoveAll();
    // The pointer led into the array just emptied; null makes the next add open a batch. Shader,
    // depth, transforms and uniforms in m_state carry over, while the vertex buffer must be set
    // again.
    m_current = nullptr;
    m_state.vertexBuffer = nullptr;
    std::fill(std::begin(m_state.textures), std::end(m_state.textures), nullptr);
}

int Renderer::GetPrimitiveCount() const {
    int total = 0;
    for (const RenderData& batch : m_batches)
        total += batch.primitiveCount;
    return total;
}
