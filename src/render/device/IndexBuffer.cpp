/*
 * Keeps indices in a CPU shadow and a GL buffer, with data flowing only from the shadow to the
 * GPU. Changes gather in one byte range, which Synchronize uploads and then empties. Invalidate
 * drops the GL object but keeps the shadow, so Restore can upload it whole.
 */
#include "render/device/IndexBuffer.h"

#include "platform/gl/Buffers.h"

#include <algorithm>

IndexBuffer::IndexBuffer() = default;
IndexBuffer::~IndexBuffer() = default;

void IndexBuffer::MakeGpuBuffer() {
    const auto format = m_32bit ? gl::IndexBufferObject::Format::Int : gl::IndexBufferObject::Format::Short;
    m_object = std::make_unique<gl::IndexBufferObject>(format, m_indexCount, m_glUsage);
    if (!m_object->IsValid())
        m_object.reset();
}

void IndexBuffer::Create(unsigned indexCount, unsigned indexSize, BUFFERUSAGE usage, BUFFERPOOL) {
    Invalidate();
    Unlock();
    m_shadow.reset();
    m_locked = false;
    m_indexCount = static_cast<std::int32_t>(indexCount);
    m_usage = usage;
    m_32bit = indexSize < 3 ? 0 : 1;
    m_indexSize = m_32bit ? 4 : 2;
    m_glUsage = GL_STATIC_DRAW;
    // The empty range starts at the total byte size, so the count and index size must already be
    // set.
    EmptyDirtyRange();
    MakeGpuBuffer();
    if (m_object)
        m_shadow = std::make_unique_for_overwrite<unsigned char[]>(static_cast<size_t>(m_indexCount) * m_indexSize);
}

void IndexBuffer::Invalidate() {
    m_object.reset();
    m_lockPointer = nullptr;
    m_locked = false;
}

void IndexBuffer::Restore() {
    MakeGpuBuffer();
    if (m_object && m_shadow)
        m_object->Update(m_shadow.get(), m_indexCount, 0);
}

void IndexBuffer::Bind() {
    if (m_object)
        m_object->Bind();
}

// With 100 16-bit indices the empty range is start 200, end 0. Marking [20, 40) and [60, 80) gives
// 20 to 80, gap included, which Synchronize sends as 30 indices from index 10.
void IndexBuffer::Desynchronize(int startByte, int endByte) {
    m_dirtyStart = std::min(m_dirtyStart, startByte);
    m_dirtyEnd = std::max(m_dirtyEnd, endByte);
}

void IndexBuffer::Synchronize() {
    if (m_shadow && m_object && m_dirtyEnd > m_dirtyStart) {
        const int first = m_dirtyStart / m_indexSize;
        m_object->Update(m_shadow.get() + static_cast<std::ptrdiff_t>(first) * m_indexSize,
                         (m_dirtyEnd - m_dirtyStart) / m_indexSize, first);
    }
    EmptyDirtyRange();
}

void* IndexBuffer::Lock(unsigned) {
    if (m_locked)
        return nullptr;
    m_lockPointer = m_shadow.get();
    // Without a shadow the lock does not open, so that null result needs no Unlock.
    m_locked = m_shadow != nullptr;
    return m_shadow.get();
}

void IndexBuffer::Unlock() {
    if (!m_locked)
        return;
    m_locked = false;
    m_lockPointer = nullptr;
}
