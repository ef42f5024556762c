#include "sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Synth {
namespace {

using SoundRecipe::Instrument;
using SoundRecipe::Note;

constexpr double kPi = std::numbers::pi;
constexpr double kLn1000 = 6.907755278982137; // a fall of 60 dB
constexpr double kMiddleC = 261.6255653005986;
constexpr double kTailDb = 70.0;        // a struck note is rendered until it has fallen this far
constexpr double kEffectLoudness = 0.1; // -20 dBFS over the loudest 50 ms
constexpr double kEffectPeak = 0.708;   // -3 dBFS
constexpr double kMusicLoudness = 0.05; // -26 dBFS on average: music sits under the effects
constexpr double kMusicPeak = 0.5;
constexpr double kEndFade = 0.02;

double RaisedCosine(double x) {
    return 0.5 - 0.5 * std::cos(kPi * std::clamp(x, 0.0, 1.0));
}

// Where a note's samples go: a mono or stereo buffer, either cut at its end or wrapped round for a loop.
struct Target {
    std::vector<double>& samples;
    int channels;
    bool wrap;
    void Add(size_t frame, double v, double left, double right) {
        const size_t frames = samples.size() / channels;
        if (wrap)
            frame %= frames;
        else if (frame >= frames)
            return;
        if (channels == 1)
            samples[frame] += v;
        else {
            samples[frame * 2] += v * left;
            samples[frame * 2 + 1] += v * right;
        }
    }
};

// How long a note sounds, in seconds, release included.
double NoteSeconds(const Instrument& in, const Note& n) {
    double longest = in.malletLevel > 0 ? in.malletDecay * kTailDb / 60.0 : 0;
    const double scale = std::pow(kMiddleC / n.frequency, in.pitchDecay);
    for (const auto& p : in.partials)
        longest = std::max(longest, p.decay == 0 ? n.length + in.release : p.decay * scale * kTailDb / 60.0);
    return std::max(longest, in.attack + kEndFade);
}

// The envelope shared by every part of a note: a soft rise, the release of a held note, and a short fade at the
// very end so that nothing stops abruptly.
double Envelope(const Instrument& in, const Note& n, double t, double total) {
    double e = t < in.attack ? RaisedCosine(t / in.attack) : 1.0;
    if (n.length > 0 && t > n.length)
        e *= 1.0 - RaisedCosine((t - n.length) / std::max(in.release, 1e-3));
    if (t > total - kEndFade)
        e *= 1.0 - RaisedCosine((t - (total - kEndFade)) / kEndFade);
    return e;
}

void RenderPartials(const Instrument& in, const Note& n, size_t start, Target& out, double left, double right) {
    const double total = NoteSeconds(in, n);
    const size_t frames = static_cast<size_t>(total * kRate);
    const double scale = std::pow(kMiddleC / n.frequency, in.pitchDecay);
    for (size_t k = 0; k < in.partials.size(); ++k) {
        const auto& p = in.partials[k];
        const double base = n.frequency * p.ratio;
        if (base > kRate * 0.45)
            continue;
        // Harder notes bring out the upper modes.
        const double amp = p.amplitude * n.velocity * (k == 0 ? 1.0 : std::pow(n.velocity * 2, in.brightness));
        const double fall = p.decay > 0 ? std::exp(-kLn1000 / (p.decay * scale * kRate)) : 1.0;
        const int copies = in.detune > 0 ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            const double cents = copies == 2 ? (c == 0 ? -0.5 : 0.5) * in.detune : 0;
            const double w = 2 * kPi * base * std::pow(2.0, cents / 1200.0) / kRate;
            // A rotating phasor gives the sine without a call per sample; in doubles it stays on the circle.
            const double cw = std::cos(w), sw = std::sin(w);
            double x = 1, y = 0, level = amp / copies;
            for (size_t i = 0; i < frames; ++i) {
                const double t = static_cast<double>(i) / kRate;
                out.Add(start + i, y * level * Envelope(in, n, t, total), left, right);
                const double nx = x * cw - y * sw;
                y = x * sw + y * cw;
                x = nx;
                level *= fall;
            }
        }
    }
}

