// The figures that need the whole game running: launch, the main menu, a late puzzle and playing every level.
#include "Parts.h"
#include "Probe.h"
#include "Seams.h"
#include "game/data/GameData.h"
#include "game/dialogs/LevelMenuLink.h"
#include "game/dialogs/LoadUI.h"
#include "game/puzzle/AnagramGame.h"
#include "game/puzzle/LevelComplete.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "platform/engine/Director.h"
#include "render/ui/UIPlace.h"
#include "shell/menus/LevelMenu.h"
#include "shell/menus/MainMenu.h"
#include "support/Player.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace Parts {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kLongestFrame = 1.0; // as the desktop program counts a frame at most
constexpr double kNanosPerMs = 1e6;
constexpr double kSettleSeconds = 3;    // for the screen's entrance and the background's fades to end
constexpr double kWaitSeconds = 10;     // for anything the game is asked to do
constexpr double kLevelStep = 1.0 / 10; // frames of playing level after level: longer, to get through them
constexpr double kBetweenWords = 0.5;   // seconds for the word found before to fly to the board
constexpr double kVictoryRain = 2;      // seconds of the victory measured after its reward shows
constexpr int kMeasuredChapters = 3;
constexpr int kTenLevels = 10;
constexpr int kQuickLevels = 12;
constexpr int kFrames = 600;
constexpr int kQuickFrames = 30;
// Every lesson of the game seen, so that no coach popup waits on a late level.
constexpr uint32_t kLessonsSeen = kEveryTutorialDone | kFirstPlayDone;

int g_chapters = 0; // chapters finished so far

AnagramGame& Game() {
    return *static_cast<AnagramGame*>(UI::pGame);
}

bool MenuReady() {
    return UI::pLoad && UI::pLoad->GetState() == LoadUI::Done && UI::pMainMenu->IsOpen();
}

bool Playing() {
    return UI::pGame->IsOpen() && Game().GetGameState() == AnagramGame::Playing;
}

Vec3 CentreOf(Layout const& layout) {
    const QEL::TRect<float> rect = WorldRect(layout);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
}

std::vector<Probe::Frame> MeasureFrames(TestHost& host, int count) {
    std::vector<Probe::Frame> frames;
    frames.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        frames.push_back(Probe::MeasureFrame(host));
    return frames;
}

void EmitRun(const char* prefix, const Probe::Run& run, int frames) {
    const std::string p(prefix);
    Probe::Emit((p + "_frames").c_str(), frames);
    Probe::Emit((p + "_own_ms").c_str(), run.meanMs);
    Probe::Emit((p + "_p99_ms").c_str(), run.p99Ms);
    Probe::Emit((p + "_draw_calls").c_str(), static_cast<double>(run.maxDrawCalls));
    if (Seams::CountsAllocations()) {
        Probe::Emit((p + "_allocations").c_str(), static_cast<double>(run.allocations));
        Probe::Emit((p + "_allocating_frames").c_str(), static_cast<double>(run.allocatingFrames));
    }
}

// The pieces of the wheel that spell `word`, each used once; empty when the wheel lacks a letter.
std::vector<Vec3> PathOf(CString<wchar_t> const& word) {
    LetterGrid& grid = Game().GetGrid();
    std::vector<int> used;
    std::vector<Vec3> points;
    for (int c = 0; c < word.Length(); ++c) {
        int slot = -1;
        for (int s = 0; s < grid.GetOrbCount() && slot < 0; ++s)
            if (grid.GetOrb(s).letter == word[c] && std::find(used.begin(), used.end(), s) == used.end())
                slot = s;
        if (slot < 0)
            return {};
        used.push_back(slot);
        points.push_back(grid.GetSlotPos(slot));
    }
    return points;
}

// Every level but `open` and those after it finished, all their words found; the player is on `open`.
void FinishEveryLevelBut(int open) {
    GameData* data = GameData::GetInstance();
    const int count = data->GetPuzzleCount();
    for (int level = 0; level < count; ++level) {
        if (level >= open && level <= open + 1)
            continue;
        PuzzleData puzzle = data->GetPuzzle(level);
        for (PuzzleWord& w : puzzle.words)
            if (w.type == WordType::Board)
                w.state = kFoundBefore;
        puzzle.plays = 1;
        GetPuzzleState().SavePuzzle(level, puzzle);
    }
    SavePuzzleData();
    ChangeUser([&](UserData& user) {
        user.flagsB |= kLessonsSeen;
        user.flagsA &= ~kDailyPrizeDue; // collected today
        user.highestLevel = static_cast<int16_t>(count);
        user.currentLevel = static_cast<int16_t>(open);
    });
}

