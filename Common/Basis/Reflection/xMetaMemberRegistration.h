// The registration helpers that class static constructors call for each
// member: they give the record its id, name and category (and offset), then
// add it to the class. The first argument is not read.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMetaClass;
class xIMetaAttribute;
class xIMetaField;
class xIMetaFunction;
class xIMetaMember;
class xIMetaMethod;
class xIMetaProperty;

// The id, then SetName.
void __xRegisterMember(unsigned int, xIMetaMember& member, xUInt32 id, xCTStr<char> const& name);
// The id, the name, and the category unless it is empty.
void __xRegisterField(unsigned int, xIMetaField& field, xUInt32 id, xCTStr<char> const& name, xCTStr<char> const& category);
// As a field, with the member's byte offset in the object; then RegisterAttribute.
void __xRegisterAttribute(unsigned int, xCMetaClass& metaClass, xIMetaAttribute& attribute, xUInt32 id,
                          xCTStr<char> const& name, xCTStr<char> const& category, xUInt32 offset);
// As a field; then RegisterProperty.
void __xRegisterProperty(unsigned int, xCMetaClass& metaClass, xIMetaProperty& property, xUInt32 id,
                         xCTStr<char> const& name, xCTStr<char> const& category);
// The id and name, then the names of the arguments, from the last of the
// first count (at most 4) down to the first; an argument the method lacks is
// skipped. The caller then registers the method (RegisterMethod).
void __xRegisterMethod(unsigned int, xIMetaMethod& method, xUInt32 id, xCTStr<char> const& name, xCTStr<char> const& argument1,
                       xCTStr<char> const& argument2, xCTStr<char> const& argument3, xCTStr<char> const& argument4,
                       unsigned int namedCount);
// The same for a function (RegisterFunction follows).
void __xRegisterFunction(unsigned int, xIMetaFunction& function, xUInt32 id, xCTStr<char> const& name,
                         xCTStr<char> const& argument1, xCTStr<char> const& argument2, xCTStr<char> const& argument3,
                         xCTStr<char> const& argument4, unsigned int namedCount);
