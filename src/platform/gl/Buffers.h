#pragma once

// GPU buffers of vertices and indices, and the description of a vertex layout's attribute streams.
//
// A `VertexBufferObject` holds count x stride bytes on the GPU and takes partial updates by whole vertices;
// a `VertexData` lists the streams of a layout (which attribute, how many components of which type, at which
// byte offset) and points GL at them when the buffer is bound. An `IndexBufferObject` holds 16- or 32-bit
// indices. Each owns its GL name and deletes it when destroyed; none keeps a CPU copy. A buffer whose GL
// name could not be made reports `IsValid` false and ignores updates. Main (GL) thread only.

#include "platform/gl/GLES.h"

#include <cstdint>
#include <vector>

namespace gl {

class VertexBufferObject {
public:
    VertexBufferObject(int stride, int vertexCount, GLenum usage);
    ~VertexBufferObject();
    VertexBufferObject(const VertexBufferObject&) = delete;
    VertexBufferObject& operator=(const VertexBufferObject&) = delete;

    bool IsValid() const { return m_name != 0; }
    GLuint Name() const { return m_name; }
    /// Writes `count` vertices from `data` at vertex `first`; a range outside the buffer is cut to it.
    void Update(const void* data, int count, int first);
    void Bind() const;

private:
    GLuint m_name = 0;
    std::uint32_t m_generation;
    int m_stride;
    int m_count;
};

class VertexData {
public:
    /// A stream of `components` values of `type` (GL_FLOAT or GL_UNSIGNED_BYTE) at `offset` in a vertex.
    void AddStream(GLuint attribute, int components, GLenum type, bool normalized, int offset);
    /// Enables and points this layout's attributes at the bound buffer, and disables the others.
    void Bind(int stride) const;

private:
    struct Stream {
        GLuint attribute;
        int components;
        GLenum type;
        bool normalized;
        int offset;
    };
    std::vector<Stream> m_streams;
};

class IndexBufferObject {
public:
    enum class Format { Short, Int };
    IndexBufferObject(Format format, int indexCount, GLenum usage);
    ~IndexBufferObject();
    IndexBufferObject(const IndexBufferObject&) = delete;
    IndexBufferObject& operator=(const IndexBufferObject&) = delete;

    bool IsValid() const { return m_name != 0; }
    GLuint Name() const { return m_name; }
    int IndexSize() const { return m_format == Format::Short ? 2 : 4; }
    /// Writes `count` indices from `data` at index `first`; a range outside the buffer is cut to it.
    void Update(const void* data, int count, int first);
    void Bind() const;

private:
    GLuint m_name = 0;
    std::uint32_t m_generation;
    Format m_format;
    int m_count;
};

} // namespace gl
