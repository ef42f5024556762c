// Small thread-safe records of what online services answered, which the game polls each frame: the leaderboard
// score to report, a social network's player data, and a cloud key-value store. The services may answer from a
// thread of their own, so every status change takes the monitor's lock; nothing calls back into a monitor while
// it holds the lock.
//
//     g_scoreMonitor.Initialize(L"best");
//     g_scoreMonitor.SetScore(120);
//     g_scoreMonitor.Update(dt);   // every simulation step: reports 120, sends it again if unanswered
//
// Failure: nothing fails; unanswered reports are retried a few times and then wait.
#pragma once

#include "core/containers/Array.h"
#include "core/containers/CriticalSection.h"
#include "core/containers/HashMap.h"
#include "core/services/GameCenter.h"
#include "core/text/CString.h"

class ScoreMonitor : public TovGameCenterCallback {
public:
    void Initialize(wchar_t const* id);
    CString<wchar_t> GetId() const;
    void SetScore(int score);
    void Update(float dt);

    void ScoreReported(wchar_t const* id, bool success) override;
    void AchievementReported(wchar_t const* /*id*/, float /*percent*/, bool /*success*/) override {}

    // For tests and the game-service indicator.
    bool IsPending() const;
    int GetSent() const;
    int GetReported() const;
    int GetAttempts() const;

    /// Called for every report sent; by default the game service. Lets a test count what went out.
    using Sender = void (*)(wchar_t const* id, int score);
    void SetSender(Sender sender) { m_send = sender; }

private:
    void Send(int score);

    mutable CriticalSection m_lock;
    CString<wchar_t> m_id;
    int m_pending = 0;
    int m_score = 0;
    int m_sent = 0;
    int m_reported = 0;
    int m_attempts = 0;
    float m_timer = 0;
    Sender m_send = nullptr;
};

class FacebookLibCallback {
public:
    virtual ~FacebookLibCallback() = default;
    virtual void OnUserLogOut() = 0;
    virtual void OnUserLogReady() = 0;
    virtual void OnBasicInfoReady() = 0;
    virtual void OnScoreReady() = 0;
    virtual void OnLeaderboardReady() = 0;
    virtual void OnFriendListReady() = 0;
};

class FacebookMonitor : public FacebookLibCallback {
public:
    enum Status : int { None = 0, Pending = 1, Ready = 2, Failed = 3 };

    void OnUserLogOut() override;
    void OnUserLogReady() override {}
    void OnBasicInfoReady() override;
    void OnScoreReady() override;
    void OnLeaderboardReady() override;
    void OnFriendListReady() override;

    int GetBasicInfoStatus() const;
    int GetFriendListStatus() const;
    int GetLeaderboardStatus() const;
    bool IsScoreReady() const { return m_scoreReady; }
    void ResetBasicInfoStatus() { Reset(m_basicInfo); }
    void ResetFriendListStatus() { Reset(m_friendList); }
    void ResetLeaderboardStatus() { Reset(m_leaderboard); }

private:
    void Set(int& status, int value);
    int Read(int const& status) const;
    /// Back to none once an answer came (ready or failed); a pending request stays pending.
    void Reset(int& status);

    mutable CriticalSection m_lock;
    int m_basicInfo = None;
    int m_friendList = None;
    int m_leaderboard = None;
    bool m_scoreReady = false;
};

/// A record of the cloud store: wide key/value pairs with an index by key.
class CloudObject {
public:
    struct Pair {
        CString<wchar_t> key;
        CString<wchar_t> value;
    };

    CloudObject() = default;
    CloudObject(CloudObject const& other);
    CloudObject& operator=(CloudObject const& other);

    void Set(wchar_t const* key, wchar_t const* value);
    /// The value of `key`, or null.
    wchar_t const* Get(wchar_t const* key) const;
    int Count() const { return m_pairs.Count(); }
    Pair const& GetPair(int i) const { return m_pairs[i]; }

    /// The object's place in the store; a copy is a new object and does not take it.
    CString<wchar_t> const& GetObjectId() const { return m_objectId; }
    void SetObjectId(wchar_t const* id) { m_objectId = id; }
    CString<wchar_t> const& GetClassName() const { return m_className; }
    void SetClassName(wchar_t const* name) { m_className = name; }

private:
    static constexpr int kIndexBuckets = 64;
    void Reindex();

    QEL::Array<Pair> m_pairs;
    // Keys point into the pairs' own strings, which keep their buffers when the array grows.
    HashMap<wchar_t const*, int> m_index{kIndexBuckets};
    CString<wchar_t> m_objectId;
    CString<wchar_t> m_className;
};

class TovCloudCallback {
public:
    virtual ~TovCloudCallback() = default;
    virtual void ConfigReturned(CloudObject const& object) = 0;
    virtual void QueryStarted(int id) = 0;
    virtual void QueryReturned(int id, QEL::Array<CloudObject> const& objects, wchar_t const* error) = 0;
    virtual void SaveStarted(int id) = 0;
    virtual void SaveReturned(int id, wchar_t const* error) = 0;
};

class CloudMonitor : public TovCloudCallback {
public:
    enum Status : int { Idle = 0, Started = 1, Done = 2, DoneWithError = 3 };

    void ConfigReturned(CloudObject const& object) override;
    void QueryStarted(int id) override;
    void QueryReturned(int id, QEL::Array<CloudObject> const& objects, wchar_t const* error) override;
    void SaveStarted(int id) override;
    void SaveReturned(int id, wchar_t const* error) override;

    void ClearQuery();
    void ClearSave();
    int GetQueryObjectCount() const;
    CloudObject GetQueryObject(int i) const;
    CloudObject GetConfig() const;
    int GetQueryStatus() const;
    int GetSaveStatus() const;
    CString<wchar_t> GetQueryError() const;
    CString<wchar_t> GetSaveError() const;
    CloudObject& GetSaveObject() { return m_saveObject; }
    void SetSaveObject(CloudObject const& object) { m_saveObject = object; }

private:
    mutable CriticalSection m_lock;
    QEL::Array<CloudObject> m_results;
    CString<wchar_t> m_queryError;
    CString<wchar_t> m_saveError;
    int m_queryStatus = Idle;
    int m_saveStatus = Idle;
    CloudObject m_saveObject;
    CloudObject m_config;
};

extern ScoreMonitor g_scoreMonitor;
extern FacebookMonitor g_fbMonitor;
