/*
 * Gets pictures into GL and tells the device when a texture dies. Texture and TextureCubeGL hand
 * decoded images to platform objects, while TextureGL makes raw GL names itself and remembers the
 * context generation they belong to. The destructors call Unbind, which passes the dying texture
 * to the device for removal. TextureGL can also be a render target: BeginRender redirects drawing
 * into its framebuffer and EndRender puts the earlier one back, so the two must come in pairs.
 */
#include "render/device/Texture.h"

#include "core/textio/StringIO.h"
#include "platform/assets/Files.h"
#include "platform/engine/Director.h"
#include "platform/gl/Context.h"
#include "render/device/Graphics.h"
#include "render/device/Surface.h"

#include <utility>

void ITexture::Unbind() {
    // With no current device there is nothing to take the texture off.
    if (Graphics* graphics = Graphics::Ref())
        graphics->RemoveTexture(this);
}

void BindTextureUniform(gl::ProgramState& state, int location, ITexture* texture) {
    if (location < 0)
        return;
    // A texture that cannot be drawn from is skipped: the uniform keeps what it was last given.
    auto* engine = dynamic_cast<EngineTexture*>(texture);
    // The cast gives null for a null texture and also for a TextureGL, which does not derive from
    // EngineTexture.
    if (engine && engine->HasEngineTexture())
        state.SetTexture(location, engine->GetTarget(), engine->GetId());
}

Texture::~Texture() {
    Unbind();
}

bool Texture::CreateFromFileInMemory(const unsigned char* data, int size, unsigned, unsigned, unsigned) {
    if (!data || size <= 0)
        return false;
    return CreateFromPixels(Decode(data, size));
}

gl::TexturePixels Texture::Decode(const unsigned char* data, int size) {
    img::Image image;
    if (!data || size <= 0 || !image.InitWithData(data, static_cast<size_t>(size), img::Image::Alpha::Straight))
        return {};
    return gl::TexturePixels(std::move(image));
}

bool Texture::CreateFromPixels(const gl::TexturePixels& pixels) {
    if (pixels.IsEmpty())
        return false;
    m_width = pixels.Width();
    m_height = pixels.Height();
    if (!m_texture.InitWithPixels(pixels))
        return false;
    m_texture.SetParameters(GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT);
    return true;
}

// The upload is given no pitch, so rows must be packed. A width of 8 at the default pitch of 32
// passes; a width of 5 also gets a default pitch of 32, not 20, and is refused.
bool Texture::CreateFromSurface(Surface& surface) {
    m_width = surface.GetWidth();
    m_height = surface.GetHeight();
    // Only a 32-bit surface holding all its rows can be uploaded as it stands.
    if (surface.GetFormat().bytesPerPixel != 4 || !surface.GetData() || surface.GetPitch() != m_width * 4)
        return false;
    surface.SetBusy(true);
    const bool made = m_texture.InitWithData(surface.GetData(), m_width, m_height);
    surface.SetBusy(false);
    return made;
}

bool Texture::CreateFromImage(const img::Image& image, unsigned, unsigned, unsigned) {
    m_width = image.Width();
    m_height = image.Height();
    return m_texture.InitWithImage(image);
}

void Texture::Create(unsigned, unsigned) {}

void Texture::SetClamp(bool clamp) {
    const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    m_texture.SetParameters(GL_LINEAR, GL_LINEAR, wrap, wrap);
}

void Texture::Bind(int unit) {
    if (m_texture.Name())
        gl::BindTexture2D(unit, m_texture.Name());
}

TextureCubeGL::~TextureCubeGL() {
    Unbind();
}

bool TextureCubeGL::Create() {
    static constexpr const wchar_t* kFaces[6] = {L"negx", L"posx", L"negy", L"posy", L"negz", L"posz"};
    std::string faces[6];
    for (int i = 0; i < 6; ++i) {
        CString<char> narrow;
        ConvertWtoA(m_params.GetParamValue(kFaces[i]), narrow);
        faces[i] = narrow.IsEmpty() ? "" : narrow.Str();
    }
    return CreateFromFiles(faces);
}

