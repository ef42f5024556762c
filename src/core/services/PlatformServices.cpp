// The platform services of the engine layer that reach the Java side: the network state and notifications.
#include "core/system/QELPlatform.h"
#include "core/text/CString.h"
#include "core/textio/StringIO.h"
#include "platform/java/JavaCall.h"

namespace {
// The Java side's one kind of local notification.
constexpr int kNotificationKind = 1;
} // namespace

bool QELPlatform::IsNetworkAvailable() {
    return Java::Call("IsNetworkAvailable", "()Z").flag;
}

void QELPlatform::PushNotification(int /*id*/, wchar_t const* title, wchar_t const* message, int delaySeconds) {
    CString<char> narrowTitle, narrowMessage;
    ConvertWtoA(CString<wchar_t>(title ? title : L""), narrowTitle);
    ConvertWtoA(CString<wchar_t>(message ? message : L""), narrowMessage);
    Java::Call("PushNotification", "(ILjava/lang/String;Ljava/lang/String;I)V",
               {Java::Value::Int(kNotificationKind), Java::Value::Text(narrowTitle.Str()),
                Java::Value::Text(narrowMessage.Str()), Java::Value::Int(delaySeconds)});
}
