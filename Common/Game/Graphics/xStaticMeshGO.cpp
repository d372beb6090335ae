// The static mesh object: its stored form with the migration of old
// fields into its geometry component, the scale rule, the saved state and
// the script methods.
#include "Common/Game/Graphics/xStaticMeshGO.h"

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Scene/xGraphic3dObject.h"

#include <algorithm>

// Shows one geometry component and keeps the object's placement, visibility and scale in step with
// it. Position and rotation are stored here and pushed to the component, whereas the scale lives
// in the component alone and passes through _ApplyScaleRule, whichever side changes it. Serialize
// reads the older layouts and moves their fields into the component. SaveGoState and LoadGoState
// carry the run-time part through xCGoStateStaticMesh, and the animation calls end in _PlayAnim,
// which needs an animated graphic object.
xREGISTER_CLASS(xCGoStateStaticMesh);
xREGISTER_CLASS(xCStaticMeshGO);

namespace
{
// Serialize writes this number's layout, so a new stored field needs a higher value here and a
// matching test on the minor version there.
constexpr xUInt16 c_uCurrentMinor = 12;
constexpr char const* c_szTag = "xStaticMeshGO";
} // namespace

void xCGoStateStaticMesh::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Static Mesh State"_xs).Version(1, 2);
    xMETA_ATTRIBUTE(oClass, 239197295u, m_bVisible);
    xMETA_ATTRIBUTE(oClass, 112034429u, m_bSelfIllumActivated);
    xMETA_ATTRIBUTE(oClass, 137238915u, m_bSaveRuntimePosition);
    xMETA_ATTRIBUTE(oClass, 137238916u, m_v3RuntimePosition);
    xMETA_ATTRIBUTE(oClass, 137238917u, m_bSaveRuntimeOrientation);
    xMETA_ATTRIBUTE(oClass, 137238918u, m_qRuntimeOrientation);
}

bool xCGoStateStaticMesh::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_bVisible, nullptr))
        return false;
    // The saved minor must equal the one declared in StaticConstructor. Minor 0 holds the
    // visibility alone, minor 1 adds the self-illumination and minor 2 the run-time placement.
    xUInt16 const uMinor = serializer.IsSaving() ? xUInt16(2) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && !m_bSelfIllumActivated.Serialize(serializer, nullptr))
        return false;
    if (uMinor < 2)
        return true;
    // Position and orientation are stored even when their flags are off, so the layout does not
    // depend on the flags.
    return serializer.Serialize(m_bSaveRuntimePosition, nullptr) && m_v3RuntimePosition.Serialize(serializer, nullptr) &&
           serializer.Serialize(m_bSaveRuntimeOrientation, nullptr) && m_qRuntimeOrientation.Serialize(serializer, nullptr);
}

