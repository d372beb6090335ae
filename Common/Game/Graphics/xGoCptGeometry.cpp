// The geometry component: registration builds the node and the drawable,
// overrides follow the material slots, the sliding-UV step, the ray and
// frustum tests and the stored form.
#include "Common/Game/Graphics/xGoCptGeometry.h"

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Math/Volumes/xGeometry.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/Render/Windows/xRenderWindowMgr.h"

#include <cmath>
#include <cstdio>
#include <limits>

// Shows a geometry resource in the scene on behalf of an owner object. OnGameRegister requests the
// geometry and slot materials, HandleGeometryLoad creates the node and drawable, and
// ApplyOverrideToMaterial fills the per-slot overrides that the drawable points to. Setters store
// their value and pass it to the node if there is one, so they work before and after registration.
// The overrides are members referenced by raw pointers, so the drawable has to be destroyed before
// the component. The box, frustum and ray queries refresh the node's world matrix before using it.
xREGISTER_CLASS(xCGoCptGeometry);

namespace
{
using xTUvSlideStep = xCTGameAtomStep<xCGoCptGeometry, &xCGoCptGeometry::_UpdateSlidingUvs, xGameAtomSteps::GoCptGeometry>;

// Raise this with any change to the stored layout, and give Serialize a matching branch for the
// older minors.
constexpr xUInt16 c_uCurrentMinor = 12;
constexpr float c_fMaxFloat = std::numeric_limits<float>::max();

xCGfxId const& _GetUvSlideId()
{
    static xCGfxId const s_oId("UvSlide");
    return s_oId;
}

// An inverted box, with its minimum above its maximum on the three axes, which _IsBoxEmpty
// recognises.
xCBox3 _EmptyBox() { return xCBox3(xCVec3(c_fMaxFloat, c_fMaxFloat, c_fMaxFloat), xCVec3(-c_fMaxFloat, -c_fMaxFloat, -c_fMaxFloat)); }

bool _IsBoxEmpty(xCBox3 const& box)
{
    // One axis with some extent is enough to count as not empty, so a flat plane passes while a
    // single point or an inverted box does not.
    return !(box.m_v3Min.m_fX < box.m_v3Max.m_fX || box.m_v3Min.m_fY < box.m_v3Max.m_fY ||
             box.m_v3Min.m_fZ < box.m_v3Max.m_fZ);
}

// The file name without any ".fbx", whatever its case.
void _BuildGeometryName(xCResourceRef const& reference, xCTString<char>& name)
{
    xCTStr<char> const sFile = reference.GetFileName();
    xCTString<char> sOut;
    unsigned const uLength = sFile.GetLength();
    char const* const szFile = sFile.Sz();
    for (unsigned i = 0; i < uLength;)
    {
        // The length test keeps the look-ahead inside the string, and setting bit 0x20 turns an
        // ASCII capital into its small letter. The match is not tied to the end: "Rock.FBX" gives
        // "Rock" and "Tree.fbx_old" gives "Tree_old".
        if (i + 4 <= uLength && szFile[i] == '.' && (szFile[i + 1] | 0x20) == 'f' && (szFile[i + 2] | 0x20) == 'b' &&
            (szFile[i + 3] | 0x20) == 'x')
        {
            i += 4;
            continue;
        }
        sOut.AddChar(szFile[i]);
        ++i;
    }
    name = sOut;
}
} // namespace

// The array is stored as a count followed by that many references. Writing the count lets the
// number of slots change without breaking files already saved.
bool xSTSerialize<xTGeometryMaterials>::Serialize(xISerializer& serializer, xTGeometryMaterials& value, char const* name)
{
    char const* const szArray = name ? name : "<array>";
    unsigned int uCount = xCGoCptGeometry::c_uSlots;
    if (serializer.IsSaving())
    {
        if (!serializer.Serialize(uCount, "Array.Length"))
            return false;
        for (unsigned i = 0; i < xCGoCptGeometry::c_uSlots; ++i)
        {
            char szName[96];
            // The name is bounded by the buffer, so a long one is cut short. Without a name the
            // entries read "<array>[0]", "<array>[1]" and so on.
            std::snprintf(szName, sizeof(szName), "%s[%d]", szArray, int(i));
            if (!value[i].Serialize(serializer, szName))
                return false;
            serializer.AddDebug("\n");
        }
        return true;
    }
    if (!serializer.Serialize(uCount, nullptr))
        return false;
    // The loop follows the stored count, not the slot count. With 10 stored, slots 0 to 7 are
    // filled and two more are read and dropped; with 3 stored, slots 3 to 7 keep what they had.
    for (unsigned i = 0; i < uCount; ++i)
    {
        if (i < xCGoCptGeometry::c_uSlots)
        {
            if (!value[i].Serialize(serializer, nullptr))
                return false;
            continue;
        }
        // Read into a temporary so that the stream ends up at the field after the array.
        xCTResourceRef<xCMaterial> oDropped;
        if (!oDropped.Serialize(serializer, nullptr))
            return false;
    }
    return true;
}