// Swipes the board word `index` and measures lifting the finger and the frames after it until the game has
// judged the word: the handling of the lift added to the frame that judged it.
Probe::Frame JudgeWord(Player& player, int index) {
    constexpr int kMostFrames = 10;
    constexpr float kSwipeStep = 12; // view pixels
    TestHost& host = player.Host();
    const std::vector<Vec3> path = PathOf(Game().GetPuzzle().words[index].text);
    if (path.empty())
        return {};
    // The finger moves in small steps, as a finger does, and stays down at the last letter.
    Engine::Point from = player.ToView(path.front());
    host.TouchDown(0, from.x, from.y);
    host.Frame();
    for (size_t i = 1; i < path.size(); ++i) {
        const Engine::Point to = player.ToView(path[i]);
        const int steps = std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / kSwipeStep));
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            host.TouchMove(0, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            host.Frame();
        }
        from = to;
    }
    Seams::Begin();
    const std::int64_t start = Seams::Now();
    host.TouchUp(0);
    const std::int64_t end = Seams::Now();
    const Seams::Tally lift = Seams::End();
    for (int i = 0; i < kMostFrames; ++i) {
        Probe::Frame judged = Probe::MeasureFrame(host);
        if (Game().GetPuzzle().words[index].state != kNotFound) {
            judged.ownMs +=
                static_cast<double>(end - start - lift.glNanos - lift.syncNanos - lift.renameNanos) / kNanosPerMs;
            judged.syncMs += static_cast<double>(lift.syncNanos) / kNanosPerMs;
            judged.syncs += lift.syncs;
            judged.renameMs += static_cast<double>(lift.renameNanos) / kNanosPerMs;
            judged.renames += lift.renames;
            return judged;
        }
    }

    return {};
}

// Plays `level` through: every board word found as a swipe or a hint's last letter finds it, the level-complete
// screen (its chapter's victory measured frame by frame into `victory`), then on to the next level, whose
// starting frame is kept in `slowestStart` when it is the slowest so far. False when the game did not get there.

bool PlayLevel(Player& player, int level, std::vector<Probe::Frame>& victory, Probe::Frame& slowestStart) {
    TestHost& host = player.Host();
    for (double waited = 0; !Playing() && waited < kWaitSeconds; waited += kLevelStep)
        host.Frame(kLevelStep);
    if (!Playing() || GetState().GetUserData().currentLevel != level)
        return false;
    PuzzleData const& puzzle = Game().GetPuzzle();
    for (int i = 0; i < puzzle.words.Count(); ++i)
        if (puzzle.words[i].type == WordType::Board && puzzle.words[i].state == kNotFound)
            Game().AddPuzzleWord(i);
    LevelComplete& complete = Game().GetLevelComplete();
    for (double waited = 0; !complete.IsOpen() && waited < kWaitSeconds; waited += kLevelStep)
        host.Frame(kLevelStep);
    if (!complete.IsOpen())
        return false;
    if (complete.GetOutcome().rewardPlay) {
        // The chapter's victory, in frames of 1/60 s, until the reward can be collected and a while after. The
        // first chapters are enough: each plays the same scene, and measuring every one would take minutes.
        const bool measured = ++g_chapters <= kMeasuredChapters;
        const double dt = measured ? kFrame : kLevelStep;
        for (double waited = 0; complete.GetState() != LevelComplete::Content && waited < kWaitSeconds; waited += dt) {
            const Probe::Frame f = Probe::MeasureFrame(host, dt);
            if (measured)
                victory.push_back(f);
        }
        for (double waited = 0; measured && waited < kVictoryRain; waited += kFrame)
            victory.push_back(Probe::MeasureFrame(host));
        for (double waited = 0; complete.GetContentOpacity() < 1 && waited < kWaitSeconds; waited += kLevelStep)
            host.Frame(kLevelStep);
        player.Tap(CentreOf(complete.GetButton(LevelComplete::Collect).GetLayout()));
    } else {
        // A tap goes on once the text has faded in.
        for (double waited = 0; complete.GetContentOpacity() < 1 && waited < kWaitSeconds; waited += kLevelStep)
            host.Frame(kLevelStep);
        player.Tap({0, 0, 0});
    }
    // The next level starts in the frame that leaves the completed state.
    for (double waited = 0; Game().GetGameState() == AnagramGame::Complete && waited < kWaitSeconds;
         waited += kLevelStep) {
        const Probe::Frame f = Probe::MeasureFrame(host, kLevelStep);
        if (Game().GetGameState() != AnagramGame::Complete && f.ownMs > slowestStart.ownMs)
            slowestStart = f;
    }
    return level + 1 == GameData::GetInstance()->GetPuzzleCount() || GetState().GetUserData().currentLevel == level + 1;
}

} // namespace