void xCStaticMeshGO::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Static mesh"_xs).Version(1, c_uCurrentMinor).Icon(xIcons::Geometry);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    meta.SetHelp("Graphical object which does not move by himself.\nMay be animated or not."_xs);
    xMETA_ATTRIBUTE(oClass, 44146327u, m_bReceivesDecals).SetLabel("Receives decals"_xs);
    xMETA_ATTRIBUTE(oClass, 137238694u, m_bSaveRuntimePosition);
    xMETA_ATTRIBUTE(oClass, 137238700u, m_bSaveRuntimeOrientation);
    oClass.Category("Cooking"_xs);
    xMETA_ATTRIBUTE(oClass, 245680563u, m_bIgnoredByMerge);
    oClass.Category(xCTStr<char>());
    xMETA_METHOD(oClass, 61484805u, Sc_PlayAnim, "Anim file name"_xs, "Blend time"_xs, "Speed"_xs)
        .SetHelp("-OBSOLETE- Loads and plays the animation"_xs);
    xMETA_METHOD(oClass, 61484806u, Sc_PlayAnimLoop, "Anim file name"_xs, "Blend time"_xs, "Speed"_xs)
        .SetHelp("Loads and plays the animation in loop"_xs);
    xMETA_METHOD(oClass, 61484807u, Sc_PlayAnimOnce, "Anim file name"_xs, "Blend time"_xs, "Speed"_xs)
        .SetHelp("Loads and plays the animation once"_xs);
    xMETA_METHOD(oClass, 107621205u, Sc_IsMeshVisible).SetHelp("Get whether this mesh is currently visible"_xs);
    xMETA_METHOD(oClass, 107621206u, Sc_SetMeshVisible, "Visible"_xs).SetHelp("Show/hide this mesh"_xs);
    // The method belongs to xCGameObject, so it is registered with that class as its type.
    oClass.TypedMethod<xCGameObject>(107621209u, "Sc_ToggleVisibility"_xs, &xCGameObject::Sc_ToggleVisibility)
        .SetHelp("Invert this mesh visibility"_xs);
    auto& rShowMesh = xMETA_METHOD(oClass, 107621208u, Sc_ShowMesh);
    rShowMesh.SetHelp("Show this mesh"_xs);
    rShowMesh.SetIcon(xIcons::Show);
    auto& rHideMesh = xMETA_METHOD(oClass, 107621207u, Sc_HideMesh);
    rHideMesh.SetHelp("Hide this mesh"_xs);
    rHideMesh.SetIcon(xIcons::Hide);
    xMETA_METHOD(oClass, 107621210u, Sc_ActivateSelfIllum);
    xMETA_METHOD(oClass, 107621211u, Sc_DeactivateSelfIllum);
    xMETA_METHOD(oClass, 107621212u, Sc_ToggleSelfIllum);
}

xCStaticMeshGO::xCStaticMeshGO()
{
    AddExistingComponent(m_oGeometry, "Geometry"_xs);
    // A scale set directly on the component comes back through this callback, so it obeys the same
    // rule as one set on the object.
    m_oGeometry.m_oScaleChangedCallback =
        xCGoCptGeometry::xTScaleChangedCallback(this, &xCStaticMeshGO::_GeometryScaleChanged);
}

// The component is a member and outlives this destructor body; without the callback it can no
// longer call into an object being destroyed.
xCStaticMeshGO::~xCStaticMeshGO() { m_oGeometry.m_oScaleChangedCallback = xCGoCptGeometry::xTScaleChangedCallback(); }

