// The object track bloc.
#include "Common/Animation/Blocs/xObjectTrackAnimCineBloc.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Editing/xUiEditorControl.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <cmath>

// Moves a game object along an animation track, taken from an animation resource or from the track
// stored in the bloc. GetTrack makes that choice, and the duration, editing, update and drawing
// code all go through it. Entering looks up the target and, for relative motion, records its
// initial transform; Update then samples the track and writes position and rotation to the target.
// Exiting drops the target again.
xREGISTER_CLASS(xCObjectTrackAnimCineBloc);

void xCObjectTrackAnimCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Object track animation"_xs).Icon(xIcons::Geometry).Version(1, 1);
}

xCObjectTrackAnimCineBloc::xCObjectTrackAnimCineBloc() : m_pTarget(*this, xSGoPtrContext::eDefault) {}

// The default constructor runs first, so the target reference is bound to this bloc before its
// value is assigned. Every field is listed by hand; a new one has to be added here or copies lose
// it.
xCObjectTrackAnimCineBloc::xCObjectTrackAnimCineBloc(xCObjectTrackAnimCineBloc const& other)
    : xCObjectTrackAnimCineBloc()
{
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
    m_uLine = other.m_uLine;
    m_pTarget = other.m_pTarget;
    m_rrAnimation = other.m_rrAnimation;
    m_pAnim = other.m_pAnim;
    m_bRelativeToInitialTransform = other.m_bRelativeToInitialTransform;
    m_fSpeed = other.m_fSpeed;
    m_oTrack = other.m_oTrack;
    m_m4InitialTransform = other.m_m4InitialTransform;
    m_fEditedTime = other.m_fEditedTime;
}

xCObjectTrackAnimCineBloc::~xCObjectTrackAnimCineBloc() = default;

bool xCObjectTrackAnimCineBloc::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer) || !m_rrAnimation.Serialize(serializer, "m_rrAnimation") ||
        !m_pTarget.Serialize(serializer, "m_pTarget") ||
        !serializer.Serialize(m_bRelativeToInitialTransform, "m_bRelativeToInitialTransform") ||
        !serializer.Serialize(m_fSpeed, "m_fSpeed"))
        return false;
    // Minor 0 data carries no track of its own, so loading it leaves m_oTrack as it was.
    bool const bHasTrack =
        serializer.IsSaving() || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1;
    return !bHasTrack || serializer.Serialize(static_cast<xISerializable&>(m_oTrack), "m_oTrack");
}

// Without an animation, or with one that has no tracks, the bloc's own track is used. Otherwise
// the first track whose key count is not 1 wins: with counts of 1, 1 and 24 it is the third. If
// every track has a single key the result is null, which callers must handle.
xCAnimationTrack const* xCObjectTrackAnimCineBloc::GetTrack() const
{
    if (m_pAnim.IsNull() || m_pAnim->GetTrackCount() == 0)
        return &m_oTrack;
    for (unsigned u = 0; u < m_pAnim->GetTrackCount(); ++u)
        if (m_pAnim->GetTrack(u).GetKeyCount() != 1)
            return &m_pAnim->GetTrack(u);
    return nullptr;
}

// The address tells which source is in use: only the bloc's own track can be given a new length,
// not one from the resource.
bool xCObjectTrackAnimCineBloc::CanSetDuration() const { return GetTrack() == &m_oTrack; }

float xCObjectTrackAnimCineBloc::GetDuration() const
{
    xCAnimationTrack const* const pTrack = GetTrack();
    // Speeds under 0.01 either way give a duration of 0 instead of a huge quotient. The negated
    // comparison catches a NaN speed as well.
    if (!(std::fabs(m_fSpeed) >= 0.01f) || !pTrack)
        return 0.0f;
    // An empty track still gets a length of 1 s. Otherwise speed scales it: a 6 s track at speed 2
    // lasts 3 s.
    if (pTrack->GetKeyCount() == 0)
        return 1.0f;
    return pTrack->GetDuration() / m_fSpeed;
}

