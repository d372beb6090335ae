// The scale factor behind every normalisation.
#pragma once

#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cmath>

// 1 / sqrt(a_fVal) for a squared length. The assertion reports nothing and
// never stops; a zero length gives infinity, as on the device.
inline xFloat xInvSqRoot(xFloat a_fVal)
{
    xAssertion::TestFloatGt(a_fVal, xCt::fInvSqRootableEpsilon, "a_fVal", "xCt::fInvSqRootableEpsilon", __LINE__);
    return 1.0f / std::sqrt(a_fVal);
}