void xCGoCptGeometry::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Geometry component"_xs).Version(1, c_uCurrentMinor).Icon(xIcons::Geometry);
}

xCGoCptGeometry::xCGoCptGeometry() = default;

// Copies the settings and resource handles but not the node, drawable, overrides, external
// materials, scale callback or scheduler state. Sharing the node or drawable would make both
// destructors delete it; the copy gets its own when it is registered.
xCGoCptGeometry::xCGoCptGeometry(xCGoCptGeometry const& other)
    : xCGoComponent(other), m_rrGeometry(other.m_rrGeometry), m_v3Scale(other.m_v3Scale),
      m_bConstrainedToUniformScale(other.m_bConstrainedToUniformScale),
      m_bRestrictedToUniformScale(other.m_bRestrictedToUniformScale), m_bCastsShadow(other.m_bCastsShadow),
      m_bReceivesShadow(other.m_bReceivesShadow), m_bSelfIllum(other.m_bSelfIllum),
      m_bReservedFlag(other.m_bReservedFlag), m_sRenderPassName(other.m_sRenderPassName),
      m_v2UvSlideSpeed(other.m_v2UvSlideSpeed),
      m_pGeometry(other.m_pGeometry), m_pSceneGraph(other.m_pSceneGraph), m_pRenderPass(other.m_pRenderPass),
      m_bVisible(other.m_bVisible),
      m_bFollowGoTransform(other.m_bFollowGoTransform)
{
    for (unsigned i = 0; i < c_uSlots; ++i)
    {
        m_aMaterials[i] = other.m_aMaterials[i];
        m_apMaterials[i] = other.m_apMaterials[i];
    }
}

// The node and drawable are owned through raw pointers, so they are freed here for a component
// destroyed without being unregistered.
xCGoCptGeometry::~xCGoCptGeometry() { _DestroyRuntime(); }

void xCGoCptGeometry::SetGeometryRef(xCResourceRef const& geometry)
{
    // The old handle no longer matches the reference. The new geometry is requested by
    // OnGameRegister, not here, and a node already built is left as it is.
    m_pGeometry.Release();
    m_rrGeometry = geometry;
    m_rrGeometry.SetResourceClass(xCTRegisterClass<xCGeometry>::MetaClass());
}

// Each block below is tied to the minors that hold its data, and the order of the blocks is the
// stored order. A minor 7 file, for example, gives the geometry, one scale number, the shadow and
// light flags with the pass name, the UV speed, four materials and a dropped flag. A minor 0 file
// gives the geometry alone.
bool xCGoCptGeometry::Serialize(xISerializer& serializer)
{
    if (!xCGoComponent::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt16 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_rrGeometry.Serialize(serializer, nullptr))
        return false;
    // These minors stored one number for the scale, so 2 becomes (2, 2, 2). From minor 8 on the
    // three axes are stored.
    if (!bSaving && uMinor >= 1 && uMinor <= 7)
    {
        float fScale = 1.0f;
        if (!serializer.Serialize(fScale, nullptr))
            return false;
        m_v3Scale = xCVec3(fScale, fScale, fScale);
    }
    else if (uMinor >= 8 && !m_v3Scale.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 2 && (!serializer.Serialize(m_bCastsShadow, nullptr) || !serializer.Serialize(m_bReceivesShadow, nullptr) ||
                        !serializer.Serialize(m_bSelfIllum, nullptr) || !serializer.Serialize(m_sRenderPassName, nullptr)))
        return false;
    if (uMinor >= 3 && !m_v2UvSlideSpeed.Serialize(serializer, nullptr))
        return false;
    // An object pointer and a string that are no longer kept; they are still read so that the
    // materials after them line up.
    if (!bSaving && (uMinor == 4 || uMinor == 5))
    {
        xCTGoPtrImpl<xCGameObject> oDropped(*this, xSGoPtrContext::eDefault);
        xCTString<char> sDropped;
        if (!oDropped.Serialize(serializer, nullptr) || !serializer.Serialize(sDropped, nullptr))
            return false;
    }
    if (uMinor >= 12)
    {
        if (!xSTSerialize<xTGeometryMaterials>::Serialize(serializer, m_aMaterials, nullptr))
            return false;
    }
    else if (!bSaving && uMinor >= 5)
    {
        // Minor 5 held a single material and minors 6 to 11 held four, without a count. Slots past
        // those are not touched.
        unsigned const uStored = uMinor == 5 ? 1u : 4u;
        for (unsigned i = 0; i < uStored; ++i)
            if (!m_aMaterials[i].Serialize(serializer, nullptr))
                return false;
    }
    // A flag found in these minors alone, read to move past it. A minor 10 file has both this one
    // and the reserved flag further down.
    if (!bSaving && uMinor >= 7 && uMinor <= 10)
    {
        bool bDropped = false;
        if (!serializer.Serialize(bDropped, nullptr))
            return false;
    }
    if (uMinor >= 8 && !serializer.Serialize(m_bConstrainedToUniformScale, nullptr))
        return false;
    if (uMinor >= 9 && !serializer.Serialize(m_bRestrictedToUniformScale, nullptr))
        return false;
    if (uMinor >= 10 && !serializer.Serialize(m_bReservedFlag, nullptr))
        return false;
    return true;
}

