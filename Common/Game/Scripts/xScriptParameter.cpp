// Script parameters: reflection, stored forms, the reference's owner side.
#include "Common/Game/Scripts/xScriptParameter.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"

// Registers the parameter classes and gives each its editable properties and stored form. The base
// class handles the name and the override flag, and each derived class adds its value. The
// reference parameter is also the owner of its own m_pValue: lookups come back to it and are
// passed on to the game object that the script component sets with SetOwnerGo.
xREGISTER_CLASS(xIScriptParameter);
xREGISTER_CLASS(xCScriptParameterInt);
xREGISTER_CLASS(xCScriptParameterFloat);
xREGISTER_CLASS(xCScriptParameterString);
xREGISTER_CLASS(xCScriptParameterGoPtr);

void xIScriptParameter::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Icon(xIcons::Script);
    xMETA_GETTER_PROPERTY(oClass, 0x040C0AEDu, GetName).SetLabel("Name"_xs);
    // While this is off, the script component overwrites the value with the script's own and does
    // not hand it back to the script.
    auto& rOverride = xMETA_ATTRIBUTE(oClass, 0x040CE964u, m_bOverride);
    rOverride.SetLabel("Set"_xs);
    rOverride.SetHelp("Override value"_xs);
}

// Derived classes call this first, so the order is name, flag, value for every kind. The first
// failure ends the chain.
bool xIScriptParameter::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_sName, "") &&
           serializer.Serialize(m_bOverride, "");
}

void xCScriptParameterInt::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x040C0B80u, m_iValue).SetLabel(" "_xs);
}

bool xCScriptParameterInt::Serialize(xISerializer& serializer)
{
    return xIScriptParameter::Serialize(serializer) && serializer.Serialize(m_iValue, "");
}

void xCScriptParameterFloat::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x040C0BA2u, m_fValue).SetLabel(" "_xs);
}

bool xCScriptParameterFloat::Serialize(xISerializer& serializer)
{
    return xIScriptParameter::Serialize(serializer) && serializer.Serialize(m_fValue, "");
}

void xCScriptParameterString::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x040C0BAFu, m_sValue).SetLabel(" "_xs);
}

bool xCScriptParameterString::Serialize(xISerializer& serializer)
{
    return xIScriptParameter::Serialize(serializer) && serializer.Serialize(m_sValue, "");
}

void xCScriptParameterGoPtr::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x040C1C03u, m_pValue);
}

// Base classes are built before members, so the owner interface already exists when m_pValue
// receives it. Both constructors must make this link.
xCScriptParameterGoPtr::xCScriptParameterGoPtr() : m_pValue(static_cast<xIGoPtrOwner&>(*this), xSGoPtrContext::eDefault) {}

xCScriptParameterGoPtr::xCScriptParameterGoPtr(xCTStr<char> const& name)
    : xIScriptParameter(name), m_pValue(static_cast<xIGoPtrOwner&>(*this), xSGoPtrContext::eDefault)
{
}

// The owner game object is not stored. After loading, the script component has to set it again
// before the reference can resolve.
bool xCScriptParameterGoPtr::Serialize(xISerializer& serializer)
{
    return xIScriptParameter::Serialize(serializer) && m_pValue.Serialize(serializer, "");
}

xCTBuffer<xCGameObject* const> xCScriptParameterGoPtr::GetSelectableGoList(xCTStr<char> const& context) const
{
    // Without an owner the list of choices is empty.
    return m_pOwnerGo ? m_pOwnerGo->GetSelectableGoList(context) : xCTBuffer<xCGameObject* const>();
}

xCGameObject* xCScriptParameterGoPtr::ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const
{
    return m_pOwnerGo ? m_pOwnerGo->ResolveGo(name, context) : nullptr;
}

void xCScriptParameterGoPtr::GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const
{
    // Without an owner the lister receives no contexts.
    if (m_pOwnerGo)
        m_pOwnerGo->GetAvaliableContexts(lister);
}
