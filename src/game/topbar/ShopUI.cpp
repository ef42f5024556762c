/*
 * Lays out the coin shop, plays its drop and its fade, and follows touches on its cards.
 * InitCoinShop builds the parts and keeps the location; Open has to come after it, since it logs
 * that location and starts the drop. From there m_state decides what happens: Simulate turns
 * Dropping into Ready, ProcessMessage takes input in Ready alone and answers a released close
 * button with Leaving, and Simulate closes the shop when the fade ends. ProcessMessage also
 * records the held card in m_pressed and sinks it, and Frame raises the cards again once that is
 * clear.
 */
#include "game/topbar/ShopUI.h"

#include "core/input/InputDevice.h"
#include "core/math/Camera.h"
#include "core/scene/SceneGlobals.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/FrameTime.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/ui/Dialog.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"

#include <algorithm>

namespace {

constexpr Vec2 kPanel{500, 790};
// World y grows downward, so negative offsets lift: the panel rests 24 above the view's centre and
// begins its drop 256 above that.
constexpr float kPanelDrop = -24;
constexpr float kDropHeight = -256;
constexpr float kDropSeconds = 0.6f;
constexpr float kLeaveSeconds = 0.2f;
constexpr float kCardGap = 16;
constexpr float kCardSink = 6;
constexpr unsigned kTitleColour = 0xff663727;
constexpr unsigned kDescColour = 0xff644200;
constexpr unsigned kBadgeColour = 0xff007018;   // at least 5:1 on the cream card
constexpr unsigned kCaptionColour = 0xffa08350; // quieter than the pack's own line
constexpr int kTitleFormat = 12;
constexpr int kSmallFormat = 33;
constexpr int kCaptionFormat = 36;
constexpr Vec2 kCaptionBox{156, 50};
constexpr float kBadgeScale = 0.75f;
constexpr float kCaptionScale = 0.8f;
constexpr float kCaptionFromRight = 122; // the caption's centre, in from the card's right edge
constexpr Vec2 kStackAt{44, 4};          // the coin pile's left middle, from the card's
constexpr float kTextGap = 12;           // between the amount and the caption
constexpr float kVeilShade = 0.9f;
constexpr int kEventFlags = Property::Session | Property::Progress | Property::SinceInstall | Property::TotalRunTime |
                            Property::Ads | Property::Reserved | Property::Coins | Property::TotalHints;
constexpr Vec2 kWelcomeBox{528, 280};

// Indexed by the value of ShopLocation, so the order must follow the enum: CoinForced is 4 and
// finds the fifth name.
constexpr char const* kLocationNames[] = {"TitlePlus", "TitleButton", "MenuPlus",
                                          "GamePlus",  "CoinForced",  "CoinPopup"};
// The card's frames: a plain card, and the two looks that mark out the fourth and the sixth coin pack.
enum CardFrame : int { kPlainCard = 0, kMarkedCard = 1, kTopCard = 2 };
constexpr int kMarkedPack = 3;
constexpr int kTopPack = 5;

// Asks the device for its present state instead of relying on messages. With no touch device
// nothing counts as held, and ProcessMessage then drops a press at once.
bool AnyTouchHeld() {
    const auto* touch = static_cast<TouchDevice const*>(DEVICE::pTouch);
    if (!touch)
        return false;
    for (int i = 0; i < TouchDevice::kSlots; ++i)
        if (touch->GetTouch(i).state == TouchDevice::kDown)
            return true;
    return false;
}

// The text is set before the box is shaped, because the box takes the size of the words.
void InitText(UIBit<TextBox>& text, char const* font, int format, unsigned colour, CString<wchar_t> const& line) {
    text.Initialize(VB::pGameVB, GetFontResource(font), format);
    text.SetShader(Shader::Text);
    text.SetColor(colour);
    text.SetText(line);
    Shape(text, Anchor::Centre, text.GetTextSize());
}

CString<wchar_t> Text(wchar_t const* key) {
    return GameStrings::GetInstance()->Get(key);
}

} // namespace

// A value outside the table, such as a bad number cast to the enum, gives an empty string.
char const* ShopUI::GetLocationName(ShopLocation location) {
    const int i = static_cast<int>(location);
    return i >= 0 && i < static_cast<int>(std::size(kLocationNames)) ? kLocationNames[i] : "";
}

