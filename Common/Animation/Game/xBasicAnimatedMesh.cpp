// The basic animated mesh and its settings: registration, the build of the
// nodes, drawable and first pose, the plays by handle and the debug text.
#include "Common/Animation/Game/xBasicAnimatedMesh.h"

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Text/xFont.h"

#include <cstdio>
#include <typeinfo>

// Builds and drives a mesh held by two graph nodes: a root, and under it a mesh node that carries
// the uniform scale and the drawable. The settings load geometry, material and animations at
// registration, and Init reads them to create an animated or a plain object, so registration comes
// first. Init leaves the root without a parent; an attach call puts it in a graph. At each update
// UpdateLocalAnimPose blends the plays into a local pose, then UpdateWorldAnimPose turns it into
// the world pose given to the object. Destroy undoes Init.
xREGISTER_CLASS(xCBasicAnimatedMeshSettings);
xREGISTER_CLASS(xCBasicAnimatedMesh);

namespace
{
template <class T>
void _xLoad(xCResourceRef const& reference, xCTResourcePtr<T>& handle, xCRscRequest const& request)
{
    // An empty reference leaves the handle as it was, and so does a type without a registered
    // class.
    if (reference.IsEmpty())
        return;
    if (xIMetaClass const* const pClass = xTGetMetaClassOf<T>())
        _xLoadResourceByType(reference, *pClass, handle.GrabBaseHandle(), &request, nullptr);
}

void _xAppend(xCTString<char>& text, char const* format, float a, float b)
{
    char acText[96];
    // Both numbers are passed whatever the format uses; printf functions ignore surplus arguments,
    // so a format with one field works. Text beyond 95 characters is cut.
    std::snprintf(acText, sizeof(acText), format, double(a), double(b));
    text.AddStr(xCTStr<char>(acText));
}

// "path(x speed) : time/duration", the speed only when it is not 1.
void _xAppendPlay(xCTString<char>& text, _xSAnimBlendNodeParam const& play)
{
    // A play at speed 1.5, 0.4 seconds into a 2 second animation, gives its path followed by
    // "(x1.50) : 0.40/2.00".
    if (play.m_pAnimation.IsNull())
        return;
    text.AddStr(play.m_pAnimation->GetSourcePath());
    float const fSpeed = play.m_oParams.m_fSpeed;
    if (fSpeed != 1.0f)
        _xAppend(text, "(x%1.2f)", fSpeed, 0.0f);
    _xAppend(text, " : %1.2f/%1.2f", play.m_fTime, play.m_pAnimation->GetDuration());
}
} // namespace

void xCBasicAnimatedMeshSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic Animated Mesh Settings"_xs);
    xMETA_ATTRIBUTE(oClass, 0x02D25557u, m_rGeometryRef).SetLabel("Geometry"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0016250Eu, m_rMaterialRef).SetLabel("Material"_xs);
    xMETA_ATTRIBUTE(oClass, 0x00199FAEu, m_oAnimDictionary).SetLabel("Anim dictionary"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0019913Au, m_fUniformScale).SetLabel("Uniform Scale"_xs);
}

// Init looks this entry up for the pose shown before any other play, so new settings start with
// it.
xCBasicAnimatedMeshSettings::xCBasicAnimatedMeshSettings() { m_oAnimDictionary.AddEntry(c_sStaticEntry); }

bool xCBasicAnimatedMeshSettings::Serialize(xISerializer& serializer)
{
    // The && chain fixes the stored order and stops at the first failure, leaving the later fields
    // unread.
    return xISerializable::Serialize(serializer) && m_rGeometryRef.Serialize(serializer, "m_rGeometryRef") &&
           m_rMaterialRef.Serialize(serializer, "m_rMaterialRef") &&
           serializer.Serialize(m_oAnimDictionary, "m_oAnimDictionary") &&
           serializer.Serialize(m_fUniformScale, "m_fUniformScale");
}

// The caller owns the result, and Init has to follow: the nodes and the drawable are created
// there.
xCBasicAnimatedMesh* xCBasicAnimatedMeshSettings::NewObject() const { return new xCBasicAnimatedMesh(*this); }

