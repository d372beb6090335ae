// The apparition's body and facial animation blocs.
#include "Game/Apparition/xKmGirlCineBlocs.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Logic/xGoPtrCheck.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Game/App/xKmIcons.h"
#include "Game/Apparition/xKmGirlGo.h"

#include <cfloat>
#include <cmath>

// Plays an animation on the girl for the time a cinematic bloc lasts, on her body or on her face.
// The body bloc resolves her and requests its animation at load, wraps it in its own animatics
// group and lends her that group; entering then plays it and exiting stops it. Unloading has to
// take the group back before the animation is released. The facial bloc lends nothing: it passes
// its animation straight to her on entering and tells her to stop on exiting.
xREGISTER_CLASS(xCKmGirlAnimCineBloc);
xREGISTER_CLASS(xCKmGirlFacialCineBloc);

namespace
{
// Loaded class info is asked for only when reading; a save writes the current layout, so it
// answers with the current minor version.
xUInt32 _xMinorOf(xISerializer& serializer, xUInt32 classId, xUInt32 current)
{
    return serializer.IsSaving() ? current : serializer.GetLoadedClassInfo(classId).GetMinorVersion();
}

// A non-null pointer is not enough: a resource that still has its default content counts as not
// loaded, so it is neither measured, lent nor played.
bool _xIsLoaded(xCTResourcePtr<xCAnimation> const& animation)
{
    return !animation.IsNull() && !animation->IsDefaultContent();
}

xCTResourcePtr<xCAnimation> _xRequest(xCTResourceRef<xCAnimation> const& reference)
{
    return reference.IsEmpty() ? xCTResourcePtr<xCAnimation>() : xCAnimation::Request(reference, xCRscRequest::Default);
}

// The class is set after the assignment, so the target stays typed as an animation whatever class
// the incoming reference carried.
void _xTakeReference(xCTResourceRef<xCAnimation>& target, xCResourceRef const& reference)
{
    target = reference;
    target.SetResourceClass(xCTRegisterClass<xCAnimation>::MetaClass());
}
} // namespace

// ---------------------------------------------------------------------------
// Body animation.

void xCKmGirlAnimCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Girl animation"_xs).Icon(xIcons::KmGirl).Version(1, c_uCurrentMinor);
    // A property rather than a plain attribute, so that an edit goes through UiSetAnimRef and
    // reloads the bloc. The attributes below are bare members: a new blend time reaches the group
    // only at the next _CopyAnimToGroup, a new girl only at the next LoadData.
    xMETA_PROPERTY(oClass, 127676027u, UiGetAnimRef, UiSetAnimRef).SetLabel("Animation"_xs);
    xMETA_ATTRIBUTE(oClass, 127676029u, m_pTeleport);
    xMETA_ATTRIBUTE(oClass, 127676028u, m_pGirl);
    xMETA_ATTRIBUTE(oClass, 127676030u, m_fBlendTimeIn).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 127676033u, m_fPlaySpeed).SetUnit(xCUnit::Ratio);
    auto& rDuration = xMETA_ATTRIBUTE(oClass, 127676035u, m_fDuration);
    rDuration.SetUnit(xCUnit::S);
    rDuration.SetMin(0.0f);
    rDuration.SetHelp("Set to '0' to use animation length"_xs);
    xMETA_ATTRIBUTE(oClass, 127676038u, m_fAnimStart).SetUnit(xCUnit::S);
}

xCKmGirlAnimCineBloc::xCKmGirlAnimCineBloc()
    : m_rrAnim(xCResourceRef(xTGetMetaClassOf<xCAnimation>())), m_pTeleport(*this, xSGoPtrContext::eDefault),
      m_pGirl(*this, xSGoPtrContext::eDefault)
{
    // _CopyAnimToGroup dereferences alternate 0 unchecked, so it must exist from construction on.
    m_oGroup.AddAlternate();
}

// Destroying a loaded bloc must still take m_oGroup back from the girl, who would otherwise keep a
// group that dies with this object. The base destructor runs too late to reach this override.
xCKmGirlAnimCineBloc::~xCKmGirlAnimCineBloc()
{
    if (m_bDataLoaded)
        xCKmGirlAnimCineBloc::UnloadData();
}

