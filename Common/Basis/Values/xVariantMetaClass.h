// The variant as a reflected class: "xCVariant" ("Variant", id 17615403),
// whose "Value" property (member id 1810) reads an owned copy of the held
// value and replaces it by an owned copy of the one written. xCVariant lives
// below its registration, so the registration is a specialisation built here.
#pragma once

#include "Common/Basis/Values/xValueTypeMetaClasses.h"

class xCVariant;

// Finds the class by identity, else creates and registers it.
xCMetaClass* _xInitVariantMetaClass();

template <>
class xCTRegisterClass<xCVariant> : public _xCTRegisterBuiltClass<xCVariant, &_xInitVariantMetaClass>
{
};
