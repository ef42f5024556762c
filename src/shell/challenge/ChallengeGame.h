// The play screen of the daily challenge. A day has five rounds; each gives letters on the wheel and asks for any
// words of at least the round's length until the round's target score is reached. Found words stand on the
// challenge board and feed the score meter; hints cost coins (or a video), the letters shuffle, and a picture of
// the wheel can be shared to ask a friend, all as on the puzzle screen (PlayHelp). A won round opens the round-over
// dialog, which pays its coins; then the next round starts, or after the fifth the calendar opens.
//
//     gDayIndex = day; user.challengeRounds = done;   // the calendar's Play sets both
//     UI::OpenMenu(UI::pCalendar, UI::pChallenge);
//
// A round's words and hints are saved in its slot as they happen, so a round left early (or a restart) comes back
// where it was the same day. The rules of a round are ChallengeRound; this screen adds the gestures and pictures.
//
// States: playing -> advert -> playing; playing -> round won (buttons leave, wheel leaves, dialog) -> next round or
// the calendar; left (0) by the back button. Ownership: a member of the main game object. Main thread only.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "core/services/Social.h"
#include "core/text/CString.h"
#include "game/dialogs/Help.h"
#include "game/puzzle/Cheer.h"
#include "game/puzzle/GameButton.h"
#include "game/puzzle/GameMessages.h"
#include "game/puzzle/LetterGrid.h"
#include "game/puzzle/WordEnter.h"
#include "game/puzzle/WordJudge.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/Popup.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "shell/challenge/ChallengeBoard.h"
#include "shell/challenge/ChallengeRound.h"
#include "shell/challenge/RoundParts.h"

class ChallengeGame : public UIElement {
public:
    enum State : int { kLeft = 0, kPlaying = 20, kAdvert = 40, kRoundWon = 50 };
    enum ButtonKind : int { kOpenShop = 4 };
    static constexpr float kButtonSlide = 108;

    ~ChallengeGame() override;

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    int ProcessMessageRecursive(InputMessage const& msg) override { return UIElement::ProcessMessageRecursive(msg); }
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    /// Sets up the current round (the record's challengeRounds) of gDayIndex.
    void Start();
    void AddHint(bool free);
    void StartRoundOver();
    /// Records the finished round in the record, the day's record and the round slots.
    void UpdateStats();
    bool IsGameFocus() const;
    int GetGameState() const { return m_state; }

    ChallengeRound const& GetRound() const { return m_round; }
    LetterGrid& GetGrid() { return m_grid; }
    ChallengeBoard& GetBoard() { return m_board; }
    ChallengeStars& GetStars() { return m_stars; }
    RoundIntro& GetIntro() { return m_intro; }
    ChallengeOver& GetOver() { return m_over; }
    GameButton& GetHintButton() { return m_hint; }
    GameButton& GetShuffleButton() { return m_shuffle; }
    GameButton& GetAskButton() { return m_ask; }
    GameButton& GetVideoButton() { return m_video; }
    Message& GetMessage() { return m_message; }
    WordEnter& GetBanner() { return m_banner; }
    Popup& GetNoCoins() { return m_noCoins; }
    Popup& GetNoVideo() { return m_noVideo; }
    /// The place under the header of round `i` (0..4) of the day.
    UIBit<Sprite> const& GetRoundPlace(int i) const { return m_pips[i]; }

private:
    void StartPieces();
    void StartHeader();
    void PlaceButtons();
    void BuildPopups();
    void Judge();
    void ShowMessage(CString<wchar_t> const& text);
    void SlideButtons(float out);
    void StepRoundOver();
    void OfferFreeHint();
    void SaveSharePicture();
    void AskFriend();
    void LogRound(char const* name, int flags) const;
    void Leave();

    LetterGrid m_grid;
    WordEnter m_banner;
    ChallengeBoard m_board;
    ChallengeStars m_stars;
    UIBit<Sprite> m_header;
    QEL::Array<UIBit<Sprite>> m_pips;
    QEL::Array<Vec3> m_positions;
    UIBit<TextBox> m_countdown;
    GameButton m_hint;
    GameButton m_shuffle;
    GameButton m_ask;
    GameButton m_video;
    Message m_message;
    Popup m_noVideo;
    Popup m_noCoins;
    Help m_help;
    Cheer m_cheer;
    RoundIntro m_intro;
    ChallengeOver m_over;
    ChallengeRound m_round;
    SingleLetters m_singles;
    Social::Callback m_shareAnswer;
    CString<wchar_t> m_introText;
    CString<wchar_t> m_shortText;
    int m_state = kLeft;
    // The steps from a won round to its dialog.
    enum OverStep : int { kWaitForFocus = 0, kClearing = 1, kDialog = 2 };
    int m_overStep = kWaitForFocus;
    float m_clock = 0;
    float m_introClock = 0;
    float m_playTime = 0;
    int m_hints = 0;
    int m_shuffles = 0;
    int m_asks = 0;
    int m_streak = 0;
    int m_rejected = 0;
    float m_idle = 0;
    Vec3 m_buttonHome[4];
};
