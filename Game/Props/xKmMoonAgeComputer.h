// The moon's age and phase for a calendar date or for the device's local
// date (proleptic Gregorian calendar, full years, months and days from 1).
#pragma once

class xCKmMoonAgeComputer
{
public:
    // 1 for a common year, 0 for a leap year.
    static int NotLeap(int year);
    // 1 for 1 January.
    static double DayOfYear(int year, int month, int day);
    // Days since the turn of 1900 (0 for 1 January 1900).
    static double SchecterNumber(int year, int month, int day);
    // In days; negative only for 1 January 1900.
    static float GetMoonAge(int year, int month, int day);
    static float GetMoonAgeToday();
    // 0 (new moon) to 7 for an age; 4 is the full moon.
    static unsigned GetMoonPeriod8(float age);
    static unsigned GetMoonPeriod8();
    static bool GetFullMoonToday();
};
