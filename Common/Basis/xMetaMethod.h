// A method: a member function of the class, called on an object.
#pragma once

#include "Common/Basis/xMetaCall.h"

class xIMetaMethod : public xIMetaCall
{
public:
    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eMethod; }
};
