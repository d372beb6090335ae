// The animated mesh controller bloc.
#include "Common/Animation/Blocs/xAnimatedMeshGoControllerCineBloc.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Graphics/xAnimatedMeshGo.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"

#include <cmath>

// Drives one animated mesh from a cinematic. Entering requests the animation, resolves the target,
// may move it to the start object and makes the bloc the mesh's controller. Update sets a pose
// from the elapsed time, and Exiting gives control back, may restore the placement and unresolves
// the object pointers. m_pControlledMesh links these steps: it is set when control is taken, and
// posing or releasing also requires that the mesh still names this bloc as its active controller.
// OnPostGameRegister takes control again when the target changes with the scene.
xREGISTER_CLASS(xCAnimatedMeshGoControllerCineBloc);

void xCAnimatedMeshGoControllerCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor version here and the 4 that Serialize uses while saving must be raised together
    // when a field is added.
    oClass.Label("Animated mesh controller"_xs).Icon(xIcons::Animation).Version(1, 4);
    xMETA_ATTRIBUTE(oClass, 0x019D4CE7u, m_pTarget);
    xMETA_ATTRIBUTE(oClass, 0x019D4CE8u, m_pStartTransform);
    xMETA_ATTRIBUTE(oClass, 0x019D4CECu, m_bApplyStartRotation);
    xMETA_ATTRIBUTE(oClass, 0x019D4CEDu, m_bRestoreTransform);
    // Exposed through its setter rather than as a plain attribute, so that an edit also requests
    // the new animation.
    xMETA_PROPERTY(oClass, 0x01391F4Fu, UiGetAnimRef, UiSetAnimRef).SetLabel("Animation"_xs);
    xMETA_ATTRIBUTE(oClass, 0x019D4CE9u, m_fAnimSpeed).SetUnit(xCUnit::Ratio);
    // The member id is the class id.
    xMETA_ATTRIBUTE(oClass, 0x019D4CEAu, m_fStartTime).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x019D4CEBu, m_bLoop);
}

xCAnimatedMeshGoControllerCineBloc::xCAnimatedMeshGoControllerCineBloc()
    : xIDurationCineBloc(1.0f), m_pTarget(*this, xSGoPtrContext::eDefault),
      m_pStartTransform(*this, xSGoPtrContext::eDefault)
{
}

// Delegates to the default constructor so that both object pointers are built with this bloc as
// their owner argument, then copies field by field; a new field has to be added here by hand. The
// copy also takes m_pControlledMesh, but the mesh still names the other bloc as its controller, so
// Update on the copy poses nothing until it takes control itself.
xCAnimatedMeshGoControllerCineBloc::xCAnimatedMeshGoControllerCineBloc(
    xCAnimatedMeshGoControllerCineBloc const& other)
    : xCAnimatedMeshGoControllerCineBloc()
{
    m_fDuration = other.m_fDuration;
    m_fStartTime = other.m_fStartTime;
    // The class declares its own m_fStartTime, the offset into the animation, which hides the
    // base's member of the same name; both need copying.
    xICineBloc::m_fStartTime = other.xICineBloc::m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
    m_uLine = other.m_uLine;
    m_pTarget = other.m_pTarget;
    m_pStartTransform = other.m_pStartTransform;
    m_rrAnimation = other.m_rrAnimation;
    m_pAnim = other.m_pAnim;
    m_fAnimSpeed = other.m_fAnimSpeed;
    m_bLoop = other.m_bLoop;
    m_bApplyStartRotation = other.m_bApplyStartRotation;
    m_bRestoreTransform = other.m_bRestoreTransform;
    m_pControlledMesh = other.m_pControlledMesh;
    m_v3SavedPos = other.m_v3SavedPos;
    m_qSavedRot = other.m_qSavedRot;
}

xCAnimatedMeshGoControllerCineBloc::~xCAnimatedMeshGoControllerCineBloc() = default;

