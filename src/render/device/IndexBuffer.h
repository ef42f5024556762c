#pragma once

// An index buffer with a CPU copy of its contents.
//
// The owner locks it, writes indices straight into the CPU copy, widens the dirty range over what it wrote
// (`Desynchronize`), unlocks and calls `Synchronize` to upload that range. Indices are 16-bit, or 32-bit when
// made with a size above 2. Made and owned by the graphics device ("render/device/Graphics.h"); after a lost
// context `Restore` fills a new GPU buffer from the CPU copy. Main (GL) thread only.

#include "render/device/VertexBuffer.h"

#include <cstdint>
#include <memory>

namespace gl {
class IndexBufferObject;
}

class IndexBuffer {
public:
    IndexBuffer();
    virtual ~IndexBuffer();
    IndexBuffer(const IndexBuffer&) = delete;
    IndexBuffer& operator=(const IndexBuffer&) = delete;

    virtual void Create(unsigned indexCount, unsigned indexSize, BUFFERUSAGE usage, BUFFERPOOL pool);
    virtual void Invalidate();
    virtual void Restore();
    virtual void Bind();
    virtual void Synchronize();
    /// The CPU copy, or null while a lock is open (or when the buffer has none).
    virtual void* Lock(unsigned flags);
    virtual void Unlock();

    /// Marks bytes [start, end) as changed.
    void Desynchronize(int startByte, int endByte);
    int GetIndexCount() const { return m_indexCount; }
    int GetIndexSize() const { return m_indexSize; }
    bool IsLocked() const { return m_locked; }
    void* GetLockPointer() const { return m_lockPointer; }
    bool HasGpuBuffer() const { return m_object != nullptr; }

private:
    void MakeGpuBuffer();
    void EmptyDirtyRange() {
        m_dirtyStart = m_indexCount * m_indexSize;
        m_dirtyEnd = 0;
    }

    std::unique_ptr<gl::IndexBufferObject> m_object;
    BUFFERUSAGE m_usage = BU_DYNAMIC;
    std::uint32_t m_glUsage = 0;
    std::int32_t m_32bit = 0;
    std::int32_t m_indexCount = 0;
    std::int32_t m_indexSize = 0;
    std::unique_ptr<unsigned char[]> m_shadow;
    unsigned char* m_lockPointer = nullptr;
    bool m_locked = false;
    std::int32_t m_dirtyStart = 0;
    std::int32_t m_dirtyEnd = 0;
};
