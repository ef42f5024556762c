/*
 * Collects render state through setters and sends it to OpenGL when an indexed draw needs it. A
 * state setter stores its value and sets a bit in m_dirty; the indexed DrawPrimitive binds the
 * groups whose bits are set and then clears them. Shader states pair a program with blend and cull
 * settings and point into the program list, so both are built and released together. Vertex and
 * index buffers are owned here, whereas textures are borrowed. After a lost GL context, Restore
 * rebuilds shaders and buffers, and the caller must select again what it draws with.
 */
#include "render/device/Graphics.h"

#include "platform/engine/Director.h"
#include "platform/gl/Context.h"
#include "render/device/Texture.h"

#include <algorithm>
#include <cstring>
#include <memory>

int g_displayWidth = 0;
int g_displayHeight = 0;
std::uint32_t g_DrawPrimitiveCount = 0;
std::uint32_t g_DrawTriangleCount = 0;
std::uint32_t g_TextureThroughput = 0;

Graphics* Graphics::s_current = nullptr;

namespace {

// Vertex then fragment source of each program; a program's number is its row.
constexpr const char* kProgramFiles[Graphics::kProgramCount * 2] = {
    "default.vert",  "texture.frag",           // 0
    "default.vert",  "texturedodge.frag",      // 1
    "default.vert",  "texturealpha.frag",      // 2
    "default.vert",  "textureaddtexture.frag", // 3
    "default.vert",  "textureadddiffuse.frag", // 4
    "default.vert",  "texturemodtexture.frag", // 5
    "default.vert",  "texturemoddiffuse.frag", // 6
    "default.vert",  "textureopaque.frag",     // 7
    "default.vert",  "diffuse.frag",           // 8
    "default.vert",  "diffusealpha.frag",      // 9
    "lighting.vert", "texturelit.frag",        // 10
    "lighting.vert", "diffuselit.frag",        // 11
    "lighting.vert", "texturespec.frag",       // 12
    "lighting.vert", "diffusespec.frag",       // 13
    "lighting.vert", "diffusealpha.frag",      // 14
    "lighting.vert", "diffusealpha.frag",      // 15
    "platform.vert", "platform.frag",          // 16
    "blur.vert",     "blurx.frag",             // 17
    "blur.vert",     "blury.frag",             // 18
    "default.vert",  "filter.frag",            // 19
    "platform.vert", "texture.frag",           // 20
    "platform.vert", "texturedodge.frag",      // 21
    "default.vert",  "texturegray.frag",       // 22
};

// Departures from a block's default blending and culling, combined as bits. CreateShaders applies
// kOneZero after kAdditive, so kOneZero would win the destination factor if a row had both.
enum Override : unsigned {
    kAdditive = 1, // destination factor GL_ONE
    kNoBlend = 2,  // blending off
    kOneZero = 4,  // factors GL_ONE, GL_ZERO
    kTwoSided = 8, // culling off
};

struct StateRow {
    int program;
    unsigned overrides;
};

// The row number is the state passed to SetShader, and the first value is a program's row in
// kProgramFiles. State 4, for example, draws with program 10, lighting.vert and texturelit.frag,
// with blending off. Inserting a row shifts the number of every later state.
constexpr StateRow kStates[Shader::Count] = {
    {0, 0},                      // 0
    {0, 0},                      // 1
    {1, kAdditive},              // 2
    {7, kOneZero | kNoBlend},    // 3
    {10, kNoBlend},              // 4
    {12, 0},                     // 5
    {2, 0},                      // 6
    {6, kTwoSided},              // 7
    {9, 0},                      // 8
    {9, kAdditive},              // 9
    {8, 0},                      // 10
    {8, kAdditive},              // 11
    {8, kNoBlend},               // 12
    {11, kNoBlend},              // 13
    {13, 0},                     // 14
    {3, 0},                      // 15
    {4, 0},                      // 16
    {5, 0},                      // 17
    {6, 0},                      // 18
    {5, kAdditive},              // 19
    {6, kAdditive},              // 20
    {14, kTwoSided},             // 21
    {15, kAdditive | kTwoSided}, // 22
    {16, 0},                     // 23
    {17, kNoBlend},              // 24
    {18, kNoBlend},              // 25
    {19, kNoBlend},              // 26
    {20, 0},                     // 27
    {21, kAdditive | kNoBlend},  // 28
};

constexpr GLenum kPrimitiveModes[7] = {GL_POINTS,    GL_POINTS,         GL_LINES,       GL_LINE_STRIP,
                                       GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};

GLenum PrimitiveMode(PRIMITIVETYPE type) {
    return type >= 0 && type < 7 ? kPrimitiveModes[type] : GL_TRIANGLES;
}

GLenum IndexType(int size) {
    // Indexed by the size in bytes less one: 2 gives GL_UNSIGNED_SHORT. No GL index type has 3
    // bytes, so that size answers 0, as does a size out of range.
    constexpr GLenum kTypes[4] = {GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT, 0, GL_UNSIGNED_INT};
    return size >= 1 && size <= 4 ? kTypes[size - 1] : 0;
}

gl::Matrix4 AsMatrix(const QEL::Transform& t) {
    gl::Matrix4 m;
    std::memcpy(m.m, t.m, sizeof m.m);
    return m;
}

std::uint32_t NextProgramSerial() {
    static std::uint32_t serial = 0;
    return ++serial;
}

// Clears `buffers`; the depth buffer is cleared even while depth writes are off, and the depth mask is left as it
// was found.
void ClearWithDepthWrites(GLbitfield buffers) {
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    glDepthMask(GL_TRUE);
    glClear(buffers);
    glDepthMask(mask);
}

} // namespace

