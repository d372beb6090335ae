// The node interface of the evaluation tree: what computes a local pose of a
// skeleton from animations.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"

class xCLocalAnimPose;
class xCMetaClass;
class xIMetaClass;

class xIAnimNode
{
    xMETA_ABSTRACT_CLASS(xIAnimNode, xCNullClass, 0x02F54A43u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    virtual ~xIAnimNode() = default;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    // Fills the pose, or empties it when the node has none.
    virtual void Compute(xCLocalAnimPose& pose) = 0;
};
