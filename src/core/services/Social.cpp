/*
 * Sends sign-in and share requests to the Java side and hands each later answer to the callback
 * waiting for it. A request first fills the slot of its kind in one process-wide table, then makes
 * a Java call whose signature returns nothing; the outcome arrives separately through the handler
 * set by `InstallCallback`, which runs `Answer`. The forms of sharing that take plain text fill a
 * `ShareInfo` and go through the general `Share`, which sends it as JSON.
 */
#include "core/services/Social.h"

#include "core/services/QELApp.h"
#include "core/textio/StringIO.h"
#include "platform/java/Callbacks.h"
#include "platform/java/JavaCall.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace Social {

// Indexed by request kind; null means that kind is free. Slots 2 and 3 have no named kind, but
// `Share` takes them too, as it checks only the range.
Callback* callbacks[kSlots] = {};

namespace {

using Java::Value;

CString<char> Narrow(wchar_t const* text) {
    CString<char> out;
    ConvertWtoA(CString<wchar_t>(text ? text : L""), out);
    return out;
}

} // namespace

void Login(Network network, Callback* callback) {
    // One slot serves every network: while a sign-in to network 0 is pending, one to network 1 is
    // dropped and its callback is not called.
    if (callbacks[SignIn])
        return;
    // After a failed call the slot is cleared only if it still holds this callback, so a request
    // begun meanwhile keeps its own.
    callbacks[SignIn] = callback;
    // The slot is filled before the call: an answer may come back at once.
    if (!Java::Call("SocialLogin", "(I)V", {Value::Int(network)}).found && callbacks[SignIn] == callback)
        callbacks[SignIn] = nullptr;
}

bool IsAuthenticated(Network network) {
    return Java::Call("IsSocialAuthenticated", "(I)Z", {Value::Int(network)}).flag;
}

bool IsAuthenticated() {
    return IsAuthenticated(0) || IsAuthenticated(1);
}

// Empty members are written too: with only `desc` set to "Hi" the text starts
// {"title":"","desc":"Hi","url":"" and goes on through all seven.
CString<char> ShareJson(ShareInfo const& info) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    const std::pair<char const*, CString<char> const*> members[] = {
        {"title", &info.title},         {"desc", &info.desc},     {"url", &info.url},
        {"imagePath", &info.imagePath}, {"invite", &info.invite}, {"request", &info.request},
        {"objectId", &info.objectId}};
    writer.StartObject();
    for (const auto& [key, value] : members) {
        writer.Key(key);
        writer.String(value->Str(), static_cast<rapidjson::SizeType>(value->Length()));
    }
    writer.EndObject();
    return CString<char>(buffer.GetString(), static_cast<int>(buffer.GetSize()));
}

void Share(Network network, int kind, ShareInfo const& info, Callback* callback) {
    // The range is tested before the table is indexed. Kind 0 passes, and then shares its slot
    // with `Login`.
    if (kind < 0 || kind >= kSlots || callbacks[kind])
        return;
    callbacks[kind] = callback;
    const Java::Answer a = Java::Call("SocialShare", "(IILjava/lang/String;)V",
                                      {Value::Int(network), Value::Int(kind), Value::Text(ShareJson(info).Str())});
    if (!a.found && callbacks[kind] == callback)
        callbacks[kind] = nullptr;
}

void Share(Network network, wchar_t const* text, char const* imagePath, char const* url, Callback* callback) {
    ShareInfo info;
    info.desc = Narrow(text);
    info.imagePath = imagePath ? imagePath : "";
    info.url = url ? url : "";
    Share(network, ShareRequest, info, callback);
}

// The text travels in `invite` and `desc` stays empty. The slot is not the one of a plain share,
// so both can be pending together.
void Invite(Network network, wchar_t const* text, char const* imagePath, char const* url, Callback* callback) {
    ShareInfo info;
    info.invite = Narrow(text);
    info.imagePath = imagePath ? imagePath : "";
    info.url = url ? url : "";
    Share(network, InviteRequest, info, callback);
}

void Request(Network network, wchar_t const* text, wchar_t const* objectId, char const* url, Callback* callback) {
    ShareInfo info;
    info.request = Narrow(text);
    info.objectId = Narrow(objectId);
    info.url = url ? url : "";
    Share(network, AppRequest, info, callback);
}

bool Review(char const* url) {
    return QELApp::OpenURL(url);
}

void Like(char const* /*url*/) {}

void Answer(int kind, ResponseCode code) {
    if (kind < 0 || kind >= kSlots || !callbacks[kind])
        return;
    Callback* callback = callbacks[kind];
    callbacks[kind] = nullptr;
    // Calling an empty std::function would throw, so a callback without a target is passed over.
    if (*callback)
        (*callback)(code);
}

// Compares addresses, not what the functions do, and goes through the whole table because one
// callback may wait in several slots.
void Forget(Callback const* callback) {
    for (Callback*& slot : callbacks)
        if (slot == callback)
            slot = nullptr;
}

void InstallCallback() {
    // `Login` sends no kind with its call, so its answer must come back with kind 0 to find the
    // slot.
    Java::SetSocialHandler([](int kind, int code) { Answer(kind, code); });
}

} // namespace Social
