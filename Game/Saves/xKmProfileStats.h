// One set of the profile's play counters (the profile keeps one over all
// games and one for the current game), and the game's own local achieved
// values, whose stored forms are the records of old profile files.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Game/App/xKmClassTable.h"

class xCMetaClass;
class xIInfoFeedParam;
class xISerializer;

class xCKmProfileStats : public xISerializable
{
    xMETA_CLASS(xCKmProfileStats, xISerializable, xKmClassId("xCKmProfileStats"));

public:
    static constexpr xUInt16 c_uCurrentMinor = 1;

    static void StaticConstructor(xCMetaClass& meta);

    xCKmProfileStats() { Clear(); }

    void Clear();
    // The counter of the name + n (a new name starts at n); the new value.
    unsigned IncrementUIntStat(xCTStr<char> const& name, unsigned n);
    float IncrementFloatStat(xCTStr<char> const& name, float x);
    // True when the key was added, false when it was there already.
    bool SetActionZoneActivated(xCTStr<char> const& key);
    bool GetActionZoneActivated(xCTStr<char> const& key) const;
    // Removes the first equal key, the others keep their order.
    bool RemoveActionZoneActivated(xCTStr<char> const& key);

    // Data of minor 0 has no zone list: the list read into stays as it was.
    bool Serialize(xISerializer& serializer) override;
    void AppendFeed(xIInfoFeedParam& param) const;

    float m_fPlayTime = 0.0f;
    float m_fHeroWalkDistance = 0.0f;
    unsigned m_uDeathsCount = 0;
    unsigned m_uChairSavesCount = 0;
    unsigned m_uAutoSavesCount = 0;
    unsigned m_uGhostKillsCount = 0;
    unsigned m_uPickedUpMatchesCount = 0;
    unsigned m_uCrackedMatchesCount = 0;
    unsigned m_uPutOutMatchesCount = 0;
    unsigned m_uRunOutOfMatchesCount = 0;
    unsigned m_uPutOutLastMatchsCount = 0;
    xCTVector<xCTString<char>> m_vsUIntNames;
    xCTVector<unsigned> m_vuUIntValues;
    xCTVector<xCTString<char>> m_vsFloatNames;
    xCTVector<float> m_vfFloatValues;
    xCTVector<xCTString<char>> m_vsActionZones;
};

// A named flag.
class xCKmAchievedBool
{
public:
    explicit xCKmAchievedBool(xCTStr<char> const& name) : m_sName(name) {}

    void SetTrue() { m_bAchieved = true; }
    void Clear() { m_bAchieved = false; }
    void Submit() {}
    // Version 0, then the flag.
    bool Serialize(xISerializer& serializer, char const* name);

    bool m_bAchieved = false;
    xCTString<char> m_sName;
};

// A named counter with thresholds (views of the caller's arrays).
class xCKmAchievedUInt
{
public:
    static constexpr unsigned c_uNeverSubmitted = 0xFFFFFFFFu;

    xCKmAchievedUInt(xCTStr<char> const& name, xCTBuffer<unsigned const> thresholds,
                     xCTBuffer<xCTStr<char> const> thresholdNames, bool flag)
        : m_bFlag(flag), m_sName(name), m_vuThresholds(thresholds), m_vsThresholdNames(thresholdNames)
    {
    }

    // Nothing for 0; else the value grows, and would be submitted when never
    // submitted, grown by the minimum step, or past a threshold.
    void Increment(unsigned n, unsigned, unsigned minimumStep);
    void Maximize(unsigned v, unsigned, unsigned);
    void Clear() { m_uValue = 0; }
    void Submit() {}
    // Version 1: the value, then (version not 0) the last submitted value and the name.
    bool Serialize(xISerializer& serializer, char const* name);

    unsigned m_uValue = 0;
    unsigned m_uLastSubmitted = c_uNeverSubmitted;
    bool m_bFlag = false;
    xCTString<char> m_sName;
    xCTBuffer<unsigned const> m_vuThresholds;
    xCTBuffer<xCTStr<char> const> m_vsThresholdNames;
};

class xCKmAchievedFloat
{
public:
    static constexpr float c_fNeverSubmitted = -3.4028235e38f;
    // Smaller steps are noise of the caller's arithmetic.
    static constexpr float c_fSmallestStep = 1e-7f;

    xCKmAchievedFloat(xCTStr<char> const& name, xCTBuffer<float const> thresholds,
                      xCTBuffer<xCTStr<char> const> thresholdNames, bool flag)
        : m_bFlag(flag), m_sName(name), m_vfThresholds(thresholds), m_vsThresholdNames(thresholdNames)
    {
    }

    void Increment(float x, float, float minimumStep);
    void Clear() { m_fValue = 0.0f; }
    void Submit() {}
    bool Serialize(xISerializer& serializer, char const* name);

    float m_fValue = 0.0f;
    float m_fLastSubmitted = c_fNeverSubmitted;
    bool m_bFlag = false;
    xCTString<char> m_sName;
    xCTBuffer<float const> m_vfThresholds;
    xCTBuffer<xCTStr<char> const> m_vsThresholdNames;
};
