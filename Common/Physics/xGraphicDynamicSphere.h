// The graphic sphere: a pooled sphere of an object emitter that carries a
// scene-graph node showing the emitter's geometry, kept at the sphere's
// position and shown while the sphere is enabled.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Physics/xPooledSphere.h"

class xCBasic3dGraphNode;

class xCGraphicDynamicSphere : public xCPooledSphere
{
    xMETA_CLASS(xCGraphicDynamicSphere, xCPooledSphere, 0x0000169A);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGraphicDynamicSphere() = default;
    // A copy has no node of its own.
    xCGraphicDynamicSphere(xCGraphicDynamicSphere const& other) : xCPooledSphere(other) {}

    // As the dynamic sphere, then the node follows (marked changed only when
    // its position differs).
    void SetPosition(xCVec3 const& position) override;
    // As the dynamic object, then the node is shown or hidden.
    void SetEnabled(bool enabled) override;
    // Takes the emitter's lifetime and shows its current geometry; the
    // emitter is an object emitter.
    void OnAwake(xCPhysicEmitter& emitter) override;

    xCBasic3dGraphNode* GetNode() const { return m_pNode; }
    void SetNode(xCBasic3dGraphNode* node) { m_pNode = node; }

private:
    // Made and destroyed by the emitter; null until then.
    xCBasic3dGraphNode* m_pNode = nullptr;
};
