/*
 * Serves reads, writes and seeks from one block of bytes, either an owned array that grows or
 * memory lent by the caller. A non-null m_window selects the second kind, and Bytes() hides the
 * difference once the limits are settled. Both kinds share m_offset and m_size; m_size is the
 * content, which may be less than the array holds.
 */
#include "core/io/MemoryStream.h"

#include <cstring>

MemoryStream::MemoryStream(FileName const& name, int capacity, int maximum, StreamAccess access)
    : m_name(name), m_access(access), m_maximum(maximum), m_buffer(capacity, 0) {}

MemoryStream::MemoryStream(void* data, int size, StreamAccess access)
    : m_access(access), m_maximum(size), m_size(size), m_window(static_cast<unsigned char*>(data)) {}

unsigned MemoryStream::Read(void* destination, unsigned n) {
    if (m_offset >= m_size)
        return 0;
    const auto available = static_cast<unsigned>(m_size - m_offset);
    if (n > available)
        n = available;
    std::memcpy(destination, Bytes() + m_offset, n);
    m_offset += static_cast<int>(n);
    return n;
}

void MemoryStream::GrowBuffer(int size) {
    if (size > m_buffer.Count()) {
        m_buffer.EnsureCapacity(m_buffer.CalculateNewCapacity(size));
        m_buffer.Push(0, size - m_buffer.Count());
    }
}

unsigned MemoryStream::Write(void const* source, unsigned n) {
    // Worked out in 64 bits, so that a large n cannot wrap past the limit checks.
    const long long end = static_cast<long long>(m_offset) + n;
    if (m_window) {
        if (m_offset >= m_size)
            return 0;
        if (end > m_size)
            n = static_cast<unsigned>(m_size - m_offset);
    } else if (end > m_buffer.Count()) {
        if (m_maximum > 0 && end > m_maximum) {
            if (m_offset >= m_maximum)
                return 0;
            // With a maximum of 100, 20 bytes written at 90 would end at 110: the buffer grows to
            // 100 and n becomes 10.
            GrowBuffer(m_maximum);
            n = static_cast<unsigned>(m_maximum - m_offset);
        } else {
            GrowBuffer(static_cast<int>(end));
        }
    }
    if (n == 0)
        return 0;
    std::memcpy(Bytes() + m_offset, source, n);
    m_offset += static_cast<int>(n);
    if (m_size < m_offset)
        m_size = m_offset;
    return n;
}

int MemoryStream::Seek(int offset, StreamSeek origin) {
    long long target = m_offset;
    switch (origin) {
    case kSeekStart: target = offset; break;
    case kSeekCurrent: target = static_cast<long long>(m_offset) + offset; break;
    // An end seek counts backwards: in 100 bytes, offset 10 lands on 90.
    case kSeekEnd: target = static_cast<long long>(m_size) - offset; break;
    }
    // Only the lower end is clamped; at a position past the end, Read gives 0.
    m_offset = target < 0 ? 0 : static_cast<int>(target);
    return m_offset;
}

void MemoryStream::SetSize(int size) {
    if (size < 0)
        size = 0;
    if (m_window && size > m_maximum)
        size = m_maximum; // a window cannot reach past the caller's memory
    if (!m_window)
        GrowBuffer(size);
    m_size = size;
    if (m_offset >= size)
        m_offset = size > 0 ? size - 1 : 0;
}
