// The member-registration helpers of class static constructors.
#include "Common/Basis/Reflection/xMetaMemberRegistration.h"

#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaFunction.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xMetaProperty.h"

#include <cstring>

namespace
{
void NameCall(xIMetaCall& call, xUInt32 id, xCTStr<char> const& name, xCTStr<char> const* const* arguments, unsigned count)
{
    call.SetId(id);
    call.SetName(name);
    for (unsigned i = count < 4 ? count : 4; i > 0; --i)
        if (xCMetaArgument* const pArgument = call.GrabArgument(i - 1))
            pArgument->SetName(*arguments[i - 1]);
}
} // namespace

void __xRegisterMember(unsigned int, xIMetaMember& member, xUInt32 id, xCTStr<char> const& name)
{
    member.SetId(id);
    member.SetName(name);
}

void __xRegisterField(unsigned int, xIMetaField& field, xUInt32 id, xCTStr<char> const& name, xCTStr<char> const& category)
{
    field.SetId(id);
    field.SetName(name);
    if (!category.IsEmpty())
        field.SetCategory(category);
}

void __xRegisterAttribute(unsigned int, xCMetaClass& metaClass, xIMetaAttribute& attribute, xUInt32 id,
                          xCTStr<char> const& name, xCTStr<char> const& category, xUInt32 offset)
{
    __xRegisterField(0, attribute, id, name, category);
    attribute.SetOffset(offset);
    metaClass.RegisterAttribute(attribute);
}

void __xRegisterProperty(unsigned int, xCMetaClass& metaClass, xIMetaProperty& property, xUInt32 id,
                         xCTStr<char> const& name, xCTStr<char> const& category)
{
    __xRegisterField(0, property, id, name, category);
    metaClass.RegisterProperty(property);
}

void __xRegisterMethod(unsigned int, xIMetaMethod& method, xUInt32 id, xCTStr<char> const& name, xCTStr<char> const& argument1,
                       xCTStr<char> const& argument2, xCTStr<char> const& argument3, xCTStr<char> const& argument4,
                       unsigned int namedCount)
{
    xCTStr<char> const* const apArguments[] = {&argument1, &argument2, &argument3, &argument4};
    NameCall(method, id, name, apArguments, namedCount);
    // The editors offer only methods meant for level logic.
    method.SetItemFlags(xSMetaItemFlag::eScriptMethod, name.Sz() && std::strncmp(name.Sz(), "Sc_", 3) == 0);
}

void __xRegisterFunction(unsigned int, xIMetaFunction& function, xUInt32 id, xCTStr<char> const& name,
                         xCTStr<char> const& argument1, xCTStr<char> const& argument2, xCTStr<char> const& argument3,
                         xCTStr<char> const& argument4, unsigned int namedCount)
{
    xCTStr<char> const* const apArguments[] = {&argument1, &argument2, &argument3, &argument4};
    NameCall(function, id, name, apArguments, namedCount);
}