void xCGoCptGeometry::BuildShortName(xCTString<char>& name) const
{
    if (m_rrGeometry.IsEmpty())
        xCGoComponent::BuildShortName(name);
    else
        _BuildGeometryName(m_rrGeometry, name);
}

void xCGoCptGeometry::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    // Done before the test for an empty reference, because OnGameUnregister removes the callbacks
    // by the same flag whether or not there is a geometry.
    if (m_bFollowGoTransform)
        __RegisterGoTransformChangedCallbacks(true);
    if (m_rrGeometry.IsEmpty())
        return;
    m_pGeometry = xCGeometry::Request(m_rrGeometry, xCRscRequest::Default);
    unsigned const uMeshes = m_pGeometry.IsNull() ? 0u : m_pGeometry->GetMeshCount();
    for (unsigned i = 0; i < c_uSlots; ++i)
    {
        // Slots match meshes by index: with three meshes, slots 0 to 2 may load a material and the
        // references in slots 3 to 7 are cleared.
        if (i >= uMeshes)
            m_aMaterials[i].Clear();
        else if (!m_aMaterials[i].IsEmpty())
            m_apMaterials[i] = xCMaterial::Request(m_aMaterials[i], xCRscRequest::DefaultMaterial);
    }
    // The material handles must be loaded by now, since the override pass called from here reads
    // them.
    HandleGeometryLoad();
}

void xCGoCptGeometry::HandleGeometryLoad()
{
    // Builds at most once: the test on m_pNode lets a later status event call this again without
    // making a second node. With no geometry or no meshes nothing is created yet.
    if (!m_pNode && !m_pGeometry.IsNull() && m_pGeometry->GetMeshCount() > 0)
    {
        xCTResourcePtr<xCSkeleton> const& rSkeleton = m_pGeometry->GetSkeleton();
        // Chooses the type of the drawable, and GetAnimObject relies on it for its cast, so the
        // flag and the object have to change together.
        m_bAnimated = !rSkeleton.IsNull() && rSkeleton->GetBoneCount() > 0;
        m_pGraphicObject = m_bAnimated ? new xCAnimGraphic3dObject() : new xCGraphic3dObject();
        m_pNode = new xCBasic3dGraphNode();
        // Without a scene graph the node is still built but stays unattached.
        if (xCSceneGraph* const pGraph = GetSceneGraph())
            pGraph->GrabRootNode().AttachChild(*m_pNode);
        // Scale, visibility and flags may have been set before the node existed, so the stored
        // values are applied now.
        m_pNode->SetScale(m_v3Scale);
        m_pGraphicObject->SetGeometry(m_pGeometry);
        m_pNode->AttachObject(*m_pGraphicObject);
        m_pNode->SetVisible(m_bVisible);
        _CopyFlagsToNode();
    }
    // Comes after the creation above, because it does nothing without a drawable. When the node
    // already existed it refreshes the overrides.
    ApplyOverrideToMaterial();
    if (m_pNode && GetOwner())
    {
        // The node starts at the initial placement; later moves arrive through the transform
        // callbacks or the direct setters.
        m_pNode->SetTranslation(GetOwner()->GetInitialPos());
        m_pNode->SetRotation(GetOwner()->GetInitialRot());
    }
}