bool xCStaticMeshGO::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt16 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Old files kept their geometry here; it is written empty.
    xCTResourceRef<xCGeometry> oOldGeometry;
    // This reference comes first in the stream for old and new minors alike, so it has to be read
    // even when its value is not used.
    if (!oOldGeometry.Serialize(serializer, nullptr))
        return false;
    if (!m_v3InitialPos.Serialize(serializer, nullptr) || !m_qInitialRot.Serialize(serializer, nullptr))
        return false;
    // Files of minor 0 store no scale: a unit scale keeps their meshes visible.
    xCVec3 vOldScale(1.0f, 1.0f, 1.0f);
    xCVec2 vOldUvSpeed;
    xCTString<char> sOldPassName;
    bool bOldLit = true;
    // The fields were added one minor at a time and are read in that order. A file of minor 5
    // yields the scale, a dropped flag, two dropped references and the UV speed; its pass name
    // stays empty and it counts as lit. Files of minor 9 and 10 still hold these fields, which are
    // read only to advance the stream.
    if (!bSaving && uMinor <= 10)
    {
        bool bDropped = false;
        xCResourceRef oDropped;
        if ((uMinor >= 1 && !vOldScale.Serialize(serializer, nullptr)) ||
            (uMinor >= 2 && !serializer.Serialize(bDropped, nullptr)) ||
            (uMinor >= 3 && !oDropped.Serialize(serializer, nullptr)) ||
            (uMinor >= 4 && !oDropped.Serialize(serializer, nullptr)) ||
            (uMinor >= 5 && !vOldUvSpeed.Serialize(serializer, nullptr)) ||
            (uMinor >= 6 && !serializer.Serialize(sOldPassName, nullptr)) ||
            (uMinor >= 7 && !serializer.Serialize(bOldLit, nullptr)))
            return false;
    }
    if (uMinor >= 8 && !serializer.Serialize(m_bReceivesDecals, nullptr))
        return false;
    // From minor 9 the component stores its own data, so the old fields no longer feed it.
    if (uMinor >= 9 && !serializer.Serialize(static_cast<xISerializable&>(m_oGeometry), nullptr))
        return false;
    // Below minor 9 the component has read nothing itself and is built from the old fields.
    if (!bSaving && uMinor < 9)
    {
        m_oGeometry.m_sRenderPassName = sOldPassName;
        m_oGeometry._SetScale(vOldScale);
        m_oGeometry.SetGeometryRef(oOldGeometry);
        m_oGeometry.m_v2UvSlideSpeed = vOldUvSpeed;
        // The old unlit flag becomes three settings: the mesh lights itself and neither casts nor
        // receives shadows. Files below minor 7 keep the initial value of true and skip this.
        if (!bOldLit)
        {
            m_oGeometry.SetSelfIllum(true);
            m_oGeometry.SetCastsShadow(false);
            m_oGeometry.SetReceivesShadow(false);
        }
    }
    // Minor 11 adds no field here: such a file has these two flags, but neither the old block nor
    // the merge flag.
    if (uMinor >= 10 && (!serializer.Serialize(m_bSaveRuntimePosition, nullptr) ||
                         !serializer.Serialize(m_bSaveRuntimeOrientation, nullptr)))
        return false;
    if (uMinor >= 12 && !m_bIgnoredByMerge.Serialize(serializer, nullptr))
        return false;
    return true;
}

void xCStaticMeshGO::BuildShortName(xCTString<char>& name) const { m_oGeometry.BuildShortName(name); }

void xCStaticMeshGO::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    // Registration puts the object back at its initial placement, and the setters carry that to
    // the geometry.
    SetRot(m_qInitialRot);
    SetPos(m_v3InitialPos);
}

void xCStaticMeshGO::SetVisible(bool visible)
{
    xCGameObject::SetVisible(visible);
    m_oGeometry.SetVisible(visible);
}

void xCStaticMeshGO::GetWorldOBox(xCOBox3& box) const
{
    // With neither a node nor a geometry there is no box to ask for, so the object gets one of
    // zero size at its initial position, with unrotated axes.
    if (m_oGeometry.GetNode() || !m_oGeometry.GetGeometry().IsNull())
    {
        m_oGeometry.GetWorldOBox(box);
        return;
    }
    box.m_m4Transform = xCMatrix4::Identity;
    box.m_m4Transform.SetTranslation(GetInitialPos());
    box.m_b3Box = xCBox3(xCVec3::Null, xCVec3::Null);
}

xIMetaType const* xCStaticMeshGO::GetGoStateType() const { return xCTRegisterClass<xCGoStateStaticMesh>::MetaClass(); }

void xCStaticMeshGO::SaveGoState(xIGoState& state) const
{
    // A state of another class is left untouched, and LoadGoState ignores one in the same way.
    xCGoStateStaticMesh* const pState = dynamic_cast<xCGoStateStaticMesh*>(&state);
    if (!pState)
        return;
    pState->m_bVisible = IsVisible();
    pState->m_bSelfIllumActivated = xCTriBool(m_oGeometry.m_bSelfIllum);
    pState->m_bSaveRuntimePosition = m_bSaveRuntimePosition;
    pState->m_bSaveRuntimeOrientation = m_bSaveRuntimeOrientation;
    // Without the flag the state keeps whatever value it had; LoadGoState tests the saved flag
    // before using it.
    if (m_bSaveRuntimePosition)
        pState->m_v3RuntimePosition = m_v3Pos;
    if (m_bSaveRuntimeOrientation)
        pState->m_qRuntimeOrientation = m_qRot;
}

