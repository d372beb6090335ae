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

    xCObjectEmitter();
    // Leaves its engine first, so its own DestroySphere frees the nodes.
    ~xCObjectEmitter() override;

    // Copies the reference and requests its geometry (none for an empty one).
    void SetGeometryRef(xCResourceRef const& reference);

    // A graphic sphere without a node.
    xCPooledSphere* CreateSphere() override;
    // A node under the parent node showing the geometry, when the geometry
    // has a mesh.
    void ConstructSphere(xCPooledSphere& sphere) override;
    // The node with its object, then the sphere.
    void DestroySphere(xCPooledSphere& sphere) override;

    xI3dGraphNode* GetParentNode() const { return m_pParentNode; }
    void SetParentNode(xI3dGraphNode* node) { m_pParentNode = node; }
    xCResourceRef const& GetGeometryRef() const { return m_oGeometryRef; }
    xCTResourcePtr<xCGeometry> const& GetGeometry() const { return m_pGeometry; }

private:
    // Set by the owner; the spheres' nodes are attached under it.
    xI3dGraphNode* m_pParentNode = nullptr;
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCResourceRef m_oGeometryRef;
};
