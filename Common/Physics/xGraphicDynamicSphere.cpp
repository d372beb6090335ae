// The graphic sphere: registration and its node.
#include "Common/Physics/xGraphicDynamicSphere.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Physics/xObjectEmitter.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"

// Keeps a scene-graph node in step with a pooled sphere: position and enabling go to the base
// first and then to the node, if there is one. A sphere without a node behaves as a plain pooled
// sphere. OnAwake refreshes the shown geometry each time the emitter hands the sphere out.
xREGISTER_CLASS(xCGraphicDynamicSphere);

void xCGraphicDynamicSphere::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

void xCGraphicDynamicSphere::SetPosition(xCVec3 const& position)
{
    xCPooledSphere::SetPosition(position);
    if (m_pNode)
        m_pNode->SetTranslation(position);
}

void xCGraphicDynamicSphere::SetEnabled(bool enabled)
{
    xCPooledSphere::SetEnabled(enabled);
    if (m_pNode)
        m_pNode->SetVisible(enabled);
}

void xCGraphicDynamicSphere::OnAwake(xCPhysicEmitter& emitter)
{
    xCPooledSphere::OnAwake(emitter);
    if (!m_pNode || m_pNode->GetObjects().GetCount() == 0)
        return;
    xCGraphic3dObject* const pObject = dynamic_cast<xCGraphic3dObject*>(m_pNode->GetObjects().GetFirst());
    xCObjectEmitter* const pEmitter = dynamic_cast<xCObjectEmitter*>(&emitter);
    if (!pObject || !pEmitter)
        return;
    // A sphere woken from the pool may still show the geometry its emitter had when the node was
    // made, so it is replaced by the current one.
    pObject->RemoveGeometry();
    pObject->SetGeometry(pEmitter->GetGeometry());
}