// The order of the reads is the stored format and differs from the order of the attributes above;
// the chain stops at the first failure.
bool xCKmGirlAnimCineBloc::Serialize(xISerializer& serializer)
{
    return xICineBloc::Serialize(serializer) && m_rrAnim.Serialize(serializer, nullptr) &&
           m_pGirl.Serialize(serializer, nullptr) && serializer.Serialize(m_fBlendTimeIn, nullptr) &&
           m_pTeleport.Serialize(serializer, nullptr) && serializer.Serialize(m_fPlaySpeed, nullptr) &&
           serializer.Serialize(m_fDuration, nullptr) && serializer.Serialize(m_fAnimStart, nullptr);
}

// An explicit m_fDuration wins; 0 means what is left of the animation after m_fAnimStart, at the
// play speed. A 4 s animation started at 1 s with speed 2 lasts (4 - 1) / 2 = 1.5 s. With no
// loaded animation, or a speed under 1e-7 that can't be divided by, the stored 0 is returned.
float xCKmGirlAnimCineBloc::GetDuration() const
{
    if (m_fPlaySpeed >= 1e-7f && m_fDuration == 0.0f && _xIsLoaded(m_pAnim))
    {
        // A start past the animation's end gives an empty bloc, not a negative one.
        float const fLength = (m_pAnim->GetDuration() - m_fAnimStart) / m_fPlaySpeed;
        return fLength > 0.0f ? fLength : 0.0f;
    }
    return m_fDuration;
}

void xCKmGirlAnimCineBloc::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const
{
    if (type != xSGameCheck::ePreStart)
        return;
    // The girl is required, so an empty reference warns too; the teleport target is optional and
    // warns only when it is named but not found.
    xWarnIfGoPtrEmptyOrNotFound(report, m_pGirl, "Play anim Cine Bloc Girl"_xs, 0, atom);
    xWarnIfGoPtrNotFound(report, m_pTeleport, "Play anim Cine Bloc Teleport"_xs, 0, atom);
}

void xCKmGirlAnimCineBloc::UiSetAnimRef(xCResourceRef const& reference)
{
    // Remembered first because UnloadData ends the loaded state; a bloc that wasn't loaded only
    // takes the reference and requests nothing until LoadData.
    bool const bLoaded = m_bDataLoaded;
    if (bLoaded)
        UnloadData();
    m_pAnim.Release();
    _xTakeReference(m_rrAnim, reference);
    if (bLoaded)
        LoadData();
}

// Brings the group in line with m_pAnim, in both directions: called after a request it fills
// alternate 0, called after a release it drops the group's own hold on the animation. The loaded
// flag is touched only when it changes.
void xCKmGirlAnimCineBloc::_CopyAnimToGroup()
{
    xCAlternateAnimatic& rAlternate = *m_oGroup.GetAlternate(0);
    if (_xIsLoaded(m_pAnim))
    {
        rAlternate.m_rrAnimation = m_rrAnim;
        rAlternate.m_pAnimation = m_pAnim;
        if (!m_oGroup.IsLoaded())
            m_oGroup._SetLoaded(true);
    }
    else
    {
        rAlternate.m_pAnimation.Release();
        if (m_oGroup.IsLoaded())
            m_oGroup._SetLoaded(false);
    }
    m_oGroup.SetBlendInDuration(m_fBlendTimeIn);
}

void xCKmGirlAnimCineBloc::LoadData()
{
    xICineBloc::LoadData();
    m_pHeldGirl = m_pGirl.Get();
    // An animation handed in directly through m_pAnim is enough, even with an empty reference;
    // with neither, the girl is held but gets no group.
    if (m_rrAnim.IsEmpty() && m_pAnim.IsNull())
        return;
    if (m_pAnim.IsNull())
        m_pAnim = _xRequest(m_rrAnim);
    // The group must be filled before it is lent to her.
    _CopyAnimToGroup();
    _RefreshAnimaticGroupRegistrationToGirl(m_pHeldGirl);
}

