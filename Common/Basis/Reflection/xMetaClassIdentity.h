// The reflection identity a class declares first in its body: its id, its
// name, its super class and whether it is abstract. Apart from the registry
// (xRegisterClass.h), so that a header that only declares a reflected class
// stays light.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

// The reflection identity of a class, first in its body (access is private
// after it). A root class names xCNullClass as its super class. A class with
// pure virtual functions is abstract by itself; xMETA_ABSTRACT_CLASS marks
// another interface class abstract too.
#define xMETA_CLASS(xClass, xSuper, u32ClassId) _xMETA_CLASS_BODY(xClass, xSuper, u32ClassId, false)
#define xMETA_ABSTRACT_CLASS(xClass, xSuper, u32ClassId) _xMETA_CLASS_BODY(xClass, xSuper, u32ClassId, true)

#define _xMETA_CLASS_BODY(xClass, xSuper, u32ClassId, bAbstract)                                                        \
public:                                                                                                                \
    using xThisType = xClass;                                                                                          \
    using xSuperType = xSuper;                                                                                         \
    static constexpr xUInt32 c_u32MetaClassId = u32ClassId;                                                            \
    static constexpr bool c_bMetaClassAbstract = bAbstract;                                                            \
    static constexpr xCTStr<char> _GetMetaClassName() { return #xClass ""_xs; }                                       \
                                                                                                                       \
private:
