// A seeded monkey plays the whole game: random taps and drags with several fingers, cancelled touches, long
// frames, trips to the background, a lost GL context, a wall clock that jumps, relaunches, and answers from the
// phone's side (adverts, rewards, sign-in, shares) that come late, twice or never. Now and then, finding the
// puzzle free, it solves it as a player would, so that it gets past the first levels. Throughout, no balance may go
// below zero and no element gone from the screen may keep the touches; afterwards a sensible player, one that only
// taps buttons and swipes the puzzle's own words, must get back to a puzzle and solve it.
//
//     QUILLORY_MONKEY_SEED=1234 build/sanitize/tests/play_tests --gtest_filter='Monkey.*'   # that run again
//     QUILLORY_MONKEY_MINUTES=10 ...                                                       # game minutes a run
//
// Without the seed the test plays a few short runs of fixed seeds. `scripts/monkey` runs many seeds side by side.
#include "core/services/Ads.h"
#include "core/services/Social.h"
#include "game/dialogs/LoadUI.h"
#include "game/puzzle/AnagramGame.h"
#include "game/puzzle/ExtraWordUI.h"
#include "game/puzzle/LetterGrid.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "platform/java/Callbacks.h"
#include "platform/java/ScriptedAnswers.h"
#include "render/ui/Button.h"
#include "render/ui/UIPlace.h"
#include "support/GameSteps.h"
#include "support/Player.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kWidth = 288;
constexpr float kHeight = 512;
constexpr int kFingers = 4;
constexpr double kRecoverSeconds = 240;    // how long the sensible player may take to solve a puzzle
constexpr double kSolveChance = 0.05;      // how often the monkey, finding the puzzle free, solves it like a player
constexpr double kClosedFocusSeconds = 20; // how long an element outside the tree may hold the input focus

AnagramGame& Game() {
    return *static_cast<AnagramGame*>(UI::pGame);
}

bool PuzzlePlaying() {
    return UI::pGame && UI::pGame->IsOpen() && Game().GetGameState() == AnagramGame::Playing;
}

// The puzzle takes swipes on its wheel: nothing holds the focus and no panel lies over it.
bool PuzzleReady() {
    return PuzzlePlaying() && Game().IsGameFocus();
}

// The buttons that a touch can reach now: those under the element holding the input focus, or under the root.
void CollectButtons(UIElement& element, std::vector<Button*>& out) {
    if (auto* button = dynamic_cast<Button*>(&element))
        out.push_back(button);
    for (int i = 0; i < element.GetChildCount(); ++i)
        if ((element.GetChildFlags(i) & UIFlag::Input) && element.GetChild(i))
            CollectButtons(*element.GetChild(i), out);
}

// The root of the game's tree, reached from any screen that was ever opened; null before the first one.
UIElement* Root() {
    for (UIElement* screen : {UI::pMainMenu, UI::pLevelMenu, UI::pGame, UI::pChallenge})
        if (screen && screen->GetParent())
            return screen->GetRoot();
    return nullptr;
}

std::vector<Button*> ReachableButtons() {
    std::vector<Button*> buttons;
    for (UIElement* screen : {UI::pMainMenu, UI::pLevelMenu, UI::pGame, UI::pChallenge, UI::pSettings, UI::pThemes,
                              UI::pDailyPrize, UI::pCalendar})
        if (screen && screen->IsOpen()) {
            CollectButtons(*screen->GetRoot()->GetInputElement(), buttons);
            break;
        }
    return buttons;
}

// Plays the phone's side of the game: the state of each advert, rewards, sign-in and share answers. Each answer
// comes at once, late, twice or never, as the seed decides.
class PhoneSide {
public:
    PhoneSide(std::mt19937& random, std::function<double()> now) : m_random(random), m_now(std::move(now)) {}

