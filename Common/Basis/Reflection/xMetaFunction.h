// A function: a plain function attached to a class, called without an object.
#pragma once

#include "Common/Basis/Reflection/xMetaCall.h"

class xIMetaFunction : public xIMetaCall
{
public:
    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eFunction; }

    // Calls the function with the arguments (one variant per argument); the
    // result, when asked for, replaces the content of *result. False, calling
    // nothing, when the arguments do not fit.
    virtual bool Invoke(xCTBuffer<xCVariant> const& arguments, xCVariant* result) const = 0;
};