int Launch(bool quick) {
    TestHost host(Probe::View());
    const Probe::PhoneSide phone;
    Engine::Director& director = Engine::Director::Get();
    // Paced as the desktop program paces its frames, with the time that really passed.
    auto last = std::chrono::steady_clock::now();
    bool shown = false;
    for (int frame = 0; frame < 1000 && !shown; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const double dt = std::min(std::chrono::duration<double>(start - last).count(), kLongestFrame);
        last = start;
        host.Frame(dt);
        if (UI::pMainMenu && UI::pMainMenu->IsOpen()) {
            glFinish();
            Probe::Emit("launch_menu_at_ns", static_cast<double>(Seams::Now()));
            shown = true;
        }
        std::this_thread::sleep_until(start + std::chrono::duration<double>(director.AnimationInterval()));
    }
    if (!shown)
        return 1;
    Probe::Emit("launch_peak_mib", Probe::PeakMiB());

    for (double waited = 0; !MenuReady() && waited < kWaitSeconds; waited += kFrame)
        host.Frame();
    host.Frames(static_cast<int>(kSettleSeconds / kFrame));
    const int frames = quick ? kQuickFrames : kFrames;
    EmitRun("menu", Probe::Summarise(MeasureFrames(host, frames)), frames);
    return 0;
}

int Puzzle(bool quick) {
    Player player(Probe::View());
    const Probe::PhoneSide phone;
    TestHost& host = player.Host();
    if (!player.WaitUntil(MenuReady, kWaitSeconds))
        return 1;
    const int count = GameData::GetInstance()->GetPuzzleCount();
    const int level = std::max(0, count - 2);
    FinishEveryLevelBut(level);
    // As the level menu opens a level the player picks.
    UI::OpenMenu(UI::pMainMenu, UI::pGame);
    if (!player.WaitUntil(Playing, kWaitSeconds))
        return 1;
    player.Wait(kSettleSeconds);
    const int frames = quick ? kQuickFrames : kFrames;
    EmitRun("puzzle", Probe::Summarise(MeasureFrames(host, frames)), frames);
    Probe::Emit("puzzle_peak_mib", Probe::PeakMiB());

    // Every board word of the level, swiped (a quick run finds all but the last at once); the last one finishes
    // the level.
    Probe::Frame slowest;
    PuzzleData const& puzzle = Game().GetPuzzle();
    std::vector<int> board;
    for (int i = 0; i < puzzle.words.Count(); ++i)
        if (puzzle.words[i].type == WordType::Board && puzzle.words[i].state == kNotFound)
            board.push_back(i);
    int judged = 0;
    for (size_t n = 0; n < board.size(); ++n) {
        const int i = board[n];
        if (quick && n + 1 < board.size()) {
            Game().AddPuzzleWord(i);
            continue;
        }
        player.Wait(kBetweenWords);
        const Probe::Frame f = JudgeWord(player, i);
        if (f.wholeMs == 0)
            continue;
        ++judged;
        if (f.ownMs > slowest.ownMs)
            slowest = f;
    }
    if (judged) {
        Probe::Emit("judge_own_ms", slowest.ownMs);
        Probe::Emit("judge_sync_ms", slowest.syncMs);
        Probe::Emit("judge_syncs", static_cast<double>(slowest.syncs));
        Probe::Emit("judge_rename_ms", slowest.renameMs);
        Probe::Emit("judge_renames", static_cast<double>(slowest.renames));
    }

    return 0;
}