    void Install(Java::ScriptedAnswers& java) {
        java.Handle("FetchAd", [this](auto const& args) {
            const std::string name(args[1].text);
            m_ads[name].type = args[0].number;
            if (m_ads[name].state != tovAds::Showing) {
                m_ads[name].state = tovAds::Fetching;
                Later([this, name] { SetAd(name, tovAds::Ready); }, false);
            }
            return Java::Answer{true, false, 0, {}};
        });
        java.Handle("ShowAd", [this](auto const& args) {
            const std::string name(args[1].text);
            Ad& ad = m_ads[name];
            ad.type = args[0].number;
            ad.state = tovAds::Showing;
            ad.reward = 0;
            // A shown advert always ends, though sometimes only after a long while.
            At(m_now() + Delay(), [this, name] {
                SetAd(name, tovAds::None);
                if (m_ads[name].type == tovAds::Rewarded)
                    Later([this, name] { m_ads[name].reward = 1; }, true);
            });
            if (Chance(0.2))
                Later([type = ad.type] { Java::Post(Java::CallbackKind::Ad, 0, type); }, true);
            return Java::Answer{true, false, 0, {}};
        });
        java.Handle("GetAdState", [this](auto const& args) {
            auto found = m_ads.find(std::string(args[1].text));
            return Java::Answer{true, false, found == m_ads.end() ? 0 : found->second.state, {}};
        });
        java.Handle("GetRewardResult", [this](auto const& args) {
            auto found = m_ads.find(std::string(args[0].text));
            return Java::Answer{true, false, found == m_ads.end() ? 0 : found->second.reward, {}};
        });
        java.Handle("IsSocialAuthenticated", [this](auto const&) { return Java::Answer{true, m_signedIn, 0, {}}; });
        java.Handle("IsNetworkAvailable", [this](auto const&) { return Java::Answer{true, m_online, 0, {}}; });
        java.Handle("SocialLogin", [this](auto const&) {
            Later(
                [this] {
                    m_signedIn = Chance(0.5);
                    Answer(Social::SignIn, m_signedIn ? Social::Code::Success : Social::Code::Cancelled);
                },
                true);
            return Java::Answer{true, false, 0, {}};
        });
        java.Handle("SocialShare", [this](auto const& args) {
            const int kind = args[1].number;
            Later([this, kind] { Answer(kind, Chance(0.5) ? Social::Code::Success : Social::Code::Cancelled); }, true);
            return Java::Answer{true, false, 0, {}};
        });
    }

    /// Runs every answer whose time has come.
    void Run() {
        while (!m_due.empty() && m_due.begin()->first <= m_now()) {
            auto answer = std::move(m_due.begin()->second);
            m_due.erase(m_due.begin());
            answer();
        }
    }

    void Flip() {
        m_online = Chance(0.8);
        if (Chance(0.2))
            m_signedIn = !m_signedIn;
    }

    /// From now on every answer comes, and soon: the sensible player's phone.
    void BeReliable() { m_reliable = true; }

    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }

private:
    struct Ad {
        int type = 0;
        int state = tovAds::None;
        int reward = 0;
    };

    void SetAd(std::string const& name, int state) { m_ads[name].state = state; }

    // The answer of a social request, sometimes from another thread, as the phone's Java side calls back.
    void Answer(int kind, int code) {
        if (Chance(0.3))
            std::thread([kind, code] { Java::Deliver(Java::CallbackKind::Social, kind, code); }).join();
        else
            Java::Post(Java::CallbackKind::Social, kind, code);
    }

    double Delay() {
        if (m_reliable)
            return 0.5;
        const double kinds[] = {0, kFrame, 0.5, 3, 30, 120};
        return kinds[std::uniform_int_distribution<int>(0, std::size(kinds) - 1)(m_random)];
    }

    void At(double when, std::function<void()> answer) { m_due.emplace(when, std::move(answer)); }

    // An answer at once or late, or twice when `twice` allows it, or never.
    void Later(std::function<void()> const& answer, bool twice) {
        const int way = m_reliable ? 1 : std::uniform_int_distribution<int>(0, 3)(m_random);
        if (way == 0)
            return; // never
        At(m_now() + Delay(), answer);
        if (way == 3 && twice)
            At(m_now() + Delay() + Delay(), answer);
    }

    std::mt19937& m_random;
    std::function<double()> m_now;
    std::multimap<double, std::function<void()>> m_due;
    std::map<std::string, Ad> m_ads;
    bool m_signedIn = false;
    bool m_online = true;
    bool m_reliable = false;
};