// A null girl takes the group back, a non-null one lends it. While it is lent, a call with another
// girl does nothing, so moving it takes a null call first. Nothing is lent until the animation is
// loaded.
void xCKmGirlAnimCineBloc::_RefreshAnimaticGroupRegistrationToGirl(xCKmGirlGo* girl)
{
    if (!girl && m_pGroupGirl)
    {
        m_pGroupGirl->RemoveExternalAnimaticGroup(m_oGroup);
        // The group object outlives its registration and can be lent again, so the old id is not
        // kept.
        m_oGroup.m_iId = -1;
        m_pGroupGirl = nullptr;
    }
    else if (girl && !m_pGroupGirl && _xIsLoaded(m_pAnim))
    {
        girl->AddExternalAnimaticGroup(m_oGroup);
        m_pGroupGirl = girl;
    }
}

void xCKmGirlAnimCineBloc::UnloadData()
{
    if (m_pHeldGirl)
    {
        // Comes before the release below, so that she no longer has the group when its animation
        // goes.
        _RefreshAnimaticGroupRegistrationToGirl(nullptr);
        m_pHeldGirl = nullptr;
    }
    if (!m_pAnim.IsNull())
    {
        m_pAnim.Release();
        _CopyAnimToGroup();
    }
    m_pGirl.Unresolve();
    xICineBloc::UnloadData();
}

void xCKmGirlAnimCineBloc::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    if (!m_pHeldGirl)
        return;
    // The teleport needs no animation: a bloc whose animation is missing still places her at the
    // target.
    if (xCGameObject* const pTarget = m_pTeleport.Get())
        m_pHeldGirl->Teleport(pTarget->GetPos(), pTarget->GetRot());
    if (!_xIsLoaded(m_pAnim))
        return;
    // Marks this bloc as the one driving her; Exiting acts only while that still holds.
    m_pHeldGirl->m_oGoControl._SetCurrent(*this, true);
    // Playback needs the group to be registered with her. The start position follows the time
    // given: with m_fAnimStart 1, a total of 0.5 s and speed 2 it begins at 1 + 0.5 * 2 = 2 s.
    if (m_pGroupGirl)
        m_pHeldGirl->PlayCinematicAnimatic(
            m_oGroup, xCAnimPlayParam(false, xSRootMotion::EType(0), m_fAnimStart + time.m_fTotal * m_fPlaySpeed,
                                      m_fPlaySpeed, -FLT_MAX));
}

// Draws the whole root track, whatever m_fAnimStart and m_fPlaySpeed say.
void xCKmGirlAnimCineBloc::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, float) const
{
    xCAnimGraphic3dObject const* const pBody = m_pHeldGirl ? m_pHeldGirl->GetAnimObject() : nullptr;
    if (!pBody || pBody->GetSkeleton().IsNull() || !_xIsLoaded(m_pAnim))
        return;
    xCAnimationTrack const* const pTrack = m_pAnim->GetRootTrack(*pBody->GetSkeleton());
    if (!pTrack || pTrack->GetKeyCount() == 0)
        return;
    xCVec3 v3Place = m_pHeldGirl->GetPos();
    xCQuaternion qPlace = m_pHeldGirl->GetRot();
    // Entering would move her to the target, so the path starts there when the target is already
    // resolved, and at her present place otherwise. The rotation goes through her own teleport
    // rule to match.
    if (xCGameObject const* const pTarget = m_pTeleport.GetResolved())
    {
        v3Place = pTarget->GetPos();
        qPlace = xCKmGirlGo::_ComputeTeleportRot(pTarget->GetRot());
    }
    static constexpr unsigned c_uSamples = 32;
    xCVec3 av3Path[c_uSamples + 1];
    float const fDuration = pTrack->GetDuration();
    // The bound is inclusive: 32 steps give 33 points, the last exactly at the track's end. A 4 s
    // track is sampled every 0.125 s.
    for (unsigned i = 0; i <= c_uSamples; ++i)
    {
        xCAnimKeyTr oKey;
        pTrack->ComputeValueAtTime(fDuration * float(i) / float(c_uSamples), oKey, false);
        av3Path[i] = v3Place + qPlace.TransformVector(oKey.m_v3Position);
    }
    renderer.DrawLine3d(xCTBuffer<xCVec3 const>(av3Path, c_uSamples + 1), info.m_oDrawOpt);
}

void xCKmGirlAnimCineBloc::Exiting(xSTime const& time)
{
    xICineBloc::Exiting(time);
    // If something else has taken control of her since, its animation must be left running.
    if (!m_pHeldGirl || !m_pHeldGirl->m_oGoControl.IsCurrent(*this))
        return;
    m_pHeldGirl->StopCinematicAnim();
    m_pHeldGirl->m_oGoControl._SetCurrent(*this, false);
}