xCAnimGraphic3dObject* xCGoCptGeometry::GetAnimObject() const
{
    // The static cast holds because m_bAnimated is set in the same place that picks the drawable's
    // type.
    return m_bAnimated ? static_cast<xCAnimGraphic3dObject*>(m_pGraphicObject) : nullptr;
}

void xCGoCptGeometry::OnGeometryStatusChanged(xCRscEvent& event)
{
    // Other event types are ignored.
    if (event.m_u32Type == 0)
        HandleGeometryLoad();
}

void xCGoCptGeometry::_DestroyRuntime()
{
    if (m_pNode)
    {
        if (m_pGraphicObject)
        {
            // The drawable leaves the node before it is deleted, so the node is never left holding
            // a dead object.
            m_pNode->DetachObject(*m_pGraphicObject);
            delete m_pGraphicObject;
        }
        m_pNode->DetachFromParent();
        delete m_pNode;
        // Clearing the pointers makes a second call harmless, as when the destructor runs after
        // OnGameUnregister.
        m_pNode = nullptr;
    }
    m_pGraphicObject = nullptr;
}

void xCGoCptGeometry::_ReleaseMaterialHandles()
{
    for (auto& rMaterial : m_apMaterials)
        rMaterial.Release();
}

void xCGoCptGeometry::OnGameUnregister()
{
    // The drawable goes before the geometry and material handles, so it is gone by the time they
    // are released.
    _DestroyRuntime();
    m_pGeometry.Release();
    m_bAnimated = false;
    if (m_bUvSlideRegistered)
    {
        // The step calls back into this object, so it must leave the scheduler here. The slide
        // parameter itself stays in the override of slot 0 and is used again by the next
        // registration.
        if (GetScene())
            xTUvSlideStep::Leave(GetScene()->GrabScheduler(), *this);
        m_bUvSlideRegistered = false;
    }
    _ReleaseMaterialHandles();
    if (m_bFollowGoTransform)
        __RegisterGoTransformChangedCallbacks(false);
    // The base goes last, the reverse of the order in OnGameRegister.
    xCGoComponent::OnGameUnregister();
}

void xCGoCptGeometry::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGoComponent::GameCheck(kind, report);
    if (kind != xSGameCheck::ePreStart || m_rrGeometry.IsEmpty())
        return;
    xCTResourcePtr<xCGeometry> const pCheck = xCGeometry::Request(m_rrGeometry, xCRscRequest::Default);
    if (!pCheck.IsNull() && !pCheck->IsDefaultContent())
        return;
    xCTString<char> sText;
    xStringBlindFormat(sText, "Geometry {0} not found", m_rrGeometry.GetPath());
    report.AddEntry(xSGameReportLevel::eWarning, sText, 0, static_cast<xIGameAtom const*>(GetOwner()));
}

void xCGoCptGeometry::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    if (!(info.m_bHighlighted || info.m_bSelected) || !m_pNode || m_pGeometry.IsNull())
        return;
    m_pGeometry->DebugDrawAt(m_pNode->GetWorldMatrix(), renderer, xCImDrawOpt(info.m_oColor));
}

void xCGoCptGeometry::_SetScale(xCVec3 const& scale)
{
    // An unchanged scale returns early, so the callback fires on real changes alone.
    if (scale == m_v3Scale)
        return;
    m_v3Scale = scale;
    if (m_pNode)
        m_pNode->SetScale(scale);
    // Called after the member and the node are updated, so the receiver sees the new scale.
    if (!m_oScaleChangedCallback.IsEmpty())
        m_oScaleChangedCallback(*this);
}

void xCGoCptGeometry::SetContrainedToUniformScale(bool constrained)
{
    m_bConstrainedToUniformScale = constrained;
    // The X value is taken for the three axes, so (2, 3, 4) becomes (2, 2, 2). Lifting the
    // constraint does not bring the old values back.
    if (constrained)
        _SetScale(xCVec3(m_v3Scale.m_fX, m_v3Scale.m_fX, m_v3Scale.m_fX));
}

