// The coin shop: a dialog that drops in over the screen with one card for each item of the store.
//
//     UI::pTop->OpenCoinShop(false);    // the usual way in: builds the shop for where it was opened from, opens it
//
// It logs where it was opened from (once more, the first time ever), drops in on a spring over 0.6 s, takes no
// input until it has landed, and fades out in 0.2 s when its close button is released. A pressed card sinks a
// little. The store takes no payment, so the cards only show what each pack would hold.
//
// Held by the main game object as `UI::pShop`; rebuilt every time before it opens. Main thread only.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Parametric.h"
#include "render/draw/Box9.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/Button.h"
#include "render/ui/Popup.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"

/// Where the shop was opened from; the names are the parameters of its analytics event.
enum class ShopLocation : int {
    TitlePlus = 0,
    TitleButton = 1,
    MenuPlus = 2,
    GamePlus = 3,
    CoinForced = 4,
    CoinPopup = 5,
};

class ShopUI : public UIElement {
public:
    enum State : int {
        Unbuilt = 0,
        Built = 1,
        Dropping = 2,
        Ready = 3,
        Leaving = 5,
    };
    static constexpr int kNoCard = 0;
    static constexpr int kCardBase = 10;

    struct Item {
        UIBit<Sprite> card;
        UIBit<Sprite> stack;
        UIBit<TextBox> desc;
        UIBit<TextBox> badge;
        UIBit<TextBox> caption;
        int index = 0;
        bool coinPack = false;
    };

    ShopUI() = default;
    ~ShopUI() override = default;

    void InitCoinShop(ShopLocation location);
    void InitShop(CString<wchar_t> const& title);
    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    int GetState() const { return m_state; }
    int GetPressed() const { return m_pressed; }
    int GetCardCount() const { return m_items.Count(); }
    Item& GetCard(int i) { return m_items[i]; }
    UIBit<Button>& GetCloseButton() { return m_close; }

    static char const* GetLocationName(ShopLocation location);

private:
    void Place(Item& item, int i, float pitch);

    UIElement* m_savedFocus = nullptr;
    Sprite m_veil;
    UIBit<Box9> m_box;
    UIBit<Sprite> m_header;
    UIBit<TextBox> m_title;
    UIBit<Button> m_close;
    Popup m_welcome;
    QEL::Array<Item> m_items;
    Parametric m_drop;
    int m_state = Unbuilt;
    float m_timer = 0;
    int m_pressed = kNoCard;
    ShopLocation m_location = ShopLocation::TitlePlus;
};
