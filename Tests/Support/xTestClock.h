// A clock the tests drive by hand: installed for the life of the object,
// it answers a set time, and sleeping moves the time on.
#pragma once

#include "Common/Kernel/Time/xTime.h"

class xCTestClock : public xIClock
{
public:
    explicit xCTestClock(long long microTime) : m_iMicroTime(microTime) { xTime::SetClock(this); }
    ~xCTestClock() override { xTime::SetClock(nullptr); }
    xCTestClock(xCTestClock const&) = delete;
    xCTestClock& operator=(xCTestClock const&) = delete;

    long long GetMicroTime() const override { return m_iMicroTime; }
    xInt64 GetTimeT() const override { return xInt64(m_iMicroTime / 1000000); }
    void Sleep(long long microseconds) override { m_iMicroTime += microseconds; }

    void Set(long long microTime) { m_iMicroTime = microTime; }
    void Advance(long long microseconds) { m_iMicroTime += microseconds; }

private:
    long long m_iMicroTime;
};
