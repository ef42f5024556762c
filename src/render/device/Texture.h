#pragma once

// Textures that drawables put on the device's texture units and uniform sets hand to shaders.
//
//     Texture* t = new Texture();
//     if (!t->CreateFromFileInMemory(bytes, size, 0, 0, 0)) ...   // PNG or JPEG, colours kept straight
//     sprite.SetTexture(0, t);
//
// `Texture` is a 2D picture from an encoded image or a surface; `TextureCubeGL` a cube made from six image
// files (the coins' reflection); `TextureGL` a texture on a raw GL name that can also be drawn into. A texture
// that failed to load has size 0 x 0 and draws as nothing. Destroying a texture takes it off every texture
// unit of the device, so nothing draws with a dead texture. Main (GL) thread only, but for `Texture::Decode`,
// which a loader may run on any thread and hand its result to `CreateFromPixels` on the main thread.

#include "core/resources/Resources.h"
#include "platform/gl/ProgramState.h"
#include "platform/gl/Textures.h"

#include <cstdint>
#include <memory>
#include <string>

class Surface;

class ITexture : public IResource {
public:
    explicit ITexture(const ResourceParams& params = ResourceParams()) : IResource(params) {}
    ~ITexture() override = default;

    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    /// The GL texture name; 0 when there is none.
    virtual unsigned GetId() const = 0;
    virtual void Bind(int unit) = 0;

protected:
    /// Takes this texture off the device's texture units; every texture calls it as it dies.
    void Unbind();
};

/// A texture held in a texture object of the platform layer; only these can be handed to shaders by name.
class EngineTexture : public ITexture {
public:
    using ITexture::ITexture;
    /// Whether the platform texture object exists (a cube that was never made has none).
    virtual bool HasEngineTexture() const = 0;
    /// GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP.
    virtual GLenum GetTarget() const = 0;
};

class Texture : public EngineTexture {
public:
    explicit Texture(const ResourceParams& params = ResourceParams()) : EngineTexture(params) {}
    ~Texture() override;

    /// Decodes PNG or JPEG bytes, colours kept straight; linear filtering, repeat wrapping. False for data that
    /// does not decode, leaving the texture as it was.
    bool CreateFromFileInMemory(const unsigned char* data, int size, unsigned, unsigned, unsigned);
    /// The decoding half of CreateFromFileInMemory, for any thread: empty pixels for data that does not decode.
    static gl::TexturePixels Decode(const unsigned char* data, int size);
    /// The GL half: uploads what Decode gave. False for empty pixels, leaving the texture as it was.
    bool CreateFromPixels(const gl::TexturePixels& pixels);
    /// Uploads a 32-bit surface's pixels.
    bool CreateFromSurface(Surface& surface);
    bool CreateFromImage(const img::Image& image, unsigned, unsigned, unsigned);
    /// Makes nothing: a texture asked of the device by size stays empty.
    void Create(unsigned width, unsigned height);
    void SetClamp(bool clamp);

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    unsigned GetId() const override { return m_texture.Name(); }
    void Bind(int unit) override;
    bool HasEngineTexture() const override { return true; }
    GLenum GetTarget() const override { return GL_TEXTURE_2D; }
    const gl::Texture2D& GetEngineTexture() const { return m_texture; }

private:
    gl::Texture2D m_texture;
    int m_width = 0;
    int m_height = 0;
};

class TextureCubeGL : public EngineTexture {
public:
    explicit TextureCubeGL(const ResourceParams& params = ResourceParams()) : EngineTexture(params) {}
    ~TextureCubeGL() override;

    /// The six faces named by the parameters "negx", "posx", "negy", "posy", "negz" and "posz".
    bool Create();
    /// Six image files found through the engine's search paths, in the order -x, +x, -y, +y, -z, +z; false
    /// when one is missing or does not decode, or when the faces do not make a cube.
    bool CreateFromFiles(const std::string faces[6]);

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    unsigned GetId() const override { return m_cube ? m_cube->Name() : 0; }
    void Bind(int unit) override;
    bool HasEngineTexture() const override { return m_cube != nullptr; }
    GLenum GetTarget() const override { return GL_TEXTURE_CUBE_MAP; }
    const gl::TextureCube* GetEngineTexture() const { return m_cube.get(); }

private:
    std::unique_ptr<gl::TextureCube> m_cube;
    int m_width = 0;
    int m_height = 0;
};

class TextureGL : public ITexture {
public:
    explicit TextureGL(const ResourceParams& params = ResourceParams()) : ITexture(params) {}
    ~TextureGL() override;

    /// An empty RGBA texture of that size; false when GL gives no name.
    bool Create(int width, int height);
    /// A texture with a depth buffer that can be drawn into between `BeginRender` and `EndRender`.
    bool CreateRenderTexture(int width, int height);
    /// Draws with a GL name made elsewhere (not owned).
    bool CreateFromId(unsigned id, int width, int height);
    void Destroy();
    void BeginRender(bool clear);
    void EndRender();

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    unsigned GetId() const override { return m_id; }
    void Bind(int unit) override;
    unsigned GetFramebuffer() const { return m_framebuffer; }

private:
    bool MakeTexture(int width, int height, GLint wrap);

    unsigned m_id = 0;
    unsigned m_ownTexture = 0;
    unsigned m_framebuffer = 0;
    unsigned m_depthBuffer = 0;
    int m_savedFramebuffer = 0;
    int m_width = 0;
    int m_height = 0;
    std::uint32_t m_generation = 0;
};

/// Hands a texture to a texture uniform; one that is not an engine texture that exists is skipped, and the uniform
/// keeps the texture it was last given.
void BindTextureUniform(gl::ProgramState& state, int location, ITexture* texture);