void RenderMallet(const Instrument& in, const Note& n, size_t start, uint32_t seed, Target& out, double left,
                  double right) {
    if (in.malletLevel <= 0)
        return;
    const double total = in.malletDecay * kTailDb / 60.0 + in.attack + kEndFade;
    const size_t frames = static_cast<size_t>(total * kRate);
    const double a = 1.0 - std::exp(-2 * kPi * in.malletCutoff / kRate);
    const double fall = std::exp(-kLn1000 / (in.malletDecay * kRate));
    double lp1 = 0, lp2 = 0, level = in.malletLevel * n.velocity;
    uint32_t state = seed * 747796405u + 2891336453u;
    for (size_t i = 0; i < frames; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double noise = static_cast<double>(state) / 2147483648.0 - 1.0;
        lp1 += a * (noise - lp1);
        lp2 += a * (lp1 - lp2);
        const double t = static_cast<double>(i) / kRate;
        double e = t < in.attack ? RaisedCosine(t / in.attack) : 1.0;
        if (t > total - kEndFade)
            e *= 1.0 - RaisedCosine((t - (total - kEndFade)) / kEndFade);
        out.Add(start + i, lp2 * level * e, left, right);
        level *= fall;
    }
}

void RenderNote(const SoundRecipe::Recipes& r, const Note& n, size_t start, uint32_t seed, Target& out) {
    const Instrument& in = r.instruments.at(n.instrument);
    // Equal power across the stereo field, with the centre at unit gain on both sides.
    const double angle = (n.pan + 1) * kPi / 4;
    const double left = std::cos(angle) * std::numbers::sqrt2, right = std::sin(angle) * std::numbers::sqrt2;
    RenderPartials(in, n, start, out, left, right);
    RenderMallet(in, n, start, seed, out, left, right);
}

// A small room in the manner of the classic eight parallel combs and four all-passes per side, with the right side
// a little longer than the left so that the two are apart.
class Room {
public:
    explicit Room(double size) {
        static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr std::array<int, 4> kPasses = {556, 441, 341, 225};
        constexpr int kSpread = 23;
        for (int side = 0; side < 2; ++side) {
            for (int len : kCombs)
                m_combs[side].push_back(Line(len + side * kSpread));
            for (int len : kPasses)
                m_passes[side].push_back(Line(len + side * kSpread));
        }
        m_feedback = 0.7 + 0.28 * size;
    }
    void Process(double in, double& left, double& right) {
        double out[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            for (Line& c : m_combs[side]) {
                const double y = c.buffer[c.pos];
                c.filter = y * (1 - kDamp) + c.filter * kDamp;
                c.buffer[c.pos] = in * kInputGain + c.filter * m_feedback;
                c.pos = (c.pos + 1) % c.buffer.size();
                out[side] += y;
            }
            for (Line& a : m_passes[side]) {
                const double b = a.buffer[a.pos];
                a.buffer[a.pos] = out[side] + b * 0.5;
                a.pos = (a.pos + 1) % a.buffer.size();
                out[side] = b - out[side];
            }
        }
        left = out[0];
        right = out[1];
    }

private:
    struct Line {
        explicit Line(int length) : buffer(static_cast<size_t>(length), 0.0) {}
        std::vector<double> buffer;
        size_t pos = 0;
        double filter = 0;
    };
    static constexpr double kDamp = 0.35;
    static constexpr double kInputGain = 0.015;
    std::array<std::vector<Line>, 2> m_combs, m_passes;
    double m_feedback = 0.84;
};

void Scale(std::vector<double>& s, double gain) {
    for (double& v : s)
        v *= gain;
}

double Peak(const std::vector<double>& s) {
    double p = 0;
    for (double v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

// Ends the sound where it has fallen 60 dB below its peak, fading over the last moments so the cut is not heard.
void TrimTail(std::vector<double>& s) {
    constexpr double kFloor = 1e-3;
    constexpr double kFade = 0.08;
    const double floor = Peak(s) * kFloor;
    size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) < floor)
        --end;
    s.resize(end);
    const size_t fade = std::min(s.size(), static_cast<size_t>(kFade * kRate));
    for (size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= RaisedCosine(static_cast<double>(i) / fade);
}

double Loudness(const std::vector<double>& s, int channels) {
    std::vector<float> f(s.begin(), s.end());
    return ShortTermLoudness(f, channels);
}

} // namespace

