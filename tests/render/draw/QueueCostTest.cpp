#include "render/device/Texture.h"
#include "render/draw/Renderer.h"
#include "render/draw/Sprite.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

// Counts the allocations made while `g_counting` is set, by standing in front of the C library's allocator.
// The address and thread sanitizers bring allocators of their own, which must be ready before anything allocates,
// so there the count is not taken.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define QUILLORY_COUNTS_ALLOCATIONS 1
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);
extern "C" void __libc_free(void* pointer);

namespace {
bool g_counting = false;
int g_allocations = 0;
} // namespace

extern "C" void* malloc(std::size_t size) {
    g_allocations += g_counting;
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    g_allocations += g_counting;
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, std::size_t size) {
    g_allocations += g_counting;
    return __libc_realloc(pointer, size);
}
extern "C" void free(void* pointer) {
    __libc_free(pointer);
}
#endif

namespace {

// The per-frame uniforms of the game scene.
void SetSceneUniforms(UniformData& u, ITexture* cube) {
    u.SetUniform("u_fogMin", 3900.0f);
    u.SetUniform("u_fogMax", 4000.0f);
    u.SetUniform("u_fogHeight", 2926.0f);
    u.SetUniform("u_fogTop", Vec3{1, 1, 1});
    u.SetUniform("u_fogBottom", Vec3{1, 1, 1});
    u.SetUniform("u_fogPower", 2.0f);
    u.SetUniform("u_dodgeMult", 0.0f);
    u.SetUniform("u_lightDir", Vec3{0, 0, 1});
    u.SetUniform("u_lightPos", Vec3{0, 0, 0});
    u.SetUniform("u_lightRange", Vec2{0, 0});
    u.SetUniform("u_lightAmbient", Vec3{0, 0, 0});
    u.SetUniform("u_lightDiffuse", Vec3{0, 0, 0});
    u.SetUniform("u_lightSpecular", Vec3{0, 0, 0});
    u.SetUniform("u_specPower", 0.0f);
    u.SetUniform("u_specOpacity", 0.0f);
    u.SetUniform("u_reflectOpacity", 0.0f);
    u.SetUniform("u_reflectMatrix", QEL::Transform());
    u.SetUniform("u_cubeMap", cube);
}

} // namespace

using QueueCostTest = DrawTest;

// Once warmed up, queuing a frame of sprites that keep starting new batches allocates nothing.
TEST_F(QueueCostTest, AFrameAllocatesNothingOnceWarmedUp) {
    auto a = MakeTexture(1, 1, {0xffff0000});
    auto b = MakeTexture(1, 1, {0xff00ff00});
    VertexBuffer* vb = MakeStreamBuffer(4096);
    std::vector<Sprite> sprites(300);
    for (size_t i = 0; i < sprites.size(); ++i) {
        AnimationData anim;
        anim.Initialize(i % 3 == 0 ? b.get() : a.get(), 0, 0, 1, 1, 1, 1, 1);
        sprites[i].SetVertexBuffer(vb);
        sprites[i].SetAnimation(anim);
        sprites[i].SetShader(i % 5 == 0 ? Shader::Tint : Shader::Texture);
        sprites[i].SetPos({static_cast<float>(i % 60), static_cast<float>(i / 60) * 10, 0});
    }
    Renderer r(4096);
    [[maybe_unused]] int allocations = -1;
    for (int frame = 0; frame < 3; ++frame) {
#if QUILLORY_COUNTS_ALLOCATIONS
        g_allocations = 0;
        g_counting = frame == 2;
#endif
        SetSceneUniforms(r.uniforms, nullptr);
        r.SetTransform(TT_PROJECTION, PixelProjection());
        for (Sprite& s : sprites)
            s.Render(r);
#if QUILLORY_COUNTS_ALLOCATIONS
        g_counting = false; // the GL driver allocates as it likes while drawing
        allocations = g_allocations;
#endif
        r.Render();
        r.Clear();
        vb->ResetStream();
    }
    EXPECT_GT(r.GetBatches().Capacity(), 100); // the frames did start many batches
#if QUILLORY_COUNTS_ALLOCATIONS
    EXPECT_EQ(allocations, 0);
#else
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
}
