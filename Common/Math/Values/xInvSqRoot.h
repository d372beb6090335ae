// The scale factor behind every normalisation.
#pragma once

#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cmath>

// 1 / sqrt(a_fVal) for a squared length. Where assertions are compiled out
// (as on the device) a zero length gives infinity.
inline xFloat xInvSqRoot(xFloat a_fVal)
{
    xASSERT_FLOAT_GT(a_fVal, xCt::fInvSqRootableEpsilon);
    return 1.0f / std::sqrt(a_fVal);
}
