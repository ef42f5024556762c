// The letter wheel: one piece per letter of the puzzle on a ring of slots. A finger pressed on the wheel and slid
// over the letters selects every letter whose circle its path crosses; sliding back onto the letter before the
// last takes the last one back; lifting the finger submits the word. The wheel only collects letters: its screen
// reads the word, judges it and tells the wheel how to react.
//
//     grid.Initialize();
//     grid.SetPos({0, 222, 0});
//     grid.SetRadii(174, 70);                   // outer and inner edge of the ring
//     grid.Start(puzzle.letters);
//     grid.Open(screen);
//     ...
//     if (grid.IsWordSubmitted()) {             // each frame
//         CString<wchar_t> word = grid.GetSelectedWord();
//         ok ? grid.StartValidWord(WordType::Board, firstTime) : grid.StartInvalidWord();
//     }
//
// Slot 0 stands straight above the centre and the slots follow clockwise. `Track` is the swipe on world points,
// which is what ProcessMessage feeds it and what the tests drive. Pieces are springs: they sit pressed while
// selected, shake after a rejected word and fly a full turn when shuffled.
//
// Ownership: the wheel owns its pieces; `slots` and `GetSelected` point into them until the next Start or Close.
// Main thread only.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "core/text/CString.h"
#include "game/data/PuzzleData.h"
#include "game/puzzle/Orb.h"
#include "game/theme/OrbLines.h"
#include "render/effects/Confetti.h"
#include "render/ui/UIElement.h"

/// Whether an accepted word was found for the first time (a soft bounce) or before (a hard one).
enum class Bounce { Hard, Gentle };

class LetterGrid : public UIElement {
public:
    // Where a letter piece stands on the wheel and how it moves.
    struct Motion {
        Vec3 relPos;
        Vec3 offset;
        Vec3 offsetVel;
        Vec3 scaleVel;
        int selIndex = -1;
        int fromSlot = -1;
        float shuffleTime = kNoFlight;
        float exitTime = 0;
        float appear = 0;
        float tilt = 0;
        float spin = 0;
        float spinStart = 0;
    };
    struct Letter : Orb, Motion {
        bool IsSelected() const { return selIndex >= 0; }
        // Back to a new piece's state, its orb's sparkles kept for Initialize.
        void Recycle() {
            Orb::Recycle();
            static_cast<Motion&>(*this) = Motion{};
        }
    };

    static constexpr float kNoFlight = 10;
    static constexpr float kStartRadius = 128;
    static constexpr float kPressReach = 1.35f; ///< a press this many wheel radii from the centre starts a swipe
    static constexpr float kLeaveReach = 2;     ///< a finger this many wheel radii away cancels it
    static constexpr float kHitRadius = 0.55f;  ///< of a piece's size
    static constexpr float kLastHitRadius = 0.65f;
    static constexpr float kBackRadius = 0.75f; ///< of the hit radius, to take the last letter back
    static constexpr int kShufflePasses = 7;
    static constexpr int kConfetti = 128;
    static constexpr int kExitConfetti = 96; ///< shared out among the letters

    LetterGrid() = default;

    void Initialize();
    void SetPos(Vec3 const& pos);
    void SetTransform(QEL::Transform const& t) { GetLayout().transform = t; }
    void SetRadii(float outer, float inner);
    void SetOpacity(float o) { GetLayout().opacity = o; }
    void Start(CString<wchar_t> const& letters);

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    int RenderPass(int pass, Renderer& renderer) override;

    /// The swipe for one input message at world point `p`; `fingerDown` tells whether the first touch slot is
    /// down now. Returns 1 while the wheel holds the swipe.
    int Track(int type, Vec3 const& p, bool fingerDown);

    bool IsEnabled() const { return m_enabled; }
    bool HasFocus() const { return m_hasFocus; }
    bool IsWordSubmitted() const { return m_wordSubmitted; }
    bool IsExiting() const { return m_exiting; }
    int GetOrbCount() const { return m_letters.Count(); }
    int GetActiveConfetti() const { return m_confetti.GetActiveCount(); }
    OrbLines const& GetTrail() const { return m_lines; }
    Letter& GetOrb(int slot) { return *m_slots[slot]; }
    Letter const& GetOrb(int slot) const { return *m_slots[slot]; }
    Vec3 GetSlotRelPos(int slot) const;
    Vec3 GetSlotPos(int slot) const;
    Vec3 GetCentre() const { return GetLayout().GetTransform().GetTranslation(); }
    float GetRadius() const { return m_radius; }
    float GetOrbSize() const { return m_orbSize; }
    Vec3 const& GetInputPos() const { return m_inputPos; }
    void GetSelected(QEL::Array<Letter*>& list);
    void GetSelectedSlots(QEL::Array<int>& list);
    /// The word the picked letters spell, held by the grid until the next call.
    CString<wchar_t> const& GetSelectedWord();
    CString<wchar_t> GetSeedWord() const;

    void Enable(bool on);
    void Cancel();
    void Submit() { m_wordSubmitted = true; }
    void SetInputPos(Vec3 const& pos) { m_inputPos = pos; }
    void Select(int slot, Vec3 const& pos);

    void StartValidWord(WordType kind, Bounce bounce);
    void StartWordFound();
    void StartInvalidWord();
    void Shuffle(bool animate);
    void Exit();

private:
    float Reach() const { return m_radius + m_orbSize * 0.5f; }
    int SelectedCount() const;
    Letter* FindSelected(int index);
    void StepSwipe(Vec3 const& p, int selected);
    // `layout` is the wheel's world placement, the same for every piece of a step.
    void SimulateLetter(Letter& letter, int slot, float dt, QEL::Transform const& layout);
    void FlyShuffle(Letter& letter, int slot, float dt);
    void PlaceLetter(Letter& letter, QEL::Transform const& layout) const;
    int SlotOf(Letter const* letter) const;
    static float DrawTilt();
    void ThrowConfetti(int slot);

    void FinishTrail(OrbLines::Type style);

    OrbLines m_lines;
    EffectList<Confetti> m_confetti;
    QEL::Array<Letter> m_letters;
    QEL::Array<Letter*> m_slots;
    QEL::Array<Letter*> m_selection;
    CString<wchar_t> m_wordBuffer;
    bool m_hasFocus = false;
    bool m_wordSubmitted = false;
    bool m_exiting = false;
    bool m_enabled = true;
    Vec3 m_pressPos;
    Vec3 m_inputPos;
    float m_radius = kStartRadius;
    float m_orbSize = 108;
    float m_clock = 0;
    float m_brightness = 1;
};

/// False while a shuffle flight runs on the wheel: the shuffle button waits for the pieces to land.
extern bool gShuffleEnabled;
