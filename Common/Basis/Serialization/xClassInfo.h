// Class versions as recorded in serialised data, and the description of one
// class of a graph being written or read.
#pragma once

#include "Common/Basis/Reflection/xVersion.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIMetaClass;

struct xSClassInfo
{
    xSClassInfo() = default;
    xSClassInfo(xUInt32 major, xUInt32 minor) : m_u32Major(major), m_u32Minor(minor) {}
    explicit xSClassInfo(xCVersion const& version) : m_u32Major(version.GetMajor()), m_u32Minor(version.GetMinor()) {}

    xUInt32 GetMajorVersion() const { return m_u32Major; }
    xUInt32 GetMinorVersion() const { return m_u32Minor; }
    // Both numbers non-zero.
    bool IsValid() const { return m_u32Major != 0 && m_u32Minor != 0; }
    bool operator==(xSClassInfo const& other) const
    {
        return m_u32Major == other.m_u32Major && m_u32Minor == other.m_u32Minor;
    }
    bool operator!=(xSClassInfo const& other) const { return !(*this == other); }

    xUInt32 m_u32Major = 0;
    xUInt32 m_u32Minor = 0;
};

class xCMetaClassSaveInfo
{
public:
    static constexpr xUInt32 c_uNoParent = 0xFFFFFFFFu;

    xCMetaClassSaveInfo() = default;
    // Name, id, current version and super-class id of the class.
    explicit xCMetaClassSaveInfo(xIMetaClass const& metaClass);

    xCTString<char> m_sName;
    xUInt32 m_uId = 0;
    xUInt16 m_uVersionMaj = 0;
    xUInt16 m_uVersionMin = 0;
    xUInt32 m_uParentId = c_uNoParent;
};

// Receives an object's class chain, most derived first.
class xIClassInfoHarvester
{
public:
    virtual ~xIClassInfoHarvester() = default;
    virtual bool OnNewClass(xCTStr<char> const& name, xUInt32 id, xUInt32 major, xUInt32 minor) = 0;
};
