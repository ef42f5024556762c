// How to play: a dialog of picture pages that the player swipes through sideways, with a dot for each page.
//
//     m_help.SetPanels(0, 4);      // frames 0 to 3 of the picture "help"
//     m_help.Open(UI::pTop);       // takes the input focus until it is closed
//
// Let go, the pages glide to the nearest one; a swipe past either end springs back. Presses outside the dialog
// are ignored, but a swipe that started inside may go on outside. The pages beyond the dialog's sides are hidden
// by two depth masks.
//
// Ownership: pictures and fonts are borrowed. Thread: main thread. Failure: missing pictures draw nothing.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "render/draw/Sprite.h"
#include "render/ui/Button.h"
#include "render/ui/PopupBox.h"
#include "render/ui/Scroller.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "render/ui/UIText.h"
#include "render/ui/Veil.h"

class Help : public UIElement {
public:
    enum State : int { Closed = 0, Opening = 1, Showing = 2, Closing = 5 };
    static constexpr Vec2 kSize{500, 500};

    struct Panel {
        Sprite page;
        Sprite dot;
        Vec3 pos; ///< in the dialog's own frame
    };

    Help() = default;
    Help(Help const&) = delete;
    Help& operator=(Help const&) = delete;
    ~Help() override = default;

    /// Shows `count` pages, from frame `first` of "help".
    void SetPanels(int first, int count);
    void Open(UIElement* parent) override;
    void Close() override;
    void Exit(float delay);
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    State GetState() const { return m_state; }
    UIBit<Button>& GetCloseButton() { return m_close; }
    int GetPageCount() const { return m_pages.Count(); }
    /// The page that is, or will be once it settles, in view.
    int GetCurrentPage() const;
    float GetPitch() const { return m_pitch; }
    Scroller const& GetScroller() const { return m_scroller; }

private:
    void RenderMasks(Renderer& renderer, QEL::Transform const& world);
    void RenderPages(Renderer& renderer, QEL::Transform const& world, float opacity);

    UIBit<PopupBox> m_box;
    Layout m_content;
    UIText m_title;
    UIBit<Button> m_close;
    Sprite m_masks[2];
    Veil m_veil;
    QEL::Array<Panel> m_pages;
    Scroller m_scroller;
    UIElement* m_savedFocus = nullptr; // what held the touches before the dialog took them
    State m_state = Closed;
    float m_timer = 0;
    float m_pitch = 0;
};
