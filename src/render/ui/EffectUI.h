#pragma once

// Two small bridges between drawables and the UI tree.
//
// `EffectUI` is a UI element that hosts free-standing effects: screens attach one as a child and add their
// effects to it; the tree then simulates them (not while the game is paused), frames them and draws them in
// the order they were added. The effects are borrowed.
//
// `UIMesh` is a mesh sized like a UI piece: its size scales the model when drawn (x and y by the size's width
// and height, z by the width), so a model one unit wide becomes a UI-sized object. Main thread only.

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "render/draw/Mesh.h"
#include "render/effects/Effect.h"
#include "render/ui/UIElement.h"

class EffectUI : public UIElement {
public:
    EffectUI() = default;
    ~EffectUI() override = default;

    void Open(UIElement* parent) override { UIElement::Open(parent); }
    /// Adds an effect unless it is already listed.
    void AddEffect(Effect* effect);
    void ClearEffects() { m_effects.RemoveAll(); }
    int GetEffectCount() const { return m_effects.Count(); }

    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

private:
    QEL::Array<Effect*> m_effects;
};

class UIMesh : public QEL::Mesh {
public:
    UIMesh() = default;
    UIMesh(const UIMesh&) = default;
    UIMesh& operator=(const UIMesh&) = default;
    ~UIMesh() override = default;

    void SetOrigin(const Vec2& origin) { m_origin = origin; }
    const Vec2& GetOrigin() const { return m_origin; }
    void SetSize(const Vec2& size) { m_size = size; }
    const Vec2& GetSize() const { return m_size; }

    void Render(Renderer& renderer) override;

private:
    Vec2 m_origin{0.5f, 0.5f};
    Vec2 m_size{0, 0};
};