bool xCAnimatedMeshGoControllerCineBloc::Serialize(xISerializer& serializer)
{
    if (!xIDurationCineBloc::Serialize(serializer) || !m_pTarget.Serialize(serializer, "m_pTarget") ||
        !m_rrAnimation.Serialize(serializer, "m_rrAnimation") || !serializer.Serialize(m_fAnimSpeed, "m_fAnimSpeed") ||
        !serializer.Serialize(m_bLoop, "m_bLoop"))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Fields missing from older data keep the values they had before loading. On a new bloc read
    // from minor 2, for example, the start rotation stays off and the restore stays on.
    xUInt32 const m = bSaving ? 4u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if ((bSaving || m >= 1) && !serializer.Serialize(m_fStartTime, "m_fStartTime"))
        return false;
    if ((bSaving || m >= 2) && !m_pStartTransform.Serialize(serializer, "m_pStartTransform"))
        return false;
    if ((bSaving || m >= 3) && !serializer.Serialize(m_bApplyStartRotation, "m_bApplyStartRotation"))
        return false;
    return !(bSaving || m >= 4) || serializer.Serialize(m_bRestoreTransform, "m_bRestoreTransform");
}

void xCAnimatedMeshGoControllerCineBloc::BuildShortName(xCTString<char>& name) const
{
    name = m_pTarget.GetTargetName();
    name.AddStr(" : "_xs);
    name.AddStr(m_rrAnimation.GetFileName());
}

void xCAnimatedMeshGoControllerCineBloc::UiSetAnimRef(xCResourceRef const& reference)
{
    m_pAnim.Release();
    m_rrAnimation = reference;
    // The assignment takes a plain resource reference, so the animation class is set afterwards,
    // before the request.
    m_rrAnimation.SetResourceClass(xCTRegisterClass<xCAnimation>::MetaClass());
    if (!m_rrAnimation.IsEmpty())
        m_pAnim = xCAnimation::Request(m_rrAnimation, xCRscRequest::Default);
}

void xCAnimatedMeshGoControllerCineBloc::LoadData()
{
    xIDurationCineBloc::LoadData();
    if (!m_rrAnimation.IsEmpty())
        m_pAnim = xCAnimation::Request(m_rrAnimation, xCRscRequest::Default);
}

void xCAnimatedMeshGoControllerCineBloc::UnloadData()
{
    xIDurationCineBloc::UnloadData();
    m_pAnim.Release();
}

void xCAnimatedMeshGoControllerCineBloc::_ActivateControl(xCAnimatedMeshGo& mesh)
{
    m_pControlledMesh = &mesh;
    mesh.SetControllerActive(this, true);
}

void xCAnimatedMeshGoControllerCineBloc::_DeactivateControl()
{
    // Another controller may have taken the mesh over in the meantime; its control is left alone,
    // and only the pointer is forgotten.
    if (m_pControlledMesh && m_pControlledMesh->GetActiveController() == this)
        m_pControlledMesh->SetControllerActive(this, false);
    m_pControlledMesh = nullptr;
}

void xCAnimatedMeshGoControllerCineBloc::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    if (m_rrAnimation.IsEmpty())
        return;
    // Requested here as well as in LoadData, so entering does not rely on the data having been
    // loaded first.
    m_pAnim = xCAnimation::Request(m_rrAnimation, xCRscRequest::Default);
    if (m_rrAnimation.IsDefault())
        return;
    xCAnimatedMeshGo* const pMesh = m_pTarget.Get();
    if (!pMesh)
        return;
    if (xCGameObject* const pStart = m_pStartTransform.Get())
    {
        // The placement has to be saved before the move below, and only a mesh that is about to be
        // moved needs it.
        if (m_bRestoreTransform)
        {
            m_v3SavedPos = pMesh->GetPos();
            m_qSavedRot = pMesh->GetRot();
        }
        pMesh->SetCurPos(pStart->GetPos());
        if (m_bApplyStartRotation)
            pMesh->SetCurRot(pStart->GetRot());
    }
    _ActivateControl(*pMesh);
}

