// A closed range of values given by its two ends.
#pragma once

template <class T>
class xCTInterval
{
public:
    xCTInterval() : m_tMin(), m_tMax() {}
    xCTInterval(T min, T max) : m_tMin(min), m_tMax(max) {}

    void Set(T min, T max)
    {
        m_tMin = min;
        m_tMax = max;
    }
    T GetMin() const { return m_tMin; }
    T GetMax() const { return m_tMax; }

    bool operator==(xCTInterval const& other) const { return m_tMin == other.m_tMin && m_tMax == other.m_tMax; }

    T m_tMin;
    T m_tMax;
};