// Ends in Built, a state in which ProcessMessage takes nothing. The location waits in m_location
// until Open logs it.
void ShopUI::InitCoinShop(ShopLocation location) {
    InitShop(Text(L"CoinShop"));
    m_state = Built;
    m_timer = 0;
    m_location = location;
}

void ShopUI::InitShop(CString<wchar_t> const& title) {
    Shape(*this, Anchor::Centre, kPanel);

    m_veil.SetVertexBuffer(VB::pGameVB);
    m_veil.SetShader(Shader::Colour);
    m_veil.SetColor(Palette::Veil);
    m_veil.SetOrigin(Anchor::Centre);
    m_veil.SetSize(ViewSize());

    UI::InitDialogBox9(VB::pGameVB, m_box);
    Shape(m_box, Anchor::Centre, kPanel);
    ::Place(m_box, Anchor::Centre, *this, Anchor::Centre);
    UI::InitCloseButton(GetLayout(), m_close);

    m_title.Initialize(VB::pGameVB, GetFontResource(Fonts::Medium), kTitleFormat);
    m_title.SetShader(Shader::Text);
    m_title.SetColor(kTitleColour);
    m_title.SetText(title);
    Shape(m_title, Anchor::Centre, kPanel);
    ::Place(m_title, Anchor::Top, *this, Anchor::Top, {0, 26});

    m_header.SetVertexBuffer(VB::pGameVB);
    m_header.SetAnimation(GetAnimResource("ui_coinshopheader"));
    m_header.SetShader(Shader::Texture);
    Shape(m_header, Anchor::Top, m_header.GetSize());
    ::Place(m_header, Anchor::Top, *this, Anchor::Top, {0, -16});

    PopupBox welcome;
    welcome.InitBox(kWelcomeBox);
    welcome.SetText(Text(L"ShopWelcomeTitle"), Text(L"ShopWelcomeText"));
    welcome.SetColorA(kTitleColour);
    welcome.SetOffsetB({0, 20, 0});
    m_welcome.Initialize(welcome, true, true);

    // Without this a second build would add its cards after those of the first.
    m_items.RemoveAll();
    m_items.EnsureCapacity(8);
    GameData const* data = GameData::GetInstance();
    const AnimationData card = GetAnimResource("ui_coinshopitem");
    // Distance from one card's top to the next. With a card 100 high the pitch is 116, and the
    // third card (i = 2) starts 20 + 232 = 252 below the header.
    const float pitch = static_cast<float>(card.height) + kCardGap;
    for (int i = 0; i < data->GetShopItemCount(); ++i) {
        Item& item = m_items.Push();
        item.index = i;
        item.coinPack = data->GetShopItem(i).type == ShopItemData::kCoinPack;
    }
    // Placed once every card is in: the array no longer moves them.
    for (int i = 0; i < m_items.Count(); ++i)
        Place(m_items[i], i, pitch);
    m_pressed = kNoCard;
}