// Looks a uniform up once and remembers the result. The list grows to reach the id, so id 5 on an
// empty list adds six entries of -2. An answer of -1, GL's value for a uniform the program lacks,
// is kept too and not asked for again.
std::int32_t Graphics::Program::Location(int nameId) {
    if (nameId < 0 || !program)
        return -1;
    while (locations.Count() <= nameId)
        locations.Push(-2); // not looked up yet
    std::int32_t& location = locations[nameId];
    if (location == -2)
        location = program->GetUniformLocation(UniformName::Text(nameId));
    return location;
}

Graphics::Graphics() {
    Set(this);
}

void Graphics::Initialize() {
    gl::ResetContextState();
    CreateShaders();
}

Graphics::~Graphics() {
    for (VertexBuffer* buffer : m_vertexBuffers)
        delete buffer;
    for (IndexBuffer* buffer : m_indexBuffers)
        delete buffer;
    ReleaseShaders();
    if (s_current == this)
        s_current = nullptr;
}

const char* Graphics::VertexFile(int program) {
    return kProgramFiles[program * 2];
}
const char* Graphics::FragmentFile(int program) {
    return kProgramFiles[program * 2 + 1];
}

void Graphics::SetDisplaySize(int width, int height) {
    g_displayWidth = width;
    g_displayHeight = height;
}

void Graphics::ReleaseShaders() {
    // Goes from user to used: m_shader points into the states, and the states into the programs.
    m_shader = nullptr;
    m_states.RemoveAll();
    m_programs.RemoveAll();
}

void Graphics::CreateShaders() {
    ReleaseShaders();
    // States point into the program list, so it must never grow once filled.
    m_programs.EnsureCapacity(Shader::Count);
    for (int i = 0; i < kProgramCount; ++i) {
        Program& entry = m_programs.Push();
        entry.program = std::make_unique<gl::Program>();
        // A program that fails to load or link still takes its place in the list, because kStates
        // finds programs by row.
        if (entry.program->InitWithFiles(VertexFile(i), FragmentFile(i)) && entry.program->Link())
            entry.program->UpdateUniforms();
        entry.state = std::make_unique<gl::ProgramState>(*entry.program);
        entry.serial = NextProgramSerial();
    }
    m_states.EnsureCapacity(Shader::Count);
    for (const StateRow& row : kStates) {
        ShaderState& state = m_states.Push();
        state.program = &m_programs[row.program];
        // Sprites are laid out with y growing downwards, which mirrors them on the screen: the faces that
        // turn towards the camera wind clockwise there.
        state.block.frontFace = GL_CW;
        if (row.overrides & kAdditive)
            state.block.blendDestination = GL_ONE;
        if (row.overrides & kOneZero) {
            state.block.blendSource = GL_ONE;
            state.block.blendDestination = GL_ZERO;
        }
        if (row.overrides & kNoBlend)
            state.block.blend = false;
        if (row.overrides & kTwoSided)
            state.block.cull = false;
    }
}

// The state is a row of kStates and must be below Shader::Count, and the shaders must exist by
// then. The pointer lasts until ReleaseShaders, so a rebuild needs a new call.
void Graphics::SetShader(int state) {
    m_shader = &m_states[state];
    m_dirty |= kShader;
}

void Graphics::SetTexture(int unit, ITexture* texture) {
    // Only the pointer is kept; RemoveTexture must clear it before the texture is destroyed.
    m_textures[unit] = texture;
    m_dirty |= kTextures;
}

void Graphics::SetVertexBuffer(VertexBuffer* buffer) {
    m_vertexBuffer = buffer;
    m_dirty |= kVertexBuffer;
}

void Graphics::SetIndexBuffer(IndexBuffer* buffer) {
    m_indexBuffer = buffer;
    m_dirty |= kIndexBuffer;
}