double ShortTermLoudness(const std::vector<float>& samples, int channels) {
    const size_t window = static_cast<size_t>(0.05 * kRate) * channels, hop = static_cast<size_t>(0.01 * kRate);
    double best = 0;
    for (size_t at = 0; at < samples.size(); at += hop * channels) {
        const size_t end = std::min(samples.size(), at + window);
        double sum = 0;
        for (size_t i = at; i < end; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        best = std::max(best, std::sqrt(sum / static_cast<double>(window)));
    }
    return best;
}

std::vector<float> RenderEffect(const SoundRecipe::Recipes& r, const SoundRecipe::Effect& e) {
    double end = 0;
    for (const Note& n : e.notes)
        end = std::max(end, n.time + NoteSeconds(r.instruments.at(n.instrument), n));
    constexpr double kRoomTail = 0.6; // the room rings on after the last note
    std::vector<double> dry(static_cast<size_t>((end + (e.reverb > 0 ? kRoomTail : 0)) * kRate), 0.0);
    Target target{dry, 1, false};
    uint32_t seed = 1;
    for (const Note& n : e.notes)
        RenderNote(r, n, static_cast<size_t>(n.time * kRate), seed++, target);

    std::vector<double> wet = dry;
    if (e.reverb > 0) {
        Room room(0.35);
        for (size_t i = 0; i < dry.size(); ++i) {
            double l = 0, rr = 0;
            room.Process(dry[i], l, rr);
            wet[i] = dry[i] * (1 - e.reverb) + (l + rr) * 0.5 * e.reverb;
        }
        // The room's own tail ends softly too.
        const size_t fade = static_cast<size_t>(kRoomTail * kRate);
        for (size_t i = 0; i < fade && i < wet.size(); ++i)
            wet[wet.size() - 1 - i] *= RaisedCosine(static_cast<double>(i) / fade);
    }
    const double loud = Loudness(wet, 1);
    if (loud > 0)
        Scale(wet, kEffectLoudness * std::pow(10.0, e.level / 20.0) / loud);
    const double peak = Peak(wet);
    if (peak > kEffectPeak)
        Scale(wet, kEffectPeak / peak);
    TrimTail(wet);
    return {wet.begin(), wet.end()};
}

size_t MusicFrames(const SoundRecipe::Music& m) {
    return static_cast<size_t>(std::llround(m.beats * 60.0 / m.tempo * kRate));
}

std::vector<float> RenderMusic(const SoundRecipe::Recipes& r, const SoundRecipe::Music& m) {
    const size_t frames = MusicFrames(m);
    std::vector<double> dry(frames * 2, 0.0);
    Target target{dry, 2, true};
    const double beat = 60.0 / m.tempo;
    uint32_t seed = 1;
    for (Note n : m.notes) {
        n.length *= beat;
        RenderNote(r, n, static_cast<size_t>(std::llround(n.time * beat * kRate)), seed++, target);
    }
    // The room hears the loop three times round and only the last is kept, so its echo of the end is already in
    // the beginning and the seam cannot be heard.
    Room room(0.8);
    std::vector<double> out(frames * 2);
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < frames; ++i) {
            double l = 0, rr = 0;
            room.Process((dry[i * 2] + dry[i * 2 + 1]) * 0.5, l, rr);
            out[i * 2] = dry[i * 2] * (1 - m.reverb) + l * m.reverb;
            out[i * 2 + 1] = dry[i * 2 + 1] * (1 - m.reverb) + rr * m.reverb;
        }
    double sum = 0;
    for (double v : out)
        sum += v * v;
    const double rms = std::sqrt(sum / static_cast<double>(out.size()));
    if (rms > 0)
        Scale(out, kMusicLoudness * std::pow(10.0, m.level / 20.0) / rms);
    const double peak = Peak(out);
    if (peak > kMusicPeak)
        Scale(out, kMusicPeak / peak);
    return {out.begin(), out.end()};
}

} // namespace Synth
