#pragma once

// The one drawing device: shader programs and states, buffers, the current draw state and the indexed draw.
//
//     Graphics graphics;            // becomes Graphics::Ref()
//     graphics.Initialize();        // compiles the 23 programs, sets up the 29 shader states
//     ...
//     g.SetVertexBuffer(vb); g.SetIndexBuffer(ib); g.SetShader(Shader::Texture); g.SetTexture(0, t); ...
//     g.DrawPrimitive(PT_TRIANGLELIST, triangles, minVertex, vertexCount, firstIndex, indexCount);
//
// Drawables select a shader state by number (see `Shader`): a program with its blend, cull and depth
// settings. The device remembers what changed since the last draw and sends only that. It owns every vertex
// and index buffer made through it; after a lost GL context `Restore` rebuilds their GPU side from their CPU
// copies and makes the programs again. Textures are reloaded by their owners.
//
// A program whose sources are missing or do not compile keeps its slot and draws nothing; the compile error
// goes to standard error. Main (GL) thread only.

#include "core/containers/Array.h"
#include "core/math/Transform.h"
#include "platform/gl/ProgramState.h"
#include "platform/gl/RenderState.h"
#include "render/device/IndexBuffer.h"
#include "render/device/UniformData.h"
#include "render/device/VertexBuffer.h"

#include <cstdint>
#include <memory>

class ITexture;

enum TRANSFORMTYPE : std::int32_t { TT_WORLD = 0, TT_VIEW = 1, TT_PROJECTION = 2 };
enum DEPTHTEST : std::int32_t { DT_OFF = 0, DT_TESTWRITE = 1, DT_TEST = 2 };
enum PRIMITIVETYPE : std::int32_t {
    PT_POINTLIST = 1,
    PT_LINELIST = 2,
    PT_LINESTRIP = 3,
    PT_TRIANGLELIST = 4,
    PT_TRIANGLESTRIP = 5,
    PT_TRIANGLEFAN = 6,
};

/// Shader states: what each drawable asks the device for.
namespace Shader {
enum : int {
    None = 0,              // the renderer draws nothing with it
    Texture = 1,           // the texture, faded by the vertex alpha
    TextureGlow = 2,       // the texture added onto what lies below
    TextureOpaque = 3,     // the texture, no blending
    LitOpaque = 4,         // lit, textured mesh, no blending
    LitShiny = 5,          // lit, textured mesh with highlight and reflection (the coin)
    TextureBrightness = 6, // a picture whose brightness is its coverage
    TintTwoSided = 7,      // the texture times the vertex colour, both faces drawn
    ColourMask = 8,        // the vertex colour through the texture's alpha
    ColourMaskGlow = 9,    // the same, added onto what lies below
    Colour = 10,           // the flat vertex colour
    ColourGlow = 11,       // the flat vertex colour, added
    ColourOpaque = 12,     // the flat vertex colour, no blending
    LitColourOpaque = 13,  // lit mesh in vertex colours, no blending
    LitColourShiny = 14,   // lit mesh in vertex colours with highlight and reflection
    TextureAddTexture = 15,
    TextureAddColour = 16, // the texture plus the vertex colour
    TextureModTexture = 17,
    Tint = 18, // the texture times the vertex colour: text
    TextureModTextureGlow = 19,
    TintGlow = 20,
    LitColourMask = 21,     // lit vertex colour through the texture's alpha, both faces drawn
    LitColourMaskGlow = 22, // the same, added
    Scenery = 23,           // tinted texture fading into the fog
    BlurX = 24,
    BlurY = 25,
    Filter = 26,
    SceneryTexture = 27,
    SceneryGlow = 28,
    Count = 29,
};
constexpr int Text = Tint;
} // namespace Shader

extern int g_displayWidth;
extern int g_displayHeight;
extern std::uint32_t g_DrawPrimitiveCount;
extern std::uint32_t g_DrawTriangleCount;
extern std::uint32_t g_TextureThroughput;

class Graphics {
public:
    static constexpr int kProgramCount = 23;
    static constexpr int kTextureUnits = 8;

    /// A program and its uniform values; locations are cached by uniform name number.
    struct Program {
        std::unique_ptr<gl::Program> program;
        std::unique_ptr<gl::ProgramState> state;
        std::uint32_t serial = 0; // never the same for two programs of one run
        QEL::Array<std::int32_t> locations;

