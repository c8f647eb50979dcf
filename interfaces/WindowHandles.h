// Window-system handle types for interface signatures, without pulling
// <windows.h> into every component header. <windows.h> (in its default strict
// mode) declares HWND as HWND__* and HICON as HICON__*, so callers pass their
// HWND and HICON values unchanged and implementations may spell them either way.
#pragma once

struct HWND__;
struct HICON__;