// This member hides the free function of the same name inside the class, which is why the layout
// calls are written ::Place.
void ShopUI::Place(Item& item, int i, float pitch) {
    ShopItemData const& data = GameData::GetInstance()->GetShopItem(item.index);

    item.card.SetVertexBuffer(VB::pGameVB);
    item.card.SetAnimation(GetAnimResource("ui_coinshopitem"));
    item.card.SetShader(Shader::Texture);
    // The marks go by position and need a coin pack there: another kind of item in the fourth or
    // sixth place keeps the plain frame.
    item.card.SetFrame(!item.coinPack     ? kPlainCard
                       : i == kMarkedPack ? kMarkedCard
                       : i == kTopPack    ? kTopCard
                                          : kPlainCard);
    Shape(item.card, Anchor::Top, item.card.GetSize());
    ::Place(item.card, Anchor::Top, m_header, Anchor::Bottom, {0.5f, 20 + static_cast<float>(i) * pitch});

    item.stack.SetVertexBuffer(VB::pGameVB);
    item.stack.SetAnimation(GetAnimResource("coin_stacks"));
    item.stack.SetShader(Shader::Texture);
    // The pile follows the card's place in the list, not the item's contents, so reordering the
    // items changes which pile stands beside an amount.
    item.stack.SetFrame(i);
    Shape(item.stack, Anchor::Left, item.stack.GetSize());
    ::Place(item.stack, Anchor::Left, item.card, Anchor::Left, kStackAt);

    // The amount stands level with the pile, at its right middle. A badge would say what a pack adds to a
    // purchase; nothing can be bought, so no badge promises a bonus and every badge stays empty.
    InitText(item.desc, Fonts::Small, kSmallFormat, kDescColour, data.desc);
    // InitText shaped this around its centre. It is shaped again from the left so that it starts
    // at the pile's right side, which is where textLeft says it starts.
    Shape(item.desc, Anchor::Left, item.desc.GetTextSize());
    const float textLeft = kStackAt.x + item.stack.GetSize().x;
    ::Place(item.desc, Anchor::Left, item.stack, Anchor::Right);
    InitText(item.badge, Fonts::Small, kSmallFormat, kBadgeColour, L"");
    item.badge.SetScale({kBadgeScale, kBadgeScale});
    ::Place(item.badge, Anchor::Left, item.stack, Anchor::Right);
    InitText(item.caption, Fonts::Small, kCaptionFormat, kCaptionColour, Text(L"BuyNow"));
    Shape(item.caption, Anchor::Centre, kCaptionBox);
    // The caption is drawn at 0.8 and shrinks further if that is still wider than its box. Words
    // 260 wide come to 208, so the scale becomes 0.8 * 156 / 208 = 0.6 and they fill exactly 156.
    const float captionWidth = item.caption.GetTextSize().x * kCaptionScale;
    const float captionScale =
        captionWidth > kCaptionBox.x ? kCaptionScale * kCaptionBox.x / captionWidth : kCaptionScale;
    item.caption.SetScale({captionScale, captionScale});
    ::Place(item.caption, Anchor::Centre, item.card, Anchor::Right, {-kCaptionFromRight, 3});

    // A long amount shrinks to end short of the caption rather than run into it.
    const float captionLeft =
        item.card.GetSize().x - kCaptionFromRight - captionScale * item.caption.GetTextSize().x / 2;
    // Both ends are measured from the card's left edge. With captionLeft at 250 and textLeft at
    // 124 the room is 250 - 12 - 124 = 114, so an amount 152 wide is scaled to 0.75.
    const float room = captionLeft - kTextGap - textLeft;
    const float descWidth = item.desc.GetTextSize().x;
    // Without the check on room, a caption reaching back over the pile would give the amount a
    // zero or negative scale.
    if (descWidth > room && room > 0)
        item.desc.SetScale({room / descWidth, room / descWidth});
}

void ShopUI::Open(UIElement* parent) {
    UIElement::Open(parent);
    TakeInputFocus(m_savedFocus);
    // Comes before the close button is opened as a child below; the other way round it would
    // remove the button again.
    RemoveChildren();

    Analytics::Event event = CreateEvent("ShopOpened", kEventFlags);
    // The event names every location in the table, with 1 for the one used and 0 for the others.
    for (int i = 0; i < static_cast<int>(std::size(kLocationNames)); ++i)
        event.AddParam(kLocationNames[i], i == static_cast<int>(m_location) ? 1 : 0);
    Analytics::LogEvent(event);
    if (MarkSeen(kShopOpenedOnce)) {
        // Only the name changes, so the first-time event goes out with the same location
        // parameters.
        event.SetName("ShopOpened_First");
        Analytics::LogEvent(event);
    }

    m_drop.InitDiffAccel(16, 0, 5, kSimulationStep);
    // Has to be set here: the Simulate(0) below leaves the panel alone, because Dropping acts only
    // when the timer is above zero.
    GetLayout().opacity = 0;
    m_close.ResetInput();
    m_close.Open(this);
    m_state = Dropping;
    m_timer = 0;
    Sound::PostEvent(Sfx::ShopOpen);
    Simulate(0);
    Frame();
}

// Reached at the end of the fade, and also straight from TopUI::ShowUI when the bar is hidden, in
// which case there is no fade. m_state is left as it was until the next build.
void ShopUI::Close() {
    RestoreInputFocus(m_savedFocus);
    UIElement::Close();
}

