// The Bullet 3.24 adapter.
#include "Common/Physics/Bullet/xBulletAdapter.h"

void xBtCleanProfilerMemory() {}