void xCGoCptGeometry::SetRestrictedToUniformScale(bool restricted)
{
    if (restricted == m_bRestrictedToUniformScale)
        return;
    m_bRestrictedToUniformScale = restricted;
    // Restricting also switches the constraint on, while lifting the restriction leaves the
    // constraint as it is.
    if (restricted)
        SetContrainedToUniformScale(true);
}

void xCGoCptGeometry::SetTranslation(xCVec3 const& translation)
{
    if (m_pNode)
        m_pNode->SetTranslation(translation);
}

void xCGoCptGeometry::SetRotation(xCQuaternion const& rotation)
{
    if (m_pNode)
        m_pNode->SetRotation(rotation);
}

void xCGoCptGeometry::SetVisible(bool visible)
{
    if (visible == m_bVisible)
        return;
    if (m_pNode)
        m_pNode->SetVisible(visible);
    // Stored even without a node, because HandleGeometryLoad applies it when the node is made.
    m_bVisible = visible;
}

void xCGoCptGeometry::_CopyFlagsToNode()
{
    // The flag setters may run before the node exists; HandleGeometryLoad copies the flags again
    // once it does.
    if (!m_pNode)
        return;
    m_pNode->SetFlag(xI3dGraphNode::eFlagSelfIlluminated, m_bSelfIllum);
    m_pNode->SetFlag(xI3dGraphNode::eFlagCastsShadow, m_bCastsShadow);
    m_pNode->SetFlag(xI3dGraphNode::eFlagReceivesShadow, m_bReceivesShadow);
}

void xCGoCptGeometry::SetCastsShadow(bool casts)
{
    m_bCastsShadow = casts;
    _CopyFlagsToNode();
}

void xCGoCptGeometry::SetReceivesShadow(bool receives)
{
    m_bReceivesShadow = receives;
    _CopyFlagsToNode();
}

void xCGoCptGeometry::SetSelfIllum(bool selfIllum)
{
    m_bSelfIllum = selfIllum;
    _CopyFlagsToNode();
}

void xCGoCptGeometry::SetFollowGoTransform(bool follow)
{
    if (follow == m_bFollowGoTransform)
        return;
    m_bFollowGoTransform = follow;
    // Before registration the flag is enough, since OnGameRegister adds the callbacks itself. The
    // early return above keeps them from being added twice.
    if (IsRegistered())
        __RegisterGoTransformChangedCallbacks(follow);
}

void xCGoCptGeometry::__RegisterGoTransformChangedCallbacks(bool add)
{
    // The callbacks are passed as base-class member pointers, hence the casts. Adding and removing
    // go through this one method so that both name the same pair.
    _RegisterGoTransformChangedCallbacks(static_cast<void (xCGoComponent::*)(unsigned int)>(
                                             &xCGoCptGeometry::_GoInitTransformChanged),
                                         static_cast<void (xCGoComponent::*)(unsigned int)>(
                                             &xCGoCptGeometry::_GoCurTransformChanged),
                                         add);
}

void xCGoCptGeometry::_GoInitTransformChanged(unsigned int)
{
    // An edit of the initial placement moves the node there, whereas _GoCurTransformChanged
    // follows the current placement.
    if (m_pNode && GetOwner())
    {
        m_pNode->SetTranslation(GetOwner()->GetInitialPos());
        m_pNode->SetRotation(GetOwner()->GetInitialRot());
    }
}

void xCGoCptGeometry::_GoCurTransformChanged(unsigned int)
{
    if (m_pNode && GetOwner())
    {
        m_pNode->SetTranslation(GetOwner()->GetPos());
        m_pNode->SetRotation(GetOwner()->GetRot());
    }
}

void xCGoCptGeometry::SetExternalMaterialOverrides(xCTResourceRef<xCMaterial>* materials, unsigned count)
{
    // Fewer than eight: the slots past them have none.
    m_pExternalMaterials = materials;
    // A count of 12 is cut to the slot count, and a null array counts as none. The array is not
    // copied, so the caller must keep it alive as long as the overrides may be applied again.
    m_uExternalMaterialCount = materials ? (count < c_uSlots ? count : c_uSlots) : 0;
    ApplyOverrideToMaterial();
}

void xCGoCptGeometry::_PointDrawableAt(unsigned slot)
{
    if (!m_pGraphicObject)
        return;
    xCMaterialOverride& rOverride = m_aMatOverrides[slot];
    // The drawable gets the address of a member, or null when the override has nothing to say, so
    // that the mesh keeps its own material.
    m_pGraphicObject->GrabOverrides().m_apOverrides[slot] =
        (rOverride.IsNotEmpty() || !rOverride.m_pMaterial.IsNull()) ? &rOverride : nullptr;
}