TestHost::Settings Seeded(uint32_t seed) {
    TestHost::Settings settings;
    settings.seed = seed;
    return settings;
}

class Monkey {
public:
    explicit Monkey(uint32_t seed)
        : m_random(seed), m_phone(m_random, [this] { return m_time; }), m_player(Seeded(seed)) {
        m_phone.Install(m_player.Host().Java());
        const double rates[] = {60, 30, 20}; // phones fast and slow
        m_frame = 1 / rates[Index(std::size(rates))];
    }

    double GameTime() const { return m_time; }
    bool Picture(std::string const& path) { return m_player.Picture(path); }

    // Which screens are open and where the puzzle stands, for a report.
    std::string Describe() {
        std::string text;
        const std::pair<char const*, UIElement*> screens[] = {
            {"main menu", UI::pMainMenu},     {"level menu", UI::pLevelMenu}, {"puzzle", UI::pGame},
            {"challenge", UI::pChallenge},    {"settings", UI::pSettings},    {"themes", UI::pThemes},
            {"daily prize", UI::pDailyPrize}, {"calendar", UI::pCalendar}};
        for (auto const& [name, screen] : screens)
            if (screen && screen->IsOpen())
                text += std::string(name) + " open; ";
        if (UI::pGame && UI::pGame->IsOpen()) {
            text += "puzzle state " + std::to_string(Game().GetGameState()) + ", level " +
                    std::to_string(Game().GetPuzzle().index) + ", tutorial " +
                    (Game().GetTutorial().IsOpen() ? "open" : "closed") + "; ";
            for (PuzzleWord const& w : Game().GetPuzzle().words)
                text += std::to_string(int(w.type)) + ":" + std::to_string(w.state) + " ";
        }
        UIElement* focus = Root() ? Root()->GetInputFocus() : nullptr;
        text += focus ? std::string("; focus held by ") + typeid(*focus).name() : "; no focus";
        text += "; " + std::to_string(ReachableButtons().size()) + " buttons";
        if (m_background)
            text += "; in the background";
        return text;
    }

    void Play(double seconds) {
        while (m_time < seconds && !::testing::Test::HasFatalFailure()) {
            Act();
            CheckBalance();
            CheckFocus();
        }
        LetGo();
    }

