// The object emitter: registration, its geometry and its graphic spheres.
#include "Common/Physics/xObjectEmitter.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Physics/xGraphicDynamicSphere.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"

// Extends the sphere emitter so that each new sphere gets a scene-graph node showing the emitter's
// geometry. The base emitter drives it: CreateSphere makes the sphere, ConstructSphere adds the
// node, and DestroySphere takes both down when the emitter leaves its engine.
xREGISTER_CLASS(xCObjectEmitter);

void xCObjectEmitter::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

xCObjectEmitter::xCObjectEmitter() = default;

xCObjectEmitter::~xCObjectEmitter()
{
    // Has to happen in this destructor: once the base destructor runs, virtual calls no longer
    // reach the DestroySphere of this class.
    if (m_pEngine)
        m_pEngine->UnregisterObject(*this);
}

void xCObjectEmitter::SetGeometryRef(xCResourceRef const& reference)
{
    m_oGeometryRef = reference;
    if (m_oGeometryRef.IsEmpty())
        m_pGeometry.Release();
    else
        m_pGeometry = xCGeometry::Request(m_oGeometryRef, xCRscRequest::Default);
}

xCPooledSphere* xCObjectEmitter::CreateSphere() { return new xCGraphicDynamicSphere(); }

void xCObjectEmitter::ConstructSphere(xCPooledSphere& sphere)
{
    // A sphere built while there is no mesh stays without a node, even if a geometry is set later
    // and the sphere is reused.
    if (m_pGeometry.IsNull() || m_pGeometry->GetMeshCount() == 0)
        return;
    xCBasic3dGraphNode* const pNode = new xCBasic3dGraphNode();
    if (m_pParentNode)
        m_pParentNode->AttachChild(*pNode);
    pNode->AttachObject(*new xCGraphic3dObject(m_pGeometry));
    // The cast relies on CreateSphere above making graphic spheres; an override that returns
    // another type must replace this method too.
    static_cast<xCGraphicDynamicSphere&>(sphere).SetNode(pNode);
}

void xCObjectEmitter::DestroySphere(xCPooledSphere& sphere)
{
    xCGraphicDynamicSphere& rSphere = static_cast<xCGraphicDynamicSphere&>(sphere);
    if (xCBasic3dGraphNode* const pNode = rSphere.GetNode())
    {
        // The sphere forgets its node before the node goes, so nothing can reach it through the
        // sphere afterwards.
        rSphere.SetNode(nullptr);
        xCBasic3dGraphNode::DestroyTransfomed3dNode(*pNode);
    }
    // Last, because the base deletes the sphere.
    xCPhysicEmitter::DestroySphere(sphere);
}
