// The word board: the board words of the puzzle as rows of letter cards, hidden until the word is found or a hint
// uncovers a letter. Found words light up card by card; coin tiles pay when their word is found.
//
//     board.Initialize();
//     board.Start(puzzle, 384);
//     board.SetPos({0, top + 192, 0});
//     board.Open(screen);
//     CoinPayment paid;
//     board.AddWord(L"stone", 0, &paid);          // cards light up, the coin tiles are paid into the record
//     TopUI::AddCoins(paid.from, ...);            // the screen flies the coins
//     if (board.IsHintAvailable(puzzle)) board.AddHintWithEffect(puzzle, &paid);
//
// The cards come from a pool that grows to fit the puzzle; a new Start reuses them. The rules (which word takes
// the next hint, what a found word pays) work without drawing, so tests run them on a board that was never drawn.
//
// Ownership: the board owns its cards; the puzzle is borrowed for each call. Main thread only.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Transform.h"
#include "core/math/Vector.h"
#include "core/text/CString.h"
#include "game/data/PuzzleData.h"
#include "game/puzzle/BoardLayout.h"
#include "render/device/AnimationData.h"
#include "render/draw/Sprite.h"
#include "render/effects/Effect.h"
#include "render/effects/HintEffect.h"
#include "render/ui/UIElement.h"

class BoardCard : public Effect {
public:
    static constexpr int kHidden = L'z' + 1;
    static constexpr float kPictureSize = 128; ///< the card picture's natural size in UI units

    enum Anim : int { Idle = 1, Appearing = 2, Shaking = 4 };

    void Initialize();
    void Reset();
    void StartLetter(float delay);
    void SnapLetter();
    void Shake(float delay);

    void Simulate(float dt) override;
    void Frame() override {}
    int RenderPass(int pass, Renderer& renderer) override;
    /// The board's placement, composed into every picture of the card.
    void SetBoardTransform(QEL::Transform const& t) { m_board = t; }

    QEL::Transform transform;
    Vec3 position;
    Vec2 size;
    float opacity = 1;
    int letter = kHidden;
    bool hinted = false;
    bool coin = false;
    int index = -1;
    int anim = Idle;
    float animTime = 0;
    float letterAlpha = 0;
    float letterScale = 1;
    float cardScale = 1;

private:
    void DrawPicture(Sprite& sprite, AnimationData const& anim, int frame, float scale, float alpha,
                     Renderer& renderer);

    Sprite m_back;
    Sprite m_coinSprite;
    Sprite m_letterSprite;
    QEL::Transform m_board;
};

/// Where the coins of coin tiles fly from; each tile carries `perTile` coins.
struct CoinPayment {
    static constexpr int kPerTile = 5;
    QEL::Array<Vec3> from;
    int Total() const { return from.Count() * kPerTile; }
};

class Board : public UIElement {
public:
    struct Word {
        CString<wchar_t> text;
        QEL::Array<int> cards; ///< indices into the card pool, in letter order
        int column = 0;
        int row = 0;
        int revealed = 0;
    };
    struct Hint {
        int word = -1;   ///< index of the puzzle word, -1 when none is left
        int card = -1;   ///< index into the card pool
        int letter = -1; ///< position of the card in its word
    };

    static constexpr int kStartCards = 128;
    static constexpr int kHintBursts = 8;
    static constexpr float kRevealStagger = 0.06f;
    static constexpr float kFadeIn = 0.2f;

    void Initialize();
    void Start(PuzzleData const& puzzle, float height);
    void SetPos(Vec3 const& pos) { GetLayout().transform.SetTranslation(pos); }
    void SetTransform(QEL::Transform const& t) { GetLayout().transform = t; }

    int ProcessMessage(InputMessage const& /*msg*/) override { return 0; }
    void Simulate(float dt) override;
    void Frame() override;
    int RenderPass(int pass, Renderer& renderer) override;

    /// Reveals the board word `text`; pays its coin tiles into the record and lists them in `paid`. Returns the
    /// world position of its first card.
    Vec3 AddWord(CString<wchar_t> const& text, float delay, CoinPayment* paid = nullptr);
    /// Shakes the cards of a word entered again.
    void StartWordFound(CString<wchar_t> const& text);
    /// The next hint letter on `puzzle`; when `apply`, the card shows it and the puzzle word counts it.
    Hint AddHint(PuzzleData& puzzle, bool apply, float delay);
    bool IsHintAvailable(PuzzleData const& puzzle) const;
    /// The card the next hint would uncover (an index into the card pool), or -1; changes nothing.
    int GetHintCard(PuzzleData const& puzzle) const { return FindHint(puzzle).card; }
    /// Applies a hint with its sparkle and sound, paying a coin tile; the puzzle word's index, or -1.
    int AddHintWithEffect(PuzzleData& puzzle, CoinPayment* paid = nullptr);
    void ResetHints();
    void ShowWord(int row, bool on);
    /// Uncovers every word of the board at once, each letter appearing without delay; the board's offset goes.
    void ShowPuzzle();
    /// Draws every active card whole, one after another, the deepest first, through the board's placement.
    void RenderPuzzle(Renderer& renderer);

    /// The laid-out board in world units, its origin at the top centre.
    Layout GetBoardLayout() const;
    int GetWordCount() const { return m_words.Count(); }
    CString<wchar_t> const& GetWord(int i) const { return m_words[i].text; }
    BoardCard& GetCard(int row, int col) { return m_cardPool[m_words[row].cards[col]]; }
    Vec2 const& GetCardSize() const { return m_layout.GetCardSize(); }
    Vec3 GetCardWorldPos(int card) const;
    BoardLayout const& GetLayoutOf() const { return m_layout; }

private:
    /// The hint AddHint would give, changing nothing.
    Hint FindHint(PuzzleData const& puzzle) const;
    int FindWord(CString<wchar_t> const& text) const;
    void AddLetterSparkle(int card, float delay);

    EffectList<HintEffect> m_hintEffects;
    AnimationData m_cardPicture;
    QEL::Array<BoardCard> m_cardPool;
    // How many cards, from the first, a Start has handed out since the pool was set up.
    int m_used = 0;
    QEL::Array<BoardCard*> m_drawList;
    QEL::Array<Word> m_words;
    BoardLayout m_layout;
};