void ShopUI::Simulate(float dt) {
    m_timer += dt;
    Layout& panel = GetLayout();
    if (m_state == Dropping && m_timer > 0) {
        const float p = std::clamp(m_timer / kDropSeconds, 0.0f, 1.0f);
        panel.opacity = Curve_invPow(p, 8);
        // At 0 the spring puts the panel 256 up, at 1 in its place. A value past 1 carries it
        // lower: 1.1 gives 25.6 below.
        panel.offset = {0, (1 - m_drop.Interpolate(p)) * kDropHeight, 0};
        if (m_timer >= kDropSeconds) {
            m_state = Ready;
            m_timer = 0;
        }
    }
    if (m_state == Leaving && m_timer > 0) {
        panel.opacity = 1 - Curve_invPow(std::clamp(m_timer / kLeaveSeconds, 0.0f, 1.0f), 4);
        if (m_timer >= kLeaveSeconds)
            Close();
    }
}

int ShopUI::ProcessMessage(InputMessage const& msg) {
    if (m_state != Ready)
        return 0;
    // Looked at before the cards, so the release that closes the shop cannot also press one. The
    // button closes at once while the panel is still fading.
    if (m_close.GetButtonReleased()) {
        m_close.ResetInput();
        m_close.Close();
        m_state = Leaving;
        m_timer = 0;
        return 1;
    }
    // A touch that the close button holds stops here and does not reach the cards.
    if (m_close.HasFocus())
        return 1;
    if (msg.IsTouch()) {
        const Vec3 at = gUICam.ScreenToWorld(static_cast<float>(msg.x), static_cast<float>(msg.y));
        for (int i = 0; i < m_items.Count(); ++i) {
            Layout& card = m_items[i].card.layout;
            const Vec3 saved = card.offset;
            // The test uses the card's resting place. A card with its top at 100 sinks to 106 when
            // pressed; without this a finger at 102 would count as outside on release.
            card.offset = {0, 0, 0};
            const QEL::TRect<float> rect = WorldRect(card);
            card.offset = saved;
            const bool inside =
                at.x >= rect.x && at.x < rect.x + rect.width && at.y >= rect.y && at.y < rect.y + rect.height;
            if (msg.type == InputMessage::TouchPressed && inside) {
                // The base keeps the first card apart from kNoCard: card 0 is stored as 10, card 5
                // as 15.
                m_pressed = kCardBase + i;
                card.offset = {0, kCardSink, 0};
            } else if (msg.type == InputMessage::TouchReleased && inside && m_pressed == kCardBase + i) {
                m_pressed = kNoCard;
            }
        }
    }
    // Ends a press whose finger slid off the card before lifting, which the release branch above
    // does not match. While another finger is still down the press stays.
    if (!AnyTouchHeld())
        m_pressed = kNoCard;
    return m_pressed != kNoCard ? 1 : 0;
}

// Raises the whole list, since a second finger may have sunk another card while m_pressed
// remembers just the latest.
void ShopUI::Frame() {
    if (m_pressed == kNoCard)
        for (Item& item : m_items)
            item.card.layout.offset = {0, 0, 0};
    m_close.Frame();
}

void ShopUI::Render(Renderer& renderer) {
    const Vec3 centre = ViewCentre();
    Layout& panel = GetLayout();
    // Written at each draw so that the dialog follows the camera. The drop lives in the panel's
    // offset and is not disturbed.
    panel.transform.SetTranslation(centre + Vec3{0, kPanelDrop, 0});
    const float opacity = panel.GetOpacity();
    m_veil.SetPos(centre);
    for (int corner = 0; corner < 4; ++corner)
        m_veil.SetOpacity(corner, kVeilShade * opacity);
    // These two follow the loop because they override it. At a panel opacity of 0.5 the four
    // corners get 0.5, 0.125, 0.45 and 0.45.
    m_veil.SetOpacity(0, opacity);
    m_veil.SetOpacity(1, 0.25f * opacity);
    m_veil.Render(renderer);
    m_box.Render(renderer);
    m_header.Render(renderer);
    m_title.Render(renderer);
    for (Item& item : m_items) {
        item.card.Render(renderer);
        item.stack.Render(renderer);
    }
    // A second pass, so that words are drawn after all the cards and no card covers a neighbour's
    // text.
    for (Item& item : m_items) {
        item.desc.Render(renderer);
        item.badge.Render(renderer);
        item.caption.Render(renderer);
    }
}