void xCObjectTrackAnimCineBloc::SetDuration(float duration)
{
    // A track with keys only has its last key moved. An empty one gets two default keys, so a
    // duration of 4 puts them at 0 and 4.
    if (m_oTrack.GetKeyCount() > 0)
    {
        m_oTrack.ChangeLastTimeKey(duration);
        return;
    }
    m_oTrack.AddEndKey(0.0f, xCAnimKeyTr(), false);
    m_oTrack.AddEndKey(duration, xCAnimKeyTr(), false);
}

void xCObjectTrackAnimCineBloc::GetSnapPoints(xCTVector<float>& times) const
{
    // For a track from the resource the caller's list is left untouched.
    if (GetTrack() == &m_oTrack)
        times = m_oTrack.GetTimes();
}

void xCObjectTrackAnimCineBloc::GetUiPoints(xCTVector<xCVec2>& points) const
{
    if (GetTrack() != &m_oTrack)
        return;
    for (float const fTime : m_oTrack.GetTimes())
        points.AddCopy(xCVec2(fTime, 1.0f));
}

void xCObjectTrackAnimCineBloc::NotifyCurrentEditedTime(float time)
{
    m_fEditedTime = time;
    // The grid is refreshed because the key found at the edited time may have changed; without an
    // editor there is no instance to tell.
    if (xCUiEditorControl* const pControl = xCUiEditorControl::GetInstance())
        pControl->RefreshPropGrid();
}

int xCObjectTrackAnimCineBloc::_FindInternalKeyIndex() const
{
    float const fTime = (m_fEditedTime - m_fStartTime) / m_fSpeed;
    // Key times must match exactly, so a time between two keys finds none. With equal times the
    // first key is returned.
    for (unsigned u = 0; u < m_oTrack.GetKeyCount(); ++u)
        if (m_oTrack.GetTimes()[u] == fTime)
            return int(u);
    return -1;
}

xCAnimKeyTr const* xCObjectTrackAnimCineBloc::FindInternalKeyAt() const
{
    int const iKey = _FindInternalKeyIndex();
    return iKey < 0 ? nullptr : &m_oTrack.GetKeys()[unsigned(iKey)];
}

xCAnimKeyTr* xCObjectTrackAnimCineBloc::FindInternalKeyAt()
{
    // Shares the const search; casting the const away is valid because this overload runs on a
    // non-const bloc.
    return const_cast<xCAnimKeyTr*>(static_cast<xCObjectTrackAnimCineBloc const*>(this)->FindInternalKeyAt());
}

void xCObjectTrackAnimCineBloc::LoadData()
{
    xICineBloc::LoadData();
    // An empty reference requests nothing, so a bloc without an animation falls back to its own
    // track in GetTrack.
    if (!m_rrAnimation.IsEmpty())
        m_pAnim = xCAnimation::Request(m_rrAnimation, xCRscRequest::Default);
    m_pTarget._TryToResolve();
}

void xCObjectTrackAnimCineBloc::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    xCGameObject* const pTarget = m_pTarget.Get();
    if (!pTarget || !m_bRelativeToInitialTransform)
        return;
    // Built from the object's initial position and rotation, not its current ones, so replaying
    // the bloc gives the same path wherever the object was left.
    m_m4InitialTransform = xCMatrix4();
    m_m4InitialTransform.SetOrientation(pTarget->GetInitialRot());
    m_m4InitialTransform.SetTranslation(pTarget->GetInitialPos());
}

