// The immediate-mode module's animated spheres.
#include "Common/Math/Drawing/xImRenderModule.h"

#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"

namespace
{
// Keeps a list of animated spheres: adding appends one, Update ages them and drops the finished
// ones, and Draw interpolates position and radius from the elapsed share of the duration. The
// module object itself is defined here.
xCImRenderModule s_oImRenderModule;
} // namespace

xCImRenderAnimatedSphere xCImRenderModule::AddAnimatedSphere(xCVec3 const& from, xCVec3 const& to, float startRadius,
                                                             float endRadius, float duration, xCColor const& color)
{
    // The returned copy is detached: changing it does not affect the sphere in the list.
    xCImRenderAnimatedSphere const oSphere{from, to, startRadius, endRadius, duration, 0.0f, color};
    m_voSpheres.AddCopy(oSphere);
    return oSphere;
}

void xCImRenderModule::Update(xSTime const& time)
{
    // Counting down keeps the indices still to be visited valid when a sphere is removed.
    for (xUInt i = m_voSpheres.GetCount(); i-- > 0;)
    {
        xCImRenderAnimatedSphere& rSphere = m_voSpheres[i];
        rSphere.m_fElapsed += time.m_fDelta;
        // The comparison is strict, so a sphere whose age equals its duration stays and is drawn
        // exactly at its end.
        if (rSphere.m_fElapsed > rSphere.m_fDuration)
            m_voSpheres.Remove(i);
    }
}

void xCImRenderModule::Draw(xCImRenderer const& renderer) const
{
    for (xCImRenderAnimatedSphere const& rSphere : m_voSpheres)
    {
        // A sphere of no duration is drawn at its end until the next step removes it.
        float const t = rSphere.m_fDuration > 0.0f ? rSphere.m_fElapsed / rSphere.m_fDuration : 1.0f;
        // A radius going from 1 to 3 over 2 seconds is 1.5 after half a second, where t is 0.25.
        renderer.DrawSphere(rSphere.m_v3StartPos + (rSphere.m_v3EndPos - rSphere.m_v3StartPos) * t,
                            rSphere.m_fStartRadius + (rSphere.m_fEndRadius - rSphere.m_fStartRadius) * t,
                            xCImDrawOpt(rSphere.m_oColor));
    }
}
