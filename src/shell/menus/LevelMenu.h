// The level menu: a scrolling column of chapter tabs, each opening like an accordion onto the tabs of its levels.
// A tap on an unlocked level plays it; the home button goes back to the main menu. Once every level has been
// played, a closing message stands under the last one.
//
//     UI::pLevelMenu = &m_levelMenu;  UI::pLevelMenuSetup = &m_levelMenu;   // members of the main game object
//     OpenLevelMenu(UI::pGame, pack, index);   // rebuilt for that chapter and level, then switched to
//
// The header, the home button and the coin box stand on an opaque band across the top; the list scrolls under it,
// and a touch on the band is the header's, never a tab's beneath. Tabs outside the view are neither drawn nor
// touched, and a level tab tucked under its chapter's tab is hidden. A press becomes a drag after 16 units and then
// taps nothing. Slide: idle -> sliding in (from the main menu from one side, else from the other) -> sliding out
// (0.1 s) and the switch; the whole menu fades in and out as it slides. Ownership: a member of the main game
// object. Thread: main thread only.
#pragma once

#include "core/containers/Array.h"
#include "game/dialogs/LevelMenuLink.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/Button.h"
#include "render/ui/Layout.h"
#include "render/ui/Scroller.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"

#include <memory>

class LevelMenu : public UIElement, public ILevelMenu {
public:
    enum Slide : int { kIdle = 0, kSlidingIn = 1, kSlidingOut = 5 };
    enum ButtonKind : int { kHome = 1 };

    /// Why a tab is neither drawn nor tapped this frame; 0 when it is.
    enum HiddenBits : int { kOutsideView = 1, kTucked = 16 };

    struct Pack {
        UIBit<Sprite> tab;
        UIBit<Sprite> stars;
        UIBit<Sprite> arrow;
        UIBit<TextBox> title;
        UIBit<TextBox> subtitle;
        int pressed = -1;
        int hidden = 0;
        float contentHeight = 0;
        float openFraction = 0;
        bool locked = true;
        bool open = false;
        Vec3 home; ///< the tab's place with every chapter closed
    };
    struct Level {
        UIBit<Sprite> tab;
        UIBit<Sprite> badge;
        UIBit<TextBox> title;
        int pressed = -1;
        int hidden = 0;
        int pack = -1;
        int index = -1;
        int number = -1;
        bool locked = true;
        Vec3 home; ///< relative to its chapter's tab
    };

    LevelMenu() = default;
    LevelMenu(LevelMenu const&) = delete;
    LevelMenu& operator=(LevelMenu const&) = delete;
    ~LevelMenu() override = default;

    void Initalize(int pack, int level) override;
    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    /// The scroll position that puts list position y 200 below the list's top, within the scroller's bounds.
    float GetScrollFromTarget(float y) const;
    void SetScrollPos(float pos) { m_scroller.SetPos(pos); }

    int GetPackCount() const { return m_packs.Count(); }
    int GetLevelCount() const { return m_levels.Count(); }
    Pack const& GetPack(int i) const { return *m_packs[i]; }
    Level const& GetLevel(int i) const { return *m_levels[i]; }
    float GetScroll() const { return m_scroll; }
    Scroller const& GetScroller() const { return m_scroller; }
    int GetSlide() const { return m_slide; }
    bool IsGameOver() const { return m_gameOver; }
    /// The centre of a level's tab in the UI world as last drawn.
    Vec3 LevelCentre(int i) const;
    UIBit<Button>& GetHomeButton() { return m_home; }

private:
    void AddPack(int number, int current, int openPack, Vec2 const& chapter);
    void BuildFrame();
    void PlaceTabs();
    float Extent() const;
    bool Hit(Layout const& layout, Vec3 const& p, float taller) const;
    void Cull();
    void RenderBand(Renderer& renderer);

    UIBit<Sprite> m_header;
    UIBit<Sprite> m_band;     ///< behind the header, the home button and the coin box
    UIBit<Sprite> m_bandRule; ///< its lower edge
    Sprite m_bandShadow;
    UIBit<Button> m_home;
    Layout m_list;
    Layout m_closing;
    UIBit<TextBox> m_closingTitle;
    UIBit<TextBox> m_closingMessage;
    QEL::Array<std::unique_ptr<Pack>> m_packs;
    QEL::Array<std::unique_ptr<Level>> m_levels;
    Scroller m_scroller;
    UIElement* m_next = nullptr;
    int m_slide = kIdle;
    float m_clock = 0;
    int m_targetPack = 0;
    int m_targetLevel = 0;
    float m_viewX = 0;
    float m_scroll = 0;
    float m_autoTarget = 0;
    bool m_autoScroll = false;
    bool m_gameOver = false;
    bool m_fromMainMenu = true;
};
