// The marker-to-marker move bloc.
#include "Common/Animation/Blocs/xCineBlocDummyAnim.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <cmath>
#include <numbers>

// Entering samples both markers once, applies the world offsets and stores the two end transforms;
// Update then blends between them by elapsed time and writes the result to the target. Markers
// that move during the span therefore do not bend the path. Entering also notes whether the ends
// differ in position and in rotation, and Update skips a part whose ends match once its first
// write is done. DebugDraw uses none of this sampled state.
xREGISTER_CLASS(xCCineBlocDummyAnim);

namespace
{
float _Clamp01(float value)
{
    // NaN fails the first test and comes out as 0. Otherwise -0.5 gives 0, 0.3 stays 0.3 and 1.2
    // gives 1.
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}
} // namespace

void xCCineBlocDummyAnim::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Object anim cinematic bloc"_xs).Version(1, 3);
    xMETA_ATTRIBUTE(oClass, 0x019D6071u, m_pTarget);
    xMETA_ATTRIBUTE(oClass, 0x019D6072u, m_pPoint1);
    xMETA_ATTRIBUTE(oClass, 0x019D6073u, m_pPoint2);
    xMETA_ATTRIBUTE(oClass, 0x019D6070u, m_fDuration).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x019D6074u, m_bEaseInOut);
    xMETA_ATTRIBUTE(oClass, 0x08B9F89Bu, m_v3LocalOffset).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x08B9F89Au, m_v3WorldOffset).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x08B9F89Cu, m_qWorldRotationOffset);
}

xCCineBlocDummyAnim::xCCineBlocDummyAnim()
    : m_pTarget(*this, xSGoPtrContext::eDefault), m_pPoint1(*this, xSGoPtrContext::eDefault),
      m_pPoint2(*this, xSGoPtrContext::eDefault)
{
}

// Starts from the default constructor so the three references are bound to this bloc, not to the
// source. The base is default-built too, so its fields are listed by hand, and a new field must be
// added here to survive a copy. The sampled ends and flags keep their defaults: a copy stays
// inactive until its own Entering.
xCCineBlocDummyAnim::xCCineBlocDummyAnim(xCCineBlocDummyAnim const& other) : xCCineBlocDummyAnim()
{
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
    m_uLine = other.m_uLine;
    m_pTarget = other.m_pTarget;
    m_pPoint1 = other.m_pPoint1;
    m_pPoint2 = other.m_pPoint2;
    m_fDuration = other.m_fDuration;
    m_bEaseInOut = other.m_bEaseInOut;
    m_v3LocalOffset = other.m_v3LocalOffset;
    m_v3WorldOffset = other.m_v3WorldOffset;
    m_qWorldRotationOffset = other.m_qWorldRotationOffset;
}

xCCineBlocDummyAnim::~xCCineBlocDummyAnim() = default;

bool xCCineBlocDummyAnim::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer) || !serializer.Serialize(m_fDuration, "m_fDuration") ||
        !m_pTarget.Serialize(serializer, "m_pTarget") || !m_pPoint1.Serialize(serializer, "m_pPoint1") ||
        !m_pPoint2.Serialize(serializer, "m_pPoint2") || !serializer.Serialize(m_bEaseInOut, "m_bEaseInOut"))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving writes the newest layout, so this 3 must match the minor given to Version in
    // StaticConstructor. Data of minor 1 holds the world offset only: the two later reads are
    // skipped and those fields keep their present values.
    xUInt32 const m = bSaving ? 3u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if ((bSaving || m >= 1) && !m_v3WorldOffset.Serialize(serializer, "m_v3WorldOffset"))
        return false;
    if ((bSaving || m >= 2) && !m_v3LocalOffset.Serialize(serializer, "m_v3LocalOffset"))
        return false;
    return !(bSaving || m >= 3) || m_qWorldRotationOffset.Serialize(serializer, "m_qWorldRotationOffset");
}

void xCCineBlocDummyAnim::BuildShortName(xCTString<char>& name) const { name = m_pTarget.GetTargetName(); }

void xCCineBlocDummyAnim::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const
{
    if (type != xSGameCheck::ePreStart)
        return;
    xWarnIfGoPtrNotFound(report, m_pTarget, "CineBloc Obj Anim: Unknown animated object"_xs, 0, atom);
    xWarnIfGoPtrNotFound(report, m_pPoint1, "CineBloc Obj Anim: Unknown P1"_xs, 0, atom);
    xWarnIfGoPtrNotFound(report, m_pPoint2, "CineBloc Obj Anim: Unknown P2"_xs, 0, atom);
}

