// The occlusion context: its occluders and the hidden volumes it builds for
// each view.
#include "Common/Game/Graphics/xOcclusionSceneContext.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Graphics/xQuadOccluderGo.h"
#include "Common/Math/Volumes/xFrustum.h"

// Keeps a list of occluders and turns it, one view at a time, into plane sets held by the culler,
// which reaches _CullerSetup through the fill call bound in the constructor. Occluders and context
// point at each other, so the side that goes first must tell the other. Set j of the culler and
// kept box j describe the same occluder, and the two are edited together.
xREGISTER_CLASS(xCOcclusionSceneContext);

xCOcclusionSceneContext::xCOcclusionSceneContext()
{
    m_oCuller.SetFillCall(xCPlanesetsRenderCuller::xTFillCall(this, &xCOcclusionSceneContext::_CullerSetup));
}

xIMetaClass* xCOcclusionSceneContext::GetMetaClass() const
{
    return xCTRegisterClass<xCOcclusionSceneContext>::ms_pMetaClass;
}

xUInt32 xCOcclusionSceneContext::GetClassId() const { return c_u32MetaClassId; }

xCOcclusionSceneContext::~xCOcclusionSceneContext() { _ForgetOccluders(); }

void xCOcclusionSceneContext::RemoveFromScene(xIGameScene& scene)
{
    _ForgetOccluders();
    xIGameSceneContext::RemoveFromScene(scene);
}

void xCOcclusionSceneContext::RegisterQuadOccluderGo(xCQuadOccluderGo& occluder) { m_vpOccluders.AddCopy(&occluder); }

void xCOcclusionSceneContext::UnregisterQuadOccluderGo(xCQuadOccluderGo& occluder)
{
    for (unsigned i = 0; i < m_vpOccluders.GetCount(); ++i)
        if (m_vpOccluders[i] == &occluder)
        {
            m_vpOccluders.Remove(i);
            return;
        }
}

void xCOcclusionSceneContext::_CullerSetup(xCRenderCullerSetupParam const& param)
{
    m_oCuller.ClearPlaneSets();
    m_uKeptCount = 0;
    if (m_vpOccluders.IsEmpty())
        return;
    xCPlaneSet const& rFrustum = param.m_oFrustum;
    for (xCQuadOccluderGo const* pOccluder : m_vpOccluders)
    {
        xCBox3 const& rBox = pOccluder->GetWorldBounding();
        if (rFrustum.IsBoxOutside(rBox))
            continue;
        xCPlaneSet& rVolume = m_oCuller.AddPlaneSet();
        // A quad that yields no volume gives back the set just added, which keeps the sets aligned
        // with the kept boxes.
        if (!rVolume.ComputeFromXYQuad(param.m_v3Eye, pOccluder->GetInitialMatrix(), pOccluder->m_v2HalfSize))
        {
            m_oCuller.RemovePlaneSet(m_oCuller.GetPlaneSetCount() - 1);
            continue;
        }
        bool bHidden = false;
        // The new volume is last; walk the kept ones before it from the last.
        for (unsigned j = m_oCuller.GetPlaneSetCount() - 1; j-- > 0;)
        {
            if (m_oCuller.GetPlaneSet(j).IsBoxInside(rBox))
            {
                bHidden = true;
                break;
            }
            if (rVolume.IsBoxInside(m_vKeptBoxes[j]))
            {
                m_oCuller.RemovePlaneSet(j);
                // Closing the gap keeps box and set indices equal: with three kept boxes and j =
                // 0, boxes 1 and 2 move to 0 and 1 and the count drops to 2.
                for (unsigned k = j + 1; k < m_uKeptCount; ++k)
                    m_vKeptBoxes[k - 1] = m_vKeptBoxes[k];
                --m_uKeptCount;
            }
        }
        if (bHidden)
            m_oCuller.RemovePlaneSet(m_oCuller.GetPlaneSetCount() - 1);
        else
        {
            // Slots left from an earlier view are overwritten; the storage grows only when the
            // count has reached its end.
            if (m_uKeptCount == m_vKeptBoxes.GetCount())
                m_vKeptBoxes.Add();
            m_vKeptBoxes[m_uKeptCount++] = rBox;
        }
    }
}

void xCOcclusionSceneContext::_ForgetOccluders()
{
    // _ForgetContext only nulls the back pointer and does not unregister, so the list is not
    // altered during the walk.
    for (xCQuadOccluderGo* pOccluder : m_vpOccluders)
        pOccluder->_ForgetContext();
    m_vpOccluders.Clear();
}
