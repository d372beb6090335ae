// The look of a text or a split picture, saved with a description and
// optionally shared by name through a style manager, which the layer asks
// when one is installed (none is by default).
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xStr.h"

class xIMetaClass;

class xI2dElementStyle : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xI2dElementStyle, xISerializable, 12668469);

public:
    static void StaticConstructor(xCMetaClass& meta);

    virtual void OnGameRegister() {}
    virtual void OnGameUnregister() {}
};

class xI2dElementStyleMgr
{
public:
    virtual ~xI2dElementStyleMgr() = default;
    // The shared style of that class and name, or null.
    virtual xI2dElementStyle* FindStyle(xIMetaClass const& styleClass, xCTStr<char> const& name) = 0;
};

// The manager's style of the name when a manager is installed, the name is
// not empty and the style found is of the class; else the embedded one.
xI2dElementStyle& xChoose2dElementStyle(xUInt32 styleClassId, xCTStr<char> const& name, xI2dElementStyle& embedded);

template <class T>
T& xTChoose2dElementStyle(xCTStr<char> const& name, T& embedded)
{
    return static_cast<T&>(xChoose2dElementStyle(T::c_u32MetaClassId, name, embedded));
}
