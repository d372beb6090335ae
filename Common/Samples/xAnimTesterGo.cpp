// The animation tester.
#include "Common/Samples/xAnimTesterGo.h"

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xAnimPlayParam.h"
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xGame.h"
#include "Common/Kernel/Files/xFileContent.h"
#include "Common/Kernel/Files/xPlatformFiles.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Samples/xSamples.h"

#include <cmath>

namespace
{
// The lowest float: the play never notifies.
constexpr float c_fNoNotify = -3.4028235e38f;

// The separator follows the value, so a row of cells ends with a semicolon.
void AddCell(xCTString<char>& out, float value) { xStringBlindFormat(out, "{0};", value); }
} // namespace

void xCAnimTesterGO::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The class version carries the same c_uMinor that Serialize hands to xSamplesMinor; a new
    // serialized field needs it raised together with a new step there.
    oClass.Label("Animation tester"_xs).Version(1, c_uMinor);
    meta.SetHelp("Graphical object which does not move by himself.\nMay be animated or not."_xs);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xSamplesSetTestCategory(meta);
}

xCAnimTesterGO::xCAnimTesterGO() : xIScheduleStep(0, "Schedule step"_xs)
{
    AddExistingComponent(m_oGeometry, "Geometry"_xs);
    m_rrAnim.SetResourceClass(xTGetMetaClassOf<xCAnimation>());
}

xCAnimTesterGO::~xCAnimTesterGO() { m_pAnim.Release(); }

bool xCAnimTesterGO::Serialize(xISerializer& serializer)
{
    // The minor decides how many of the later fields take part. With m = 3, the speed, the time,
    // the time switch and the pose-matrix switch are serialized, and the bone fields and
    // everything after them keep their current values. The order of the calls is the data layout,
    // so new fields go at the end under a higher minor.
    xUInt16 const m = xSamplesMinor(serializer, c_u32MetaClassId, c_uMinor);
    if (!xCGameObject::Serialize(serializer) || !m_v3InitialPos.Serialize(serializer, "m_v3InitialPos") ||
        !m_qInitialRot.Serialize(serializer, "m_qInitialRot") || !serializer.Serialize(m_oGeometry, "m_oGeometry") ||
        !serializer.Serialize(m_bDrawSkeleton, "m_bDrawSkeleton") ||
        !serializer.Serialize(m_bDrawBindPose, "m_bDrawBindPose") ||
        !serializer.Serialize(m_bDrawSkeletonAtTime, "m_bDrawSkeletonAtTime") ||
        !m_rrAnim.Serialize(serializer, "m_rrAnim"))
        return false;
    if (m >= 1 && (!serializer.Serialize(m_fAnimSpeed, "m_fAnimSpeed") ||
                   !serializer.Serialize(m_fAnimTime, "m_fAnimTime")))
        return false;
    if (m >= 2 && !serializer.Serialize(m_bUseAnimTime, "m_bUseAnimTime"))
        return false;
    if (m >= 3 && !serializer.Serialize(m_bDrawPoseMatrices, "m_bDrawPoseMatrices"))
        return false;
    if (m >= 4 && (!serializer.Serialize(m_sBone1Name, "m_sBone1Name") ||
                   !serializer.Serialize(m_fBone1Angle, "m_fBone1Angle") ||
                   !serializer.Serialize(m_sBone2Name, "m_sBone2Name") ||
                   !serializer.Serialize(m_fBone2Angle, "m_fBone2Angle")))
        return false;
    if (m >= 5 && !serializer.Serialize(m_bDrawAnimOnion, "m_bDrawAnimOnion"))
        return false;
    if (m >= 6 && (!serializer.Serialize(m_bDrawPoseBox, "m_bDrawPoseBox") ||
                   !serializer.Serialize(m_bDrawGraphicBox, "m_bDrawGraphicBox")))
        return false;
    return m < 7 || serializer.Serialize(m_bDrawGrownPoseBox, "m_bDrawGrownPoseBox");
}

void xCAnimTesterGO::BuildShortName(xCTString<char>& name) const { m_oGeometry.BuildShortName(name); }

void xCAnimTesterGO::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    // Registration puts the object back at its initial placement, dropping whatever SetPos and
    // SetRot did since. The animation is then loaded and set up by ApplySettingsToAnim.
    SetRot(m_qInitialRot);
    SetPos(m_v3InitialPos);
    ApplySettingsToAnim();
}

void xCAnimTesterGO::OnGameUnregister() { xCGameObject::OnGameUnregister(); }

void xCAnimTesterGO::SetVisible(bool visible)
{
    xCGameObject::SetVisible(visible);
    m_oGeometry.SetVisible(visible);
}

