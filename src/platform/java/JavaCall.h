// The one way to the app's Java side: a static method of the app's Java class, named with its JNI signature, called
// with plain values.
//
//     Java::Answer a = Java::Call("OpenURL", "(Ljava/lang/String;)Z", {Java::Value::Text(url)});
//     if (a.found && a.flag) ...
//
// Two back ends answer: real JNI when a Java VM has loaded the library (`JNI_OnLoad` ran), and otherwise the
// native back end that the host installs (`SetNativeBackend`: desktop answers, or a test's scripted ones). With
// neither, every method counts as missing. A missing or throwing method gives `found == false` and leaves nothing
// pending. Arguments must match the signature's parameters (I, Z, Ljava/lang/String;); a mismatch is a bug.
//
// Ownership: the native back end is borrowed and must outlive its use. Thread: calls come from the main thread;
// the JNI back end attaches a thread that is not yet attached. Failure: `found` is false.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Java {

/// The app's Java class, in JNI's slashed form.
inline constexpr const char* kClassName = "com/vendrakel/adservice/AdController";

struct Value {
    enum class Kind : unsigned char { Int, Bool, Text } kind = Kind::Int;
    int number = 0;
    bool flag = false;
    std::string text;

    static Value Int(int v) { return {Kind::Int, v, false, {}}; }
    static Value Bool(bool v) { return {Kind::Bool, 0, v, {}}; }
    static Value Text(std::string v) { return {Kind::Text, 0, false, std::move(v)}; }
};

/// What a method gave back. Only the field of the signature's return type is set.
struct Answer {
    bool found = false;
    bool flag = false;
    int number = 0;
    std::string text;
};

class IBackend {
public:
    virtual ~IBackend() = default;
    virtual Answer Call(std::string_view method, std::string_view signature, const std::vector<Value>& args) = 0;
};

Answer Call(std::string_view method, std::string_view signature, const std::vector<Value>& args = {});

/// Installs the answers used while no Java VM has loaded the library; null removes them.
void SetNativeBackend(IBackend* backend);
IBackend* NativeBackend();

/// True once a Java VM has loaded the library.
bool HasVirtualMachine();

/// Checks that `args` fit the parameters of `signature`; for the back ends' asserts.
bool ArgumentsMatch(std::string_view signature, const std::vector<Value>& args);

} // namespace Java
