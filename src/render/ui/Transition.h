// The full-view wipe that hides a change of the whole look: diamond tiles flip in along a diagonal wave, the
// opener swaps what lies behind once the view is covered, and the tiles flip out again.
//
//     m_wipe.Open(this);                               // swallows all input while it runs, as a dialog does
//     ...
//     if (m_wipe.IsCovered() && !m_swapped) { ApplyTheme(); m_swapped = true; }
//     // the wipe closes itself when the last tile is gone
//
// Ownership: the tiles are values; the picture and buffer are borrowed. Thread: main thread. Failure: without
// the "transition" picture the tiles draw nothing, but the timing and the input guard are the same.
#pragma once

#include "core/containers/Array.h"
#include "render/draw/Sprite.h"
#include "render/ui/UIElement.h"
#include "render/ui/Veil.h"

class Transition : public UIElement {
public:
    static constexpr float kTileStep = 140.42136f; // diagonal step of the tile grid; half of it between rows
    static constexpr float kGrowSeconds = 0.56f;
    static constexpr float kShrinkSeconds = 0.44f;

    struct Tile {
        Sprite sprite;
        float clock = 0; // seconds; starts negative so the tiles come in as a wave
    };

    Transition() = default;
    Transition(Transition const&) = delete;
    Transition& operator=(Transition const&) = delete;
    ~Transition() override = default;

    void Open(UIElement* parent) override;
    void Close() override;
    // Everything is swallowed while the wipe runs.
    int ProcessMessage(InputMessage const& /*msg*/) override { return 1; }
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    // The view is fully covered; stays true until the wipe opens again.
    bool IsCovered() const { return m_covered; }
    int GetTileCount() const { return m_tiles.Count(); }
    Tile const& GetTile(int i) const { return m_tiles[i]; }
    float GetCoverOpacity() const { return m_coverOpacity; }

private:
    UIElement* m_savedFocus = nullptr; // what held the focus before the wipe, or was given it meanwhile
    QEL::Array<Tile> m_tiles;
    // Indices into the tiles: the plain diamonds are drawn over the others.
    QEL::Array<int> m_front;
    QEL::Array<int> m_back;
    Veil m_cover;
    float m_time = 0;
    float m_coverOpacity = 0;
    bool m_covered = false;
};
