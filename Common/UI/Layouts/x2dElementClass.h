// The behaviour a layout subtree gets by class id (check box, slider,
// scrollable area, choice list): made by its description's Build once the
// subtree's windows exist, and never saved.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"

class xC2dElementDesc;

class xI2dElementClass : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xI2dElementClass, xISerializable, 127903693);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Nonzero when the parts it needs were found and bound.
    virtual int Attach(xC2dElementDesc& element) = 0;
    // After the element's rectangles were computed again.
    virtual void OnWindowReplaced() {}
};
