/*
 * Bounds a placed extent in three steps: it checks the frame, takes the extent's local box, then
 * adds up what each local half size reaches along the scene axes. The caller's box is written only
 * on success.
 */
#include "Game/World/xKmZoneBox.h"

#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xExtentUnion.h"

#include <cmath>

bool xKmComputeZoneBox(xCExtentUnion const& extent, xCMatrix4 const& frame, xCBox3& box)
{
    for (xUInt uRow = 0; uRow < 3; ++uRow)
    {
        xCVec3 const vRow = frame.GetRow(uRow);
        xCVec3 const vNext = frame.GetRow((uRow + 1) % 3);
        float const fDot = vRow.m_fX * vNext.m_fX + vRow.m_fY * vNext.m_fY + vRow.m_fZ * vNext.m_fZ;
        // Negated comparisons also refuse a NaN. The three row pairs tested are 0-1, 1-2 and 2-0.
        if (!(std::fabs(vRow.GetNorm() - 1.0f) <= 1e-4f) || !(std::fabs(fDot) <= 1e-4f))
            return false;
    }
    float const fHuge = 3.4028235e38f;
    // Starts inverted, so an extent that adds nothing leaves negative half sizes, refused below.
    xCBox3 oLocal(xCVec3(fHuge, fHuge, fHuge), xCVec3(-fHuge, -fHuge, -fHuge));
    extent.ComputeBounding(oLocal);
    // The local box's centre in the frame, and its half sizes along the
    // frame's axes summed onto the scene's.
    xCVec3 const vCenter = frame.TransformPoint(oLocal.GetCenter());
    xCVec3 const vHalf = oLocal.GetExtent() * 0.5f;
    xCVec3 vReach = xCVec3::Null;
    float const afHalf[3] = {vHalf.m_fX, vHalf.m_fY, vHalf.m_fZ};
    for (xUInt uRow = 0; uRow < 3; ++uRow)
    {
        xCVec3 const vRow = frame.GetRow(uRow);
        // A unit half size on each axis, turned 45 degrees about Y, reaches about 1.414 on X and Z
        // and 1 on Y.
        vReach = vReach + xCVec3(std::fabs(vRow.m_fX), std::fabs(vRow.m_fY), std::fabs(vRow.m_fZ)) * afHalf[uRow];
    }
    xCBox3 const oBox(vCenter - vReach, vCenter + vReach);
    bool const bFinite = std::isfinite(oBox.m_v3Min.m_fX) && std::isfinite(oBox.m_v3Min.m_fY) &&
                         std::isfinite(oBox.m_v3Min.m_fZ) && std::isfinite(oBox.m_v3Max.m_fX) &&
                         std::isfinite(oBox.m_v3Max.m_fY) && std::isfinite(oBox.m_v3Max.m_fZ) &&
                         !(vHalf.m_fX < 0.0f) && !(vHalf.m_fY < 0.0f) && !(vHalf.m_fZ < 0.0f);
    if (bFinite)
        box = oBox;
    return bFinite;
}
