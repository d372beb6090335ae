/*
 * Turns a calendar date into a day count from 1900, takes that count modulo the mean lunar month
 * as the moon's age, and rounds the age to one of eight phases.
 */
#include "Game/Props/xKmMoonAgeComputer.h"

#include "Common/Kernel/Time/xDate.h"
#include "Common/Kernel/Time/xTime.h"

#include <cmath>

int xCKmMoonAgeComputer::NotLeap(int year)
{
    // 1900 gives 0 - 0 + 1 = 1, a common year; 2000 gives 0 - 0 + 0 = 0.
    double const y = double(year);
    return int(std::floor((std::fmod(y, 4.0) + 2.0) / 3.0) - std::floor((std::fmod(y, 100.0) + 99.0) / 100.0) +
               std::floor((std::fmod(y, 400.0) + 399.0) / 400.0));
}

double xCKmMoonAgeComputer::DayOfYear(int year, int month, int day)
{
    double const m = double(month);
    // 1 March of a common year: 1 + 91 - 1 * 2 - 30 = 60.
    return double(day) + std::floor(m * 275.0 / 9.0) - std::floor((m + 9.0) / 12.0) * double(NotLeap(year) + 1) - 30.0;
}

double xCKmMoonAgeComputer::SchecterNumber(int year, int month, int day)
{
    return DayOfYear(year, month, day) + std::floor((double(year - 1900) * 1461.0 - 1.0) * 0.25);
}

float xCKmMoonAgeComputer::GetMoonAge(int year, int month, int day)
{
    return float(std::fmod(SchecterNumber(year, month, day) - 1.0, 29.530588853));
}

float xCKmMoonAgeComputer::GetMoonAgeToday()
{
    xCDate oDate;
    xTime::GetLocalSystemDate(oDate);
    return GetMoonAge(int(oDate.m_uYear), int(oDate.m_uMonth), int(oDate.m_uDay));
}

unsigned xCKmMoonAgeComputer::GetMoonPeriod8(float age)
{
    float const fPeriod = std::floor(age * 8.0f / 29.530588f + 0.5f);
    // A negative or non-finite period counts as the new moon.
    unsigned const uPeriod = fPeriod > 0.0f && fPeriod < 4294967040.0f ? unsigned(fPeriod) : 0u;
    // Rounding can reach 8: age 28.5 gives 8, which wraps to 0, the next new moon.
    return uPeriod & 7u;
}

unsigned xCKmMoonAgeComputer::GetMoonPeriod8() { return GetMoonPeriod8(GetMoonAgeToday()); }

bool xCKmMoonAgeComputer::GetFullMoonToday() { return GetMoonPeriod8() == 4; }
