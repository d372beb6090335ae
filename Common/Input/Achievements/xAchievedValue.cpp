// Achieved values: their completion tests, their stored form and their
// registration.
#include "Common/Input/Achievements/xAchievedValue.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

#include <cmath>

// Tracks progress towards a goal and completes the held achievement once the goal is reached.
// Setters store the new value first and then test it, so the value is kept even when the
// completion fails. Completion goes through the achievement, which consults its manager and
// remembers the outcome; the increments read that outcome back and stop counting once it is a
// known yes.
xREGISTER_CLASS(xIAchievedValue);
xREGISTER_CLASS(xCAchievedFloat);
xREGISTER_CLASS(xCAchievedUInt);
xREGISTER_CLASS(xCAchievedBool);

bool xIAchievedValue::TryCompleteIfAchieved()
{
    return IsAchieved() && m_oAchievement.TryComplete();
}

bool xIAchievedValue::_IsKnownCompleted() const
{
    // An unknown answer counts as not completed, so progress goes on while the manager cannot
    // tell.
    return m_oAchievement.IsCompletedInMgr().GetValue() == xCTriBool::True;
}

bool xCAchievedBool::Serialize(xISerializer& serializer)
{
    return xIAchievedValue::Serialize(serializer) && serializer.Serialize(m_bCurrent, "");
}

void xCAchievedBool::SetCurrent(bool value)
{
    m_bCurrent = value;
    if (value && !_IsKnownCompleted())
        m_oAchievement.TryComplete();
}

bool xCAchievedFloat::Serialize(xISerializer& serializer)
{
    if (!xIAchievedValue::Serialize(serializer) || !serializer.Serialize(m_fCurrent, ""))
        return false;
    // With the last report back at zero, a loaded value that has met its goal can be reported
    // again by the next update.
    if (!serializer.IsSaving())
        m_fLastReported = 0.0f;
    return true;
}

void xCAchievedFloat::_TestAndComplete()
{
    // With goal 10 and minimum change 2, a value of 10 is reported, 11 is not (moved by 1), and 13
    // is (moved by 3).
    if (m_fCurrent >= m_fGoal && std::fabs(m_fCurrent - m_fLastReported) > m_fMinChange)
    {
        m_fLastReported = m_fCurrent;
        m_oAchievement.TryComplete();
    }
}

void xCAchievedFloat::SetCurrent(float value)
{
    m_fCurrent = value;
    _TestAndComplete();
}

void xCAchievedFloat::Increment(float amount)
{
    if (_IsKnownCompleted())
        return;
    m_fCurrent += amount;
    _TestAndComplete();
}

void xCAchievedFloat::Dbg_ForceAchieved()
{
    m_fCurrent = m_fGoal;
    _TestAndComplete();
}

bool xCAchievedUInt::Serialize(xISerializer& serializer)
{
    return xIAchievedValue::Serialize(serializer) && serializer.Serialize(m_uCurrent, "");
}

void xCAchievedUInt::SetCurrent(unsigned value)
{
    m_uCurrent = value;
    if (m_uCurrent >= m_uGoal)
        m_oAchievement.TryComplete();
}

void xCAchievedUInt::Increment(unsigned amount)
{
    if (_IsKnownCompleted())
        return;
    // The room left is compared first because the sum itself could wrap: at 0xFFFFFFFE the room is
    // 1, so adding 5 gives 0xFFFFFFFF.
    m_uCurrent = amount > 0xFFFFFFFFu - m_uCurrent ? 0xFFFFFFFFu : m_uCurrent + amount;
    if (m_uCurrent >= m_uGoal)
        m_oAchievement.TryComplete();
}

void xCAchievedUInt::Dbg_ForceAchieved()
{
    m_uCurrent = m_uGoal;
    m_oAchievement.TryComplete();
}
