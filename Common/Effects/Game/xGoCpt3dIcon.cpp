// The 3-D icon component: its holder, node and one particle.
#include "Common/Effects/Game/xGoCpt3dIcon.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Effects/Objects/xPartHolder3dObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"

// Builds a marker in the scene while the component is registered: a node under the scene's root, a
// holder attached to that node and one particle in the holder. Registration creates it hidden, and
// place, color and visibility are passed straight on without being kept, so an owner must set them
// after registration. The texture is read at registration, the offset at each SetTranslation.
xREGISTER_CLASS(xCGoCpt3dIcon);

void xCGoCpt3dIcon::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("3d icon component"_xs).Version(1, 2);
    xMETA_PROPERTY(oClass, 0x00C66D64, UIGetTextureRef, UISetTextureRef).SetLabel("Texture"_xs);
    auto& rOffset = xMETA_PROPERTY(oClass, 0x0133D7B4, GetPosOffset, SetPosOffset);
    rOffset.SetLabel("Position offset"_xs);
    rOffset.SetUnit(xCUnit::M);
}

// Copies the settings only. The node and holder stay null, so a copy builds its own at
// registration and two components never delete the same node.
xCGoCpt3dIcon::xCGoCpt3dIcon(xCGoCpt3dIcon const& other)
    : xCGoComponent(other), m_rrTexture(other.m_rrTexture), m_v3PosOffset(other.m_v3PosOffset)
{
}

xCGoCpt3dIcon::~xCGoCpt3dIcon() { _Destroy(); }

void xCGoCpt3dIcon::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    xCGameScene* const pScene = GetScene();
    // A node that exists means the marker is built already; building again would lose the first
    // one.
    if (!pScene || m_pNode)
        return;
    m_pHolder = new xCPartHolder3dObject();
    m_pHolder->CreateOrSetDefaultMaterial(m_rrTexture.IsEmpty() ? xCTResourcePtr<xCTexture>()
                                                                : xCTexture::Request(m_rrTexture, xCRscRequest::Default));
    m_pNode = new xCBasic3dGraphNode();
    pScene->GrabSceneGraph().GrabRootNode().AttachChild(*m_pNode);
    m_pNode->AttachObject(*m_pHolder);
    m_pNode->SetVisible(false);
    m_uParticle = m_pHolder->RequestParticle(xCVec3(0.0f, 0.0f, 0.0f), 0.5f);
    m_pHolder->GrabParticle(m_uParticle).m_fLife = 1.0f;
}

void xCGoCpt3dIcon::OnGameUnregister()
{
    _Destroy();
    xCGoComponent::OnGameUnregister();
}

void xCGoCpt3dIcon::_Destroy()
{
    // The node destroys the holder attached to it.
    delete m_pNode;
    // Unregistering and the destructor both come here; with the pointers null, the second call
    // does nothing.
    m_pNode = nullptr;
    m_pHolder = nullptr;
}

void xCGoCpt3dIcon::SetTranslation(xCVec3 const& translation)
{
    // The offset is added unrotated: (10, 0, 5) with an offset of (0, 2, 0) gives (10, 2, 5).
    if (m_pNode)
        m_pNode->SetTranslation(translation + m_v3PosOffset);
}

void xCGoCpt3dIcon::SetColor(xCColor const& color)
{
    if (m_pHolder)
        m_pHolder->GrabParticle(m_uParticle).m_cColor = color;
}

void xCGoCpt3dIcon::SetVisible(bool visible)
{
    if (m_pNode)
        m_pNode->SetVisible(visible);
}