void xCBasicAnimatedMeshSettings::OnGameRegister()
{
    _xLoad(m_rGeometryRef, m_pGeometry, xCRscRequest::Default);
    _xLoad(m_rMaterialRef, m_pMaterial, xCRscRequest::DefaultMaterial);
    m_oAnimDictionary.LoadAnimSet();
}

void xCBasicAnimatedMeshSettings::OnGameUnregister()
{
    // Released in the reverse order of OnGameRegister.
    m_oAnimDictionary.UnloadAnimSet();
    m_pMaterial.Release();
    m_pGeometry.Release();
}

void xCBasicAnimatedMeshSettings::AddAnimEntry(xCTStr<char> const& name)
{
    // A name already present keeps its entry and whatever was assigned to it.
    if (!m_oAnimDictionary.GrabEntry(name))
        m_oAnimDictionary.AddEntry(name);
}

void xCBasicAnimatedMeshSettings::RemoveAnimEntry(xCTStr<char> const& name) { m_oAnimDictionary.RemoveEntry(name); }

// ---------------------------------------------------------------------------

void xCBasicAnimatedMesh::StaticConstructor(xCMetaClass&) {}

xIMetaClass* xCBasicAnimatedMesh::GetMetaClass() const
{
    // typeid on the object gives its dynamic type, so a derived mesh finds its own class without
    // overriding this. An unregistered type gives null, which GetClassId turns into 0.
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xCBasicAnimatedMesh::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

xCBasicAnimatedMesh::~xCBasicAnimatedMesh() { Destroy(); }

xCAnimGraphic3dObject* xCBasicAnimatedMesh::GetAnimObject() const
{
    // m_bAnimated tells which of the two object types Init created; the downcast is valid only
    // while it is true, so the flag and m_pObject must change together.
    return m_bAnimated ? static_cast<xCAnimGraphic3dObject*>(m_pObject) : nullptr;
}

void xCBasicAnimatedMesh::Init(xCGameScene& scene)
{
    // Lets Init be called again: the nodes and object of an earlier call are deleted before new
    // ones replace the pointers.
    Destroy();
    m_pScene = &scene;
    m_pRootNode = new xCBasic3dGraphNode();
    m_pMeshNode = new xCBasic3dGraphNode();
    m_pRootNode->AttachChild(*m_pMeshNode);
    // Without settings the mesh still has its two nodes and can be attached, but it has no
    // drawable.
    if (!m_pSettings)
        return;
    float const fScale = m_pSettings->m_fUniformScale;
    // Scaling the child and not the root leaves the root's transform free for whoever places the
    // mesh.
    if (fScale != 1.0f)
        m_pMeshNode->SetScale(xCVec3(fScale, fScale, fScale));

    xCTResourcePtr<xCGeometry> const& rGeometry = m_pSettings->GetGeometry();
    if (!m_pSettings->m_rGeometryRef.IsEmpty() && !rGeometry.IsNull())
    {
        xCTResourcePtr<xCSkeleton> const& rSkeleton = rGeometry->GetSkeleton();
        // A skeleton without bones counts as none, and the geometry then gets the plain object.
        m_bAnimated = !rSkeleton.IsNull() && rSkeleton->GetBoneCount() > 0;
        if (m_bAnimated)
        {
            xCAnimGraphic3dObject* const pObject = new xCAnimGraphic3dObject();
            m_pObject = pObject;
            pObject->SetGeometry(rGeometry);
            m_pStaticAnimation = m_pSettings->m_oAnimDictionary.ResolveEntry(xCBasicAnimatedMeshSettings::c_sStaticEntry);
            xCSkeleton const& rBones = *pObject->GetSkeleton();
            // One key per bone, sized before the blend node or the bind pose loop below writes to
            // it.
            m_oLocalPose.m_voKeys.SetLength(rBones.GetBoneCount(), true);
            m_oBlendNode.SetSkeleton(pObject->GetSkeleton());
            if (!m_pStaticAnimation.IsNull())
            {
                // ImDrawAnimInfo prints the source path, so the static play appears there under
                // its entry name.
                m_pStaticAnimation->SetSourcePath(xCBasicAnimatedMeshSettings::c_sStaticEntry);
                SetStaticAnimation();
                // A zero step makes the node produce an output for the play just set without
                // advancing it, so Compute can fill the first local pose.
                m_oBlendNode.Update(xSTime::Null);
                if (!m_oBlendNode.GetOutputPose().IsEmpty())
                    m_oBlendNode.Compute(m_oLocalPose);
            }
            else
            {
                // Keys are relative to the parent: the local bind pose, not the world one.
                for (unsigned i = 0; i < rBones.GetBoneCount(); ++i)
                    m_oLocalPose.m_voKeys[i] = xCAnimKeyTr(rBones.GetBone(i).GetLocalBindRotation(),
                                                           rBones.GetBone(i).GetLocalBindPosition());
            }
            // Gives the object a world pose at once, before the first update.
            _ComputeWorldPose();
        }
        else
        {
            m_pObject = new xCGraphic3dObject();
            m_pObject->SetGeometry(rGeometry);
        }
    }
    m_oMaterialOverride.m_pMaterial = m_pSettings->GetMaterial();
    // The override's material is set just before, and the call does nothing when no object was
    // created.
    SetDefaultMaterialOverride();
}

void xCBasicAnimatedMesh::Destroy()
{
    if (m_pRootNode)
        m_pRootNode->SetVisible(false);
    if (m_pObject)
    {
        // The object is on the mesh node only after an attach, so its node is checked before
        // detaching. It has to come off before either of them is deleted.
        if (m_pMeshNode && m_pObject->GetNode() == m_pMeshNode)
            m_pMeshNode->DetachObject(*m_pObject);
        delete m_pObject;
        m_pObject = nullptr;
    }
    m_bAnimated = false;
    if (m_pMeshNode)
    {
        // The child goes before the root it hangs from. Each pointer is set to null after its
        // delete, so a second Destroy skips it.
        m_pMeshNode->DetachFromParent();
        delete m_pMeshNode;
        m_pMeshNode = nullptr;
    }
    if (m_pRootNode)
    {
        m_pRootNode->DetachFromParent();
        delete m_pRootNode;
        m_pRootNode = nullptr;
    }
    m_oBlendNode.Clear();
    m_pStaticAnimation.Release();
    m_pScene = nullptr;
}

void xCBasicAnimatedMesh::_AttachUnder(xI3dGraphNode& parent)
{
    if (!m_pRootNode)
        return;
    parent.AttachChild(*m_pRootNode);
    // World transforms are refreshed under the new parent before the object joins, so it does not
    // start from those of the previous place.
    m_pRootNode->ForceUpdateWorldTransformRec();
    if (m_pObject)
    {
        m_pMeshNode->ForceUpdateWorldTransformRec();
        m_pMeshNode->AttachObject(*m_pObject);
    }
}

void xCBasicAnimatedMesh::AttachToWorld()
{
    // Does nothing before Init, which sets the scene.
    if (m_pScene)
        _AttachUnder(m_pScene->GrabSceneGraph().GrabRootNode());
}

void xCBasicAnimatedMesh::Attach(xI3dGraphNode& parent) { _AttachUnder(parent); }

void xCBasicAnimatedMesh::Detach()
{
    // Only the links are cut: nodes, object and plays remain, and the mesh can be attached again
    // without Init.
    if (m_pObject && m_pMeshNode && m_pObject->GetNode() == m_pMeshNode)
        m_pMeshNode->DetachObject(*m_pObject);
    if (m_pRootNode)
        m_pRootNode->DetachFromParent();
}

void xCBasicAnimatedMesh::UpdateLocalAnimPose(xSTime const& step)
{
    m_oBlendNode.Update(step);
    // With an empty output the last local pose is kept, so the mesh holds its pose.
    if (!m_oBlendNode.GetOutputPose().IsEmpty())
        m_oBlendNode.Compute(m_oLocalPose);
}

void xCBasicAnimatedMesh::_ComputeWorldPose()
{
    xCAnimGraphic3dObject* const pObject = GetAnimObject();
    if (!pObject || pObject->GetSkeleton().IsNull())
        return;
    // Parent-relative keys become world ones through the skeleton's hierarchy. A plain mesh has
    // returned above.
    m_oLocalPose.ComputeWorldPose(m_oWorldPose, pObject->GetSkeleton());
    pObject->UpdateManualWorldPose(m_oWorldPose);
}

// Uses the local pose as it stands, so changes made to it after UpdateLocalAnimPose are carried
// over. Called first, it would show the pose of the previous update.
void xCBasicAnimatedMesh::UpdateWorldAnimPose(xSTime const&) { _ComputeWorldPose(); }

void xCBasicAnimatedMesh::SetVisible(bool visible)
{
    if (m_pRootNode)
        m_pRootNode->SetVisible(visible);
}

// False as well before Init and after Destroy, when there is no root.
bool xCBasicAnimatedMesh::IsVisible() const { return m_pRootNode && m_pRootNode->IsVisible(); }

void xCBasicAnimatedMesh::SetDefaultMaterialOverride()
{
    if (m_pObject)
        m_pObject->GrabOverrides().SetAll(&m_oMaterialOverride);
}

void xCBasicAnimatedMesh::SetAnimation(xCTResourcePtr<xCAnimation> const& animation, bool loop)
{
    if (animation.IsNull())
        return;
    // The same request as BlendAnimation with a blend time of 0 and a speed of 1. A null animation
    // has returned above and leaves the current play running.
    m_oBlendNode.BlendAnimation(
        xCAnimationPlay(animation, loop, xSRootMotion::eNone, 0.0f, 1.0f, xCAnimPlayParam::c_fNoNotify), 0.0f);
}

void xCBasicAnimatedMesh::BlendAnimation(xCTResourcePtr<xCAnimation> const& animation, float blendTime, bool loop,
                                         float speed)
{
    if (animation.IsNull())
        return;
    m_oBlendNode.BlendAnimation(
        xCAnimationPlay(animation, loop, xSRootMotion::eNone, 0.0f, speed, xCAnimPlayParam::c_fNoNotify), blendTime);
}

// Without a resolved static entry the handle is null and the current play goes on.
void xCBasicAnimatedMesh::SetStaticAnimation() { SetAnimation(m_pStaticAnimation, true); }

void xCBasicAnimatedMesh::BlendStaticAnimation(float blendTime) { BlendAnimation(m_pStaticAnimation, blendTime, true, 1.0f); }

bool xCBasicAnimatedMesh::IsAnimationFinished(float dt) const
{
    // With nothing playing the answer is false, so a caller waiting for an end does not take an
    // idle mesh for a finished one.
    return m_oBlendNode.HasCurrentAnimation() && m_oBlendNode.IsCurAnimationFinished(dt);
}

bool xCBasicAnimatedMesh::IsCurAnimationAndFinished(xCTResourcePtr<xCAnimation> const& animation, float dt) const
{
    return !animation.IsNull() && IsCurAnimation(animation) && IsAnimationFinished(dt);
}

void xCBasicAnimatedMesh::_FreeShaderParam(xIShaderParam* param)
{
    if (!param)
        return;
    // The parameter may be in either list; the pixel list is tried only when the vertex list did
    // not hold it. Removal comes before the delete so that no list keeps a pointer to freed
    // memory.
    if (!m_oMaterialOverride.m_oVxParams.RemoveParam(*param))
        m_oMaterialOverride.m_oPxParams.RemoveParam(*param);
    delete param;
}

void xCBasicAnimatedMesh::ImDrawAnimInfo(xCImRenderer const& renderer) const
{
    if (!m_bAnimated || !m_oBlendNode.HasCurrentAnimation() || !m_pRootNode)
        return;
    xCTString<char> sText;
    float const fDuration = m_oBlendNode.GetBlendDuration();
    float const fElapsed = m_oBlendNode.GetBlendElapsed();
    // While a blend runs, the text reads previous play, blend time, current play, such as "a :
    // 0.40/2.00 > 0.10/0.30 > b : 0.10/1.50". Afterwards only the last part remains.
    if (fElapsed < fDuration)
    {
        // A frozen pose comes from no single animation, so a fixed label stands where the previous
        // play's path would be.
        if (m_oBlendNode.IsBlendingFromFrozenPose())
            sText.AddStr("Blended Pose"_xs);
        else
            _xAppendPlay(sText, m_oBlendNode.GetPreviousPlay());
        _xAppend(sText, " > %1.2f/%1.2f > ", fElapsed, fDuration);
    }
    _xAppendPlay(sText, m_oBlendNode.GetCurrentPlay());
    renderer.DrawFacing3dText(sText, xCTResourcePtr<xCFont>(), m_pRootNode->GetWorldMatrix().GetTranslation(), 0.2f,
                              xCColor(1.0f, 1.0f, 1.0f, 1.0f));
}
