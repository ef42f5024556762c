// The theme picker: a dialog of five theme tiles. Choosing one stores it in the player's record, covers the view
// with the transition, loads the new look behind it and lets the transition uncover it.
//
//     UI::pThemes->Open(UI::pTop);     // takes the input focus until it closes
//
// The tile of the loaded theme carries the highlight frame. Ownership: the picker owns its pieces and the
// transition, which outlives the picker's closing while it uncovers the view. Main thread only.
#pragma once

#include "core/containers/Array.h"
#include "render/draw/Box9.h"
#include "render/draw/Sprite.h"
#include "render/ui/Button.h"
#include "render/ui/Transition.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "render/ui/UIText.h"
#include "render/ui/Veil.h"

class ThemeUI : public UIElement {
public:
    enum State : int { Opening = 1, Ready = 2, Switching = 5, Closing = 10 };
    static constexpr int kTiles = 5;
    /// The themes of the tiles, top to bottom.
    static constexpr int kTileThemes[kTiles] = {4, 0, 1, 3, 2};

    struct Item {
        UIBit<Sprite> tile;
        int theme = 0;
        bool pressed = false;
    };

    ThemeUI() = default;
    ThemeUI(ThemeUI const&) = delete;
    ThemeUI& operator=(ThemeUI const&) = delete;
    ~ThemeUI() override = default;

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    /// The tile and close-button logic on a world point, as ProcessMessage runs it.
    int Track(int type, Vec3 const& p, bool anyFingerDown);

    int GetState() const { return m_state; }
    int GetChosen() const { return m_chosen; }
    int GetTileTheme(int i) const { return m_items[i].theme; }
    Layout const& GetTileLayout(int i) const { return m_items[i].tile.layout; }
    UIBit<Button>& GetCloseButton() { return m_close; }

private:
    void Choose(Item& item);

    UIElement* m_savedFocus = nullptr;
    Transition m_transition;
    Veil m_veil;
    UIBit<Box9> m_box;
    UIBit<Button> m_close;
    UIBit<Sprite> m_highlight;
    UIText m_title;
    QEL::Array<Item> m_items;
    int m_state = Opening;
    float m_timer = 0;
    int m_chosen = -1;
};
