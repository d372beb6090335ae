// A user profile kept on the device: five texts and two numbers. Profiles
// are values, copied field by field.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xString.h"

class xCMetaClass;

class xCUserProfile : public xISerializable
{
    xMETA_CLASS(xCUserProfile, xISerializable, 0x00001696u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUserProfile() = default;
    xCUserProfile(xCUserProfile const&) = default;
    xCUserProfile& operator=(xCUserProfile const&) = default;

    // Writes every field; reading an older profile leaves the fields of
    // later versions at their defaults.
    bool Serialize(xISerializer& serializer) override;

    xCTString<char> m_sText1;
    xCTString<char> m_sText2;
    xCTString<char> m_sText3;
    xCTString<char> m_sText4;
    xCTString<char> m_sText5;
    xUInt32 m_uValue1 = 100;
    xUInt32 m_uValue2 = 50;
};
