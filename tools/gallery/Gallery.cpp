/*
 * Keeps the list of gallery shots, brings a fresh game to its first screens, and films a player's
 * frames into a GIF. Static initialisers fill the list through Register, and Shots hands it out
 * sorted. Film hooks AddFrame to the player's frames, which gathers shrunken pictures in one
 * shared reel; WriteFilm unhooks it, empties the reel and encodes what was gathered.
 */
#include "Gallery.h"

#include "core/services/ImageEncoders.h"
#include "game/dialogs/LoadUI.h"
#include "game/theme/Screens.h"
#include "render/ui/UIElement.h"
#include "render/ui/UIPlace.h"
#include "shell/menus/MainMenu.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace Gallery {

namespace {

// A static inside the function is built on first use, so initialisers in other files can register
// shots whatever order they run in.
std::vector<Shot>& List() {
    static std::vector<Shot> shots;
    return shots;
}

constexpr double kLoadSeconds = 5;

// The film: one picture every few frames, each pixel the mean of a square of the screen's, as red, green, blue and
// a spare byte.
constexpr int kFilmEvery = 3;
constexpr float kFilmFrameSeconds = kFilmEvery / 60.0f;
constexpr float kFilmLastFrameSeconds = 2;
constexpr int kFilmShrink = 3;
constexpr int kFilmBytesPerPixel = 4;
// Room for the encoded film: it stays far below a megabyte, and the writer stops at the end of the room.
constexpr int kFilmRoom = 8 << 20;

struct Reel {
    std::vector<std::vector<unsigned char>> frames;
    int width = 0;
    int height = 0;
    int frameCount = 0;
};

Reel& TheReel() {
    static Reel reel;
    return reel;
}

void AddFrame(Player& player) {
    Reel& reel = TheReel();
    // The count goes up after the test, so frames 0, 3, 6 and so on are kept, and the first frame
    // after Film is among them.
    if (reel.frameCount++ % kFilmEvery != 0)
        return;
    GlContext const& gl = player.Host().Gl();
    const std::vector<std::uint32_t> screen = gl.ReadPixels(0, 0, gl.Width(), gl.Height());
    // Whole division drops the remainder: a 576 by 1024 screen gives 192 by 341, and the last
    // screen row read goes unused.
    reel.width = gl.Width() / kFilmShrink;
    reel.height = gl.Height() / kFilmShrink;
    std::vector<unsigned char>& frame = reel.frames.emplace_back(static_cast<size_t>(reel.width) *
                                                                 static_cast<size_t>(reel.height) * kFilmBytesPerPixel);
    constexpr int kArea = kFilmShrink * kFilmShrink;
    for (int y = 0; y < reel.height; ++y)
        for (int x = 0; x < reel.width; ++x) {
            int sum[3] = {};
            for (int dy = 0; dy < kFilmShrink; ++dy)
                for (int dx = 0; dx < kFilmShrink; ++dx) {
                    const std::uint32_t argb = screen[static_cast<size_t>(y * kFilmShrink + dy) * gl.Width() +
                                                      static_cast<size_t>(x * kFilmShrink + dx)];
                    // Shifts of 16, 8 and 0 pick out red, green and blue in turn.
                    for (int c = 0; c < 3; ++c)
                        sum[c] += static_cast<int>((argb >> (16 - 8 * c)) & 0xff);
                }
            unsigned char* out = &frame[(static_cast<size_t>(y) * reel.width + x) * kFilmBytesPerPixel];
            // Adding half the area rounds to the nearest value: a sum of 14 gives 18 / 9 = 2, not
            // 1. The fourth byte keeps the zero it was created with.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<unsigned char>((sum[c] + kArea / 2) / kArea);
        }
}

} // namespace

bool Register(std::string name, Stage stage, double settle) {
    List().push_back({std::move(name), std::move(stage), settle});
    return true;
}

std::vector<Shot> const& Shots() {
    std::sort(List().begin(), List().end(), [](Shot const& a, Shot const& b) { return a.name < b.name; });
    return List();
}

void ToMainMenu(Player& player) {
    if (!player.WaitUntil([] { return UI::pLoad && UI::pLoad->GetState() == LoadUI::Done; }, kLoadSeconds))
        throw std::runtime_error("the loading screen did not finish");
    player.Wait(0.5);
}

void ToPuzzle(Player& player) {
    ToMainMenu(player);
    player.Tap(CentreOf(static_cast<MainMenu*>(UI::pMainMenu)->GetMenuButton(0)));
    if (!player.WaitUntil([] { return UI::pGame && UI::pGame->IsOpen(); }, kLoadSeconds))
        throw std::runtime_error("the puzzle screen did not open");
}

Vec3 CentreOf(UIElement const& element) {
    const QEL::TRect<float> rect = WorldRect(element.GetLayout());
    return {rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
}

void Film(Player& player) {
    TheReel() = Reel{};
    // The callback holds a reference to the player, so the player must outlive the filming.
    player.WatchFrames([&player] { AddFrame(player); });
}

bool WriteFilm(Player& player, std::string const& path) {
    player.WatchFrames(nullptr);
    Reel reel = std::move(TheReel());
    // Moving the reel takes its frames but leaves its plain counts behind, so a new one replaces
    // it.
    TheReel() = Reel{};
    if (reel.frames.empty())
        return true;
    std::vector<GifFrame> frames;
    for (std::vector<unsigned char> const& f : reel.frames)
        frames.push_back({f.data(), reel.width, reel.height, kFilmBytesPerPixel});
    std::vector<unsigned char> bytes(kFilmRoom);
    const int written = SaveGif(frames.data(), static_cast<int>(frames.size()), kFilmFrameSeconds,
                                kFilmLastFrameSeconds, bytes.data(), kFilmRoom);
    // A film that fills the room exactly counts as cut short.
    if (written <= 0 || written >= kFilmRoom)
        return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<char const*>(bytes.data()), written);
    return static_cast<bool>(out);
}

} // namespace Gallery
