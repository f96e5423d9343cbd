#pragma once
// Resource ids shared by the resource scripts and the code.

// The program's icon: the first icon group, which Explorer, the taskbar and Alt+Tab show.
#define QV_ICON_APPLICATION 1