void xCStaticMeshGO::LoadGoState(xIGoState const& state)
{
    xCGoStateStaticMesh const* const pState = dynamic_cast<xCGoStateStaticMesh const*>(&state);
    if (!pState)
        return;
    SetVisible(pState->m_bVisible);
    // Default means that the state holds no choice, and the geometry then keeps its present
    // setting.
    if (pState->m_bSelfIllumActivated.GetValue() != xCTriBool::Default)
        m_oGeometry.SetSelfIllum(pState->m_bSelfIllumActivated.GetValue() == xCTriBool::True);
    // The flag saved in the state decides, not the object's present one, because only the saved
    // flag tells whether the position was filled in.
    if (pState->m_bSaveRuntimePosition)
        SetPos(pState->m_v3RuntimePosition);
    if (pState->m_bSaveRuntimeOrientation)
        SetRot(pState->m_qRuntimeOrientation);
}

void xCStaticMeshGO::SetInitialPos(xCVec3 const& pos)
{
    // Changing the initial position also moves the object now, so a position set at run time is
    // lost.
    m_v3InitialPos = pos;
    SetPos(pos);
}

void xCStaticMeshGO::SetInitialRot(xCQuaternion const& rot)
{
    m_qInitialRot = rot;
    SetRot(rot);
}

void xCStaticMeshGO::SetPos(xCVec3 const& pos)
{
    m_v3Pos = pos;
    m_oGeometry.SetTranslation(pos);
}

void xCStaticMeshGO::SetRot(xCQuaternion const& rot)
{
    m_qRot = rot;
    m_oGeometry.SetRotation(rot);
}

xCVec3 xCStaticMeshGO::GetInitialScale() const
{
    // There is no separate initial scale: the component's current scale is copied into a member
    // and returned.
    m_v3ScaleCopy = m_oGeometry.GetScale();
    return m_v3ScaleCopy;
}

void xCStaticMeshGO::SetInitialScale(xCVec3 const& scale) { SetScale(scale); }

void xCStaticMeshGO::SetScale(xCVec3 const& scale)
{
    // An unchanged scale is dropped here, before the rule runs.
    if (!(scale == m_oGeometry.GetScale()))
        _ApplyScaleRule(scale);
}

xCVec3 xCStaticMeshGO::GetScaleMin() const
{
    // The lowest finite float is the negated maximum, since min() gives the smallest positive
    // normal value. Negative scales, which mirror the mesh, therefore pass.
    float const fLowest = -std::numeric_limits<float>::max();
    return xCVec3(fLowest, fLowest, fLowest);
}

void xCStaticMeshGO::_SetScale(xCVec3 const& scale) { m_oGeometry._SetScale(scale); }

void xCStaticMeshGO::_ApplyScaleRule(xCVec3 const& scale)
{
    xCVec3 const vMin = GetScaleMin();
    // The lower bound is applied per axis before the uniform rule, so the X that gets copied is
    // already within bounds.
    xCVec3 vScale(std::max(scale.m_fX, vMin.m_fX), std::max(scale.m_fY, vMin.m_fY), std::max(scale.m_fZ, vMin.m_fZ));
    // X wins under the uniform constraint: (2, 3, 4) becomes (2, 2, 2).
    if (m_oGeometry.m_bConstrainedToUniformScale)
        vScale = xCVec3(vScale.m_fX, vScale.m_fX, vScale.m_fX);
    _SetScale(vScale);
}

// The rule writes its result back through _SetScale, so that call must not raise this callback
// again, or the two would recurse without end.
void xCStaticMeshGO::_GeometryScaleChanged(xCGoCptGeometry& geometry) { _ApplyScaleRule(geometry.GetScale()); }

