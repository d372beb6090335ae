// The view culler of the game's scene layers: the view's planes and the occluders in view.
#include "Game/Render/xKmViewRenderCuller.h"

#include "Common/Math/Volumes/xFrustum.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmSceneMembers.h"

// Decides which bounding volumes a view need not draw. Setup goes first, once per view: it copies
// the frustum and gathers plane sets for the scene's occluders, dropping those that another one
// hides. The three queries then read that state without changing it, testing the frustum before
// the occluders because it is a single test.
void xCKmViewRenderCuller::Setup(xCMatrix4 const&, xCFrustum const& frustum, xCVec3 const& eye, float, float)
{
    m_oViewPlanes = frustum;
    m_voOccluderPlanes.Clear();
    m_vb3OccluderBoxes.Clear();
    for (xIKmSceneOccluder const* pOccluder = m_pScene->GetOccluders().GetFirst(); pOccluder;
         pOccluder = pOccluder->GetNextInScene())
    {
        xCBox3 const b3Box = pOccluder->GetOccluderBox();
        if (m_oViewPlanes.IsBoxOutside(b3Box))
            continue;
        xCPlaneSet oPlanes;
        if (!pOccluder->BuildOccluder(oPlanes, eye))
            continue;
        // From the last kept to the first: one that hides the new occluder
        // drops it; one the new occluder hides goes.
        bool bHidden = false;
        // Walking backwards keeps the indices still to be visited valid when an entry is removed.
        // Both vectors lose the same index, so box i keeps belonging to plane set i.
        for (unsigned i = m_voOccluderPlanes.GetCount(); i-- > 0;)
        {
            if (m_voOccluderPlanes[i].IsBoxInside(b3Box))
            {
                bHidden = true;
                break;
            }
            if (oPlanes.IsBoxInside(m_vb3OccluderBoxes[i]))
            {
                m_voOccluderPlanes.Remove(i);
                m_vb3OccluderBoxes.Remove(i);
            }
        }
        if (bHidden)
            continue;
        m_voOccluderPlanes.AddCopy(oPlanes);
        m_vb3OccluderBoxes.AddCopy(b3Box);
    }
    // The boxes serve only to compare occluders with each other; the queries need just the planes.
    m_vb3OccluderBoxes.Clear();
}

// One plane set must contain the whole box: a box half behind one occluder and half behind its
// neighbour is still drawn.
bool xCKmViewRenderCuller::IsBoxCulled(xCBox3 const& box) const
{
    if (m_oViewPlanes.IsBoxOutside(box))
        return true;
    for (xCPlaneSet const& rPlanes : m_voOccluderPlanes)
        if (rPlanes.IsBoxInside(box))
            return true;
    return false;
}

bool xCKmViewRenderCuller::IsConeCulled(xCVec3 const& apex, xCVec3 const& direction, float length, float angle) const
{
    if (m_oViewPlanes.IsConeOutside(apex, direction, length, angle))
        return true;
    for (xCPlaneSet const& rPlanes : m_voOccluderPlanes)
        if (rPlanes.IsConeInside(apex, direction, length, angle))
            return true;
    return false;
}

bool xCKmViewRenderCuller::IsSphereCulled(xCVec3 const& centre, float radius) const
{
    if (m_oViewPlanes.IsSphereOutside(centre, radius))
        return true;
    for (xCPlaneSet const& rPlanes : m_voOccluderPlanes)
        if (rPlanes.IsSphereInside(centre, radius))
            return true;
    return false;
}
