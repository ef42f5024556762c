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
// A call makes no heap allocation of its own: the argument list lives on the caller's stack and a text argument
// borrows the caller's characters, so a value is good only for the call it is written in. A back end that keeps
// arguments past the call copies them.
//
// Ownership: the native back end is borrowed and must outlive its use. Thread: calls come from the main thread;
// the JNI back end attaches a thread that is not yet attached. Failure: `found` is false.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Java {

/// The app's Java class, in JNI's slashed form.
inline constexpr const char* kClassName = "com/vendrakel/adservice/AdController";

struct Value {
    enum class Kind : unsigned char { Int, Bool, Text } kind = Kind::Int;
    int number = 0;
    bool flag = false;
    std::string_view text; ///< borrowed for the call

    static Value Int(int v) { return {Kind::Int, v, false, {}}; }
    static Value Bool(bool v) { return {Kind::Bool, 0, v, {}}; }
    static Value Text(std::string_view v) { return {Kind::Text, 0, false, v}; }
};

using Arguments = std::span<const Value>;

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
    virtual Answer Call(std::string_view method, std::string_view signature, Arguments args) = 0;
};

Answer Call(std::string_view method, std::string_view signature, std::initializer_list<Value> args = {});

/// Installs the answers used while no Java VM has loaded the library; null removes them.
void SetNativeBackend(IBackend* backend);
IBackend* NativeBackend();

/// True once a Java VM has loaded the library.
bool HasVirtualMachine();

/// Checks that `args` fit the parameters of `signature`; for the back ends' asserts.
bool ArgumentsMatch(std::string_view signature, Arguments args);
inline bool ArgumentsMatch(std::string_view signature, std::initializer_list<Value> args) {
    return ArgumentsMatch(signature, Arguments(args.begin(), args.size()));
}

} // namespace Java
