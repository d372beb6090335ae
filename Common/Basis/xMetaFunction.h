// A function: a plain function attached to a class, called without an object.
#pragma once

#include "Common/Basis/xMetaCall.h"

class xIMetaFunction : public xIMetaCall
{
public:
    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eFunction; }
};
