#include "platform/java/JavaCall.h"

#include "platform/java/ModifiedUtf8.h"

#include <jni.h>

#include <cassert>

namespace Java {
namespace {

IBackend* g_native = nullptr;
JavaVM* g_vm = nullptr;
jclass g_class = nullptr; // a global reference, taken where the app's class loader can see the class

constexpr jint kVersion = JNI_VERSION_1_6;

JNIEnv* Env() {
    JNIEnv* env = nullptr;
    const jint got = g_vm->GetEnv(reinterpret_cast<void**>(&env), kVersion);
    if (got == JNI_EDETACHED && g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        return nullptr;
    return env;
}

constexpr size_t kMostArguments = 8; // more than any method of the Java class takes
constexpr size_t kShortText = 128;   // texts up to this long cross without a heap copy
constexpr size_t kLongestName = 128; // method names and signatures

// `text` ended by a zero, as JNI wants it: in `shortCopy` when it fits, else in `longCopy`.
const char* Terminated(std::string_view text, char (&shortCopy)[kShortText], std::string& longCopy) {
    if (text.size() < kShortText) {
        text.copy(shortCopy, text.size());
        shortCopy[text.size()] = '\0';
        return shortCopy;
    }
    longCopy.assign(text);
    return longCopy.c_str();
}

// A Java string for narrow text. Text that is not valid modified UTF-8 would make the VM misread it (or abort
// under checking), so it goes across as UTF-16 decoded leniently instead.
jstring MakeString(JNIEnv* env, std::string_view text) {
    if (IsModifiedUtf8(text)) {
        char shortCopy[kShortText];
        std::string longCopy;
        return env->NewStringUTF(Terminated(text, shortCopy, longCopy));
    }
    const std::vector<uint16_t> wide = ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

std::string ReadString(JNIEnv* env, jstring s) {
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

// Calls the method and reads its result by the signature's return type; true unless it threw.
bool Invoke(JNIEnv* env, jclass cls, jmethodID m, char returns, const jvalue* args, Answer& a) {
    jobject object = nullptr;
    switch (returns) {
    case 'Z': a.flag = env->CallStaticBooleanMethodA(cls, m, args) == JNI_TRUE; break;
    case 'I': a.number = env->CallStaticIntMethodA(cls, m, args); break;
    case 'L': object = env->CallStaticObjectMethodA(cls, m, args); break;
    default: env->CallStaticVoidMethodA(cls, m, args); break;
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        if (object)
            env->DeleteLocalRef(object);
        return false;
    }
    if (object) {
        a.text = ReadString(env, static_cast<jstring>(object));
        env->DeleteLocalRef(object);
    }
    return true;
}

Answer CallJni(std::string_view method, std::string_view signature, Arguments args) {
    assert(args.size() <= kMostArguments);
    if (args.size() > kMostArguments || method.size() >= kLongestName || signature.size() >= kLongestName)
        return {};
    JNIEnv* env = Env();
    if (!env)
        return {};
    jclass cls = g_class ? static_cast<jclass>(env->NewLocalRef(g_class)) : env->FindClass(kClassName);
    if (!cls) {
        env->ExceptionClear();
        return {};
    }
    char name[kLongestName];
    char sig[kLongestName];
    std::string unused;
    jmethodID m = env->GetStaticMethodID(cls, Terminated(method, name, unused), Terminated(signature, sig, unused));
    if (!m) {
        env->ExceptionClear(); // NoSuchMethodError: the method is missing, which callers handle
        env->DeleteLocalRef(cls);
        return {};
    }
    jvalue values[kMostArguments] = {};
    jobject locals[kMostArguments] = {};
    size_t localCount = 0;
    bool ok = true;
    for (size_t i = 0; i < args.size() && ok; ++i) {
        switch (args[i].kind) {
        case Value::Kind::Int: values[i].i = args[i].number; break;
        case Value::Kind::Bool: values[i].z = args[i].flag ? JNI_TRUE : JNI_FALSE; break;
        case Value::Kind::Text:
            values[i].l = MakeString(env, args[i].text);
            ok = values[i].l != nullptr;
            if (ok)
                locals[localCount++] = values[i].l;
            else
                env->ExceptionClear();
            break;
        }
    }
    Answer a;
    a.found = ok && Invoke(env, cls, m, signature[signature.find(')') + 1], values, a);
    if (!a.found)
        a = Answer{};
    for (size_t i = 0; i < localCount; ++i)
        env->DeleteLocalRef(locals[i]);
    env->DeleteLocalRef(cls);
    return a;
}

} // namespace

bool ArgumentsMatch(std::string_view signature, Arguments args) {
    if (signature.empty() || signature[0] != '(')
        return false;
    size_t at = 1;
    for (const Value& v : args) {
        const std::string_view rest = signature.substr(at);
        const std::string_view code = v.kind == Value::Kind::Int    ? "I"
                                      : v.kind == Value::Kind::Bool ? "Z"
                                                                    : "Ljava/lang/String;";
        if (!rest.starts_with(code))
            return false;
        at += code.size();
    }
    return at < signature.size() && signature[at] == ')';
}

Answer Call(std::string_view method, std::string_view signature, std::initializer_list<Value> list) {
    const Arguments args(list.begin(), list.size());
    assert(ArgumentsMatch(signature, args));
    if (g_vm)
        return CallJni(method, signature, args);
    if (g_native)
        return g_native->Call(method, signature, args);
    return {};
}

void SetNativeBackend(IBackend* backend) {
    g_native = backend;
}
IBackend* NativeBackend() {
    return g_native;
}
bool HasVirtualMachine() {
    return g_vm != nullptr;
}

} // namespace Java

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), Java::kVersion) != JNI_OK)
        return JNI_ERR;
    Java::g_vm = vm;
    // The thread that loads the library runs Java code, so its class loader finds the app's class; other threads'
    // lookups would see only the system classes.
    if (jclass local = env->FindClass(Java::kClassName)) {
        Java::g_class = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    } else {
        env->ExceptionClear();
    }
    return Java::kVersion;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (Java::g_class && vm->GetEnv(reinterpret_cast<void**>(&env), Java::kVersion) == JNI_OK)
        env->DeleteGlobalRef(Java::g_class);
    Java::g_class = nullptr;
    Java::g_vm = nullptr;
}

} // extern "C"
