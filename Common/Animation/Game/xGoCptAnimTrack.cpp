// The animation-track component: stored form, loading and debug drawing.
#include "Common/Animation/Game/xGoCptAnimTrack.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"

// Keeps a reference to an animation, turns it into a loaded handle while the owner is registered,
// and draws the positions of its first track for debugging. Serialize handles the reference, and
// OnGameRegister fills the handle from it.
xREGISTER_CLASS(xCGoCptAnimTrack);

void xCGoCptAnimTrack::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Anim track component"_xs).Version(1, 1).Icon(xIcons::Animation);
    xMETA_ATTRIBUTE(oClass, 0x01383A72u, m_bLoop).SetLabel("Loop"_xs);
}

bool xCGoCptAnimTrack::Serialize(xISerializer& serializer)
{
    return xCGoComponent::Serialize(serializer) && m_rrAnim.Serialize(serializer, nullptr);
}

void xCGoCptAnimTrack::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    // The state goes back to 0 here, in GameStart and in GameStop, so no value carries over from
    // one run to the next.
    m_u32State = 0;
    if (m_rrAnim.IsEmpty())
        return;
    if (xIMetaClass const* const pClass = xTGetMetaClassOf<xCAnimation>())
        _xLoadResourceByType(m_rrAnim, *pClass, m_pAnim.GrabBaseHandle(), &xCRscRequest::Default, nullptr);
}

void xCGoCptAnimTrack::OnGameUnregister()
{
    // The reference stays, so a later registration can request the animation again.
    m_pAnim.Release();
    xCGoComponent::OnGameUnregister();
}

void xCGoCptAnimTrack::GameStart()
{
    xCGoComponent::GameStart();
    m_u32State = 0;
}

void xCGoCptAnimTrack::GameStop()
{
    m_u32State = 0;
    xCGoComponent::GameStop();
}

void xCGoCptAnimTrack::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    // The handle is null before registration or with an empty reference, and GetTrack(0) needs at
    // least one track.
    if (m_pAnim.IsNull() || m_pAnim->GetTrackCount() == 0)
        return;
    xCAnimationTrack const& rTrack = m_pAnim->GetTrack(0);
    xCTVector<xCVec3> vPoints;
    // The renderer takes a contiguous buffer of vectors while each position sits inside a key, so
    // the positions are gathered first.
    for (xCAnimKeyTr const& rKey : rTrack.GetKeys())
        vPoints.AddCopy(rKey.m_v3Position);
    renderer.DrawPoints(xCTBuffer<xCVec3 const>(vPoints.GetData(), vPoints.GetCount()), xCImDrawOpt::DefaultValues);
}
