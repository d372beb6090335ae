// The graphic sphere: a pooled sphere of an object emitter that carries a
// scene-graph node showing the emitter's geometry.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Physics/xPooledSphere.h"

class xI3dGraphNode;

class xCGraphicDynamicSphere : public xCPooledSphere
{
    xMETA_CLASS(xCGraphicDynamicSphere, xCPooledSphere, 0x0000169A);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xI3dGraphNode* GetNode() const { return m_pNode; }
    void SetNode(xI3dGraphNode* node) { m_pNode = node; }

private:
    // Made and destroyed by the emitter; null until then.
    xI3dGraphNode* m_pNode = nullptr;
};