void xCObjectTrackAnimCineBloc::Update(xSTime const& time)
{
    xICineBloc::Update(time);
    xCAnimationTrack const* const pTrack = GetTrack();
    // Uses only the target that is already resolved; Exiting unresolves it, and Entering gets it
    // again.
    xCGameObject* const pTarget = m_pTarget.GetResolved();
    if (!pTrack || !pTarget)
        return;
    float t = time.m_fTotal * m_fSpeed;
    // A negative time, as from a negative speed, counts back from the end of the animation. With a
    // length of 4, t = -9 leaves a remainder of -1 and becomes 3. The bloc's own track has no
    // length to wrap on here and is sampled at 0.
    if (t < 0.0f)
    {
        // One remainder in place of adding the length until t >= 0; without a
        // length to wrap on, t stays at the start.
        float const fLength = m_pAnim.IsNull() ? 0.0f : m_pAnim->GetDuration();
        if (fLength > 0.0f && std::isfinite(t))
        {
            t = std::fmod(t, fLength);
            if (t < 0.0f)
                t += fLength;
            // Adding the length to a tiny negative remainder can round to the length itself, which
            // would be the end and not the start.
            if (t >= fLength)
                t = 0.0f;
        }
        else
            t = 0.0f;
    }
    xCAnimKeyTr oKey;
    pTrack->ComputeValueAtTime(t, oKey, true);
    if (m_bRelativeToInitialTransform)
    {
        // The keys are then offsets from the initial transform: the position is both turned and
        // moved by it, the rotation is combined with its orientation.
        oKey.m_v3Position = m_m4InitialTransform.TransformPoint(oKey.m_v3Position);
        oKey.m_qRotation = m_m4InitialTransform.TransformRotation(oKey.m_qRotation);
    }
    pTarget->SetCurPos(oKey.m_v3Position);
    pTarget->SetCurRot(oKey.m_qRotation);
}

void xCObjectTrackAnimCineBloc::Exiting(xSTime const& time)
{
    m_pTarget.Unresolve();
    xICineBloc::Exiting(time);
}

void xCObjectTrackAnimCineBloc::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, float time) const
{
    xCAnimationTrack const* const pTrack = GetTrack();
    // A path needs two keys; with fewer, nothing is drawn, the marker included.
    if (!pTrack || pTrack->GetKeyCount() < 2)
        return;
    // Read from the target directly and not from m_m4InitialTransform, so the path can be drawn
    // before the bloc has been entered. Without a target the default matrix stays in use.
    xCMatrix4 oFrame;
    if (m_bRelativeToInitialTransform)
        if (xCGameObject const* const pTarget = m_pTarget.TestResolve())
        {
            oFrame.SetOrientation(pTarget->GetInitialRot());
            oFrame.SetTranslation(pTarget->GetInitialPos());
        }
    float const fEnd = pTrack->GetDuration();
    xCTVector<xCVec3> vPath;
    xCAnimKeyTr oKey;
    // Samples the path every 0.3 of track time, and the exact end is added after the loop. A track
    // of length 1 gives points at 0, 0.3, 0.6, 0.9 and 1.
    for (float t = 0.0f; t < fEnd; t += 0.3f)
    {
        pTrack->ComputeValueAtTime(t, oKey, false);
        vPath.AddCopy(oFrame.TransformPoint(oKey.m_v3Position));
    }
    pTrack->ComputeValueAtTime(fEnd, oKey, false);
    vPath.AddCopy(oFrame.TransformPoint(oKey.m_v3Position));
    renderer.DrawLine3d(xCTBuffer<xCVec3 const>(vPath.GetData(), vPath.GetCount()), info.m_oDrawOpt);
    // Outside the bloc's span the path stays visible but has no marker. The negated form also
    // rejects a NaN time.
    if (!(time >= 0.0f && time <= GetDuration()))
        return;
    xCAnimKeyTr oAt;
    pTrack->ComputeValueAtTime(time, oAt, false);
    xCVec3 const vPos = oFrame.TransformPoint(oAt.m_v3Position);
    // A direction is turned by the frame but not moved, unlike the position above.
    xCVec3 const vAt = oFrame.TransformVector(oAt.m_qRotation.ComputeAt());
    xCImDrawOpt const oYellow(info.m_oDrawOpt, xColors::Yellow);
    renderer.DrawSphere(vPos, 0.3f, oYellow);
    renderer.DrawArrow(vPos, vPos + vAt * 0.3f, 0.3f, oYellow);
}