    // A player who knows how the game is played: taps buttons and spells the puzzle's words until a level is
    // complete. False when that did not happen in time.
    bool Recover() {
        m_phone.BeReliable();
        LetGo();
        const double end = m_time + kRecoverSeconds;
        while (m_time < end && !::testing::Test::HasFatalFailure()) {
            if (PuzzlePlaying() && !UI::pGame->GetRoot()->GetInputFocus() && CloseCoveringPanel()) {
                Wait(0.5);
            } else if (PuzzleReady()) {
                const int level = Game().GetPuzzle().index;
                if (SolvePuzzle())
                    return true;
                if (PuzzlePlaying() && Game().GetPuzzle().index != level)
                    return true;
            } else { // a dialog holds the input, or the puzzle is elsewhere
                std::vector<Button*> buttons = ReachableButtons();
                if (buttons.empty() || m_phone.Chance(0.2))
                    Tap(Pick(kWidth), Pick(kHeight));
                else
                    m_player.Tap(GameSteps::CentreOf(buttons[Index(buttons.size())]->GetLayout()));
                Wait(0.3);
            }
            CheckBalance();
            CheckFocus();
        }
        return false;
    }

private:
    float Pick(float limit) { return std::uniform_real_distribution<float>(0, limit)(m_random); }
    std::size_t Index(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // A frame of the seed's frame rate, or a longer one.
    void Frame(double dt = 0) {
        if (dt <= 0)
            dt = m_frame;
        m_player.Host().Frame(dt);
        m_time += dt;
        if (!m_background)
            m_awakeTime += dt;
        m_clockDebt += dt;
        if (m_clockDebt >= 1) {
            m_player.Host().AdvanceClock(static_cast<uint64_t>(m_clockDebt));
            m_clockDebt -= static_cast<uint64_t>(m_clockDebt);
        }
        m_phone.Run();
    }

    void Wait(double seconds) {
        for (double waited = 0; waited < seconds; waited += m_frame)
            Frame();
    }

    void Down(int finger, float x, float y) {
        if (m_down[finger])
            return;
        m_player.Host().TouchDown(finger, x, y);
        m_down[finger] = true;
    }
    void Move(int finger, float x, float y) {
        if (m_down[finger])
            m_player.Host().TouchMove(finger, x, y);
    }
    void Up(int finger, bool cancel = false) {
        if (!m_down[finger])
            return;
        if (cancel)
            m_player.Host().TouchCancel(finger);
        else
            m_player.Host().TouchUp(finger);
        m_down[finger] = false;
    }
    void LetGo() {
        for (int f = 1; f <= kFingers; ++f)
            Up(f);
        if (m_background) {
            m_player.Host().Foreground();
            m_background = false;
        }
        Frame();
    }

    void Tap(float x, float y) {
        Down(1, x, y);
        Wait(m_frame * Between(1, 6));
        Up(1);
        Frame();
    }

    void Drag(int finger, std::vector<Engine::Point> const& points, bool cancel) {
        Down(finger, points.front().x, points.front().y);
        Frame();
        for (std::size_t i = 1; i < points.size(); ++i) {
            const int steps = Between(1, 8);
            for (int s = 1; s <= steps; ++s) {
                const float t = static_cast<float>(s) / steps;
                Move(finger, points[i - 1].x + (points[i].x - points[i - 1].x) * t,
                     points[i - 1].y + (points[i].y - points[i - 1].y) * t);
                Frame();
            }
        }
        Up(finger, cancel);
        Frame();
    }

    Engine::Point RandomPoint() { return {Pick(kWidth), Pick(kHeight)}; }

    // One thing a monkey does.
    void Act() {
        if (PuzzleReady() && m_phone.Chance(kSolveChance)) {
            // Now and then the monkey plays like a player and solves the level, so that later levels, the
            // chapters' prizes and the level menu's further pages are reached too.
            LetGo();
            SolvePuzzle();
            return;
        }
        const int what = Between(0, 999) / 10;
        if (what < 30) {
            Tap(Pick(kWidth), Pick(kHeight));
        } else if (what < 45) {
            std::vector<Button*> buttons = ReachableButtons();
            if (!buttons.empty()) {
                const Engine::Point at =
                    m_player.ToView(GameSteps::CentreOf(buttons[Index(buttons.size())]->GetLayout()));
                Tap(at.x, at.y);
            }
        } else if (what < 55) {
            std::vector<Engine::Point> points(static_cast<std::size_t>(Between(2, 5)));
            for (auto& p : points)
                p = RandomPoint();
            Drag(1, points, m_phone.Chance(0.2));
        } else if (what < 65) {
            SwipeWheel();
        } else if (what < 70) {
            // Several fingers at once, lifted or cancelled in any order.
            const int fingers = Between(2, kFingers);
            for (int f = 1; f <= fingers; ++f) {
                const Engine::Point p = RandomPoint();
                Down(f, p.x, p.y);
                Frame();
            }
            for (int step = 0; step < 6; ++step) {
                for (int f = 1; f <= fingers; ++f) {
                    const Engine::Point p = RandomPoint();
                    Move(f, p.x, p.y);
                }
                Frame();
            }
            for (int f = fingers; f >= 1; --f) {
                Up(Between(1, fingers), m_phone.Chance(0.3));
                Frame();
            }
            for (int f = 1; f <= fingers; ++f)
                Up(f);
        } else if (what < 80) {
            Wait(Between(1, 180) * m_frame);
        } else if (what < 83) {
            Frame(std::uniform_real_distribution<double>(0.2, 5)(m_random)); // a long frame
        } else if (what < 86) {
            // Away for a while; a finger may be down as the app leaves.
            if (m_phone.Chance(0.3))
                Down(2, Pick(kWidth), Pick(kHeight));
            m_player.Host().Background();
            m_background = true;
            Frames(Between(0, 30));
            m_player.Host().AdvanceClock(
                static_cast<uint64_t>(Between(0, 3) == 0 ? Between(0, 200000) : Between(0, 60)));
            if (m_phone.Chance(0.9)) {
                m_player.Host().Foreground();
                m_background = false;
            }
            Up(2, m_phone.Chance(0.5));
            Frame();
        } else if (what < 88) {
            m_player.Host().RecreateContext();
            Frame();
        } else if (what < 91) {
            // The wall clock jumps: forward by up to two days, or back by up to one.
            const auto jump = static_cast<uint64_t>(Between(1, 172800));
            if (m_phone.Chance(0.3) && m_player.Host().Clock() > jump)
                m_player.Host().SetClock(m_player.Host().Clock() - jump / 2);
            else
                m_player.Host().AdvanceClock(jump);
            Frame();
        } else if (what < 96) {
            m_phone.Flip();
            Frame();
        } else if (what < 97 && m_phone.Chance(0.2)) {
            if (m_background) {
                m_player.Host().Foreground();
                m_background = false;
            }
            LetGo();
            m_player.Restart();
            m_phone.Install(m_player.Host().Java());
            Frame();
        } else {
            if (m_background) {
                m_player.Host().Foreground();
                m_background = false;
            }
            Frame();
        }
    }

    // On the puzzle: a word of the puzzle, or letters of the wheel at random, sometimes cancelled half-way.
    void SwipeWheel() {
        if (!UI::pGame || !UI::pGame->IsOpen())
            return;
        LetterGrid& grid = Game().GetGrid();
        const int orbs = grid.GetOrbCount();
        if (orbs <= 0)
            return;
        std::vector<Engine::Point> points;
        PuzzleData const& puzzle = Game().GetPuzzle();
        if (m_phone.Chance(0.5) && puzzle.words.Count() > 0) {
            CString<wchar_t> const& word =
                puzzle.words[static_cast<int>(Index(static_cast<std::size_t>(puzzle.words.Count())))].text;
            std::vector<bool> used(static_cast<std::size_t>(orbs), false);
            for (int i = 0; i < word.Length(); ++i)
                for (int slot = 0; slot < orbs; ++slot)
                    if (!used[slot] && grid.GetOrb(slot).letter == LetterCode(word[i])) {
                        used[slot] = true;
                        points.push_back(m_player.ToView(grid.GetSlotPos(slot)));
                        break;
                    }
        } else {
            for (int i = Between(1, orbs + 2); i > 0; --i)
                points.push_back(m_player.ToView(grid.GetSlotPos(Between(0, orbs - 1))));
        }
        if (!points.empty())
            Drag(1, points, m_phone.Chance(0.1));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // Spells each board word not yet found until the level is complete; true when it was.
    bool SolvePuzzle() {
        for (int round = 0; round < 4 && PuzzleReady(); ++round) {
            PuzzleData const puzzle = Game().GetPuzzle();
            for (PuzzleWord const& word : puzzle.words) {
                if (word.type != WordType::Board || word.state == kFoundThisPlay || !PuzzleReady())
                    continue;
                GameSteps::SpellOnWheel(m_player, Game(), word.text);
                Wait(0.6);
            }
            if (m_player.WaitUntil([] { return Game().GetGameState() == AnagramGame::Complete; }, 2))
                return true;
        }
        return UI::pGame->IsOpen() && Game().GetGameState() == AnagramGame::Complete;
    }

    // A panel that lies over the puzzle without holding the focus (the extra words) is closed the way a player
    // would: its close button, or the collect button that takes its place. False when nothing covers the puzzle.
    bool CloseCoveringPanel() {
        ExtraWordUI& extra = Game().GetExtraWords();
        if (!Game().HasElement(&extra))
            return false;
        UIBit<Button>& button = extra.GetCloseButton().IsOpen() ? extra.GetCloseButton() : extra.GetCollectButton();
        m_player.Tap(GameSteps::CentreOf(button.GetLayout()));
        return true;
    }

    // The input focus may be held by an element that is not in the tree only for a moment, as the first lesson
    // does between its steps: one left holding it would swallow every touch for good. Only time in the foreground
    // counts: in the background the game runs no frames, so nothing can move on.
    void CheckFocus() {
        UIElement* root = Root();
        UIElement* focus = root ? root->GetInputFocus() : nullptr;
        if (!focus || root->HasElement(focus)) {
            m_closedHolder = nullptr;
            return;
        }
        if (focus != m_closedHolder) {
            m_closedHolder = focus;
            m_closedSince = m_awakeTime;
        }
        ASSERT_LT(m_awakeTime - m_closedSince, kClosedFocusSeconds)
            << "the input focus is held by a closed " << typeid(*focus).name() << ": " << Describe();
    }

    void CheckBalance() {
        UserData const& user = GetState().GetUserData();
        ASSERT_GE(user.coins, 0) << "at game second " << m_time;
        ASSERT_GE(user.potCount, 0) << "at game second " << m_time;
    }

    std::mt19937 m_random;
    PhoneSide m_phone;
    Player m_player;
    double m_frame = kFrame;
    double m_time = 0;
    double m_awakeTime = 0; // game seconds with the app in the foreground
    double m_clockDebt = 0;
    bool m_down[kFingers + 1] = {};
    bool m_background = false;
    UIElement const* m_closedHolder = nullptr; // the element outside the tree that holds the focus, if any
    double m_closedSince = 0;                  // since when it has held it
};

uint32_t EnvNumber(char const* name, uint32_t otherwise) {
    char const* text = std::getenv(name);
    return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : otherwise;
}

void PlayOneSeed(uint32_t seed, double minutes) {
    SCOPED_TRACE("QUILLORY_MONKEY_SEED=" + std::to_string(seed));
    Monkey monkey(seed);
    monkey.Play(minutes * 60);
    if (::testing::Test::HasFatalFailure())
        return;
    const int highest = GetState().GetUserData().highestLevel;
    if (!monkey.Recover()) {
        ADD_FAILURE() << "no puzzle could be solved after the monkey's play: " << monkey.Describe();
        monkey.Picture("monkey-stuck-" + std::to_string(seed) + ".png");
    }
    std::printf("monkey seed %u: %.0f game seconds, highest level %d by the monkey, %d after\n", seed,
                monkey.GameTime(), highest, GetState().GetUserData().highestLevel);
}

class MonkeySeeds : public ::testing::TestWithParam<uint32_t> {};

TEST_P(MonkeySeeds, PlaysWithoutHarmAndLeavesAPuzzleThatCanBeSolved) {
    const uint32_t seed = EnvNumber("QUILLORY_MONKEY_SEED", GetParam());
    const double minutes = EnvNumber("QUILLORY_MONKEY_MINUTES", 1);
    PlayOneSeed(seed, minutes);
}

// Short runs of a few fixed seeds; a chosen seed replaces them.
INSTANTIATE_TEST_SUITE_P(Monkey, MonkeySeeds,
                         ::testing::ValuesIn(std::getenv("QUILLORY_MONKEY_SEED") ? std::vector<uint32_t>{0}
                                                                                 : std::vector<uint32_t>{1, 2, 3}));

} // namespace
