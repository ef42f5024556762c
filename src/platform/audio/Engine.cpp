/*
 * Turns posted events into mixer calls and keeps count of what still sounds. PostEvent finds the
 * actions in the loaded banks, runs them in order and records under a new playing id how many
 * sounds they started; RenderAudio collects ended ids from the mixer and drops a record once its
 * count is used up. File work goes to the I/O thread: LoadBank waits for it, while music is waited
 * for only in offline mode. Init has to come before loading a bank.
 */
#include "platform/audio/Engine.h"

#include <algorithm>
#include <cmath>

namespace Audio {
namespace {
// Without an output nothing ever ends, so only this many playing ids are remembered.
constexpr size_t kPlayingLimit = 256;
} // namespace

bool Engine::Init(IFileHook& hook, RenderMode mode) {
    Term();
    m_mode = mode;
    m_mixer->SetMode(mode);
    m_io = std::make_unique<IoThread>(hook);
    return true;
}

void Engine::Term() {
    // The I/O thread goes first: its destructor runs the jobs still queued, and a music job holds
    // a raw pointer to the mixer and may hand it a stream. Resetting the mixer last clears that
    // too. m_nextPlayingId is kept, so ids go on counting after a restart.
    m_io.reset();
    m_banks.clear();
    m_gameObjects.clear();
    m_playing.clear();
    m_playingOrder.clear();
    m_currentMusic = 0;
    m_mixer->Reset();
}

bool Engine::LoadBank(uint32_t bankId, std::string* error) {
    std::string why;
    bool ok = false;
    BankData bank;
    if (!m_io)
        why = "the sound engine is not running";
    else if (m_banks.count(bankId))
        why = "the bank is loaded already";
    else
        m_io->Run([&](IFileHook& hook) {
            FileDesc file;
            // Any bank may have a version of its own for the current language; the hook falls back to the
            // common one.
            if (!hook.Open(bankId, FileKind::Bank, OpenMode::Read, FileScope::Localised, file)) {
                why = "bank not found";
                return;
            }
            std::vector<uint8_t> bytes(file.size);
            if (!hook.Read(file, 0, bytes.data(), bytes.size()))
                why = "bank cannot be read";
            else
                ok = ParseBank(bytes.data(), bytes.size(), bank, why);
            hook.Close(file);
        });
    // The hook picks the file by id alone, so the id inside the file is compared as well;
    // otherwise a misnamed bank would be registered under the wrong key.
    if (ok && bank.id != bankId) {
        ok = false;
        why = "the file holds another bank";
    }
    if (!ok) {
        if (error)
            *error = why;
        return false;
    }
    m_banks.emplace(bankId, std::move(bank));
    return true;
}

bool Engine::UnloadBank(uint32_t bankId) {
    return m_banks.erase(bankId) != 0;
}

bool Engine::PrepareEvents(const uint32_t* ids, size_t count) const {
    for (size_t i = 0; i < count; ++i)
        if (!FindEvent(ids[i]))
            return false;
    return true;
}

bool Engine::RegisterGameObject(uint32_t gameObject, const char* /*name*/) {
    if (gameObject == kGlobalObject)
        return false;
    m_gameObjects.insert(gameObject);
    return true;
}

// The pointer leads into the bank's own map, so it holds only until that bank is unloaded. Event
// ids should be unique across loaded banks, because the order in which m_banks is walked is not
// fixed.
const std::vector<Action>* Engine::FindEvent(uint32_t eventId) const {
    for (const auto& [id, bank] : m_banks) {
        auto it = bank.events.find(eventId);
        if (it != bank.events.end())
            return &it->second;
    }
    return nullptr;
}

uint32_t Engine::PostEvent(uint32_t eventId, uint32_t gameObject) {
    const std::vector<Action>* actions = FindEvent(eventId);
    if (!actions || (gameObject != kGlobalObject && !m_gameObjects.count(gameObject)))
        return 0;
    if (m_observer)
        m_observer(eventId, gameObject);
    const uint32_t playingId = m_nextPlayingId++;
    // 0 is the failure result of PostEvent, so the counter skips it when it wraps.
    if (m_nextPlayingId == 0)
        m_nextPlayingId = 1;
    int sounds = 0;
    for (const Action& a : *actions)
        sounds += RunAction(a, playingId);
    // An event that only mutes or pauses still returns an id but leaves no record, since no end
    // would ever remove it. Adding the record after the actions ran loses nothing: ends are
    // counted only in RenderAudio, on this same thread.
    if (sounds > 0) {
        m_playing[playingId] = Playing{eventId, gameObject, sounds};
        m_playingOrder.push_back(playingId);
        while (m_playingOrder.size() > kPlayingLimit)
            Forget(m_playingOrder.front());
    }
    return playingId;
}

// Returns how many sounds the action started, 0 or 1, which PostEvent adds up to know how many
// ends to wait for.
int Engine::RunAction(const Action& a, uint32_t playingId) {
    switch (a.kind) {
    case ActionKind::Play:
        // All banks are searched, so an event may play a clip that another bank holds; a clip
        // found nowhere counts as no sound.
        for (const auto& [id, bank] : m_banks)
            for (const auto& clip : bank.clips)
                if (clip->id == a.target) {
                    m_mixer->Play(clip, a.bus, a.gain, playingId);
                    return 1;
                }
        return 0;
    case ActionKind::PlayMusic:
        if (a.target == m_currentMusic)
            return 0;
        StartMusic(a, playingId);
        return 1;
    case ActionKind::Mute: m_mixer->SetMuted(a.bus, true); return 0;
    case ActionKind::Unmute: m_mixer->SetMuted(a.bus, false); return 0;
    case ActionKind::Pause: m_mixer->SetPaused(true); return 0;
    case ActionKind::Resume: m_mixer->SetPaused(false); return 0;
    }
    return 0;
}

void Engine::StartMusic(const Action& a, uint32_t playingId) {
    // Set before the stream is open, so that posting the same music again while the open job is
    // still queued does not start it twice.
    m_currentMusic = a.target;
    m_musicPlayingId = playingId;
    auto stream = std::make_shared<MusicStream>(a.target, a.scope);
    Mixer* mixer = m_mixer.get();
    IoThread* io = m_io.get();
    // Opening reads the file, so it happens on the I/O thread; the mixer hears of the stream once it can play.
    // Rendering into memory waits for that, so that a test hears the same thing every time.
    auto open = [=](IFileHook& hook) {
        std::string error;
        if (stream->Open(hook, error)) {
            stream->Fill(hook);
            io->Keep(stream);
        }
        mixer->PlayMusic(stream, a.gain, a.fade, playingId);
    };
    if (m_mode == RenderMode::Offline)
        m_io->Run(open);
    else
        m_io->Post(open);
}

bool Engine::SetParameter(uint32_t parameterId, float value, uint32_t /*gameObject*/) {
    for (const auto& [id, bank] : m_banks) {
        auto it = bank.parameters.find(parameterId);
        // An infinite or NaN value never reaches the mixer and gives false, just like an unknown
        // parameter.
        if (it != bank.parameters.end() && std::isfinite(value)) {
            m_mixer->SetVolume(it->second, value);
            return true;
        }
    }
    return false;
}

void Engine::Suspend() {
    m_mixer->SetSuspended(true);
    if (m_io)
        m_io->SetHeld(true);
}

void Engine::Wakeup() {
    m_mixer->SetSuspended(false);
    if (m_io)
        m_io->SetHeld(false);
}

void Engine::RenderAudio() {
    for (uint32_t id : m_mixer->TakeEnded()) {
        // Compared with the latest music id, so that the end of a track already replaced does not
        // clear its successor. This comes before the lookup because the record may have been
        // dropped at kPlayingLimit.
        if (id == m_musicPlayingId)
            m_currentMusic = m_musicPlayingId = 0;
        auto it = m_playing.find(id);
        // An event that started two clips has sounds at 2, so the first end leaves 1 and the
        // second forgets the id.
        if (it != m_playing.end() && --it->second.sounds <= 0)
            Forget(id);
    }
}

void Engine::Forget(uint32_t playingId) {
    m_playing.erase(playingId);
    std::erase(m_playingOrder, playingId);
}

uint32_t Engine::EventOf(uint32_t playingId) const {
    auto it = m_playing.find(playingId);
    return it == m_playing.end() ? 0 : it->second.eventId;
}

uint32_t Engine::GameObjectOf(uint32_t playingId) const {
    auto it = m_playing.find(playingId);
    return it == m_playing.end() ? 0 : it->second.gameObject;
}

std::vector<uint32_t> Engine::PlayingIdsOf(uint32_t gameObject) const {
    std::vector<uint32_t> ids;
    for (uint32_t id : m_playingOrder)
        if (m_playing.at(id).gameObject == gameObject)
            ids.push_back(id);
    return ids;
}

} // namespace Audio
