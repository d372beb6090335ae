// The animation set: a resource that bundles named animations stored inline
// (its entries are not built yet).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResource.h"

class xCAnimSet : public xIResource
{
    xMETA_CLASS(xCAnimSet, xIResource, 0x02D204AC);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool UsesCooking() const override { return true; }
};
