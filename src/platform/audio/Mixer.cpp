/*
 * Public calls only queue commands under a mutex. `Render` swaps the queue out, applies it on its
 * own thread and then mixes in blocks, so voices, music and levels need no lock of their own. A
 * block sums its sources into one buffer per bus, scales the buses by their ramps and the master
 * ramp, and ends in the limiter. The ids of ended sounds travel the other way, through a list
 * under the same mutex, until `TakeEnded` collects them.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Audio {
namespace {

constexpr size_t kBlockFrames = 256;
constexpr size_t kQueueLimit = 512;
constexpr float kRate = static_cast<float>(kSampleRate);
// The step is sized for a full swing between 0 and 1, so a smaller change is done sooner: from 1
// to 0.5 takes 10 ms.
constexpr float kBusRampStep = 1.0f / (0.02f * kRate);    // mute and volume changes take 20 ms
constexpr float kMasterRampStep = 1.0f / (0.01f * kRate); // pausing takes 10 ms
constexpr float kStealStep = 1.0f / (0.005f * kRate);     // a stolen voice fades in 5 ms
// Keeps the division in `StartMusic` away from zero: a fade of 0 becomes 10 ms.
constexpr float kMinFadeSeconds = 0.01f;
// The limiter keeps the output below -1 dBFS; it lets go over 150 ms once the peak has passed.
constexpr float kCeiling = 0.891f;
// Factor per frame: after 150 ms without a new peak the envelope is down to 1/e, about 37% of
// where it was.
const float kRelease = std::exp(-1.0f / (0.15f * kRate));

} // namespace

// Clamping to the target makes the value land on it exactly. `RenderBlock` relies on that when it
// compares the master level with 0.
void Mixer::Ramp::Advance(float step) {
    if (value < target)
        value = std::min(target, value + step);
    else if (value > target)
        value = std::max(target, value - step);
}

void Mixer::Queue(Command c) {
    std::lock_guard lock(m_queueMutex);
    // With nobody rendering (no audio device) sounds would pile up; the oldest are dropped, switches are kept.
    if (m_queue.size() >= kQueueLimit && c.kind == Command::Kind::Play)
        return;
    m_queue.push_back(std::move(c));
}

void Mixer::Play(std::shared_ptr<const Clip> clip, Bus bus, float gain, uint32_t playingId) {
    Command c;
    c.kind = Command::Kind::Play;
    c.clip = std::move(clip);
    c.bus = bus;
    c.gain = gain;
    c.playingId = playingId;
    Queue(std::move(c));
}

void Mixer::PlayMusic(std::shared_ptr<MusicStream> stream, float gain, float fade, uint32_t playingId) {
    Command c;
    c.kind = Command::Kind::Music;
    c.stream = std::move(stream);
    c.gain = gain;
    c.fade = fade;
    c.playingId = playingId;
    Queue(std::move(c));
}

void Mixer::SetMuted(Bus bus, bool muted) {
    Command c;
    c.kind = Command::Kind::Mute;
    c.bus = bus;
    c.flag = muted;
    Queue(std::move(c));
}

void Mixer::SetVolume(Bus bus, float volume) {
    Command c;
    c.kind = Command::Kind::Volume;
    c.bus = bus;
    c.gain = std::clamp(volume, 0.0f, 1.0f);
    Queue(std::move(c));
}

void Mixer::SetPaused(bool paused) {
    Command c;
    c.kind = Command::Kind::Pause;
    c.flag = paused;
    Queue(std::move(c));
}

// Being queued, it keeps its place among the other commands: a sound queued before it is cleared
// with the rest, one queued after it plays.
void Mixer::Reset() {
    Command c;
    c.kind = Command::Kind::Reset;
    Queue(std::move(c));
}

// Runs on the rendering thread, from `Apply`. Levels jump to full here instead of ramping, while
// the clock and the limiter's envelope carry on.
void Mixer::Clear() {
    for (Voice& v : m_voices)
        if (v.clip)
            End(v.playingId);
    m_voices.fill(Voice{});
    for (Music& m : m_music) {
        m.stream->RequestStop();
        End(m.playingId);
    }
    m_music.clear();
    m_mute.fill(Ramp{});
    m_volume.fill(1.0f);
    m_master = Ramp{};
    m_paused = m_suspended = false;
}

void Mixer::SetSuspended(bool suspended) {
    Command c;
    c.kind = Command::Kind::Suspend;
    c.flag = suspended;
    Queue(std::move(c));
}

std::vector<uint32_t> Mixer::TakeEnded() {
    std::lock_guard lock(m_queueMutex);
    // The list is emptied in the same step, so an id is handed out once.
    return std::exchange(m_ended, {});
}

int Mixer::ActiveVoices() const {
    return m_active;
}

// Takes the queue's mutex, which is not recursive, so no caller may hold it. `Render` therefore
// releases it before `Apply`.
void Mixer::End(uint32_t playingId) {
    std::lock_guard lock(m_queueMutex);
    m_ended.push_back(playingId);
}

// One pass finds a free slot, counts the voices not yet fading out and picks the earliest started.
// The 8 slots beyond `kVoices` give stolen voices room to fade: with 32 sounding, the 33rd sound
// starts at once in a spare slot while the oldest fades beside it.
void Mixer::StartVoice(Command& c) {
    int sounding = 0;
    Voice* oldest = nullptr;
    Voice* free = nullptr;
    for (Voice& v : m_voices) {
        if (!v.clip) {
            free = free ? free : &v;
            continue;
        }
        // A voice already giving way neither counts towards the limit nor can be stolen again.
        if (v.fadeStep < 0)
            continue;
        ++sounding;
        if (!oldest || v.started < oldest->started)
            oldest = &v;
    }
    // Past the voice limit the oldest sound gives way, fading out rather than stopping dead.
    if (sounding >= kVoices && oldest)
        oldest->fadeStep = -kStealStep;
    // With every slot taken, fading voices included, the sound is not played; its id is still
    // reported so that nobody waits for it.
    if (!free) {
        End(c.playingId);
        return;
    }
    *free = Voice{std::move(c.clip), 0, c.gain, 1.0f, 0.0f, c.playingId, m_clock, c.bus};
}

void Mixer::StartMusic(Command& c) {
    const float fade = std::max(c.fade, kMinFadeSeconds);
    const float step = 1.0f / (fade * kRate);
    // The step is scaled by the present gain, so loud and quiet streams fade out in the same time:
    // at gain 0.5 a fade of 2 s loses 0.25 per second. A stream still fading from an earlier
    // change is given a new step too. The floor keeps the step above zero.
    for (Music& m : m_music) {
        m.target = 0;
        m.step = step * std::max(m.gain, 1e-3f);
    }
    Music next;
    next.stream = std::move(c.stream);
    next.target = c.gain;
    next.step = step * c.gain;
    next.playingId = c.playingId;
    m_music.push_back(std::move(next));
}

void Mixer::Apply(std::vector<Command>& commands) {
    for (Command& c : commands) {
        const auto bus = static_cast<size_t>(c.bus);
        switch (c.kind) {
        case Command::Kind::Play: StartVoice(c); break;
        case Command::Kind::Music: StartMusic(c); break;
        // One ramp carries both mute and volume. Unmuting returns to the level in `m_volume`,
        // which a volume command updates even while the bus is muted.
        case Command::Kind::Mute: m_mute[bus].target = c.flag ? 0.0f : m_volume[bus]; break;
        case Command::Kind::Volume:
            m_volume[bus] = c.gain;
            if (m_mute[bus].target > 0)
                m_mute[bus].target = c.gain;
            break;
        case Command::Kind::Pause: m_paused = c.flag; break;
        case Command::Kind::Suspend: m_suspended = c.flag; break;
        case Command::Kind::Reset: Clear(); break;
        }
    }
    // Worked out after the whole batch, so a pause and a resume taken together leave no dip.
    // Resuming while still suspended keeps the target at 0.
    m_master.target = (m_paused || m_suspended) ? 0.0f : 1.0f;
}

void Mixer::Render(float* out, size_t frames) {
    std::vector<Command> commands;
    {
        std::lock_guard lock(m_queueMutex);
        // Only the swap happens under the lock, so queuing threads never wait for mixing.
        commands.swap(m_queue);
    }
    Apply(commands);
    // A request for 1000 frames becomes blocks of 256, 256, 256 and 232. Commands are taken once,
    // before the first of them.
    while (frames > 0) {
        const size_t n = std::min(frames, kBlockFrames);
        RenderBlock(out, n);
        out += n * 2;
        frames -= n;
    }
}

// Both master values must be 0 to hold. While pausing, the level is still above 0 and mixing goes
// on through the fade; on resuming, the target is already 1.
void Mixer::RenderBlock(float* out, size_t frames) {
    // Held: nothing advances, so everything goes on from the same place once sound comes back.
    if (m_master.value == 0 && m_master.target == 0) {
        std::fill(out, out + frames * 2, 0.0f);
        return;
    }
    for (auto& bus : m_bus)
        bus.assign(frames * 2, 0.0f);
    m_active = 0;
    for (Voice& v : m_voices)
        if (v.clip)
            MixVoice(v, frames);
    for (Music& m : m_music)
        MixMusic(m, frames);
    // `MixMusic` marks an ended entry by dropping its stream; erasing waits until the loop over
    // the vector is done. Entries that stay therefore keep a stream for `Clear` to use.
    std::erase_if(m_music, [](const Music& m) { return !m.stream; });

    // Ramps move once per frame, before either channel, so left and right get the same gain.
    for (size_t i = 0; i < frames; ++i) {
        for (auto& ramp : m_mute)
            ramp.Advance(kBusRampStep);
        m_master.Advance(kMasterRampStep);
        for (int ch = 0; ch < 2; ++ch) {
            float s = 0;
            for (size_t b = 0; b < m_bus.size(); ++b)
                s += m_bus[b][i * 2 + ch] * m_mute[b].value;
            out[i * 2 + ch] = s * m_master.value;
        }
    }
    Limit(out, frames);
    // Counts mixed frames only, so the clock that orders voices by age stands still during a hold.
    m_clock += frames;
}

void Mixer::MixVoice(Voice& v, size_t frames) {
    float* bus = m_bus[static_cast<size_t>(v.bus)].data();
    const Clip& clip = *v.clip;
    const size_t total = clip.Frames();
    size_t i = 0;
    for (; i < frames && v.position < total && v.fade > 0; ++i, ++v.position) {
        const float g = v.gain * v.fade;
        const float* s = &clip.samples[v.position * clip.channels];
        bus[i * 2] += s[0] * g;
        // The last channel feeds the right side: index 0 again for mono, index 1 for stereo.
        bus[i * 2 + 1] += s[clip.channels - 1] * g;
        // A step of 0 leaves the fade at 1. The clamp makes a stolen voice stop at exactly 0,
        // which ends the loop.
        v.fade = std::clamp(v.fade + v.fadeStep, 0.0f, 1.0f);
    }
    ++m_active;
    if (v.position >= total || v.fade <= 0) {
        // The id must be reported before the slot is overwritten. An empty clip pointer is what
        // marks the slot as free.
        End(v.playingId);
        v = Voice{};
    }
}

void Mixer::MixMusic(Music& m, size_t frames) {
    // Zeroed first because `Pull` writes only the frames it has.
    m_scratch.assign(frames * 2, 0.0f);
    if (m_mode.load() == RenderMode::Offline)
        m.stream->WaitFor(frames);
    // Short of frames in real time, the gap is silence: the device cannot wait.
    m.stream->Pull(m_scratch.data(), frames);
    float* bus = m_bus[static_cast<size_t>(Bus::Music)].data();
    for (size_t i = 0; i < frames; ++i) {
        if (m.gain < m.target)
            m.gain = std::min(m.target, m.gain + m.step);
        else if (m.gain > m.target)
            m.gain = std::max(m.target, m.gain - m.step);
        bus[i * 2] += m_scratch[i * 2] * m.gain;
        bus[i * 2 + 1] += m_scratch[i * 2 + 1] * m.gain;
    }
    ++m_active;
    // Music ends either faded out, as after a cross-fade, or with its stream drained. Both ways
    // ask the I/O thread to close it and let go of the mixer's reference.
    if ((m.gain == 0 && m.target == 0) || m.stream->Finished()) {
        m.stream->RequestStop();
        End(m.playingId);
        m.stream.reset();
    }
}

// The envelope jumps to a new peak at once and decays slowly, so it is never below the current
// sample and the scaled output cannot pass the ceiling. A peak of 1.782 gives a gain of 0.5; with
// quiet input after it, the gain is back to 1 in about 104 ms. Sharing one gain keeps the stereo
// balance.
void Mixer::Limit(float* out, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        const float peak = std::max(std::fabs(out[i * 2]), std::fabs(out[i * 2 + 1]));
        m_envelope = std::max(peak, m_envelope * kRelease);
        if (m_envelope > kCeiling) {
            const float g = kCeiling / m_envelope;
            out[i * 2] *= g;
            out[i * 2 + 1] *= g;
        }
    }
}

} // namespace Audio
