// Live statistics: a named, numbered value for the platform's statistics,
// set, saved and read by the game; they complete nothing. A statistic is
// always built with its name and id: its default construction is a fatal stop.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xStr.h"

class xILiveStatValue : public xISerializable, public xCTNodeListNode<xILiveStatValue, 0u>
{
    xMETA_CLASS(xILiveStatValue, xISerializable, 0x08F5929D);

public:
    // The name is a view: its text must outlive the statistic.
    xILiveStatValue(xCTStr<char> const& name, unsigned id) : m_sName(name), m_uId(id) {}

    virtual void Clear() = 0;

    xCTStr<char> const& GetName() const { return m_sName; }
    unsigned GetId() const { return m_uId; }

protected:
    xILiveStatValue() = default;

private:
    xCTStr<char> m_sName;
    unsigned m_uId = 0;
};

class xCLiveStatFloat : public xILiveStatValue
{
    xMETA_CLASS(xCLiveStatFloat, xILiveStatValue, 0x08F59298);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Not supported: a fatal stop.
    xCLiveStatFloat();
    xCLiveStatFloat(xCTStr<char> const& name, unsigned id) : xILiveStatValue(name, id) {}

    bool Serialize(xISerializer& serializer) override;
    void Clear() override { m_fCurrent = 0.0f; }

    void SetCurrent(float value) { m_fCurrent = value; }
    void Increment(float amount) { m_fCurrent += amount; }
    float GetCurrent() const { return m_fCurrent; }

private:
    float m_fCurrent = 0.0f;
};

class xCLiveStatUInt : public xILiveStatValue
{
    xMETA_CLASS(xCLiveStatUInt, xILiveStatValue, 0x08F59294);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Not supported: a fatal stop.
    xCLiveStatUInt();
    xCLiveStatUInt(xCTStr<char> const& name, unsigned id) : xILiveStatValue(name, id) {}

    bool Serialize(xISerializer& serializer) override;
    void Clear() override { m_uCurrent = 0; }

    void SetCurrent(unsigned value) { m_uCurrent = value; }
    void Increment(unsigned amount) { m_uCurrent += amount; }
    unsigned GetCurrent() const { return m_uCurrent; }

private:
    unsigned m_uCurrent = 0;
};
