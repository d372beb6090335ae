// One lit sample of a light-map bake: a valid lumel of an instance, in world
// space, with the light it gathers and the patches it exchanges light with.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

// An exchange with another patch; kept with the patch, unused by the passes.
struct xSLmPatchExchange
{
    unsigned m_uPatch;
    xFloat m_fFactor;
};

struct xCLmPatch
{
    xCVec3 m_v3Position;
    // Unit length: normalised when the patch is made.
    xCVec3 m_v3Normal;
    xFloat m_fPlaneOffset = 0.0f;
    xCColor m_cColor{1.0f, 1.0f, 1.0f, 1.0f};
    xCColor m_cBounceColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The lumel's triangle, the ignored triangle of the patch's rays.
    int m_iTriangle = 0;
    // Patches that exchange light with this one, by index.
    xCTVector<unsigned> m_vuEmitters;
    xCTVector<xSLmPatchExchange> m_voExchanges;
    // Read by the alternative occlusion step; nothing writes it.
    xFloat m_fOcclusion = 0.0f;
};
