// Shader parameters: the base's registration, stored form and plug type.
#include "Common/Render/Shading/xShaderParam.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaItemUserData.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Gives every shader parameter its stored identifier and lets a parameter class carry the class of
// its graph plug. The value itself is stored by the derived templates, which call this Serialize
// first, so the identifier precedes the value in the data.
xREGISTER_CLASS(xIShaderParam);

void xIShaderParam::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Shaders param"_xs).Version(1, 1);
}

bool xIShaderParam::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    // Saving is tested first, so the loaded version is looked up only while reading. Minor version
    // 0 falls through to the name-only form.
    if (serializer.IsSaving() || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() != 0)
        return m_oId.Serialize(serializer, "");
    // 1.0 stored the name alone.
    xCTString<char> sName;
    if (!serializer.Serialize(sName, ""))
        return false;
    m_oId.SetName(sName);
    return true;
}

namespace
{
using xCPlugTypeUserData = xCTMetaItemUserData<xIMetaClass const*>;
} // namespace

void xIShaderParam::Set2dGraphPlugType(xIMetaClass& paramClass, xIMetaClass const& plugClass)
{
    // Removing the old entry first lets a second call replace the plug class.
    paramClass.RemoveUserDataValue(c_u32PlugTypeUserDataId);
    paramClass.AddUserData(*new xCPlugTypeUserData(c_u32PlugTypeUserDataId, &plugClass));
}

xIMetaClass const* xIShaderParam::Get2dGraphPlugType(xIMetaClass const& paramClass)
{
    // The cast gives null both for a missing entry and for user data of another type, so one test
    // covers both.
    auto const* const pData = dynamic_cast<xCPlugTypeUserData const*>(paramClass.FindUserData(c_u32PlugTypeUserDataId));
    return pData ? pData->Get() : nullptr;
}
