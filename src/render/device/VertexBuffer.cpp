/*
 * Lends ranges of vertices out of shared buffers and uploads what was written to them. CreateMap
 * picks a range, and the VertexBufferMap it returns counts itself in on construction and out on
 * release. Writes land in the CPU copy and widen a single dirty span, which Synchronize sends to
 * the GPU object and then empties. The generation ties this together: a map remembers the one it
 * was made in, and once the buffer moves on, counting and releasing through that map do nothing.
 */
#include "render/device/VertexBuffer.h"

#include "platform/gl/Buffers.h"
#include "platform/gl/Program.h"

#include <algorithm>
#include <utility>

namespace VB {
VertexBuffer* pMenuVB = nullptr;
VertexBuffer* pGameVB = nullptr;
VertexBuffer* pMeshVB = nullptr;

// Dynamic buffers are reset along with stream ones; only a static buffer keeps its maps across
// frames. Buffers not made yet are skipped.
void StartNewFrame() {
    for (VertexBuffer* buffer : {pMenuVB, pGameVB, pMeshVB})
        if (buffer && buffer->GetUsage() != BU_STATIC)
            buffer->ResetStream();
}
} // namespace VB

// There is one span, so separate writes merge and the gap between them is uploaded too. With a
// stride of 20, vertices 4 to 7 give bytes 80 to 160, and adding vertices 10 and 11 widens that to
// 80 to 240.
void VertexBuffer::Desynchronize(int first, int count) {
    m_dirtyStart = std::min(m_dirtyStart, first * m_stride);
    m_dirtyEnd = std::max(m_dirtyEnd, (first + count) * m_stride);
}

