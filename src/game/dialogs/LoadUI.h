// The first screen: one full-view picture while the rest of the game loads.
//
//     load.Initialize(ResourceScript());   // the picture, and the script of what is still to load
//     load.Open(root);                     // drawn once before anything loads
//
// 0.05 s after it opened, in one step, it loads the game's art and the saved theme, names the share link, makes
// the coins' reflection map, cuts the frame grids of the animations that hold several frames, opens the
// background and the main menu beneath itself and shows the top bar; then its picture fades out over 0.5 s and it
// leaves the tree for good, freeing the picture. It takes no input, so touches go to the screens below it.
// While the art loads, the loader tells it how far it has come, entry by entry (GetProgress, 0 to 1). The art
// begins decoding on worker threads as soon as the screen is initialised, and the pictures already decoded are
// uploaded in the waiting steps; nothing of it is registered before that one step.
//
// A resource that does not load is skipped; an animation missing from the cut list is passed over. Held by the
// main game object as `UI::pLoad`. Main (GL) thread only; the loading blocks that one step.
#pragma once

#include "core/resources/ResourceLoader.h"
#include "core/resources/ResourceScript.h"
#include "core/resources/Resources.h"
#include "render/draw/Sprite.h"
#include "render/ui/UIElement.h"

#include <cstdint>
#include <memory>

class LoadUI : public UIElement, public ILoadCallback {
public:
    enum State : int {
        Waiting = 0,
        Loaded = 2,
        Opening = 3,
        Fading = 4,
        Done = 5,
    };
    static constexpr float kFirstDrawDelay = 0.05f;
    static constexpr float kFadeSeconds = 0.5f;

    LoadUI() = default;
    ~LoadUI() override = default;

    /// Starts decoding the art that Initialize with an empty script will ask for, so that it decodes beside the
    /// start-up's other work; nothing is registered before the loading step. Optional, before Initialize.
    void BeginArt();
    void Initialize(ResourceScript const& script);
    void Open(UIElement* parent) override;
    int ProcessMessage(InputMessage const& /*msg*/) override { return 0; }
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    void SetLoadProgress(int percent, char const* text) override;
    void LoadError(char const* /*text*/) override {}
    void LoadWarning(char const* /*text*/) override {}

    int GetState() const { return m_state; }
    float GetProgress() const { return m_progress; }
    float GetFade() const { return m_fade; }

private:
    /// `script` with the sprite sheets' entries and the game's group added.
    static ResourceScript WithArt(ResourceScript const& script);
    /// What LoadAll loads: the script with the saved theme's pictures.
    ResourceScript ArtScript() const;
    void Begin(ResourceScript const& script);
    /// Drops the art begun in a GL context that is gone since.
    void KeepArtIfContextLives();
    void LoadAll();
    void PrepareArt();
    void OpenScreens();
    void Finish();

    ResourceScript m_script;
    std::unique_ptr<ResourceLoad> m_art; // begun in BeginArt or Initialize
    std::uint32_t m_artContext = 0;      // the GL context it was begun in
    Sprite m_picture;
    int m_state = Waiting;
    float m_timer = 0;
    float m_progress = 0;
    float m_fade = 0;
};
