// The online game service (leaderboards and achievements) and its callback interface. This platform has no such
// service: the wrapper signs nobody in, reports nothing and never calls back, so the game behaves as when a player
// never signed in. A real service would answer through `TovGameCenterCallback`.
//
// Thread: main thread. Failure: none; nothing is ever sent.
#pragma once

#include "core/containers/Singleton.h"
#include "core/text/CString.h"

#include <cstdint>

class TovGameCenterCallback {
public:
    virtual ~TovGameCenterCallback() = default;
    virtual void AchievementReported(wchar_t const* id, float percent, bool success) = 0;
    virtual void ScoreReported(wchar_t const* id, bool success) = 0;
};

class TovGameCenter : public Singleton<TovGameCenter> {
public:
    void SetCallback(TovGameCenterCallback* callback) { m_callback = callback; }
    void Authenticate() {}
    bool IsAuthenticated() const { return false; }
    void ShowAchievements() {}
    void ShowLeaderboard() {}
    void ShowLeaderboard(wchar_t const* /*id*/) {}
    void ReportAchievement(wchar_t const* /*id*/, float /*percent*/) {}
    void ReportScore(wchar_t const* /*id*/, int64_t /*score*/) {}
    CString<wchar_t> GetPlayerId() const { return {}; }

private:
    TovGameCenterCallback* m_callback = nullptr;
};