// Can be run repeatedly: it recomputes the pass and materials from scratch and adds the slide
// parameter and the scheduler step once. Without a drawable it leaves everything as it was.
void xCGoCptGeometry::ApplyOverrideToMaterial()
{
    if (!m_pGraphicObject)
        return;
    m_pRenderPass = nullptr;
    if (!m_sRenderPassName.IsEmpty())
    {
        // Any missing link from the window manager to the pipeline ends in a null pass, the same
        // result as an empty pass name.
        xIRenderWindowMgr* const pMgr = xIRenderWindowMgr::GrabSingleRenderWindowMgr();
        xIRenderWindow* const pWindow = pMgr ? pMgr->GetFirstRenderWindow() : nullptr;
        xCGfxView* const pView = pWindow ? pWindow->GetGfxView() : nullptr;
        xCRenderPipeline* const pPipeline = pView ? pView->GetRenderPipeline() : nullptr;
        m_pRenderPass = pPipeline ? pPipeline->FindRenderPassByName(m_sRenderPassName) : nullptr;
    }
    for (unsigned i = 0; i < c_uSlots; ++i)
    {
        xCMaterialOverride& rOverride = m_aMatOverrides[i];
        rOverride.m_pForcedPass = m_pRenderPass;
        xCTResourcePtr<xCMaterial> pChoice;
        // An external material wins over the slot's own. If slot 0 has both, the external one is
        // used; if the external reference is empty, the own one is.
        if (m_pExternalMaterials && i < m_uExternalMaterialCount && !m_pExternalMaterials[i].IsEmpty())
            pChoice = xCMaterial::Request(m_pExternalMaterials[i], xCRscRequest::DefaultMaterial);
        else if (!m_aMaterials[i].IsEmpty())
            pChoice = m_apMaterials[i];
        // Assigned even when null, so a material chosen by an earlier call does not linger.
        rOverride.m_pMaterial = pChoice;
        _PointDrawableAt(i);
    }
    bool const bSliding = m_v2UvSlideSpeed.m_fX != 0.0f || m_v2UvSlideSpeed.m_fY != 0.0f;
    if (!m_pUvSlideParam && bSliding)
    {
        // The parameter goes into the vertex parameters of slot 0, so the sliding set up here
        // applies to that slot.
        m_pUvSlideParam = m_aMatOverrides[0].m_oVxParams.AddParamVec2(_GetUvSlideId());
        if (m_pUvSlideParam)
            m_pUvSlideParam->SetValue(xCVec2(0.0f, 0.0f));
        // The loop above pointed the drawable at slot 0 before this parameter was added, and may
        // have left null there for an override that was still empty.
        if (!m_pGraphicObject->GetOverrides().m_apOverrides[0])
            m_pGraphicObject->GrabOverrides().m_apOverrides[0] = &m_aMatOverrides[0];
    }
    // The flag keeps the step from joining twice; without a scene the join waits for a later call.
    if (bSliding && !m_bUvSlideRegistered && GetScene())
    {
        xTUvSlideStep::Join(GetScene()->GrabScheduler(), *this);
        m_bUvSlideRegistered = true;
    }
}

template <class TParam, class TValue>
bool xCGoCptGeometry::_OverrideParam(unsigned slot, xCGfxId const& id, TValue const& value)
{
    // A slot out of range is ignored and still reported as true.
    if (slot >= c_uSlots)
        return true;
    xCShaderParamSet& rSet = m_aMatOverrides[slot].m_oPxParams;
    // Looks for a parameter with this id and type, so repeated calls update one value instead of
    // adding more.
    TParam* pParam = dynamic_cast<TParam*>(rSet._FindParam(id));
    if (!pParam)
    {
        pParam = new TParam();
        pParam->SetGfxId(id);
        rSet._AddParam(*pParam);
        // Before registration there is no drawable to point at; _PointDrawableAt picks the slot up
        // later because its override is no longer empty.
        if (IsRegistered() && m_pGraphicObject && !m_pGraphicObject->GetOverrides().m_apOverrides[slot])
            m_pGraphicObject->GrabOverrides().m_apOverrides[slot] = &m_aMatOverrides[slot];
    }
    pParam->SetValue(value);
    return true;
}