xCQuaternion xCCineBlocDummyAnim::CombineRotationOffset(xCQuaternion const& offset, xCQuaternion const& rotation)
{
    return offset * rotation;
}

void xCCineBlocDummyAnim::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    xCGameObject* const pTarget = m_pTarget.Get();
    xCGameObject* const pPoint1 = m_pPoint1.Get();
    xCGameObject* const pPoint2 = m_pPoint2.Get();
    // Without both markers the old samples stay in place, but m_bIsActive below turns false and
    // Update ignores them.
    if (pPoint1 && pPoint2)
    {
        m_v3StartPos = pPoint1->GetPos() + m_v3WorldOffset;
        m_v3EndPos = pPoint2->GetPos() + m_v3WorldOffset;
        m_qStartRot = CombineRotationOffset(m_qWorldRotationOffset, pPoint1->GetRot());
        m_qEndRot = CombineRotationOffset(m_qWorldRotationOffset, pPoint2->GetRot());
        m_bMoves = !(m_v3StartPos == m_v3EndPos);
        m_bRotates = m_qStartRot != m_qEndRot;
        // Forces one write of both rotation and position, which places the target even when the
        // two ends are equal.
        m_bFirstUpdate = true;
    }
    m_bIsActive = pTarget && pPoint1 && pPoint2;
}

void xCCineBlocDummyAnim::Update(xSTime const& time)
{
    xICineBloc::Update(time);
    xCGameObject* const pTarget = m_pTarget.GetResolved();
    if (!m_bIsActive || !pTarget)
        return;
    // The time is divided as it comes, so it must count from the bloc's start: 2 s of a 5 s bloc
    // gives 0.4. A duration of 0 or less skips the division and holds the start.
    float p = m_fDuration > 0.0f ? _Clamp01(time.m_fTotal / m_fDuration) : 0.0f;
    // Cosine ease that keeps the ends and the middle: 0, 0.5 and 1 map to themselves, while 0.25
    // gives (1 + cos(-0.75 pi)) / 2, about 0.146.
    if (m_bEaseInOut)
        p = _Clamp01((1.0f + std::cos((1.0f - p) * -std::numbers::pi_v<float>)) * 0.5f);
    // Rotation goes before position because the local offset below is turned by the target's
    // rotation.
    if (m_bRotates || m_bFirstUpdate)
    {
        xCQuaternion qRot;
        qRot.Slerp(m_qStartRot, m_qEndRot, p);
        pTarget->SetCurRot(qRot);
    }
    if (m_bMoves || m_bFirstUpdate)
    {
        xCVec3 const vOffset = m_v3LocalOffset == xCVec3::Null ? xCVec3::Null
                                                                : pTarget->GetRot().TransformVector(m_v3LocalOffset);
        pTarget->SetCurPos(m_v3StartPos + (m_v3EndPos - m_v3StartPos) * p + vOffset);
    }
    m_bFirstUpdate = false;
}

void xCCineBlocDummyAnim::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, float) const
{
    xCGameObject const* const pPoint1 = m_pPoint1.TestResolve();
    xCGameObject const* const pPoint2 = m_pPoint2.TestResolve();
    if (!pPoint1 || !pPoint2)
        return;
    xCVec3 avEnds[2];
    xCGameObject const* const apPoints[2] = {pPoint1, pPoint2};
    for (unsigned u = 0; u < 2; ++u)
    {
        // Initial transforms show the path as placed, even if the markers have moved since.
        xCQuaternion const& rRot = apPoints[u]->GetInitialRot();
        avEnds[u] = apPoints[u]->GetInitialPos() + m_v3WorldOffset + rRot.TransformVector(m_v3LocalOffset);
        renderer.DrawCircleXZ(avEnds[u], 0.25f, info.m_oDrawOpt);
        xCVec3 const vAt = CombineRotationOffset(m_qWorldRotationOffset, rRot).ComputeAt();
        renderer.DrawArrow(avEnds[u], avEnds[u] + vAt, 0.3f, info.m_oDrawOpt);
    }
    renderer.DrawLine(avEnds[0], avEnds[1], info.m_oDrawOpt);
}
