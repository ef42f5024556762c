/*
 * Keeps what the online services last answered until the game polls it. In ScoreMonitor, SetScore
 * records a score, Update decides when to send it, and ScoreReported settles the report.
 * FacebookMonitor turns callbacks into statuses. CloudMonitor copies configuration and query
 * results in and out under its lock, since CloudObject has none of its own.
 */
#include "core/services/Monitors.h"

ScoreMonitor g_scoreMonitor;
FacebookMonitor g_fbMonitor;

namespace {

// An unanswered report is sent again after this long, at most this many more times.
constexpr float kRetrySeconds = 5.0f;
// The first send is not counted, so one score goes out at most four times.
constexpr int kRetries = 3;

using Lock = CriticalSection::BlockLock;

} // namespace

// Starts afresh for another leaderboard; a sender set earlier stays in place.
void ScoreMonitor::Initialize(wchar_t const* id) {
    Lock hold(m_lock);
    m_id = id ? id : L"";
    m_pending = m_score = m_sent = m_reported = m_attempts = 0;
    m_timer = 0;
}

// Returns a copy, which is made before the lock is released.
CString<wchar_t> ScoreMonitor::GetId() const {
    Lock hold(m_lock);
    return m_id;
}

void ScoreMonitor::SetScore(int score) {
    Lock hold(m_lock);
    m_score = score;
}

// Takes the lock itself through GetId and lets it go before calling out.
void ScoreMonitor::Send(int score) {
    const CString<wchar_t> id = GetId();
    if (m_send)
        m_send(id.Str(), score);
    else
        TovGameCenter::GetInstance()->ReportScore(id.Str(), score);
}

// One report is open at a time. If 150 is set while 120 is unanswered, a confirmation of 120 makes
// the next step send 150; without one, the report is dropped after more than 5 seconds and the
// step after that sends 150. When the retries are used up and the score is unchanged, the report
// stays pending and nothing more is sent.
void ScoreMonitor::Update(float dt) {
    int send = -1;
    {
        Lock hold(m_lock);
        m_timer += dt;
        // m_reported starts at 0, so a score of 0 or less is not sent, and -1 is free to mean
        // nothing to send.
        if (!m_pending && m_score > m_reported) {
            m_timer = 0;
            m_pending = 1;
            m_attempts = 0;
            m_sent = send = m_score;
        } else if (m_pending && m_timer > kRetrySeconds) {
            if (m_attempts < kRetries && m_score == m_sent) {
                ++m_attempts;
                m_timer = 0;
                send = m_sent;
            } else if (m_score > m_sent) {
                m_pending = 0; // a better score came meanwhile: the next step reports that one
            }
        }
    }
    // The service is called outside the lock, since it may answer at once.
    if (send >= 0)
        Send(send);
}

void ScoreMonitor::ScoreReported(wchar_t const* id, bool success) {
    Lock hold(m_lock);
    if (!id || !(m_id == id))
        return;
    if (success) {
        m_pending = 0;
        // The confirmed score is the one that was sent: a higher one set meanwhile must still be reported.
        m_reported = m_sent;
    }
    // A failure leaves the report pending and restarts the wait, so the retry comes a full
    // interval after the answer.
    m_timer = 0;
}

bool ScoreMonitor::IsPending() const {
    Lock hold(m_lock);
    return m_pending != 0;
}

int ScoreMonitor::GetSent() const {
    Lock hold(m_lock);
    return m_sent;
}

int ScoreMonitor::GetReported() const {
    Lock hold(m_lock);
    return m_reported;
}

int ScoreMonitor::GetAttempts() const {
    Lock hold(m_lock);
    return m_attempts;
}

// The status is passed by reference so that it is touched only once the lock is held.
void FacebookMonitor::Set(int& status, int value) {
    Lock hold(m_lock);
    status = value;
}

int FacebookMonitor::Read(int const& status) const {
    Lock hold(m_lock);
    return status;
}

void FacebookMonitor::Reset(int& status) {
    Lock hold(m_lock);
    if (status == Ready || status == Failed)
        status = None;
}

void FacebookMonitor::OnUserLogOut() {
    Lock hold(m_lock);
    m_basicInfo = m_friendList = m_leaderboard = None;
    m_scoreReady = false;
}

// The friend list counts as requested from here on; both statuses change under one hold of the
// lock.
void FacebookMonitor::OnBasicInfoReady() {
    Lock hold(m_lock);
    m_basicInfo = Ready;
    m_friendList = Pending;
}

void FacebookMonitor::OnScoreReady() {
    Lock hold(m_lock);
    m_scoreReady = true;
}

