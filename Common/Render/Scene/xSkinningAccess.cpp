// The installed skinning access.
#include "Common/Render/Scene/xSkinningAccess.h"

namespace
{
// Keeps a plain pointer to the last installed access; Get returns null until then.
xISkinningAccess const* s_pAccess = nullptr;
} // namespace

xISkinningAccess const* xISkinningAccess::Get() { return s_pAccess; }

void xISkinningAccess::Install(xISkinningAccess const* access) { s_pAccess = access; }
