// The two widgets over the challenge's letter wheel. ChallengeBoard shows the words found or hinted in the round
// as rows of letter cards curving along a wide arc (the rules are ChallengeBoardWords); each card glides to its
// place. ChallengeStars is the score meter above it: a bar that fills toward the round's target with a "%d/%d"
// count, fed by stars that fly from the cards of each accepted word and burst into sparkles on arrival.
//
//     m_board.Initialize({width - 64, 364}, round.GetPuzzle(), round.GetCandidates());
//     m_board.AddWord(word, m_positions);          // the cards' world positions, for the stars
//     m_stars.Initialize(round.GetTarget());
//     m_stars.AddStars(m_positions, points, 48, 0);
//
// The meter's count only grows within a round. Ownership: members of the challenge screen. Main thread only.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Transform.h"
#include "core/math/Vector.h"
#include "core/text/CString.h"
#include "game/data/PuzzleData.h"
#include "game/puzzle/Board.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "shell/challenge/ChallengeBoardWords.h"
#include "shell/challenge/Sparkles.h"

class ChallengeBoard : public UIElement {
public:
    void Initialize(Vec2 const& size, PuzzleData const& puzzle, QEL::Array<CString<wchar_t>> const& candidates);
    void SetPos(Vec3 const& pos) { GetLayout().transform.SetTranslation(pos); }
    /// Shows a found word; `positions` gets its cards' world positions (empty when nothing changed).
    void AddWord(CString<wchar_t> const& text, QEL::Array<Vec3>& positions);
    /// Uncovers one more letter; the hinted word with its new count, or an empty word when no hint can be given.
    PuzzleWord AddHint(Vec3 const& from, int minimumLength);
    /// The cards of a word found before shake, one after another.
    void StartWordFound(CString<wchar_t> const& text);
    bool IsHintAvailable() const { return m_words.IsHintAvailable(); }

    void Simulate(float dt) override;
    void Frame() override {}
    int RenderPass(int pass, Renderer& renderer) override;

    ChallengeBoardWords const& GetWords() const { return m_words; }
    BoardCard const& GetCard(int i) const { return m_cards[i]; }

private:
    /// Moves a candidate onto the board and lays the board out again; its row, or -1.
    int AddWord(int candidate);
    /// Uncovers the row's next letter, after a short delay when the hint comes from a point on the screen.
    PuzzleWord AddHintInternal(int row, Vec3 const* from);
    void Show(int row);

    ChallengeBoardWords m_words;
    QEL::Array<BoardCard> m_cards;
    QEL::Array<QEL::Transform> m_placements;
    QEL::Array<BoardCard*> m_drawList;
    float m_arcY = 0;
};

class ChallengeStars : public UIElement {
public:
    static constexpr int kStarPool = 48;

    struct StarP {
        Vec3 pos;
        Vec3 first;
        Vec3 end;
        float startSize = 0;
        float size = 0;
        int phase = 1;
        float clock = 0;
        float rise = 0;
        float pull = 0;
        float points = 0;
    };

    void Initialize(int target);
    void SetPos(Vec3 const& pos) { GetLayout().transform.SetTranslation(pos); }
    void AddStars(QEL::Array<Vec3> const& positions, int points, float size, float delay);
    void SetStarCount(int points) { m_added = points; }
    /// A burst of sparkles at `pos`, as a star makes when it arrives.
    void AddStarBurst(Vec3 const& pos, float delay) { m_sparkles.Burst(pos, delay); }

    void Simulate(float dt) override;
    void Frame() override { m_sparkles.Frame(); }
    void Render(Renderer& renderer) override;

    int GetShown() const { return m_shown; }
    int GetFlying() const { return m_stars.Count(); }
    CString<wchar_t> const& GetCountText() const { return m_count.GetText(); }

private:
    UIBit<Sprite> m_bar;
    UIBit<Sprite> m_fill;
    UIBit<TextBox> m_count;
    QEL::Array<StarP> m_stars;
    QEL::Array<Sprite> m_starSprites; // one each: a sprite writes its vertices once a frame
    Sparkles m_sparkles;
    float m_fillFraction = 0;
    int m_added = 0;
    int m_target = 1;
    int m_shown = 0;
    int m_written = -1;
    float m_burstClock = 10;
};
