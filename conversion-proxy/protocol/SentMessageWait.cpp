#include "conversion-proxy/protocol/SentMessageWait.h"

namespace transmute {

void HandleSentMessages() {
    // PeekMessage delivers every pending sent message before it looks at the
    // queue; with only sent messages in its mask it returns nothing posted.
    MSG message;
    ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

bool WaitHandlingSentMessages(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        HandleSentMessages();
        if (done()) return true;
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= timeoutMs) return false;
        const DWORD left = timeoutMs - elapsed;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, left < pollMs ? left : pollMs, QS_SENDMESSAGE);
    }
}

bool WaitForObjectHandlingSentMessages(HANDLE object, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        HandleSentMessages();
        const DWORD elapsed = ::GetTickCount() - start;
        const DWORD left = elapsed >= timeoutMs ? 0 : timeoutMs - elapsed;
        const DWORD result = ::MsgWaitForMultipleObjects(1, &object, FALSE, left, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0) return true;
        if (result == WAIT_OBJECT_0 + 1) continue;  // a sent message arrived
        if (result == WAIT_TIMEOUT || left == 0) return ::WaitForSingleObject(object, 0) == WAIT_OBJECT_0;
        if (result == WAIT_FAILED) return false;
    }
}

}  // namespace transmute
