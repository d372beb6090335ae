// The node interface of the evaluation tree: what computes a pose of a
// skeleton from animations (poses are evaluated once key tracks exist).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"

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
};
