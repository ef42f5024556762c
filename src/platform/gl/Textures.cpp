#include "platform/gl/Textures.h"

#include "platform/gl/Context.h"

namespace gl {

Texture2D::~Texture2D() {
    Release();
}

void Texture2D::Release() {
    DeleteTexture(m_name, m_generation);
    m_name = 0;
    m_width = m_height = 0;
}

bool Texture2D::InitWithData(const void* rgba, int width, int height) {
    Release();
    if (width <= 0 || height <= 0)
        return false;
    glGenTextures(1, &m_name);
    if (!m_name)
        return false;
    m_generation = ContextGeneration();
    m_width = width;
    m_height = height;
    BindTexture2D(0, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    SetParameters(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    return true;
}

bool Texture2D::InitWithImage(const img::Image& image) {
    if (image.IsEmpty()) {
        Release();
        return false;
    }
    return InitWithData(image.Pixels(), image.Width(), image.Height());
}

void Texture2D::SetParameters(GLint minFilter, GLint magFilter, GLint wrapS, GLint wrapT) {
    if (!m_name)
        return;
    BindTexture2D(0, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
}

TextureCube::~TextureCube() {
    DeleteTexture(m_name, m_generation);
}

bool TextureCube::InitWithImages(const img::Image* const faces[6]) {
    DeleteTexture(m_name, m_generation);
    m_name = 0;
    m_size = 0;
    const int size = faces[0] ? faces[0]->Width() : 0;
    for (int i = 0; i < 6; ++i)
        if (!faces[i] || faces[i]->IsEmpty() || faces[i]->Width() != size || faces[i]->Height() != size)
            return false;
    glGenTextures(1, &m_name);
    if (!m_name)
        return false;
    m_generation = ContextGeneration();
    m_size = size;
    BindTextureCube(0, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    static constexpr GLenum kTargets[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
                                           GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
                                           GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, GL_TEXTURE_CUBE_MAP_POSITIVE_Z};
    for (int i = 0; i < 6; ++i)
        glTexImage2D(kTargets[i], 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, faces[i]->Pixels());
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

} // namespace gl