// Blocks and stream maps are kept in order of their first vertex, so a block is found by halving.
int VertexBuffer::FindBlock(int first) const {
    int low = 0;
    int high = m_maps.Count() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int at = m_maps[middle].first;
        if (at == first)
            return middle;
        if (at < first)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

VertexBufferMap VertexBuffer::CreateMap(int count) {
    if (m_usage == BU_STREAM) {
        if (m_streamFill + static_cast<std::uint32_t>(count) >= static_cast<std::uint32_t>(m_vertexCount))
            return {};
        m_streamFill += static_cast<std::uint32_t>(count);
        // Stream ranges follow each other without gaps, which also keeps the list sorted for
        // FindBlock.
        const int first = m_maps.IsEmpty() ? 0 : m_maps.Last().first + m_maps.Last().count;
        m_maps.Push(Map{first, count, 0});
        return {this, first, count, m_generation};
    }
    // An empty list means nothing has been handed out since the last reset or invalidation, so the
    // whole buffer becomes one free block.
    if (m_maps.IsEmpty())
        m_maps.Push(Map{0, m_vertexCount, 0});
    for (int i = 0; i < m_maps.Count(); ++i) {
        Map& block = m_maps[i];
        if (block.references > 0 || block.count < count)
            continue;
        if (block.count > count) {
            // Asking for 30 of a free block of 100 at 0 leaves {0, 30} and {30, 70}. The rest is
            // worked out before the block shrinks, and the block is read again by index afterwards
            // because Insert may move the array. Its count stays 0 here: the returned map adds the
            // first reference.
            const Map rest{block.first + count, block.count - count, 0};
            block.count = count;
            block.references = 0;
            m_maps.Insert(i + 1, rest);
        } else {
            block.references = 0;
        }
        return {this, m_maps[i].first, count, m_generation};
    }
    return {};
}

void VertexBuffer::AddMapRef(unsigned generation, int first) {
    if (generation != m_generation)
        return;
    // A range is counted as it is handed out, and a stream hands out the last of its list: look there first.
    const int last = m_maps.Count() - 1;
    const int i = last >= 0 && m_maps[last].first == first ? last : FindBlock(first);
    if (i >= 0)
        ++m_maps[i].references;
}

void VertexBuffer::ReleaseMap(unsigned generation, int first) {
    // A stale map must not touch the list, where the same first vertex may now belong to someone
    // else. Stream ranges are not freed singly; ResetStream drops them together.
    if (generation != m_generation || m_usage == BU_STREAM)
        return;
    int i = FindBlock(first);
    if (i < 0 || --m_maps[i].references > 0)
        return;
    // Free neighbours are joined so that larger requests can fit again. The next block goes first,
    // because removing it leaves i valid. Releasing {30, 20} between free {0, 30} and {50, 50}
    // gives {30, 70}, then {0, 100}.
    if (i + 1 < m_maps.Count() && m_maps[i + 1].references <= 0) {
        m_maps[i].count += m_maps[i + 1].count;
        m_maps.Remove(i + 1);
    }
    if (i > 0 && m_maps[i - 1].references <= 0) {
        m_maps[i - 1].count += m_maps[i].count;
        m_maps.Remove(i);
    }
}

void VertexBuffer::ResetStream() {
    ++m_generation;
    m_maps.RemoveAll();
    m_streamFill = 0;
}

EngineVertexBuffer::EngineVertexBuffer() = default;
// Defined here, where the GL types held by unique_ptr are complete; the header only declares them.
EngineVertexBuffer::~EngineVertexBuffer() = default;

void EngineVertexBuffer::Create(unsigned vertexCount, const VertexTraits& traits, BUFFERUSAGE usage, BUFFERPOOL) {
    Invalidate();
    m_traits = traits;
    m_usage = usage;
    m_vertexCount = static_cast<std::int32_t>(vertexCount);
    m_stride = traits.stride;
    m_data = nullptr;
    m_locked = false;
    // Needs the new vertex count and stride, since an empty range starts at the end of the buffer.
    EmptyDirtyRange();
    m_glUsage = usage == BU_STATIC ? GL_STATIC_DRAW : usage == BU_STREAM ? GL_STREAM_DRAW : GL_DYNAMIC_DRAW;

    m_positionOffset = m_normalOffset = m_ubyte4Offset = m_colorOffset = -1;
    std::fill(std::begin(m_uvOffsets), std::end(m_uvOffsets), -1);
    int offset = 0;
    int uvSlot = 0;
    for (int i = 0; i < traits.count; ++i) {
        const int kind = traits.traits[i];
        if (kind >= VT_XY && kind <= VT_XYZW)
            m_positionOffset = offset;
        else if (kind == VT_UBYTE4)
            m_ubyte4Offset = offset;
        else if (kind == VT_NORMAL)
            m_normalOffset = offset;
        else if (kind >= VT_COLOR_U32 && kind <= VT_COLOR_RGBA)
            m_colorOffset = offset;
        else if (kind == VT_UV && uvSlot < 8)
            m_uvOffsets[uvSlot++] = offset;
        // Every element moves the offset, even one that is not recorded, so later ones stay in
        // place. After a 12-byte position and a 4-byte color, a UV is at 16. MakeGpuObjects must
        // walk the layout the same way.
        offset += VertexTraitSize(kind);
    }

    m_shadow.RemoveAll();
    m_shadow.Push(0, m_vertexCount * m_stride);
    // Taken only once the shadow has its full size, since growing may move its storage.
    m_data = m_shadow.Data();
    MakeGpuObjects();
}

bool EngineVertexBuffer::MakeGpuObjects() {
    m_object = std::make_unique<gl::VertexBufferObject>(m_stride, m_vertexCount, m_glUsage);
    if (!m_object->IsValid()) {
        m_object.reset();
        return false;
    }
    m_streams = std::make_unique<gl::VertexData>();
    int offset = 0;
    for (int i = 0; i < m_traits.count; ++i) {
        const int kind = m_traits.traits[i];
        switch (kind) {
        case VT_XY: m_streams->AddStream(gl::kAttribPosition, 2, GL_FLOAT, false, offset); break;
        case VT_XYZ: m_streams->AddStream(gl::kAttribPosition, 3, GL_FLOAT, false, offset); break;
        case VT_XYZW: m_streams->AddStream(gl::kAttribPosition, 4, GL_FLOAT, false, offset); break;
        case VT_NORMAL: m_streams->AddStream(gl::kAttribNormal, 3, GL_FLOAT, false, offset); break;
        case VT_UBYTE4: m_streams->AddStream(gl::kAttribTexCoord1, 4, GL_UNSIGNED_BYTE, true, offset); break;
        case VT_UV: m_streams->AddStream(gl::kAttribTexCoord, 2, GL_FLOAT, false, offset); break;
        case VT_COLOR_U32: m_streams->AddStream(gl::kAttribColor, 4, GL_UNSIGNED_BYTE, true, offset); break;
        case VT_COLOR_RGB: m_streams->AddStream(gl::kAttribColor, 3, GL_FLOAT, false, offset); break;
        case VT_COLOR_RGBA: m_streams->AddStream(gl::kAttribColor, 4, GL_FLOAT, false, offset); break;
        default: break;
        }
        offset += VertexTraitSize(kind);
    }
    return true;
}

void EngineVertexBuffer::Invalidate() {
    Unlock();
    m_object.reset();
    m_streams.reset();
    ++m_generation;
    m_maps.RemoveAll();
}

void EngineVertexBuffer::Restore() {
    Invalidate();
    // The whole shadow is sent, because the new GPU object has none of the earlier uploads. A
    // buffer that was never created has no size and is left alone.
    if (m_stride > 0 && m_vertexCount > 0 && MakeGpuObjects())
        m_object->Update(m_shadow.Data(), m_vertexCount, 0);
}

void EngineVertexBuffer::Bind() {
    // Checking this one pointer is enough: m_streams is made and dropped together with m_object.
    if (!m_object)
        return;
    m_object->Bind();
    m_streams->Bind(m_stride);
}

void EngineVertexBuffer::Synchronize() {
    Unlock();
    if (m_dirtyEnd > m_dirtyStart && m_stride > 0 && m_object) {
        // The division is exact because the span is kept in whole strides: bytes 80 to 240 at a
        // stride of 20 are 8 vertices from vertex 4.
        const int first = m_dirtyStart / m_stride;
        m_object->Update(m_shadow.Data() + static_cast<std::ptrdiff_t>(first) * m_stride,
                         (m_dirtyEnd - m_dirtyStart) / m_stride, first);
    }
    // Emptied even without a GPU object; nothing is lost, as Restore uploads everything.
    EmptyDirtyRange();
}

// Locking marks nothing as changed, so whoever writes through the pointer must call Desynchronize
// for the upload to happen.
void* EngineVertexBuffer::Lock(unsigned) {
    if (m_locked)
        return nullptr;
    m_lockPointer = m_data;
    m_locked = m_data != nullptr;
    return m_data;
}

void* EngineVertexBuffer::Lock(unsigned, unsigned, unsigned) {
    if (m_locked)
        return nullptr;
    m_lockPointer = m_data;
    return m_data;
}

void EngineVertexBuffer::Unlock() {
    if (!m_locked)
        return;
    m_locked = false;
    m_lockPointer = nullptr;
    m_data = m_shadow.Data();
}

VertexBufferMap::VertexBufferMap(VertexBuffer* buffer, int first, int count, unsigned generation)
    : m_buffer(buffer), m_first(first), m_count(count), m_generation(generation) {
    if (m_buffer)
        m_buffer->AddMapRef(m_generation, m_first);
}

VertexBufferMap::VertexBufferMap(const VertexBufferMap& other)
    : VertexBufferMap(other.m_buffer, other.m_first, other.m_count, other.m_generation) {}

// The reference changes hands without being counted again, and the emptied source releases nothing
// when destroyed.
VertexBufferMap::VertexBufferMap(VertexBufferMap&& other) noexcept
    : m_buffer(std::exchange(other.m_buffer, nullptr)),
      m_first(std::exchange(other.m_first, 0)),
      m_count(std::exchange(other.m_count, 0)),
      m_generation(std::exchange(other.m_generation, 0u)) {}

VertexBufferMap& VertexBufferMap::operator=(VertexBufferMap&& other) noexcept {
    if (this == &other)
        return *this;
    Release();
    m_buffer = std::exchange(other.m_buffer, nullptr);
    m_first = std::exchange(other.m_first, 0);
    m_count = std::exchange(other.m_count, 0);
    m_generation = std::exchange(other.m_generation, 0u);
    return *this;
}

// A copy takes its own reference to the range, then moves in.
VertexBufferMap& VertexBufferMap::operator=(const VertexBufferMap& other) {
    // The new reference is taken before the old one is dropped, so when both maps share a range
    // its count never reaches zero in between.
    if (this != &other)
        *this = VertexBufferMap(other);
    return *this;
}

void VertexBufferMap::Release() {
    if (m_buffer)
        m_buffer->ReleaseMap(m_generation, m_first);
    // Forgetting the buffer makes a second Release, such as the destructor's, do nothing.
    m_buffer = nullptr;
    m_first = 0;
    m_generation = 0;
}
