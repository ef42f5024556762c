#pragma once

// Vertex buffers with a CPU copy of their contents, and the ranges (maps) that drawables borrow from them.
//
// A drawable never owns a GPU buffer. It asks a shared buffer for a range of vertices, writes them on the CPU
// through an iterator, and hands the range's first vertex to the renderer:
//
//     if (!m_map.IsValid())
//         m_map = buffer->CreateMap(4);                 // empty when the buffer has no room this frame
//     VertexIterator<Sprite::Vertex> it = m_map.Iterate<Sprite::Vertex>(0);
//
// Every write marks a byte range dirty; `Synchronize` uploads it before the buffer is drawn. Each map carries
// the buffer's generation: one increment (a new frame of a stream buffer, or a lost context) makes every map
// of that buffer invalid at once, and the drawable maps again. Stream buffers (usage 2) hand out ranges by
// bumping a counter and drop them all at the next frame; other buffers hand them out first-fit from a block
// list, and a range goes back when its last copy is released.
//
// Buffers are made and owned by the graphics device ("render/device/Graphics.h"); maps borrow their buffer and
// must not outlive it. A buffer whose GPU side cannot be made keeps working on the CPU and draws nothing.
// Main (GL) thread only.

#include "core/containers/Array.h"
#include "render/device/VertexTraits.h"

#include <cstdint>
#include <memory>

namespace gl {
class VertexBufferObject;
class VertexData;
} // namespace gl

enum BUFFERUSAGE : std::int32_t { BU_STATIC = 0, BU_DYNAMIC = 1, BU_STREAM = 2 };
/// Accepted for the callers' sake; every pool behaves the same.
enum BUFFERPOOL : std::int32_t { BP_DEFAULT = 0 };

class VertexBufferMap;

class VertexBuffer {
public:
    struct Map {
        std::int32_t first;
        std::int32_t count;
        std::int32_t references; // 0 or less: free
    };

    VertexBuffer() = default;
    virtual ~VertexBuffer() = default;
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    virtual void Create(unsigned vertexCount, const VertexTraits& traits, BUFFERUSAGE usage, BUFFERPOOL pool) = 0;
    /// Drops the GPU side; the CPU copy and its contents stay, and every map becomes invalid.
    virtual void Invalidate() = 0;
    /// Makes the GPU side again and fills it from the CPU copy.
    virtual void Restore() = 0;
    virtual void Bind() = 0;
    /// Uploads the dirty range.
    virtual void Synchronize() = 0;
    virtual void* Lock(unsigned flags) = 0;
    virtual void* Lock(unsigned first, unsigned count, unsigned flags) = 0;
    virtual void Unlock() = 0;

    /// Marks vertices [first, first + count) as changed.
    void Desynchronize(int first, int count);
    VertexBufferMap CreateMap(int count);
    void ReleaseMap(unsigned generation, int first);
    void AddMapRef(unsigned generation, int first);
    bool IsMapValid(unsigned generation) const { return generation == m_generation; }
    /// The start of a new frame for a stream buffer: every map handed out so far becomes invalid.
    void ResetStream();

    const VertexTraits& GetTraits() const { return m_traits; }
    BUFFERUSAGE GetUsage() const { return m_usage; }
    int GetVertexCount() const { return m_vertexCount; }
    int GetStride() const { return m_stride; }
    unsigned GetGeneration() const { return m_generation; }
    unsigned char* GetData() const { return m_data; }
    int GetDirtyStart() const { return m_dirtyStart; }
    int GetDirtyEnd() const { return m_dirtyEnd; }
    const QEL::Array<Map>& GetMaps() const { return m_maps; }

protected:
    void EmptyDirtyRange() {
        m_dirtyStart = m_vertexCount * m_stride;
        m_dirtyEnd = 0;
    }
    int FindBlock(int first) const;

    VertexTraits m_traits;
    BUFFERUSAGE m_usage = BU_DYNAMIC;
    unsigned char* m_data = nullptr;
    std::int32_t m_vertexCount = 0;
    std::int32_t m_stride = 0;
    bool m_locked = false;
    QEL::Array<unsigned char> m_shadow;
    std::uint32_t m_streamFill = 0;
    std::int32_t m_dirtyStart = 0;
    std::int32_t m_dirtyEnd = 0;
    std::uint32_t m_generation = 0;
    QEL::Array<Map> m_maps;
};

