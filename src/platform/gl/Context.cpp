/*
 * Shares one function-local `State` among the projection stack, the draw counters and the texture
 * binding caches. Texture binds go through a per-unit record of the name last bound, so the record
 * must change together with GL: a deletion clears the matching entries, and a context reset clears
 * them all. The reset also advances the generation number, which `DeleteTexture` compares with its
 * caller's before it touches GL.
 */
#include "platform/gl/Context.h"

#include "platform/gl/RenderState.h"

#include <array>
#include <vector>

namespace gl {
namespace {

constexpr int kTextureUnits = 8;

struct State {
    std::vector<Matrix4> projection{Matrix4{}};
    DrawStats stats;
    std::array<GLuint, kTextureUnits> bound2D{};
    std::array<GLuint, kTextureUnits> boundCube{};
    int activeUnit = -1;
    std::uint32_t generation = 1;
};

State& Current() {
    static State state;
    return state;
}

void Activate(int unit) {
    State& s = Current();
    if (s.activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        s.activeUnit = unit;
    }
}

void Bind(std::array<GLuint, kTextureUnits>& cache, GLenum target, int unit, GLuint name) {
    // A unit past the cached range, such as 8, has no slot to compare, so it is bound on each
    // call. The active unit is still recorded, or a later `Activate` could skip a switch it needs.
    if (unit < 0 || unit >= kTextureUnits) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(target, name);
        Current().activeUnit = unit;
        return;
    }
    if (cache[unit] == name)
        return;
    Activate(unit);
    glBindTexture(target, name);
    cache[unit] = name;
}

} // namespace

Matrix4 Multiply(const Matrix4& b, const Matrix4& a) {
    Matrix4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            // Element (row, col) sits at m[col * 4 + row]. With b moving x by 5 and a moving x by
            // 2, r.m[12] is 1 * 2 + 0 + 0 + 5 * 1 = 7.
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += b.m[k * 4 + row] * a.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

void PushProjection() {
    Current().projection.push_back(Current().projection.back());
}
void LoadProjection(const Matrix4& projection) {
    Current().projection.back() = projection;
}
void PopProjection() {
    // The bottom matrix stays, since `back()` needs at least one element.
    if (Current().projection.size() > 1)
        Current().projection.pop_back();
}
const Matrix4& Projection() {
    // The reference points into the vector: a later push may move the storage, so read it before
    // pushing.
    return Current().projection.back();
}

void AddDrawStats(std::uint32_t drawCalls, std::uint32_t vertices) {
    Current().stats.drawCalls += drawCalls;
    Current().stats.vertices += vertices;
}
const DrawStats& GetDrawStats() {
    return Current().stats;
}

void BindTexture2D(int unit, GLuint name) {
    Bind(Current().bound2D, GL_TEXTURE_2D, unit, name);
}
void BindTextureCube(int unit, GLuint name) {
    Bind(Current().boundCube, GL_TEXTURE_CUBE_MAP, unit, name);
}

void DeleteTexture(GLuint name, std::uint32_t generation) {
    if (name == 0 || generation != Current().generation)
        return;
    glDeleteTextures(1, &name);
    // GL unbinds a deleted texture from every unit; the cache follows.
    for (auto* cache : {&Current().bound2D, &Current().boundCube})
        for (GLuint& bound : *cache)
            if (bound == name)
                bound = 0;
}

void ResetContextState() {
    State& s = Current();
    s.bound2D.fill(0);
    s.boundCube.fill(0);
    // -1 matches no real unit, so the next `Activate` is sure to reach GL.
    s.activeUnit = -1;
    ++s.generation;
    RenderState::ForgetApplied();
}

std::uint32_t ContextGeneration() {
    return Current().generation;
}

} // namespace gl
