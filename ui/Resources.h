// Resource numbers of the user-interface library's pictures and icon.
#pragma once

#define IDB_TOOL_PICTURE_0 200  // tool-bar pictures 0 to 9 follow in order
#define IDB_SCAN_PICTURE 220
#define IDB_WARNING_PICTURE 221
#define IDB_COMPLETE_PICTURE 222
#define IDB_COMPLETION_PICTURE 223
// The application icon, for the windows whose design carries an icon of their own.
#define IDI_APP_ICON 224
