// A class version: 16-bit major and minor numbers. Serialised data records the
// version of each class it holds, and a class raises its minor version when
// it appends fields.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCVersion
{
public:
    constexpr xCVersion() : m_u16Major(0), m_u16Minor(0) {}
    constexpr xCVersion(xUInt16 major, xUInt16 minor) : m_u16Major(major), m_u16Minor(minor) {}

    constexpr xUInt16 GetMajor() const { return m_u16Major; }
    constexpr xUInt16 GetMinor() const { return m_u16Minor; }
    constexpr void Set(xUInt16 major, xUInt16 minor)
    {
        m_u16Major = major;
        m_u16Minor = minor;
    }

    constexpr bool operator==(xCVersion const& other) const
    {
        return m_u16Major == other.m_u16Major && m_u16Minor == other.m_u16Minor;
    }
    constexpr bool operator!=(xCVersion const& other) const { return !(*this == other); }

    // 0.0: the version of a type that has none.
    static xCVersion const Null;

private:
    xUInt16 m_u16Major;
    xUInt16 m_u16Minor;
};

inline constexpr xCVersion xCVersion::Null{};