void Graphics::SetTransform(TRANSFORMTYPE type, const QEL::Transform& transform) {
    m_transforms[type] = transform;
    m_dirty |= kTransform;
}

void Graphics::SetDepthTest(DEPTHTEST mode) {
    m_depth = mode;
    m_dirty |= kDepth;
}

void Graphics::SetUniforms(const UniformData& uniforms) {
    m_uniforms = uniforms;
    m_dirty |= kUniforms;
}

// The buffer objects stay in their lists, so pointers held by callers remain valid and Restore can
// reach them. The shaders are gone until CreateShaders runs.
void Graphics::Invalidate() {
    for (VertexBuffer* buffer : m_vertexBuffers)
        buffer->Invalidate();
    for (IndexBuffer* buffer : m_indexBuffers)
        buffer->Invalidate();
    ReleaseShaders();
}

void Graphics::Restore() {
    Invalidate();
    gl::ResetContextState();
    for (VertexBuffer* buffer : m_vertexBuffers)
        buffer->Restore();
    for (IndexBuffer* buffer : m_indexBuffers)
        buffer->Restore();
    CreateShaders();
    // Nothing is selected from here on. Transforms and uniforms keep their values, and the next
    // SetShader makes the following indexed draw send them again.
    m_shader = nullptr;
    m_vertexBuffer = nullptr;
    m_indexBuffer = nullptr;
    for (ITexture*& texture : m_textures)
        texture = nullptr;
    m_depth = DT_OFF;
    m_dirty = 0;
}

void Graphics::Begin() {
    // Makes the next indexed draw bind everything anew, whatever other code has bound in between.
    m_dirty |= kAll;
}

void Graphics::DrawPrimitive(PRIMITIVETYPE type, int count, int first) {
    glDrawArrays(PrimitiveMode(type), first, count);
    ++g_DrawPrimitiveCount;
    g_DrawTriangleCount += static_cast<std::uint32_t>(count);
}

void Graphics::BindTextures() {
    for (int unit = 0; unit < kTextureUnits; ++unit) {
        ITexture* texture = m_textures[unit];
        if (!texture) {
            // Unbinds the unit, or a shader could still sample the texture bound there before.
            gl::BindTexture2D(unit, 0);
            continue;
        }
        texture->Bind(unit);
        // Counts bytes at each bind: 256 x 256 at 16 bits adds 131072. Other kinds of ITexture are
        // not counted.
        if (const auto* plain = dynamic_cast<const Texture*>(texture))
            g_TextureThroughput += static_cast<std::uint32_t>(plain->GetWidth()) *
                                   static_cast<std::uint32_t>(plain->GetHeight()) *
                                   static_cast<std::uint32_t>(plain->GetEngineTexture().BitsPerPixel()) / 8;
    }
}

void Graphics::DrawPrimitive(PRIMITIVETYPE type, int primitiveCount, int, int, int startIndex, int indexCount) {
    if (!m_indexBuffer || !m_vertexBuffer)
        return;
    if (m_dirty & kVertexBuffer)
        m_vertexBuffer->Bind();
    if (m_dirty & kIndexBuffer)
        m_indexBuffer->Bind();
    if (m_dirty & kTextures)
        BindTextures();
    if ((m_dirty & (kDepth | kShader | kTransform | kUniforms)) && m_shader) {
        // Uniform values belong to a GL program, so a new shader needs them even when they have
        // not changed.
        if (m_dirty & (kShader | kUniforms))
            m_uniforms.Bind();
        const gl::Matrix4 world = AsMatrix(m_transforms[TT_WORLD]);
        const gl::Matrix4 view = AsMatrix(m_transforms[TT_VIEW]);
        // The projection is replaced only while the program state is applied; the one in use
        // before comes back for other drawing.
        gl::PushProjection();
        gl::LoadProjection(AsMatrix(m_transforms[TT_PROJECTION]));
        m_shader->program->state->Apply(gl::Multiply(view, world));
        gl::PopProjection();
        gl::RenderState& block = m_shader->block;
        // The block belongs to the shader state and is shared by its draws, so the depth settings
        // are written afresh from m_depth. With DT_OFF depthWrite is true, but GL writes no depth
        // while the depth test is disabled.
        block.depthTest = m_depth == DT_TESTWRITE || m_depth == DT_TEST;
        block.depthWrite = m_depth != DT_TEST;
        block.depthFunc = GL_LEQUAL;
        block.Bind();
    }
    const int indexSize = m_indexBuffer->GetIndexSize();
    // The last argument is a byte offset into the bound index buffer: startIndex 6 with 2-byte
    // indices gives 12.
    glDrawElements(PrimitiveMode(type), indexCount, IndexType(indexSize),
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(startIndex) * indexSize));
    gl::AddDrawStats(1, static_cast<std::uint32_t>(indexCount));
    m_dirty = 0;
    ++g_DrawPrimitiveCount;
    g_DrawTriangleCount += static_cast<std::uint32_t>(primitiveCount);
}