void FacebookMonitor::OnLeaderboardReady() {
    Set(m_leaderboard, Ready);
}
void FacebookMonitor::OnFriendListReady() {
    Set(m_friendList, Ready);
}
int FacebookMonitor::GetBasicInfoStatus() const {
    return Read(m_basicInfo);
}
int FacebookMonitor::GetFriendListStatus() const {
    return Read(m_friendList);
}
int FacebookMonitor::GetLeaderboardStatus() const {
    return Read(m_leaderboard);
}

// The index holds pointers into the pairs' strings, so a copy builds its own instead of taking the
// other's. The object id stays empty.
CloudObject::CloudObject(CloudObject const& other) : m_pairs(other.m_pairs), m_className(other.m_className) {
    Reindex();
}

// The target keeps its own object id; only pairs and class name are taken over.
CloudObject& CloudObject::operator=(CloudObject const& other) {
    if (this != &other) {
        m_pairs = other.m_pairs;
        m_className = other.m_className;
        Reindex();
    }
    return *this;
}

void CloudObject::Reindex() {
    m_index.RemoveAll();
    for (int i = 0; i < m_pairs.Count(); ++i)
        m_index.Insert(m_pairs[i].key.Str(), i);
}

// Keys stay unique and pairs are never removed singly, so the positions in the index remain right.
// Setting a, b and then a again leaves a at 0 with the new value and b at 1.
void CloudObject::Set(wchar_t const* key, wchar_t const* value) {
    const uint32_t at = m_index.Find(key);
    if (at != HashMap<wchar_t const*, int>::kAbsent) {
        m_pairs[m_index.Get(at)].value = value;
        return;
    }
    Pair p;
    p.key = key;
    p.value = value;
    m_pairs.Push(std::move(p));
    // Indexed by the stored string, not by the caller's key, which may not outlive the call.
    m_index.Insert(m_pairs[m_pairs.Count() - 1].key.Str(), m_pairs.Count() - 1);
}

// The pointer belongs to the stored value, so it must not be kept across a Set of the same key.
wchar_t const* CloudObject::Get(wchar_t const* key) const {
    const uint32_t at = m_index.Find(key);
    return at == HashMap<wchar_t const*, int>::kAbsent ? nullptr : m_pairs[m_index.Get(at)].value.Str();
}

// Configuration has no status: until the first answer GetConfig gives an empty object.
void CloudMonitor::ConfigReturned(CloudObject const& object) {
    Lock hold(m_lock);
    m_config = object;
}

void CloudMonitor::QueryStarted(int /*id*/) {
    Lock hold(m_lock);
    m_queryStatus = Started;
}

// The id is ignored, so the latest answer replaces the one before. A null or empty error counts as
// success.
void CloudMonitor::QueryReturned(int /*id*/, QEL::Array<CloudObject> const& objects, wchar_t const* error) {
    Lock hold(m_lock);
    m_results = objects;
    m_queryError = error ? error : L"";
    m_queryStatus = m_queryError.IsEmpty() ? Done : DoneWithError;
}

void CloudMonitor::SaveStarted(int /*id*/) {
    Lock hold(m_lock);
    m_saveStatus = Started;
}

void CloudMonitor::SaveReturned(int /*id*/, wchar_t const* error) {
    Lock hold(m_lock);
    m_saveError = error ? error : L"";
    m_saveStatus = m_saveError.IsEmpty() ? Done : DoneWithError;
}

void CloudMonitor::ClearQuery() {
    Lock hold(m_lock);
    m_results.RemoveAll();
    m_queryError = L"";
    m_queryStatus = Idle;
}

void CloudMonitor::ClearSave() {
    Lock hold(m_lock);
    m_saveError = L"";
    m_saveStatus = Idle;
}

int CloudMonitor::GetQueryObjectCount() const {
    Lock hold(m_lock);
    return m_results.Count();
}

// The index has to be below GetQueryObjectCount. The copy carries pairs and class name but no
// object id.
CloudObject CloudMonitor::GetQueryObject(int i) const {
    Lock hold(m_lock);
    return m_results[i];
}

CloudObject CloudMonitor::GetConfig() const {
    Lock hold(m_lock);
    return m_config;
}

int CloudMonitor::GetQueryStatus() const {
    Lock hold(m_lock);
    return m_queryStatus;
}

int CloudMonitor::GetSaveStatus() const {
    Lock hold(m_lock);
    return m_saveStatus;
}

CString<wchar_t> CloudMonitor::GetQueryError() const {
    Lock hold(m_lock);
    return m_queryError;
}

CString<wchar_t> CloudMonitor::GetSaveError() const {
    Lock hold(m_lock);
    return m_saveError;
}
