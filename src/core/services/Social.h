// Social networks: signing in, sharing, inviting and asking, each answered later by the Java side's social
// callback with a result code.
//
//     Social::Callback onLogin = [](Social::ResponseCode code) { ... };   // kept alive by the caller
//     Social::Login(0, &onLogin);
//
// One request of each kind can be pending; another of the same kind is refused until the answer comes. The
// callbacks are borrowed: their owner calls `Forget` before they go, since an answer may come after it, or never.
// Thread: main thread; answers arrive there (`Java::Deliver`). Failure: a refused or unsent request keeps no
// callback, and nothing is called.
#pragma once

#include "core/text/CString.h"

#include <functional>

namespace Social {

using Network = int;
using ResponseCode = int;

/// The networks the game addresses: the friends' network it signs in to, another one, and the system's share sheet.
namespace Networks {
inline constexpr Network Friends = 0;
inline constexpr Network Other = 1;
inline constexpr Network ShareSheet = 3;
} // namespace Networks
using Callback = std::function<void(ResponseCode)>;

/// The kinds of request, each with its callback slot.
enum RequestKind : int { SignIn = 0, ShareRequest = 1, InviteRequest = 4, AppRequest = 5 };
inline constexpr int kSlots = 6;

/// The answers the game tells apart; any other code is a failure.
namespace Code {
inline constexpr ResponseCode Success = 2;
inline constexpr ResponseCode Cancelled = 3;
inline constexpr ResponseCode NoNativeSignIn = 5;
} // namespace Code

struct ShareInfo {
    CString<char> title, desc, url, imagePath, invite, request, objectId;
};

extern Callback* callbacks[kSlots];

void Login(Network network, Callback* callback);
bool IsAuthenticated(Network network);
/// Signed in to network 0 or else network 1.
bool IsAuthenticated();
void Share(Network network, int kind, ShareInfo const& info, Callback* callback);
void Share(Network network, wchar_t const* text, char const* imagePath, char const* url, Callback* callback);
void Invite(Network network, wchar_t const* text, char const* imagePath, char const* url, Callback* callback);
void Request(Network network, wchar_t const* text, wchar_t const* objectId, char const* url, Callback* callback);
/// Opens the store's review page; false when the Java side could not.
bool Review(char const* url);
void Like(char const* /*url*/);

/// The share request as the Java side reads it: seven string members in a fixed order, written compactly.
CString<char> ShareJson(ShareInfo const& info);

/// The social callback: empties the slot of `kind` and calls what it held, so that the callback may ask again;
/// nothing for an empty slot, an empty callback or a kind out of range.
void Answer(int kind, ResponseCode code);

/// Empties every slot that holds `callback`; an answer for it that comes later calls nothing.
void Forget(Callback const* callback);

/// Routes the Java side's social callback to `Answer`; done once at start-up.
void InstallCallback();

} // namespace Social