/// The vertex buffer on the GL objects of the platform layer.
class EngineVertexBuffer : public VertexBuffer {
public:
    EngineVertexBuffer();
    ~EngineVertexBuffer() override;

    void Create(unsigned vertexCount, const VertexTraits& traits, BUFFERUSAGE usage, BUFFERPOOL pool) override;
    void Invalidate() override;
    void Restore() override;
    void Bind() override;
    void Synchronize() override;
    void* Lock(unsigned flags) override;
    void* Lock(unsigned first, unsigned count, unsigned flags) override;
    void Unlock() override;

    /// Byte offsets of the elements inside a vertex, -1 where the layout has none.
    int PositionOffset() const { return m_positionOffset; }
    int NormalOffset() const { return m_normalOffset; }
    int ColorOffset() const { return m_colorOffset; }
    int UVOffset(int i) const { return m_uvOffsets[i]; }
    bool HasGpuBuffer() const { return m_object != nullptr; }

private:
    bool MakeGpuObjects();

    std::unique_ptr<gl::VertexBufferObject> m_object;
    std::unique_ptr<gl::VertexData> m_streams;
    unsigned char* m_lockPointer = nullptr;
    std::uint16_t m_glUsage = 0;
    int m_positionOffset = -1;
    int m_normalOffset = -1;
    int m_ubyte4Offset = -1;
    int m_colorOffset = -1;
    int m_uvOffsets[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

template <typename T>
struct VertexIterator {
    unsigned char* pointer = nullptr;
    std::int32_t index = 0;
    std::int32_t count = 0;
    std::int32_t stride = 0;

    bool AtEnd() const { return index >= count; }
    T& operator*() const { return *reinterpret_cast<T*>(pointer + static_cast<std::ptrdiff_t>(index) * stride); }
    T* operator->() const { return &**this; }
    T& operator[](int i) const { return *reinterpret_cast<T*>(pointer + static_cast<std::ptrdiff_t>(i) * stride); }
    VertexIterator& operator++() {
        ++index;
        return *this;
    }
};

/// A borrowed range of a vertex buffer. Copies share the range; it goes back when the last copy is released. A
/// moved-from map holds nothing.
class VertexBufferMap {
public:
    VertexBufferMap() = default;
    VertexBufferMap(VertexBuffer* buffer, int first, int count, unsigned generation);
    VertexBufferMap(const VertexBufferMap& other);
    VertexBufferMap(VertexBufferMap&& other) noexcept;
    VertexBufferMap& operator=(const VertexBufferMap& other);
    VertexBufferMap& operator=(VertexBufferMap&& other) noexcept;
    virtual ~VertexBufferMap() { Release(); }

    void Release();
    bool IsValid() const { return m_buffer && m_count > 0 && m_buffer->IsMapValid(m_generation); }

    /// A cursor over vertices [start, count) of the range, which it marks as changed; all zero when invalid.
    template <typename T>
    VertexIterator<T> Iterate(int start) {
        if (!IsValid())
            return {};
        m_buffer->Desynchronize(m_first + start, m_count - start);
        return {m_buffer->GetData() + static_cast<std::ptrdiff_t>(m_buffer->GetStride()) * (m_first + start), 0,
                m_count - start, m_buffer->GetStride()};
    }

    VertexBuffer* GetBuffer() const { return m_buffer; }
    int GetFirst() const { return m_first; }
    int GetCount() const { return m_count; }
    unsigned GetGeneration() const { return m_generation; }

private:
    VertexBuffer* m_buffer = nullptr;
    std::int32_t m_first = 0;
    std::int32_t m_count = 0;
    std::uint32_t m_generation = 0;
};

/// The three stream buffers that every frame's vertices go through; made by the game at start-up.
namespace VB {
extern VertexBuffer* pMenuVB;
extern VertexBuffer* pGameVB;
extern VertexBuffer* pMeshVB;
constexpr int kMenuVertices = 16384;
constexpr int kGameVertices = 49152;
constexpr int kMeshVertices = 32768;
/// Starts a new generation of all three (those that exist): call once a frame after drawing is queued.
void StartNewFrame();
} // namespace VB