        /// The location of the uniform of that name number in this program, -1 when it has none.
        std::int32_t Location(int nameId);
    };
    struct ShaderState {
        Program* program = nullptr;
        gl::RenderState block;
    };
    enum Dirty : std::uint32_t {
        kTransform = 0x1,
        kShader = 0x2,
        kVertexBuffer = 0x4,
        kIndexBuffer = 0x8,
        kTextures = 0x10,
        kDepth = 0x20,
        kUniforms = 0x40,
        kAll = 0x7f,
    };

    Graphics();
    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    virtual void SetShader(int state);
    virtual void SetTexture(int unit, ITexture* texture);
    virtual void SetVertexBuffer(VertexBuffer* buffer);
    virtual void SetIndexBuffer(IndexBuffer* buffer);
    virtual void SetTransform(TRANSFORMTYPE type, const QEL::Transform& transform);
    virtual void SetDepthTest(DEPTHTEST mode);
    virtual void SetUniforms(const UniformData& uniforms);
    virtual void Invalidate();
    virtual void Restore();
    virtual void Begin();
    virtual void DrawPrimitive(PRIMITIVETYPE type, int count, int first);
    virtual void DrawPrimitive(PRIMITIVETYPE type, int primitiveCount, int minVertex, int vertexCount, int startIndex,
                               int indexCount);
    virtual void ClearDepth(float depth);
    /// Clears the whole screen, colour and depth, to opaque black, as a frame begins.
    virtual void ClearScreen();
    virtual VertexBuffer* CreateVertexBuffer(int vertexCount, const VertexTraits& traits, BUFFERUSAGE usage,
                                             BUFFERPOOL pool);
    virtual IndexBuffer* CreateIndexBuffer(int indexCount, int indexSize, BUFFERUSAGE usage, BUFFERPOOL pool);
    virtual ITexture* CreateTexture(int width, int height, bool unused);
    virtual void RemoveTexture(ITexture* texture);
    virtual void DeleteVertexBuffer(VertexBuffer* buffer);
    virtual void DeleteIndexBuffer(IndexBuffer* buffer);
    /// Reads a rectangle of the screen (y from the top) as rows of R, G, B bytes, top row first.
    virtual void GetScreenPixels(int x, int y, int width, int height, void* out);

    /// On a new context: forgets what an earlier context had bound, then makes the programs.
    void Initialize();
    void CreateShaders();

    static Graphics* Ref() { return s_current; }
    static void Set(Graphics* graphics) { s_current = graphics; }
    static void SetDisplaySize(int width, int height);
    static int GetDisplayWidth() { return g_displayWidth; }
    static int GetDisplayHeight() { return g_displayHeight; }

    /// The source file names of a program of the table.
    static const char* VertexFile(int program);
    static const char* FragmentFile(int program);

    ShaderState* GetShaderState() const { return m_shader; }
    const ShaderState& GetShaderState(int state) const { return m_states[state]; }
    const Program& GetProgram(int program) const { return m_programs[program]; }
    int GetProgramCount() const { return m_programs.Count(); }
    int GetShaderStateCount() const { return m_states.Count(); }
    ITexture* GetTexture(int unit) const { return m_textures[unit]; }
    VertexBuffer* GetVertexBuffer() const { return m_vertexBuffer; }
    IndexBuffer* GetIndexBuffer() const { return m_indexBuffer; }
    const QEL::Transform& GetTransform(TRANSFORMTYPE type) const { return m_transforms[type]; }
    DEPTHTEST GetDepthTest() const { return m_depth; }
    const UniformData& GetUniforms() const { return m_uniforms; }
    std::uint32_t GetDirty() const { return m_dirty; }
    const QEL::Array<VertexBuffer*>& GetVertexBuffers() const { return m_vertexBuffers; }
    const QEL::Array<IndexBuffer*>& GetIndexBuffers() const { return m_indexBuffers; }

private:
    void ReleaseShaders();
    void BindTextures();

    static Graphics* s_current;

    QEL::Array<VertexBuffer*> m_vertexBuffers;
    QEL::Array<IndexBuffer*> m_indexBuffers;
    QEL::Array<Program> m_programs;
    QEL::Array<ShaderState> m_states;
    QEL::Transform m_transforms[3];
    UniformData m_uniforms;
    ShaderState* m_shader = nullptr;
    VertexBuffer* m_vertexBuffer = nullptr;
    IndexBuffer* m_indexBuffer = nullptr;
    ITexture* m_textures[kTextureUnits] = {};
    DEPTHTEST m_depth = DT_OFF;
    std::uint32_t m_dirty = 0;
};