void xCAnimTesterGO::SetInitialPos(xCVec3 const& pos)
{
    // Stores the serialized placement and also moves the object at once. SetPos alone changes only
    // the current position, which the next OnGameRegister overwrites.
    m_v3InitialPos = pos;
    SetPos(pos);
}

void xCAnimTesterGO::SetInitialRot(xCQuaternion const& rot)
{
    m_qInitialRot = rot;
    SetRot(rot);
}

void xCAnimTesterGO::SetPos(xCVec3 const& pos)
{
    m_v3Pos = pos;
    m_oGeometry.SetTranslation(pos);
}

void xCAnimTesterGO::SetRot(xCQuaternion const& rot)
{
    m_qRot = rot;
    m_oGeometry.SetRotation(rot);
}

// The scale is held by the geometry component alone; OnGameRegister does not apply it again.
void xCAnimTesterGO::SetInitialScale(xCVec3 const& scale) { m_oGeometry.SetScale(scale); }

void xCAnimTesterGO::GetWorldOBox(xCOBox3& box) const
{
    // The geometry's box is already in world space, so the transform must stay identity; the
    // node's matrix here would apply the placement twice.
    box.m_m4Transform = xCMatrix4::Identity;
    box.m_b3Box = m_oGeometry.GetWorldBox();
}

xSTime xCAnimTesterGO::_GetGameStepTime() const
{
    xIGame const* const pGame = GetGame();
    return pGame ? pGame->GetStepTime() : xSTime();
}

float xCAnimTesterGO::ComputeHeldTime(float time, float duration)
{
    // Written as a negation so that NaN gives 0 as well. With a duration of 2, a time of -1 gives
    // 0, 0.5 stays 0.5 and 3 gives 2.
    if (!(time > 0.0f))
        return 0.0f;
    return time >= duration ? duration : time;
}

void xCAnimTesterGO::ApplySettingsToAnim()
{
    // An empty reference skips the load and leaves m_pAnim as it was; clearing the old animation
    // is left to the release in UiSetAnim.
    if (!m_rrAnim.IsEmpty())
        if (xIMetaClass const* const pClass = xTGetMetaClassOf<xCAnimation>())
            _xLoadResourceByType(m_rrAnim, *pClass, m_pAnim.GrabBaseHandle(), &xCRscRequest::Default, nullptr);
    xCAnimGraphic3dObject* const pGraphic = m_oGeometry.GetAnimObject();
    if (!pGraphic || m_pAnim.IsNull())
        return;
    m_oBlendNode.SetSkeleton(pGraphic->GetSkeleton());
    // Starts a play only when the animation differs from the current one, so a call that changes
    // just the speed or the time does not restart it.
    if (m_oBlendNode.GetCurrentPlay().m_pAnimation.Get() != m_pAnim.Get())
        m_oBlendNode.BlendAnimation(xCAnimationPlay(m_pAnim, true, xSRootMotion::eNone, 0.0f, 1.0f, c_fNoNotify),
                                    0.0f);
    if (m_bUseAnimTime)
    {
        // Speed 0 keeps the updates from moving the held time, which is first clamped to the
        // animation's length.
        m_oBlendNode.SetAnimationSpeed(0.0f);
        m_oBlendNode.SetAnimationTime(ComputeHeldTime(m_fAnimTime, m_pAnim->GetDuration()));
    }
    else
        m_oBlendNode.SetAnimationSpeed(m_fAnimSpeed);
    m_oBlendNode.Update(_GetGameStepTime());
}

// Turns one bone of a local pose about its own z axis by an angle in radians. A zero angle or an
// empty name returns before the lookup, so boneId then keeps its earlier value.
void xCAnimTesterGO::TwistBone(xCLocalAnimPose& pose, xCSkeleton const& skeleton, xCTStr<char> const& name,
                               float angle, xInt32& boneId)
{
    if (angle == 0.0f || name.IsEmpty())
        return;
    // Stored before the range test, so the caller's id also records a failed lookup.
    boneId = skeleton.FindBoneId(name);
    if (boneId < 0 || unsigned(boneId) >= pose.m_voKeys.GetCount())
        return;
    // A reference into the pose, so the assignment below edits the key in place. The new
    // quaternion is complete before it is assigned, so all four terms read the old components.
    xCQuaternion& b = pose.m_voKeys[unsigned(boneId)].m_qRotation;
    // A quaternion holds half the angle. A quarter turn gives tz = tw = 0.7071, and an identity
    // key (0, 0, 0, 1) becomes (0, 0, 0.7071, 0.7071).
    float const tz = std::sin(angle * 0.5f), tw = std::cos(angle * 0.5f);
    // b·t with t = (0, 0, tz, tw).
    b = xCQuaternion(b.m_fX * tw + b.m_fY * tz, -b.m_fX * tz + b.m_fY * tw, b.m_fW * tz + b.m_fZ * tw,
                     b.m_fW * tw - b.m_fZ * tz);
}

