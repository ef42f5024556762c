/*
 * Shows a share in progress as a veil over the screen. Open prepares the help dialog and starts
 * the flow; Simulate steps the flow, fades the veil in while it runs and out once it is Done, then
 * closes the element. The flow's hooks open the dialog or fly the coins, and they run inside that
 * same Simulate.
 */
#include "game/puzzle/ShareReward.h"

#include "game/data/GameStrings.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "render/model/ImageMakers.h"
#include "render/ui/PopupBox.h"

#include <algorithm>

namespace {

constexpr Vec3 kPlace{0, -16, 0};
constexpr Vec2 kHelpSize{528, 400};
constexpr float kFadeIn = 4;     // per second: in a quarter of a second
constexpr float kFadeOut = 0.1f; // seconds
constexpr float kVeilShade = 0.7f;
constexpr int kShareCoins = 4;

bool IsUnderTopBar(UIElement& element) {
    return UI::pTop && UI::pTop->HasElement(&element);
}

} // namespace

void ShareReward::Open(UIElement* parent) {
    UIElement::Open(parent);
    TakeInputFocus(m_savedFocus);
    RemoveChildren();
    Layout& self = GetLayout();
    self = Layout(QEL::Transform(), Anchor::Centre, kSize);
    self.transform.SetTranslation(kPlace);
    self.opacity = 0;
    m_veil.Init();

    GameStrings& strings = *GameStrings::GetInstance();
    PopupBox box;
    box.InitBox(kHelpSize);
    box.SetText(strings.Get(L"NotSignedIn"), strings.Get(L"Facebook_Native"));
    box.AddImage(GetAnimResource("settings_facebook"), {0, -48, 0}, Anchor::Bottom, Anchor::Bottom);
    box.SetOffsetA({0, -88, 0});
    box.SetOffsetB({0, -48, 0});
    m_signInHelp.Initialize(box, true, true);

    m_total = 0;
    m_flow.Start({.noNativeSignIn = [this] { m_signInHelp.Open(UI::pTop); },
                  .paid =
                      [this](int coins) {
                          // The coins are already in the record; without a top bar just their
                          // flight is left out.
                          if (!UI::pTop)
                              return;
                          Vec3 from = m_button ? m_button->GetLayout().GetTransform().GetTranslation() : Vec3{};
                          UI::pTop->AddCoins(from, coins, kShareCoins, 0);
                      }});
}

void ShareReward::Close() {
    RestoreInputFocus(m_savedFocus);
    UIElement::Close();
}

void ShareReward::Simulate(float dt) {
    m_total += dt;
    Layout& self = GetLayout();
    // The state is compared around Step so that m_total restarts at each change. In the step that
    // reaches Done it is 0, and fading begins in the next one.
    const ShareFlow::State before = m_flow.GetState();
    m_flow.Step();
    if (m_flow.GetState() != before)
        m_total = 0;
    if (m_flow.GetState() != ShareFlow::Done) {
        self.opacity = std::min(self.opacity + kFadeIn * dt, 1.0f);
        return;
    }
    // At 0.02 s a step the opacity loses 0.2, so a full veil is gone in five steps.
    if (m_total > 0)
        self.opacity = std::max(self.opacity - dt / kFadeOut, 0.0f);
    // The faded offer stays open while the help dialog is still under the top bar.
    if (!IsUnderTopBar(m_signInHelp) && self.opacity < 0.01f)
        Close();
}

void ShareReward::Render(Renderer& renderer) {
    m_veil.Render(renderer, GetLayout().GetOpacity() * kVeilShade);
}