bool TextureCubeGL::CreateFromFiles(const std::string faces[6]) {
    // Dropped first, so that a failure below leaves no cube and HasEngineTexture reports false.
    m_cube.reset();
    img::Image images[6];
    const img::Image* pointers[6];
    const Engine::Files& files = Engine::Files::Get();
    for (int i = 0; i < 6; ++i) {
        const std::string path = files.FullPathForFilename(faces[i]);
        if (path.empty() || !images[i].InitWithFile(path, img::Image::Alpha::Straight))
            return false;
        pointers[i] = &images[i];
    }
    auto cube = std::make_unique<gl::TextureCube>();
    if (!cube->InitWithImages(pointers))
        return false;
    m_width = cube->Width();
    m_height = cube->Height();
    m_cube = std::move(cube);
    return true;
}

void TextureCubeGL::Bind(int unit) {
    if (m_cube && m_cube->Name())
        gl::BindTextureCube(unit, m_cube->Name());
}

TextureGL::~TextureGL() {
    Unbind();
    Destroy();
}

void TextureGL::Destroy() {
    m_id = 0;
    m_width = m_height = 0;
    // Framebuffer and renderbuffer names count only in the context that made them. After a context
    // change the same numbers may belong to other objects, so they are just forgotten. A name
    // given to CreateFromId sits in m_id alone and is not deleted.
    const bool sameContext = m_generation == gl::ContextGeneration();
    if (m_ownTexture)
        gl::DeleteTexture(m_ownTexture, m_generation);
    if (m_framebuffer && sameContext)
        glDeleteFramebuffers(1, &m_framebuffer);
    if (m_depthBuffer && sameContext)
        glDeleteRenderbuffers(1, &m_depthBuffer);
    m_ownTexture = m_framebuffer = m_depthBuffer = 0;
}

bool TextureGL::MakeTexture(int width, int height, GLint wrap) {
    glGenTextures(1, &m_ownTexture);
    if (!m_ownTexture)
        return false;
    m_generation = gl::ContextGeneration();
    m_id = m_ownTexture;
    m_width = width;
    m_height = height;
    gl::BindTexture2D(0, m_id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // GL's default minifying filter needs mipmaps. Only level 0 is made here, so without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The null pointer reserves storage without filling it, so the contents are undefined until
    // something is drawn or uploaded.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return true;
}

bool TextureGL::Create(int width, int height) {
    Destroy();
    return MakeTexture(width, height, GL_REPEAT);
}

bool TextureGL::CreateRenderTexture(int width, int height) {
    Destroy();
    // Clamping keeps linear filtering at one edge from mixing in the opposite edge.
    if (!MakeTexture(width, height, GL_CLAMP_TO_EDGE))
        return false;
    glGenFramebuffers(1, &m_framebuffer);
    if (!m_framebuffer) {
        Destroy();
        return false;
    }
    // The framebuffer in force is put back at the end, so making a target in the middle of a frame
    // does not redirect later drawing.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_id, 0);
    glGenRenderbuffers(1, &m_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

bool TextureGL::CreateFromId(unsigned id, int width, int height) {
    Destroy();
    m_id = id;
    m_width = width;
    m_height = height;
    return true;
}

// One value holds the framebuffer to return to, so a second BeginRender before EndRender would
// overwrite it with this texture's own. Without a framebuffer, as after plain Create, both calls
// do nothing.
void TextureGL::BeginRender(bool clear) {
    if (!m_framebuffer)
        return;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_savedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
    if (clear) {
        // glClear obeys the depth write mask: with writes off, the old depths would survive. The
        // mask is turned on for the clear and then restored.
        GLboolean mask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(mask);
    }
    if (Graphics* graphics = Graphics::Ref())
        graphics->Begin();
}

void TextureGL::EndRender() {
    if (!m_framebuffer)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_savedFramebuffer));
    if (Graphics* graphics = Graphics::Ref())
        graphics->Begin();
    // The viewport goes to the director's default, not to the one in force at BeginRender.
    const Engine::Viewport v = Engine::Director::Get().DefaultViewport();
    glViewport(v.x, v.y, v.width, v.height);
}

void TextureGL::Bind(int unit) {
    if (m_id)
        gl::BindTexture2D(unit, m_id);
}
