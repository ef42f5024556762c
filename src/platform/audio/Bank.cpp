/*
 * Converts sound banks between their byte form and BankData. Parsing runs one ByteReader through
 * the header, the clips, the events and the parameters in that order, and the first failure stops
 * it with a reason in `error`. Links from events to clips are checked last, once both are known.
 * Writing emits the same layout but does not validate the bank, so a bank the parser would refuse
 * can still be written.
 */
#include "platform/audio/Bank.h"

#include "platform/audio/ByteIO.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Audio {
namespace {

constexpr char kMagic[4] = {'Q', 'S', 'B', 'K'};
constexpr uint32_t kVersion = 1;
constexpr uint16_t kEncodingPcm16 = 0;
constexpr float kMaxGain = 4.0f;
constexpr float kMaxFade = 30.0f;
constexpr uint16_t kFlagLocalised = 0x1;

bool Fail(std::string& error, const char* why) {
    error = why;
    return false;
}

bool ValidBus(uint8_t bus) {
    return bus < kBusCount;
}

// Relies on the kinds from Play to Resume having consecutive values; a kind added outside that
// range is refused until the bounds here move.
bool ValidKind(uint8_t kind) {
    return kind >= static_cast<uint8_t>(ActionKind::Play) && kind <= static_cast<uint8_t>(ActionKind::Resume);
}

bool ParseClip(ByteReader& in, Clip& clip, std::string& error) {
    uint16_t channels = 0, encoding = 0;
    uint32_t frames = 0;
    if (!in.U32(clip.id) || !in.U16(channels) || !in.U16(encoding) || !in.U32(frames))
        return Fail(error, "clip header is cut short");
    if (channels != 1 && channels != 2)
        return Fail(error, "clip has neither one nor two channels");
    if (encoding != kEncodingPcm16)
        return Fail(error, "clip encoding is unknown");
    // The product is taken in 64 bits, because a large frame count times two channels would wrap
    // in 32 and slip past the size check.
    const uint64_t count = static_cast<uint64_t>(frames) * channels;
    // Each sample takes two bytes, so 1000 stereo frames need 4000. Checking before the resize
    // keeps a short file with a huge count from causing a huge allocation.
    if (count * 2 > in.Remaining())
        return Fail(error, "clip samples are cut short");
    clip.channels = channels;
    clip.samples.resize(count);
    for (float& s : clip.samples) {
        uint16_t raw = 0;
        // The result can go unchecked, since the size test above has already shown that the bytes
        // are there.
        in.U16(raw);
        // The step through int16_t restores the sign: 0x8000 becomes -1.0 and 0x4000 becomes 0.5.
        // The largest value, 0x7FFF, stays just below 1.
        s = static_cast<float>(static_cast<int16_t>(raw)) / 32768.0f;
    }
    return true;
}

bool ParseAction(ByteReader& in, Action& action, std::string& error) {
    uint8_t kind = 0, bus = 0;
    uint16_t flags = 0;
    if (!in.U8(kind) || !in.U8(bus) || !in.U16(flags) || !in.U32(action.target) || !in.F32(action.gain) ||
        !in.F32(action.fade))
        return Fail(error, "action is cut short");
    if (!ValidKind(kind))
        return Fail(error, "action kind is unknown");
    if ((flags & ~kFlagLocalised) != 0)
        return Fail(error, "action has unknown flags");
    if ((flags & kFlagLocalised) != 0 && kind != static_cast<uint8_t>(ActionKind::PlayMusic))
        return Fail(error, "only streamed music can be localised");
    if (!ValidBus(bus))
        return Fail(error, "action names an unknown bus");
    // NaN would pass both range comparisons, as each is false for it, so finiteness is tested on
    // its own.
    if (!std::isfinite(action.gain) || action.gain < 0 || action.gain > kMaxGain)
        return Fail(error, "action gain is out of range");
    if (!std::isfinite(action.fade) || action.fade < 0 || action.fade > kMaxFade)
        return Fail(error, "action fade is out of range");
    action.kind = static_cast<ActionKind>(kind);
    action.bus = static_cast<Bus>(bus);
    action.scope = (flags & kFlagLocalised) != 0 ? FileScope::Localised : FileScope::Common;
    return true;
}

bool ParseEvents(ByteReader& in, uint32_t count, BankData& out, std::string& error) {
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0, actions = 0;
        if (!in.U32(id) || !in.U32(actions))
            return Fail(error, "event header is cut short");
        // An action is 16 bytes: kind 1, bus 1, flags 2, target 4, gain 4 and fade 4. Three
        // actions therefore need 48 bytes to be left before the list is sized.
        if (static_cast<uint64_t>(actions) * 16 > in.Remaining())
            return Fail(error, "event actions are cut short");
        // This must come before the `[]` below, which would hand back the existing list for a
        // repeated id and let the second event overwrite the first.
        if (out.events.count(id))
            return Fail(error, "event id appears twice");
        std::vector<Action>& list = out.events[id];
        list.resize(actions);
        for (Action& a : list)
            if (!ParseAction(in, a, error))
                return false;
    }
    return true;
}