// Runs the whole chain for one step: advance the blend, compute the local pose, twist the two
// bones, derive the world pose and hand it to the graphic object. Without a graphic object, an
// animation or a skeleton nothing happens, and the last world pose stays.
void xCAnimTesterGO::UpdateAnim(xSTime const& time)
{
    xCAnimGraphic3dObject* const pGraphic = m_oGeometry.GetAnimObject();
    if (!pGraphic || m_pAnim.IsNull() || pGraphic->GetSkeleton().IsNull())
        return;
    m_oBlendNode.Update(time);
    m_oBlendNode.Compute(m_oLocalPose);
    if (m_oLocalPose.IsEmpty())
        return;
    xCSkeleton const& rSkeleton = *pGraphic->GetSkeleton();
    TwistBone(m_oLocalPose, rSkeleton, m_sBone1Name, m_fBone1Angle, m_aiBoneIds[0]);
    // If both names give the same bone, the turns combine about the same axis: 0.3 and 0.2 act as
    // 0.5.
    TwistBone(m_oLocalPose, rSkeleton, m_sBone2Name, m_fBone2Angle, m_aiBoneIds[1]);
    // Must follow the twists: the world pose is built from the local keys, so a twist made later
    // would not reach this step's result. It is kept in a member because DebugDraw reads its box
    // and matrices.
    m_oLocalPose.ComputeWorldPose(m_oWorldPose, rSkeleton);
    pGraphic->UpdateManualWorldPose(m_oWorldPose);
}

// Ignores the time the scheduler passes and advances by the game's step time, as
// ApplySettingsToAnim does.
void xCAnimTesterGO::StepRun(xSTime const&) { UpdateAnim(_GetGameStepTime()); }

void xCAnimTesterGO::UiSetAnim(xCResourceRef const& reference)
{
    // Released first, so that an empty new reference, which ApplySettingsToAnim does not load,
    // leaves no animation behind.
    m_pAnim.Release();
    m_rrAnim = reference;
    // The assignment replaced the whole reference, so the class set in the constructor is given
    // again before the load.
    m_rrAnim.SetResourceClass(xTGetMetaClassOf<xCAnimation>());
    ApplySettingsToAnim();
}

xCTBuffer<xCTResourcePtr<xCMesh> const> xCAnimTesterGO::UiGetMeshes() const
{
    xCTResourcePtr<xCGeometry> const& rGeometry = m_oGeometry.GetGeometry();
    if (rGeometry.IsNull())
        return xCTBuffer<xCTResourcePtr<xCMesh> const>();
    auto const& rMeshes = rGeometry->GetMeshes();
    return xCTBuffer<xCTResourcePtr<xCMesh> const>(rMeshes.GetData(), rMeshes.GetCount());
}

// Appends one block per track to out, without clearing it: a line with the name, a row of key
// times, three rows of positions and three of angles. Keys run across the columns. A track named
// "arm" gives rows headed TIME, arm.tX, arm.tY, arm.tZ, arm.rX, arm.rY and arm.rZ.
void xCAnimTesterGO::BuildAnimCurvesText(xCAnimation const& animation, xCTString<char>& out)
{
    for (unsigned t = 0; t < animation.GetTrackCount(); ++t)
    {
        xCAnimationTrack const& rTrack = animation.GetTrack(t);
        xCTString<char> const& rName = rTrack.GetName();
        xStringBlindFormat(out, "{0}\n", rName);
        out.AddStr("TIME;"_xs);
        for (float fTime : rTrack.GetTimes())
            AddCell(out, fTime);
        out.AddStr("\n"_xs);
        auto const& rKeys = rTrack.GetKeys();
        char const* const aszPositions[3] = {"{0}.tX;", "{0}.tY;", "{0}.tZ;"};
        // One row per axis, so the keys are walked once for each of x, y and z.
        for (unsigned a = 0; a < 3; ++a)
        {
            xStringBlindFormat(out, aszPositions[a], rName);
            for (xCAnimKeyTr const& rKey : rKeys)
                AddCell(out, a == 0 ? rKey.m_v3Position.m_fX : a == 1 ? rKey.m_v3Position.m_fY : rKey.m_v3Position.m_fZ);
            out.AddStr("\n"_xs);
        }
        char const* const aszAngles[3] = {"{0}.rX;", "{0}.rY;", "{0}.rZ;"};
        for (unsigned a = 0; a < 3; ++a)
        {
            xStringBlindFormat(out, aszAngles[a], rName);
            for (xCAnimKeyTr const& rKey : rKeys)
            {
                // The angles are written just as ComputeEuler returns them, with no unit
                // conversion.
                xCVec3 const v3Euler = rKey.m_qRotation.ComputeEuler();
                AddCell(out, a == 0 ? v3Euler.m_fX : a == 1 ? v3Euler.m_fY : v3Euler.m_fZ);
            }
            out.AddStr("\n"_xs);
        }
    }
}