bool xCGoCptGeometry::OverrideShaderParam(unsigned slot, xCGfxId const& id, int value)
{
    return _OverrideParam<xCIntShaderParam>(slot, id, value);
}
bool xCGoCptGeometry::OverrideShaderParam(unsigned slot, xCGfxId const& id, float value)
{
    return _OverrideParam<xCFloatShaderParam>(slot, id, value);
}
bool xCGoCptGeometry::OverrideShaderParam(unsigned slot, xCGfxId const& id, xCVec2 const& value)
{
    return _OverrideParam<xCVec2ShaderParam>(slot, id, value);
}
bool xCGoCptGeometry::OverrideShaderParam(unsigned slot, xCGfxId const& id, xCVec3 const& value)
{
    return _OverrideParam<xCVec3ShaderParam>(slot, id, value);
}
bool xCGoCptGeometry::OverrideShaderParam(unsigned slot, xCGfxId const& id, xCVec4 const& value)
{
    return _OverrideParam<xCVec4ShaderParam>(slot, id, value);
}
bool xCGoCptGeometry::OverrideShaderParam(unsigned slot, xCGfxId const& id, xCColor const& value)
{
    // A colour is stored as a four-part vector in red, green, blue, alpha order, so it shares its
    // parameter with a vector override of the same id.
    return _OverrideParam<xCVec4ShaderParam>(slot, id, xCVec4(value.m_fR, value.m_fG, value.m_fB, value.m_fA));
}
bool xCGoCptGeometry::OverrideShaderParam(unsigned slot, xCGfxId const& id, xCTResourcePtr<xCTexture> const& value)
{
    return _OverrideParam<xCTextureShaderParam>(slot, id, value);
}

void xCGoCptGeometry::_UpdateSlidingUvs(xSTime const& time)
{
    // With the speed back at zero the last offset stays in place.
    if (!m_pGraphicObject || !m_pUvSlideParam || (m_v2UvSlideSpeed.m_fX == 0.0f && m_v2UvSlideSpeed.m_fY == 0.0f))
        return;
    // Wrapped into one texture period: an unbounded offset loses precision over hours of play.
    double const dTotal = double(time.m_fTotal);
    // Computed from the total time, not added up per step, so no error builds up. A speed of 0.25
    // after 10 seconds gives 2.5, wrapped to 0.5; fmod keeps the sign, so -0.25 gives -0.5. Using
    // double keeps the fraction accurate when the total is large.
    m_pUvSlideParam->SetValue(xCVec2(float(std::fmod(double(m_v2UvSlideSpeed.m_fX) * dTotal, 1.0)),
                                     float(std::fmod(double(m_v2UvSlideSpeed.m_fY) * dTotal, 1.0))));
}

xCSceneGraph* xCGoCptGeometry::GetSceneGraph() const
{
    // A scene graph set on the component takes precedence over the one of its scene.
    if (m_pSceneGraph)
        return m_pSceneGraph;
    return GetScene() ? &GetScene()->GrabSceneGraph() : nullptr;
}

void xCGoCptGeometry::Reparent(xI3dGraphNode* parent)
{
    if (!m_pNode)
        return;
    // Detached first, so a null parent takes the node out of the scene graph without destroying
    // it.
    m_pNode->DetachFromParent();
    if (parent)
        parent->AttachChild(*m_pNode);
}

xCBox3 xCGoCptGeometry::GetGeometryBox() const { return m_pGeometry.IsNull() ? _EmptyBox() : m_pGeometry->GetBBox(); }

xCBox3 xCGoCptGeometry::GetWorldBox() const
{
    if (!m_pGraphicObject || !m_pGraphicObject->HasValidBounds())
        return _EmptyBox();
    // The world matrix must be current before the bounds are derived from it. Callers rely on this
    // too, as they read the node's matrix right after.
    if (m_pNode)
        m_pNode->ForceUpdateWorldTransformRec();
    m_pGraphicObject->UpdateWorldBounds(true);
    return m_pGraphicObject->GetWorldBounds();
}

void xCGoCptGeometry::GetWorldOBox(xCOBox3& box) const
{
    if (m_pGraphicObject && m_pNode)
    {
        m_pNode->ForceUpdateWorldTransformRec();
        box.m_m4Transform = m_pNode->GetWorldMatrix();
        // The local bounds go with the node's world matrix, which gives a box that turns with the
        // object, unlike GetWorldBox.
        box.m_b3Box = m_pGraphicObject->GetLocalBounds();
        return;
    }
    box.m_b3Box = _EmptyBox();
}