// Only Play actions are looked up among the bank's clips; the targets of other kinds pass without
// a check. A bank with no events passes.
bool CheckTargets(const BankData& bank, std::string& error) {
    for (const auto& [id, actions] : bank.events) {
        for (const Action& a : actions) {
            if (a.kind != ActionKind::Play)
                continue;
            bool found = false;
            for (const auto& clip : bank.clips)
                found = found || clip->id == a.target;
            if (!found)
                return Fail(error, "an event plays a clip that the bank does not hold");
        }
    }
    return true;
}

} // namespace

bool ParseBank(const uint8_t* data, size_t size, BankData& out, std::string& error) {
    // Whatever `out` held is dropped first. After a failure it keeps the parts read up to then, so
    // callers must go by the result.
    out = BankData{};
    ByteReader in(data, size);
    char magic[4] = {};
    uint32_t version = 0, clips = 0, events = 0, params = 0;
    if (!in.Take(magic, 4) || std::memcmp(magic, kMagic, 4) != 0)
        return Fail(error, "not a sound bank");
    if (!in.U32(version) || version != kVersion)
        return Fail(error, "sound bank version is unknown");
    if (!in.U32(out.id) || !in.U32(clips) || !in.U32(events) || !in.U32(params))
        return Fail(error, "sound bank header is cut short");
    // Twelve bytes is the smallest clip, a header with no frames: id 4, channels 2, encoding 2,
    // frames 4.
    if (static_cast<uint64_t>(clips) * 12 > in.Remaining())
        return Fail(error, "too many clips for the file's size");
    for (uint32_t i = 0; i < clips; ++i) {
        auto clip = std::make_shared<Clip>();
        if (!ParseClip(in, *clip, error))
            return false;
        for (const auto& other : out.clips)
            if (other->id == clip->id)
                return Fail(error, "clip id appears twice");
        out.clips.push_back(std::move(clip));
    }
    if (!ParseEvents(in, events, out, error))
        return false;
    // The count needs no check beforehand: nothing is reserved for it, and each pass takes 8 bytes
    // or fails. When an id repeats, the last bus given for it stands.
    for (uint32_t i = 0; i < params; ++i) {
        uint32_t id = 0;
        uint8_t bus = 0, pad[3];
        if (!in.U32(id) || !in.U8(bus) || !in.Take(pad, 3))
            return Fail(error, "parameter is cut short");
        if (!ValidBus(bus))
            return Fail(error, "parameter names an unknown bus");
        out.parameters[id] = static_cast<Bus>(bus);
    }
    // Leftover bytes mean that the counts and the contents disagree, so the bank is refused.
    if (in.Remaining() != 0)
        return Fail(error, "sound bank has bytes after its end");
    return CheckTargets(out, error);
}

// Clip pointers must not be null. Each clip's Frames() must agree with its sample and channel
// counts, because the parser works out from frames times channels where the next clip starts.
std::vector<uint8_t> WriteBank(const BankData& bank) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.Bytes(kMagic, 4);
    out.U32(kVersion);
    out.U32(bank.id);
    out.U32(static_cast<uint32_t>(bank.clips.size()));
    out.U32(static_cast<uint32_t>(bank.events.size()));
    out.U32(static_cast<uint32_t>(bank.parameters.size()));
    for (const auto& clip : bank.clips) {
        out.U32(clip->id);
        out.U16(static_cast<uint16_t>(clip->channels));
        out.U16(kEncodingPcm16);
        out.U32(static_cast<uint32_t>(clip->Frames()));
        for (float s : clip->samples) {
            // Clamping comes before the cast, so that loud samples do not leave the 16-bit range:
            // 1.5 is written as 32767 and -1.5 as -32767. 0.5 scales to 16383.5, rounds to 16384
            // and reads back as 0.5.
            const float scaled = std::round(std::fmax(-1.0f, std::fmin(1.0f, s)) * 32767.0f);
            out.U16(static_cast<uint16_t>(static_cast<int16_t>(scaled)));
        }
    }
    // Events go out in id order, so that the same bank always gives the same bytes.
    std::vector<uint32_t> ids;
    for (const auto& [id, actions] : bank.events)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (uint32_t id : ids) {
        const auto& actions = bank.events.at(id);
        out.U32(id);
        out.U32(static_cast<uint32_t>(actions.size()));
        for (const Action& a : actions) {
            out.U8(static_cast<uint8_t>(a.kind));
            out.U8(static_cast<uint8_t>(a.bus));
            out.U16(a.scope == FileScope::Localised ? kFlagLocalised : 0);
            out.U32(a.target);
            out.F32(a.gain);
            out.F32(a.fade);
        }
    }
    // Parameters are sorted by id for the same reason as the events.
    std::vector<uint32_t> params;
    for (const auto& [id, bus] : bank.parameters)
        params.push_back(id);
    std::sort(params.begin(), params.end());
    for (uint32_t id : params) {
        out.U32(id);
        out.U8(static_cast<uint8_t>(bank.parameters.at(id)));
        // These three zero bytes fill the entry to 8; the parser takes them and ignores their
        // value.
        out.U8(0);
        out.U16(0);
    }
    return bytes;
}

} // namespace Audio