void xCAnimatedMeshGoControllerCineBloc::Update(xSTime const& time)
{
    // The pose time is the offset plus the scaled elapsed time: with an offset of 0.5, a speed of
    // 2 and 1.5 s elapsed, the animation is read at 3.5 s. A negative speed runs it backwards from
    // the offset.
    if (m_pControlledMesh && m_pControlledMesh->GetActiveController() == this)
        m_pControlledMesh->SetAnimPose(m_pAnim, m_fStartTime + time.m_fTotal * m_fAnimSpeed, m_bLoop);
}

void xCAnimatedMeshGoControllerCineBloc::Exiting(xSTime const& time)
{
    if (m_pControlledMesh)
        _DeactivateControl();
    xCAnimatedMeshGo* const pMesh = m_pTarget.GetResolved();
    // Mirrors the condition under which Entering moved the mesh: a start object and the restore
    // option. It has to run before the two Unresolve calls, since it needs both resolved pointers.
    if (pMesh && m_pStartTransform.GetResolved() && m_bRestoreTransform)
    {
        pMesh->SetCurPos(m_v3SavedPos);
        pMesh->SetCurRot(m_qSavedRot);
    }
    m_pTarget.Unresolve();
    m_pStartTransform.Unresolve();
    xIDurationCineBloc::Exiting(time);
}

void xCAnimatedMeshGoControllerCineBloc::OnPostGameRegister()
{
    // Both pointers must be told of the scene change, so the second call comes before the early
    // return that depends only on the target.
    bool const bTargetChanged = m_pTarget.SceneChanged();
    m_pStartTransform.SceneChanged();
    if (!bTargetChanged)
        return;
    // The old mesh may be gone with its level: it is forgotten, not released.
    m_pControlledMesh = nullptr;
    if (xCAnimatedMeshGo* const pMesh = m_pTarget.GetResolved())
        _ActivateControl(*pMesh);
}

void xCAnimatedMeshGoControllerCineBloc::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info,
                                                    float) const
{
    // A zero speed is turned away here because the sample count below divides by it.
    if (m_pAnim.IsNull() || m_pAnim->GetTrackCount() == 0 || m_fAnimSpeed == 0.0f)
        return;
    xCAnimatedMeshGo const* const pMesh = dynamic_cast<xCAnimatedMeshGo const*>(m_pTarget.TestResolve());
    if (!pMesh)
        return;
    xCMatrix4 oFrame;
    // The path hangs from the mesh's initial placement, so it does not shift while the mesh is
    // being moved.
    oFrame.SetOrientation(pMesh->GetInitialRot());
    oFrame.SetTranslation(pMesh->GetInitialPos());
    xCAnimationTrack const& rTrack = m_pAnim->GetTrack(0);
    // The span the bloc poses, clamped to the track: two samples a second plus ten.
    float const fSpan = std::fabs(m_fDuration * m_fAnimSpeed);
    // The cap is applied before the conversion, because a tiny speed could give a quotient too
    // large for unsigned. A 4 s bloc at speed 1 gives 8 + 10 = 18 steps, and the inclusive loop
    // visits 19 points.
    unsigned const uSamples = unsigned(std::fmin(std::fabs(m_fDuration / m_fAnimSpeed) * 2.0f, 10000.0f)) + 10u;
    xCTVector<xCVec3> vPath;
    for (unsigned u = 0; u <= uSamples; ++u)
    {
        float const fTime = rTrack.TimeModulo(m_fStartTime + fSpan * float(u) / float(uSamples), false);
        xCAnimKeyTr oKey;
        rTrack.ComputeValueAtTime(fTime, oKey, false);
        xCVec3 const vPoint = oFrame.TransformPoint(oKey.m_v3Position);
        // Drops a point equal to the one before it, so a stretch where the track stands still adds
        // no zero-length segments.
        if (vPath.IsEmpty() || !(vPath[vPath.GetCount() - 1] == vPoint))
            vPath.AddCopy(vPoint);
    }
    renderer.DrawLine3d(xCTBuffer<xCVec3 const>(vPath.GetData(), vPath.GetCount()), info.m_oDrawOpt);
}
