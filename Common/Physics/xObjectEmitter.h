// The object emitter: an emitter whose spheres are graphic spheres showing
// one geometry under a parent scene-graph node.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Physics/xPhysicEmitter.h"

class xCGeometry;
class xI3dGraphNode;

class xCObjectEmitter : public xCPhysicEmitter
{
    xMETA_CLASS(xCObjectEmitter, xCPhysicEmitter, 0x0000169B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Releases the geometry reference's two texts and the geometry handle,
    // then the emitter's own members.
    ~xCObjectEmitter() override = default;

    // A graphic sphere without a node.
    xCPooledSphere* CreateSphere() override;

    xI3dGraphNode* GetParentNode() const { return m_pParentNode; }
    void SetParentNode(xI3dGraphNode* node) { m_pParentNode = node; }
    xCResourceRef const& GetGeometryRef() const { return m_oGeometryRef; }

private:
    // Set by the owner; the spheres' nodes are attached under it.
    xI3dGraphNode* m_pParentNode = nullptr;
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCResourceRef m_oGeometryRef;
};
