/*
 * Backs the platform class with the engine's clock and random generator, and keeps the termination
 * list and debug log in function-local statics.
 */
#include "core/system/QELPlatform.h"

#include "core/containers/Array.h"
#include "core/text/CString.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Created on first use, so a static initialiser in another file can register before this file's
// own globals would be ready.
QEL::Array<QELPlatform::TerminationFn>& TerminationList() {
    static QEL::Array<QELPlatform::TerminationFn> list;
    return list;
}

CString<char>& DebugLog() {
    static CString<char> log;
    return log;
}

} // namespace

uint64_t QELPlatform::GetEpochTime() {
    return Engine::EpochSeconds();
}

uint32_t QELPlatform::GetRandom() {
    return uint32_t(Engine::SharedRandom()());
}

void QELPlatform::Sleep(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::seconds(ms / 1000) + std::chrono::milliseconds(ms % 1000));
}

void QELPlatform::RegisterTermination(TerminationFn fn) {
    TerminationList().Push(fn);
}

void QELPlatform::Terminate() {
    QEL::Array<TerminationFn>& list = TerminationList();
    // Runs backwards, so what was registered later, and may rely on earlier parts, ends first.
    for (int i = list.Count() - 1; i >= 0; --i)
        list[i]();
    list.Purge();
}

void QELPlatform::DebugOutput(const char* text) {
    // Null prints an empty line and logs nothing. The log gets no line feeds: "ab" then "cd" reads
    // "abcd".
    std::puts(text ? text : "");
    if (text)
        DebugLog() += text;
}

const char* QELPlatform::GetDebugLog() {
    return DebugLog().Str();
}

void QELPlatform::ClearDebugLog() {
    DebugLog() = "";
}