int LevelMenuPart(bool quick) {
    // Drags through the list: from the top of the view to near its bottom (towards the first chapters), and back.
    constexpr float kDragX = 288;
    constexpr float kDragTop = 250;
    constexpr float kDragBottom = 850;
    constexpr float kDragStep = 12; // view pixels a frame: a brisk finger
    constexpr double kFlingSeconds = 1;
    constexpr int kDrags = 6;
    constexpr int kQuickDrags = 2;
    Player player(Probe::View());
    const Probe::PhoneSide phone;
    TestHost& host = player.Host();
    if (!player.WaitUntil(MenuReady, kWaitSeconds))
        return 1;
    GameData* data = GameData::GetInstance();
    const int count = data->GetPuzzleCount();
    const int level = std::max(0, count - 2);
    FinishEveryLevelBut(level);
    const GameData::PackLevel at = data->GetPackLevel(level);
    auto* menu = static_cast<LevelMenu*>(UI::pLevelMenu);

    // Opening: building the list of every chapter and level, then the frame that first draws it.
    Seams::Begin();
    const std::int64_t start = Seams::Now();
    OpenLevelMenu(UI::pMainMenu, at.pack, at.index);
    const std::int64_t end = Seams::Now();
    const Seams::Tally built = Seams::End();
    const Probe::Frame first = Probe::MeasureFrame(host);
    Probe::Emit("level_menu_ms", static_cast<double>(end - start - built.glNanos) / kNanosPerMs + first.ownMs);
    Probe::Emit("level_menu_levels", menu->GetLevelCount());
    if (!player.WaitUntil([&] { return menu->IsOpen(); }, kWaitSeconds))
        return 1;
    player.Wait(kSettleSeconds);

    // Scrolling: every frame of the drags and of the fling after each lift.
    std::vector<Probe::Frame> frames;
    const int drags = quick ? kQuickDrags : kDrags;
    double moved = 0; // how far the list went, to show that it scrolled
    float last = menu->GetScroll();
    const auto measure = [&] {
        frames.push_back(Probe::MeasureFrame(host));
        moved += std::fabs(menu->GetScroll() - last);
        last = menu->GetScroll();
    };
    for (int d = 0; d < drags; ++d) {
        const bool down = d % 2 == 0;
        const float from = down ? kDragTop : kDragBottom;
        const float to = down ? kDragBottom : kDragTop;
        host.TouchDown(0, kDragX, from);
        measure();
        const int steps = static_cast<int>((kDragBottom - kDragTop) / kDragStep);
        for (int step = 1; step <= steps; ++step) {
            host.TouchMove(0, kDragX, from + (to - from) * static_cast<float>(step) / static_cast<float>(steps));
            measure();
        }
        host.TouchUp(0);
        for (double waited = 0; waited < kFlingSeconds; waited += kFrame)
            measure();
    }
    const Probe::Run run = Probe::Summarise(frames);
    Probe::Emit("scroll_p99_ms", run.p99Ms);
    Probe::Emit("scroll_frames", static_cast<double>(frames.size()));
    Probe::Emit("scroll_moved", moved);
    return 0;
}

int Levels(bool quick) {
    Player player(Probe::View());
    const Probe::PhoneSide phone;
    if (!player.WaitUntil(MenuReady, kWaitSeconds))
        return 1;
    ChangeUser([](UserData& user) {
        user.flagsB |= kLessonsSeen | kWentToRate;
        user.flagsA &= ~kDailyPrizeDue;
    });
    player.Tap(CentreOf(static_cast<MainMenu*>(UI::pMainMenu)->GetMenuButton(0).GetLayout()));
    const int count = GameData::GetInstance()->GetPuzzleCount();
    const int levels = quick ? std::min(count, kQuickLevels) : count;
    std::vector<Probe::Frame> victory;
    Probe::Frame slowestStart;
    for (int level = 0; level < levels; ++level) {
        if (!PlayLevel(player, level, victory, slowestStart))
            return 1;
        // The scripted phone keeps a record of every call, the saved record's hex text among them: the host's
        // memory, not the game's, so it does not count in what playing every level costs.
        player.Host().Java().ClearCalls();
        if (level + 1 == kTenLevels)
            Probe::Emit("levels_ten_mib", Probe::ResidentMiB());
    }
    Probe::Emit("levels_played", levels);
    Probe::Emit("levels_all_mib", Probe::ResidentMiB());
    if (!victory.empty()) {
        const Probe::Run run = Probe::Summarise(victory);
        Probe::Emit("victory_p99_ms", run.p99Ms);
        Probe::Emit("victory_frames", static_cast<double>(victory.size()));
    }
    if (slowestStart.wholeMs > 0) {
        Probe::Emit("next_level_own_ms", slowestStart.ownMs);
        Probe::Emit("next_level_whole_ms", slowestStart.wholeMs);
    }
    return 0;
}

} // namespace Parts
