// Achieved values: a saved progress value and a goal that complete their
// achievement when the goal is reached (a flag, a float or an unsigned
// count). Each holds its own copy of the achievement it was built from.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Input/Achievements/xAchievement.h"
#include "Common/Kernel/Containers/xNodeList.h"

class xIAchievedValue : public xISerializable, public xCTNodeListNode<xIAchievedValue, 0u>
{
    xMETA_CLASS(xIAchievedValue, xISerializable, 0x08E01510);

public:
    xIAchievedValue() = default;
    explicit xIAchievedValue(xCAchievement const& achievement) : m_oAchievement(achievement) {}

    virtual bool IsAchieved() const = 0;
    virtual void Clear() = 0;
    virtual void Dbg_ForceAchieved() = 0;

    // TryComplete on the achievement when achieved; false otherwise.
    bool TryCompleteIfAchieved();

    xCAchievement& GetAchievement() { return m_oAchievement; }
    xCAchievement const& GetAchievement() const { return m_oAchievement; }

protected:
    // The achievement is already known as completed (asking while unknown).
    bool _IsKnownCompleted() const;

    xCAchievement m_oAchievement;
};

class xCAchievedBool : public xIAchievedValue
{
    xMETA_CLASS(xCAchievedBool, xIAchievedValue, 0x08E01513);

public:
    xCAchievedBool() = default;
    explicit xCAchievedBool(xCAchievement const& achievement) : xIAchievedValue(achievement) {}

    bool Serialize(xISerializer& serializer) override;
    bool IsAchieved() const override { return m_bCurrent; }
    void Clear() override { m_bCurrent = false; }
    void Dbg_ForceAchieved() override { SetCurrent(true); }

    void SetCurrent(bool value);
    bool GetCurrent() const { return m_bCurrent; }

private:
    bool m_bCurrent = false;
};

class xCAchievedFloat : public xIAchievedValue
{
    xMETA_CLASS(xCAchievedFloat, xIAchievedValue, 0x08E01511);

public:
    xCAchievedFloat() = default;
    xCAchievedFloat(xCAchievement const& achievement, float goal) : xIAchievedValue(achievement), m_fGoal(goal) {}
    // A report needs the value to have moved by more than the minimum change.
    xCAchievedFloat(xCAchievement const& achievement, float goal, float minChange)
        : xIAchievedValue(achievement), m_fMinChange(minChange), m_fGoal(goal)
    {
    }

    // Loading forgets the last reported value.
    bool Serialize(xISerializer& serializer) override;
    bool IsAchieved() const override { return m_fGoal <= m_fCurrent; }
    // The last reported value stays.
    void Clear() override { m_fCurrent = 0.0f; }
    void Dbg_ForceAchieved() override;

    // Reports to the achievement only a reached goal that moved by more than
    // the minimum change since the last report.
    void SetCurrent(float value);
    void Increment(float amount);
    float GetCurrent() const { return m_fCurrent; }
    float GetGoal() const { return m_fGoal; }
    float GetLastReported() const { return m_fLastReported; }

private:
    void _TestAndComplete();

    float m_fMinChange = 0.0f;
    float m_fLastReported = 0.0f;
    float m_fGoal = 3.4028235e38f;
    float m_fCurrent = 0.0f;
};

class xCAchievedUInt : public xIAchievedValue
{
    xMETA_CLASS(xCAchievedUInt, xIAchievedValue, 0x08E01512);

public:
    xCAchievedUInt() = default;
    xCAchievedUInt(xCAchievement const& achievement, unsigned goal) : xIAchievedValue(achievement), m_uGoal(goal) {}

    bool Serialize(xISerializer& serializer) override;
    bool IsAchieved() const override { return m_uCurrent >= m_uGoal; }
    void Clear() override { m_uCurrent = 0; }
    void Dbg_ForceAchieved() override;

    void SetCurrent(unsigned value);
    // Stops at the largest count rather than wrapping round.
    void Increment(unsigned amount);
    unsigned GetCurrent() const { return m_uCurrent; }
    unsigned GetGoal() const { return m_uGoal; }

private:
    unsigned m_uGoal = 0xFFFFFFFFu;
    unsigned m_uCurrent = 0;
};
