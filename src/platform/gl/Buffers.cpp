/*
 * Wraps GL vertex and index buffers and the attribute layout that reads them. Constructors reserve
 * storage without contents, and Update fills a clipped range of it. To draw, bind the vertex
 * buffer before VertexData::Bind, since GL ties each attribute pointer to the array buffer bound
 * at that moment. Each buffer remembers the context generation it was made in.
 */
#include "platform/gl/Buffers.h"

#include "platform/gl/Context.h"
#include "platform/gl/Program.h"

#include <cstdint>

namespace gl {
namespace {

GLuint MakeBuffer(GLenum target, int bytes, GLenum usage) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    if (!name)
        return 0;
    glBindBuffer(target, name);
    // The null pointer reserves the bytes only; their contents are undefined until an Update
    // writes them. The new buffer stays bound to the target.
    glBufferData(target, bytes, nullptr, usage);
    return name;
}

// Cuts [first, first + count) to [0, capacity); false when nothing is left.
bool Clip(int& first, int& count, int capacity, const unsigned char*& data, int elementSize) {
    // The part before the start is skipped in the source as well: first = -2, count = 5 and 4-byte
    // elements become first = 0, count = 3, with data 8 bytes further on.
    if (first < 0) {
        count += first;
        data -= static_cast<std::ptrdiff_t>(first) * elementSize;
        first = 0;
    }
    // A range wholly past the end turns count negative: first = 12 with capacity 10 gives -2,
    // which the last test rejects.
    if (first + count > capacity)
        count = capacity - first;
    return count > 0 && data;
}

} // namespace

VertexBufferObject::VertexBufferObject(int stride, int vertexCount, GLenum usage)
    : m_generation(ContextGeneration()), m_stride(stride), m_count(vertexCount) {
    if (stride > 0 && vertexCount > 0)
        m_name = MakeBuffer(GL_ARRAY_BUFFER, stride * vertexCount, usage);
}

VertexBufferObject::~VertexBufferObject() {
    // Buffer names belong to their context. After a change of generation the same number may name
    // another buffer, so it must not be deleted.
    if (m_name && m_generation == ContextGeneration())
        glDeleteBuffers(1, &m_name);
}

void VertexBufferObject::Update(const void* data, int count, int first) {
    auto bytes = static_cast<const unsigned char*>(data);
    // Clip works in elements and moves `bytes` along with `first`; only then are both turned into
    // byte offsets.
    if (!m_name || !Clip(first, count, m_count, bytes, m_stride))
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_name);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * m_stride, static_cast<GLsizeiptr>(count) * m_stride,
                    bytes);
}

void VertexBufferObject::Bind() const {
    glBindBuffer(GL_ARRAY_BUFFER, m_name);
}

void VertexData::AddStream(GLuint attribute, int components, GLenum type, bool normalized, int offset) {
    m_streams.push_back({attribute, components, type, normalized, offset});
}

void VertexData::Bind(int stride) const {
    bool used[kAttribCount] = {};
    for (const Stream& s : m_streams) {
        // Keeps the index inside `used`; such a stream is left out altogether.
        if (s.attribute >= kAttribCount)
            continue;
        used[s.attribute] = true;
        glEnableVertexAttribArray(s.attribute);
        // With a buffer bound, GL takes the pointer argument as a byte offset into it, hence the
        // cast from an integer.
        glVertexAttribPointer(s.attribute, s.components, s.type, s.normalized ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(s.offset)));
    }
    // Arrays enabled by an earlier layout would otherwise stay on and be fetched from their old
    // buffers during the next draw.
    for (GLuint attribute = 0; attribute < kAttribCount; ++attribute)
        if (!used[attribute])
            glDisableVertexAttribArray(attribute);
}

IndexBufferObject::IndexBufferObject(Format format, int indexCount, GLenum usage)
    : m_generation(ContextGeneration()), m_format(format), m_count(indexCount) {
    if (indexCount > 0)
        m_name = MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, indexCount * IndexSize(), usage);
}

IndexBufferObject::~IndexBufferObject() {
    // The same generation rule as for vertex buffers applies.
    if (m_name && m_generation == ContextGeneration())
        glDeleteBuffers(1, &m_name);
}

void IndexBufferObject::Update(const void* data, int count, int first) {
    auto bytes = static_cast<const unsigned char*>(data);
    if (!m_name || !Clip(first, count, m_count, bytes, IndexSize()))
        return;
    // This replaces the current index buffer binding, so bind the intended one again before
    // drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_name);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(first) * IndexSize(),
                    static_cast<GLsizeiptr>(count) * IndexSize(), bytes);
}

void IndexBufferObject::Bind() const {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_name);
}

} // namespace gl
