/*
 * Wraps the phone's services as single Java::Call requests, with null strings sent as empty ones.
 * Calls that report success read the Java boolean from flag. The persistent record travels as
 * text: SavePersistentData turns bytes into hex, and LoadPersistentData checks that text before
 * turning it back.
 */
#include "core/services/QELApp.h"

#include "core/text/Format.h"
#include "platform/java/JavaCall.h"

#include <cctype>
#include <string>

using Java::Value;

namespace {

// Empty text passes, so the caller tests for that itself. "7F0a" passes, "7F0" does not.
bool IsHexBytes(std::string const& text) {
    if (text.size() % 2 != 0)
        return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

bool QELApp::OpenURL(char const* url) {
    return Java::Call("OpenURL", "(Ljava/lang/String;)Z", {Value::Text(url ? url : "")}).flag;
}

bool QELApp::MailTo(char const* address, char const* subject, char const* body) {
    return Java::Call("MailTo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
                      {Value::Text(address ? address : ""), Value::Text(subject ? subject : ""),
                       Value::Text(body ? body : "")})
        .flag;
}

void QELApp::GetUserImage(char const* path, bool camera) {
    Java::Call(camera ? "GetPhotoImage" : "GetLibraryImage", "(Ljava/lang/String;)V", {Value::Text(path ? path : "")});
}

bool QELApp::SavePersistentData(char const* key, QEL::Array<unsigned char> const& bytes) {
    if (bytes.Count() == 0)
        return false;
    // Kept from call to call: the player's record is saved often, and grows seldom.
    static std::string hex;
    // Two digits a byte and one character more for the end, which is not sent: 3 bytes need 7
    // characters, and 6 go to Java.
    hex.resize(static_cast<size_t>(bytes.Count()) * 2 + 1);
    DataToHex(bytes.Data(), bytes.Count(), hex.data());
    return Java::Call("SavePersistentData", "(Ljava/lang/String;Ljava/lang/String;)Z",
                      {Value::Text(key ? key : ""), Value::Text(std::string_view(hex).substr(0, hex.size() - 1))})
        .flag;
}

bool QELApp::LoadPersistentData(char const* key, QEL::Array<unsigned char>& bytes) {
    const std::string text =
        Java::Call("LoadPersistentData", "(Ljava/lang/String;)Ljava/lang/String;", {Value::Text(key ? key : "")}).text;
    // Text that is not whole hex bytes was not written by us: it counts as nothing stored.
    if (text.empty() || !IsHexBytes(text))
        return false;
    // Emptied only after the checks, so a failed load leaves the caller's bytes alone.
    bytes.RemoveAll();
    bytes.Push(0, static_cast<int>(text.size() / 2));
    const int n = HexToData(text.c_str(), bytes.Data());
    // Trims the array to the count HexToData returned.
    bytes.Remove(n, bytes.Count() - n);
    return true;
}