void Graphics::ClearDepth(float depth) {
    // GL keeps this value, so ClearScreen also clears to the last depth given here.
    glClearDepthf(depth);
    ClearWithDepthWrites(GL_DEPTH_BUFFER_BIT);
}

void Graphics::ClearScreen() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    ClearWithDepthWrites(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

VertexBuffer* Graphics::CreateVertexBuffer(int vertexCount, const VertexTraits& traits, BUFFERUSAGE usage,
                                           BUFFERPOOL pool) {
    auto* buffer = new EngineVertexBuffer;
    buffer->Create(static_cast<unsigned>(vertexCount), traits, usage, pool);
    m_vertexBuffers.Push(buffer);
    return buffer;
}

IndexBuffer* Graphics::CreateIndexBuffer(int indexCount, int indexSize, BUFFERUSAGE usage, BUFFERPOOL pool) {
    auto* buffer = new IndexBuffer;
    buffer->Create(static_cast<unsigned>(indexCount), static_cast<unsigned>(indexSize), usage, pool);
    m_indexBuffers.Push(buffer);
    return buffer;
}

ITexture* Graphics::CreateTexture(int width, int height, bool) {
    // Not listed like the buffers, so the device neither frees nor restores it.
    auto* texture = new Texture();
    texture->Create(static_cast<unsigned>(width), static_cast<unsigned>(height));
    return texture;
}

void Graphics::RemoveTexture(ITexture* texture) {
    for (ITexture*& slot : m_textures)
        if (slot == texture)
            slot = nullptr;
}

void Graphics::DeleteVertexBuffer(VertexBuffer* buffer) {
    // Unlisted before deletion, or the destructor would delete it a second time. A buffer that is
    // not listed is still deleted.
    const int at = m_vertexBuffers.IndexOf(buffer);
    if (at >= 0)
        m_vertexBuffers.Remove(at);
    delete buffer;
}

void Graphics::DeleteIndexBuffer(IndexBuffer* buffer) {
    const int at = m_indexBuffers.IndexOf(buffer);
    if (at >= 0)
        m_indexBuffers.Remove(at);
    delete buffer;
}

// The output must hold 3 x width x height bytes. The rectangle is in display units and is scaled
// to the frame: with a 640 x 960 display and a 1280 x 1920 frame, a 100 x 50 rectangle reads 200 x
// 100 pixels.
void Graphics::GetScreenPixels(int x, int y, int width, int height, void* out) {
    if (!out || width <= 0 || height <= 0)
        return;
    // Without a view the frame is the display.
    const Engine::GLView* view = Engine::Director::Get().View();
    const int frameWidth = view ? static_cast<int>(view->FrameSize().width) : g_displayWidth;
    const int frameHeight = view ? static_cast<int>(view->FrameSize().height) : g_displayHeight;
    const float sx = g_displayWidth > 0 ? static_cast<float>(frameWidth) / static_cast<float>(g_displayWidth) : 1.0f;
    const float sy = g_displayHeight > 0 ? static_cast<float>(frameHeight) / static_cast<float>(g_displayHeight) : 1.0f;
    const int rw = static_cast<int>(static_cast<float>(width) * sx);
    const int rh = static_cast<int>(static_cast<float>(height) * sy);
    if (rw <= 0 || rh <= 0)
        return;
    QEL::Array<unsigned char> read;
    read.Push(0, rw * rh * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom. In that example y = 10 gives 1920 - 100 - 20 = 1800 as the
    // lowest row to read.
    glReadPixels(static_cast<int>(static_cast<float>(x) * sx),
                 frameHeight - rh - static_cast<int>(static_cast<float>(y) * sy), rw, rh, GL_RGBA, GL_UNSIGNED_BYTE,
                 read.Data());
    auto* rgb = static_cast<unsigned char*>(out);
    // Rows come back bottom first, so output row 0 takes row 49 x 2 = 98 of the 100 read.
    for (int i = 0; i < height; ++i) {
        // Scaled positions are kept inside what was read, whatever the rounding.
        const int row = std::min(static_cast<int>(static_cast<float>(height - 1 - i) * sy), rh - 1);
        for (int j = 0; j < width; ++j) {
            const int column = std::min(static_cast<int>(static_cast<float>(j) * sx), rw - 1);
            const unsigned char* pixel = read.Data() + (static_cast<std::ptrdiff_t>(row) * rw + column) * 4;
            *rgb++ = pixel[0];
            *rgb++ = pixel[1];
            *rgb++ = pixel[2];
        }
    }
}