bool xCGoCptGeometry::IntersectsFrustum(xCFrustum const& frustum) const
{
    xCBox3 const oWorld = GetWorldBox();
    // The cheap box test comes first, because the loop below transforms vertices one by one.
    if (_IsBoxEmpty(oWorld) || frustum.IsBoxOutside(oWorld) || !m_pNode || m_pGeometry.IsNull())
        return false;
    xCMatrix4 const& rWorld = m_pNode->GetWorldMatrix();
    for (xCTResourcePtr<xCMesh> const& pMesh : m_pGeometry->GetMeshes())
    {
        if (pMesh.IsNull() || pMesh->GetMeshBuffer().IsNull())
            continue;
        // The first vertex that is not outside settles it. The test looks at vertices, not at the
        // triangles between them.
        for (xSVertex const& rVertex : pMesh->GetMeshBuffer()->GetTriMesh().GetVertices())
            if (!frustum.IsPointOutside(rWorld.TransformPoint(rVertex.m_v3Position)))
                return true;
    }
    return false;
}

// Narrows down from the world box to each mesh's box and then to its triangles. The fraction runs
// from 0 at the start to 1 at the end and is written just when the result is true.
bool xCGoCptGeometry::IntersectsRay(xCVec3 const& start, xCVec3 const& end, float& fraction) const
{
    xCBox3 const oWorld = GetWorldBox();
    float fBoxFraction = 0.0f;
    if (_IsBoxEmpty(oWorld) || !m_pNode || m_pGeometry.IsNull() ||
        !xGeometry::SegmentIntersectsAABox(start, end, oWorld.m_v3Min, oWorld.m_v3Max, &fBoxFraction))
        return false;
    xCMatrix4 const& rWorld = m_pNode->GetWorldMatrix();
    // With axes too far from perpendicular the triangles are not tested, and the hit on the world
    // box is the answer.
    if (!xCVec3::IsBaseOrthogonal(rWorld.GetRow(0), rWorld.GetRow(1), rWorld.GetRow(2), 0.1f))
    {
        fraction = fBoxFraction;
        return true;
    }
    // A full inverse: the fraction along the segment is the same in both spaces, scaled or not.
    xCMatrix4 oInverse;
    // A matrix without an inverse, such as one with a zero scale, also falls back to the box.
    if (!oInverse.TryInvert(rWorld))
    {
        fraction = fBoxFraction;
        return true;
    }
    xCVec3 const vLocalStart = oInverse.TransformPoint(start);
    xCVec3 const vLocalEnd = oInverse.TransformPoint(end);
    float const fLength = (vLocalEnd - vLocalStart).GetNorm();
    // Guards the division below: a segment without length hits nothing.
    if (fLength <= 0.0f)
        return false;
    bool bHit = false;
    float fBest = 0.0f;
    for (xCTResourcePtr<xCMesh> const& pMesh : m_pGeometry->GetMeshes())
    {
        if (pMesh.IsNull() || pMesh->GetMeshBuffer().IsNull())
            continue;
        xCMeshBuffer const& rBuffer = *pMesh->GetMeshBuffer();
        xCBox3 const& rBox = rBuffer.GetBBox();
        // Both the segment and the mesh box are in local space here, so a mesh that is clearly
        // missed is skipped before its triangles are looked at.
        if (!xGeometry::SegmentIntersectsAABox(vLocalStart, vLocalEnd, rBox.m_v3Min, rBox.m_v3Max, nullptr))
            continue;
        xCVec3 vHit;
        if (!rBuffer.GetTriMesh().RayCastFrontFaceCulling(vLocalStart, vLocalEnd, &vHit))
            continue;
        // With a local length of 5 and a hit 2 units in, the fraction is 0.4; under a scale of 2
        // that is 4 of 10 units in the world.
        float const fHit = (vHit - vLocalStart).GetNorm() / fLength;
        // Meshes come in no order of distance, so the smallest fraction is kept: hits at 0.7 and
        // 0.4 give 0.4.
        if (!bHit || fHit < fBest)
            fBest = fHit;
        bHit = true;
    }
    if (bHit)
        fraction = fBest;
    return bHit;
}

void xCptGeometryUpdateSceneGraph(xCGameScene&, xCBasic3dGraphNode*) {}
