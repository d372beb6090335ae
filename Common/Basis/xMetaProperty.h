// A property: a field read and written through a getter and a setter. Class
// static constructors register it under the two accessor names joined by "/".
#pragma once

#include "Common/Basis/xMetaField.h"

class xIMetaProperty : public xIMetaField
{
public:
    xIMetaProperty() : xIMetaField(true, true, false) {}

    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eProperty; }

    virtual bool HasGetter() const = 0;
    virtual bool HasSetter() const = 0;
};