void xCAnimTesterGO::Ui_ExportAnimCurves()
{
    if (m_pAnim.IsNull())
        return;
    xCTStr<char> sFile = m_rrAnim.GetFileName();
    // The path stands in when the reference has no file name.
    if (sFile.IsEmpty())
        sFile = m_rrAnim.GetPath();
    xCTString<char> sDefault(g_oArchiveManager.GetRootDirectory());
    // Appends to the root directory already in the string: a file "Walk.anim" suggests
    // "Walk.anim_Export.csv" directly after it.
    xStringBlindFormat(sDefault, "{0}_Export.csv", sFile);
    xCTString<char> const sPath = xPlatform::FileChooserDialog("Export to file"_xs, "All Files/*.*"_xs, sDefault, true);
    // An empty path ends the export before any text is built or written.
    if (sPath.IsEmpty())
        return;
    xCTString<char> sText;
    BuildAnimCurvesText(*m_pAnim, sText);
    xWriteTextFile(sPath, sText);
}

void xCAnimTesterGO::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCAnimGraphic3dObject const* const pGraphic = m_oGeometry.GetAnimObject();
    if (!pGraphic || pGraphic->GetSkeleton().IsNull())
        return;
    xCSkeleton const& rSkeleton = *pGraphic->GetSkeleton();
    // Takes pose-space drawings to the world; without a node they are drawn untransformed.
    xCMatrix4 const W = m_oGeometry.GetNode() ? m_oGeometry.GetNode()->GetWorldMatrix() : xCMatrix4::Identity;
    if (m_bDrawSkeleton)
        rSkeleton.DebugDraw(renderer, info);
    if (m_bDrawBindPose)
        rSkeleton.ImRDrawBindPose(renderer, W, xColors::Blue);
    if (m_bDrawGraphicBox)
    {
        xCBox3 const b3Box = m_oGeometry.GetWorldBox();
        renderer.DrawAABox(b3Box.m_v3Min, b3Box.m_v3Max, xCImDrawOpt(xColors::Gray));
    }
    // The drawings above need only the skeleton and the geometry; those below use the animation or
    // the pose computed from it, so they stop here without one.
    if (m_pAnim.IsNull())
        return;
    xCBox3 const& rPose = m_oWorldPose.m_oBox;
    if (m_bDrawPoseBox)
        renderer.DrawOBox(rPose.m_v3Min, rPose.m_v3Max, W, xCImDrawOpt(xColors::Yellow));
    if (m_bDrawGrownPoseBox)
    {
        // Grows the pose box on every side by the geometry's largest half extent, then shifts it
        // by the geometry's centre. Geometry from (-1, -2, 0) to (1, 2, 2) has half extents (1, 2,
        // 1), so m = 2 and c = (0, 0, 1); a pose box from (0, 0, 0) to (1, 1, 1) becomes (-2, -2,
        // -1) to (3, 3, 4).
        xCBox3 const g = m_oGeometry.GetGeometryBox();
        xCVec3 const v3Half = (g.m_v3Max - g.m_v3Min) * 0.5f, c = g.GetCenter();
        float const m = std::fmax(v3Half.m_fX, std::fmax(v3Half.m_fY, v3Half.m_fZ));
        xCVec3 const v3Grow(m, m, m);
        renderer.DrawAABox(rPose.m_v3Min - v3Grow + c, rPose.m_v3Max + v3Grow + c, xCImDrawOpt(xColors::Red));
    }
    // The time comes from the blend node, so this skeleton follows the play, including a held
    // time.
    if (m_bDrawSkeletonAtTime)
        rSkeleton.ImRDrawAtTime(renderer, xCMatrix4::Identity, *m_pAnim, m_oBlendNode.GetAnimationTime(m_pAnim),
                                xColors::Red);
    if (m_bDrawPoseMatrices)
        rSkeleton.ImRDrawMatrices(renderer, m_oWorldPose.GetBuffer(), W, xColors::Yellow);
    // Covers the whole animation from 0 to its duration, whatever the current play time.
    if (m_bDrawAnimOnion)
        rSkeleton.ImRDrawAnimOnion(renderer, xCMatrix4::Identity, *m_pAnim, 0.0f, m_pAnim->GetDuration(),
                                   xColors::Purple);
}