xCTVector<xCTResourcePtr<xCMesh>> xCStaticMeshGO::UiGetMeshes() const
{
    // An object without a geometry answers an empty list.
    xCTVector<xCTResourcePtr<xCMesh>> vMeshes;
    if (!m_oGeometry.GetGeometry().IsNull())
        vMeshes = m_oGeometry.GetGeometry()->GetMeshes();
    return vMeshes;
}

void xCStaticMeshGO::Sc_PlayAnimLoop(char const* fileName, float blendTime, float speed)
{
    // The first argument makes the animation loop; Sc_PlayAnimOnce passes the same values with
    // false there.
    PlayAnim(fileName, xCAnimPlayParam(true, xSRootMotion::eNone, 0.0f, speed, -std::numeric_limits<float>::max()),
             blendTime);
}

void xCStaticMeshGO::Sc_PlayAnimOnce(char const* fileName, float blendTime, float speed)
{
    PlayAnim(fileName, xCAnimPlayParam(false, xSRootMotion::eNone, 0.0f, speed, -std::numeric_limits<float>::max()),
             blendTime);
}

bool xCStaticMeshGO::PlayAnim(char const* fileName, xCAnimPlayParam const& parameters, float blendTime)
{
    xCResourceRef oAnimation;
    // The null test comes first, so a missing name never reaches the path lookup; the log then
    // prints an empty string for it.
    if (!fileName || !oAnimation.SetFromFilePath(xCTStr<char>(fileName)))
    {
        xLog(xSLogLevel::Debug, c_szTag, "Anim '%s' could not be loaded", fileName ? fileName : "");
        return false;
    }
    return PlayAnim(oAnimation, parameters, blendTime);
}

bool xCStaticMeshGO::PlayAnim(xCResourceRef const& animation, xCAnimPlayParam const& parameters, float blendTime)
{
    // An empty reference fails without a log line, unlike a path that cannot be resolved.
    if (animation.IsEmpty())
        return false;
    xCTResourcePtr<xCAnimation> pAnimation = xCAnimation::Request(animation, xCRscRequest::Default);
    bool const bPlayed = _PlayAnim(xCAnimationPlay(pAnimation, parameters), blendTime);
    // The local handle is released only after _PlayAnim has read the animation and passed it on.
    pAnimation.Release();
    return bPlayed;
}

bool xCStaticMeshGO::_PlayAnim(xCAnimationPlay const& play, float blendTime)
{
    xCTResourcePtr<xCAnimation> const& rAnimation = play.GetAnimation();
    if (rAnimation.IsNull())
        return false;
    char const* const szName = rAnimation->GetSourcePath().Sz();
    // A failed load shows up as default content rather than as a null pointer, so it needs a test
    // of its own after the null test.
    if (rAnimation->IsDefaultContent())
    {
        xLog(xSLogLevel::Debug, c_szTag, "Anim '%s' had error while loading", szName);
        return false;
    }
    // The missing object is tested before the animated one to give each case its own message; both
    // leave the current animation alone.
    if (!m_oGeometry.GetGraphicObject())
    {
        xLog(xSLogLevel::Debug, c_szTag, "Can't play anim '%s', no graphic object", szName);
        return false;
    }
    xCAnimGraphic3dObject* const pAnim = m_oGeometry.GetAnimObject();
    if (!pAnim)
    {
        xLog(xSLogLevel::Debug, c_szTag, "Can't play anim '%s', graphic object is not animated", szName);
        return false;
    }
    pAnim->GrabBlendNode().BlendAnimation(play, blendTime);
    return true;
}

void xCStaticMeshGO::ClearAnim()
{
    // A geometry without an animated object has no blend node, so there is nothing to clear.
    if (xCAnimGraphic3dObject* const pAnim = m_oGeometry.GetAnimObject())
        pAnim->GrabBlendNode().Clear();
}
