// The extra-words panel: the pot's prize, every extra word of the puzzle (masked until found or hinted), the
// pot's progress, and its buttons: close, or collect once the pot is full, and a hint that uncovers one letter of
// an extra word for 100 coins.
//
//     m_extraWords.Initialize(m_puzzle, potButtonCentre, user.potCount, user.potSize);
//     m_extraWords.Open(this);      // takes every message while it shows
//
// The panel works on the puzzle screen's live puzzle, so a word it completes counts as found there too. Collecting
// pays the pot (ExtraWordList.h), flies the coins from the pot button and closes the panel.
//
// Ownership: the puzzle is borrowed and must outlive the panel's opening; pictures and fonts are borrowed.
// Thread: main thread. Failure: missing pictures draw nothing.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Parametric.h"
#include "game/puzzle/ExtraWordList.h"
#include "render/draw/Box9.h"
#include "render/draw/Sprite.h"
#include "render/effects/Effect.h"
#include "render/effects/HintEffect.h"
#include "render/ui/Button.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "render/ui/UIText.h"
#include "render/ui/Veil.h"

class PuzzleData;

class ExtraWordUI : public UIElement {
public:
    enum State : int { Closed = 0, Showing = 1, Closing = 10 };
    enum Buttons : ButtonType { CloseButton = 1, CollectButton = 2, HintButton = 3 };
    static constexpr int kSparkles = 8;

    struct WordView {
        UIBit<Box9> box;
        UIBit<TextBox> text;
    };

    ExtraWordUI() = default;
    ExtraWordUI(ExtraWordUI const&) = delete;
    ExtraWordUI& operator=(ExtraWordUI const&) = delete;
    ~ExtraWordUI() override = default;

    void Initialize(PuzzleData& puzzle, Vec3 const& start, int potCount, int potSize);
    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    State GetState() const { return m_state; }
    ExtraWordList const& GetList() const { return m_list; }
    bool IsFilled() const { return m_filled; }
    float GetMeterValue() const { return m_meterValue; }
    UIBit<Button>& GetCloseButton() { return m_close; }
    UIBit<Button>& GetCollectButton() { return m_collect; }
    UIBit<Button>& GetHintButton() { return m_hint; }
    UIText const& GetProgressText() const { return m_progress; }
    UIBit<Sprite> const& GetBoard() const { return m_board; }
    /// The drawn text of entry i of the list (puzzle order).
    UIBit<TextBox> const& GetWordText(int i) const { return m_views[i].text; }
    UIBit<Sprite> const& GetMeter() const { return m_meter; }
    UIText const& GetEmptyText() const { return m_empty; }

private:
    void BuildPieces();
    void InitWords();
    void ShowAllFound();
    void SetCounts(int found, int size);
    void UseHint();
    void Collect();
    void Animate();
    void RenderWords(Renderer& renderer);
    void RenderMeter(Renderer& renderer);

    ExtraWordList m_list;
    QEL::Array<WordView> m_views; // one per entry of the list, in its puzzle order
    Veil m_veil;
    UIBit<Sprite> m_icon, m_header, m_board, m_meter, m_fill, m_meterCoin, m_stack, m_bar;
    UIText m_potState, m_empty, m_allFound, m_progress, m_reward;
    UIBit<Button> m_close, m_collect, m_hint;
    EffectList<HintEffect> m_sparkles;
    Parametric m_headerCurve, m_bodyCurve;
    Vec3 m_start;
    State m_state = Closed;
    float m_timer = 0;
    PuzzleData* m_puzzle = nullptr;
    float m_meterValue = 0;
    int m_found = 0;
    int m_size = 1;
    bool m_filled = false;
    float m_veilParam = 0, m_headerParam = 0, m_boardParam = 0, m_meterParam = 0, m_listParam = 0;
};
