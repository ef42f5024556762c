// The settings dialog, opened from the main menu over the top bar: sound and music switches, which take effect and
// are saved at once, and four links: the game's social page, a support e-mail, the maker's other games (after a
// confirmation) and a review of the game. Closing it reports a changed switch to analytics.
//
//     UI::pSettings = &m_settings;          // a member of the main game object
//     m_settings.Open(UI::pTop);
//
// The dialog is modal: it takes every message while open. States: opening (0.4 s) -> open -> closing (0.2 s) ->
// closed. Ownership: a member of the main game object. Thread: main thread only.
#pragma once

#include "render/draw/Box9.h"
#include "render/text/TextBox.h"
#include "render/ui/Button.h"
#include "render/ui/Popup.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "render/ui/Veil.h"

class Settings : public UIElement {
public:
    enum State : int { kOpening = 1, kOpen = 2, kClosing = 10 };
    enum ButtonKind : int { kPress = 1, kContinue = 4 };

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    /// Opens the store page of the maker's other games, or their web page when the store cannot be opened.
    static void MoreGames();

    int GetScreenState() const { return m_state; }
    UIBit<Button>& GetSoundButton() { return m_sound; }
    UIBit<Button>& GetMusicButton() { return m_music; }
    UIBit<Button>& GetReviewButton() { return m_review; }
    UIBit<Button>& GetLikeButton() { return m_like; }
    UIBit<Button>& GetEmailButton() { return m_email; }
    UIBit<Button>& GetMoreGamesButton() { return m_moreGames; }
    UIBit<Button>& GetCloseButton() { return m_close; }
    Popup& GetRedirect() { return m_redirect; }

private:
    void InitButton(UIBit<Button>& button, char const* image);
    static void MarkAppSwitch();

    UIElement* m_savedFocus = nullptr;
    UIBit<Box9> m_box;
    UIBit<Button> m_close;
    UIBit<Button> m_sound;
    UIBit<Button> m_music;
    UIBit<Button> m_review;
    UIBit<Button> m_like;
    UIBit<Button> m_email;
    UIBit<Button> m_moreGames;
    UIBit<TextBox> m_title;
    UIBit<TextBox> m_contact;
    Veil m_veil;
    Popup m_redirect;
    int m_state = 0;
    float m_clock = 0;
    bool m_soundAtOpen = true;
    bool m_musicAtOpen = true;
};