// ---------------------------------------------------------------------------
// Facial animation.

void xCKmGirlFacialCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Girl facial"_xs).Icon(xIcons::KmGirl).Version(1, c_uCurrentMinor);
    xMETA_PROPERTY(oClass, 127676018u, UiGetAnimRef, UiSetAnimRef).SetLabel("Animation"_xs);
    xMETA_ATTRIBUTE(oClass, 127676021u, m_pGirl);
    xMETA_ATTRIBUTE(oClass, 142079448u, m_fPlaySpeed);
    xMETA_ATTRIBUTE(oClass, 142079387u, m_fDuration);
    xMETA_ATTRIBUTE(oClass, 142079449u, m_fAnimStart);
}

xCKmGirlFacialCineBloc::xCKmGirlFacialCineBloc()
    : m_rrAnim(xCResourceRef(xTGetMetaClassOf<xCAnimation>())), m_pGirl(*this, xSGoPtrContext::eDefault)
{
}

bool xCKmGirlFacialCineBloc::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer) || !m_rrAnim.Serialize(serializer, nullptr) ||
        !m_pGirl.Serialize(serializer, nullptr))
        return false;
    // Speed, duration and start came with minor version 1. Data of minor 0 ends after the girl, so
    // reading on would run into what follows; the members then keep their defaults of 1, 0 and 0.
    if (serializer.IsSaving() || _xMinorOf(serializer, c_u32MetaClassId, c_uCurrentMinor) >= 1)
        return serializer.Serialize(m_fPlaySpeed, nullptr) && serializer.Serialize(m_fDuration, nullptr) &&
               serializer.Serialize(m_fAnimStart, nullptr);
    return true;
}

// A non-zero m_fDuration is returned without looking at the animation; otherwise the length is 0
// until the animation is loaded.
float xCKmGirlFacialCineBloc::GetDuration() const
{
    if (m_fDuration != 0.0f)
        return m_fDuration;
    if (!_xIsLoaded(m_pAnim))
        return 0.0f;
    float const fLength = m_pAnim->GetDuration() * m_fPlaySpeed - m_fAnimStart;
    return fLength > 0.0f ? fLength : 0.0f;
}

void xCKmGirlFacialCineBloc::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const
{
    if (type == xSGameCheck::ePreStart)
        xWarnIfGoPtrEmptyOrNotFound(report, m_pGirl, "Play Girl facial cine bloc"_xs, 0, atom);
}

// Unlike the body bloc, this requests the new animation at once, even when the bloc isn't loaded.
// A facial animation already started on the girl isn't restarted; the new one is used at the next
// Entering.
void xCKmGirlFacialCineBloc::UiSetAnimRef(xCResourceRef const& reference)
{
    m_pAnim.Release();
    _xTakeReference(m_rrAnim, reference);
    if (!m_rrAnim.IsEmpty())
        m_pAnim = _xRequest(m_rrAnim);
}

void xCKmGirlFacialCineBloc::LoadData()
{
    xICineBloc::LoadData();
    // The class has no UnloadData of its own, so m_pAnim can survive from an earlier load or from
    // UiSetAnimRef and is then reused.
    if (!m_rrAnim.IsEmpty() && m_pAnim.IsNull())
        m_pAnim = _xRequest(m_rrAnim);
    // The result is dropped on purpose: the call resolves the reference at load time, ahead of
    // Entering.
    m_pGirl.Get();
}

void xCKmGirlFacialCineBloc::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    xCKmGirlGo* const pGirl = m_pGirl.Get();
    if (pGirl && _xIsLoaded(m_pAnim))
        pGirl->PlayFacialAnim(m_pAnim, m_fAnimStart, m_fPlaySpeed);
}

void xCKmGirlFacialCineBloc::Exiting(xSTime const& time)
{
    xICineBloc::Exiting(time);
    // Uses the girl only if she is already resolved, and sends the stop even when Entering had no
    // loaded animation to play.
    if (xCKmGirlGo* const pGirl = m_pGirl.GetResolved())
        pGirl->StopFacialAnim();
}
