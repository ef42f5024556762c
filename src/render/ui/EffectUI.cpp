/*
 * Passes the UI tree's calls on to a list of borrowed effects, and draws a mesh and its children
 * at a UI size.
 */
#include "render/ui/EffectUI.h"

#include "core/system/FrameTime.h"

void EffectUI::AddEffect(Effect* effect) {
    // The loops below use the pointers unchecked, so null is kept out here; a listed effect must
    // stay alive until ClearEffects.
    if (effect && m_effects.IndexOf(effect) < 0)
        m_effects.Push(effect);
}

void EffectUI::Simulate(float dt) {
    if (IsGamePaused())
        return;
    for (Effect* effect : m_effects)
        effect->Simulate(dt);
}

void EffectUI::Frame() {
    for (Effect* effect : m_effects)
        effect->Frame();
}

void EffectUI::Render(Renderer& renderer) {
    for (Effect* effect : m_effects)
        effect->Render(renderer);
}

void UIMesh::Render(Renderer& renderer) {
    const Vec3& own = GetScale();
    // A size of {200, 50} with an own scale of 2 gives {400, 100, 400}.
    const Vec3 scale{m_size.x * own.x, m_size.y * own.y, m_size.x * own.z};
    // The size scales once, and the opacity applies once, as if the identity were this mesh's parent.
    DrawBasic(GetTransform(), scale, GetOpacity(), renderer);
    for (int i = 0; i < GetChildCount(); ++i)
        GetChild(i)->Render(GetTransform(), scale, GetOpacity(), renderer);
}
