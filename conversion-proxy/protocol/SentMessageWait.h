// Waiting on the thread of a window without shutting out the messages that
// other threads and processes send to it.
//
// A thread blocked in a plain wait cannot take a sent message, so a peer that
// sends to it (the host's OnFileInfo, the hand-shake answer) would hang with
// it. These waits let sent messages in while they wait, as SendMessage itself
// does, but leave posted messages in the queue for the thread's message loop.
#pragma once

#include <windows.h>

#include <functional>

namespace transmute {

// Handles the messages sent to this thread that are waiting now; takes no
// posted message from the queue.
void HandleSentMessages();

// Waits until done() answers true, checking it at least every pollMs, for at
// most timeoutMs; true when done() answered true. Sent messages are handled meanwhile.
bool WaitHandlingSentMessages(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs = 1);

// Waits until the object is signalled, for at most timeoutMs; true when it
// was. Sent messages are handled meanwhile.
bool WaitForObjectHandlingSentMessages(HANDLE object, DWORD timeoutMs);

}  // namespace transmute
