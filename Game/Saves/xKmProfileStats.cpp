// The profile's counters: the named counters, the action-zone keys, the
// stored form and the feed; the local achieved values and their records.
#include "Game/Saves/xKmProfileStats.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Kernel/Application/xInfoFeed.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <cstdio>

// Keeps one set of play counters, fixed fields plus counters created by name at run time, and the
// keys of activated action zones. Names and values sit in parallel vectors paired by index, so
// code that adds, clears or loads one vector has to treat its partner the same way. Serialize
// reads and writes a fixed field order with one version-dependent part at the end. The achieved
// values further down hold their own progress, decide on each increment whether to submit, and
// store a version number ahead of their data.
xREGISTER_CLASS(xCKmProfileStats);

namespace
{
// Linear search that gives the index of the first equal name, or -1. Callers test the sign before
// converting the result to unsigned.
int _Find(xCTVector<xCTString<char>> const& names, xCTStr<char> const& name)
{
    for (unsigned i = 0; i < names.GetCount(); ++i)
        if (xCTStr<char>(names[i]).Equals(name))
            return int(i);
    return -1;
}

// Adds to the value at the name's index, or appends name and amount together so that both get the
// same new index. Needs both vectors to be of equal length on entry. For an unknown name, adding 3
// creates the pair and returns 3; adding 2 afterwards returns 5.
template <class T>
T _Increment(xCTVector<xCTString<char>>& names, xCTVector<T>& values, xCTStr<char> const& name, T amount)
{
    int const iIndex = _Find(names, name);
    if (iIndex >= 0)
        return values[unsigned(iIndex)] += amount;
    names.AddCopy(xCTString<char>(name));
    return values.AddCopy(amount);
}

template <class T>
void _AppendNamed(xIInfoFeedParam& param, char const* countName, char const* pattern,
                  xCTVector<xCTString<char>> const& names, xCTVector<T> const& values)
{
    param.AddIntegerProperty(xCTStr<char>(countName), xUInt(names.GetCount()));
    // Stops at the shorter vector, so an unpaired name or value is never indexed.
    for (unsigned i = 0; i < names.GetCount() && i < values.GetCount(); ++i)
    {
        // The longest label, the float pattern with a ten-digit index, fits in 48 characters;
        // index 7 gives "Dynamic Float stat 07".
        char acName[48];
        std::snprintf(acName, sizeof acName, pattern, i);
        xCTString<char> sValue;
        xStringBlindFormat(sValue, "{0} : {1}", names[i], values[i]);
        param.AddProperty(xCTStr<char>(acName), sValue);
    }
}
} // namespace

void xCKmProfileStats::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Version(1, c_uCurrentMinor);
}

// Also run by the constructor. Each name vector is emptied along with its values, which keeps the
// pairing intact.
void xCKmProfileStats::Clear()
{
    m_fPlayTime = m_fHeroWalkDistance = 0.0f;
    m_uDeathsCount = m_uChairSavesCount = m_uAutoSavesCount = m_uGhostKillsCount = 0;
    m_uPickedUpMatchesCount = m_uCrackedMatchesCount = m_uPutOutMatchesCount = 0;
    m_uRunOutOfMatchesCount = m_uPutOutLastMatchsCount = 0;
    m_vsUIntNames.Clear();
    m_vuUIntValues.Clear();
    m_vsFloatNames.Clear();
    m_vfFloatValues.Clear();
    m_vsActionZones.Clear();
}

unsigned xCKmProfileStats::IncrementUIntStat(xCTStr<char> const& name, unsigned n)
{
    return _Increment(m_vsUIntNames, m_vuUIntValues, name, n);
}

float xCKmProfileStats::IncrementFloatStat(xCTStr<char> const& name, float x)
{
    return _Increment(m_vsFloatNames, m_vfFloatValues, name, x);
}

bool xCKmProfileStats::SetActionZoneActivated(xCTStr<char> const& key)
{
    // Keeps the keys unique, so removing the first match is enough to make a zone inactive again.
    if (GetActionZoneActivated(key))
        return false;
    m_vsActionZones.AddCopy(xCTString<char>(key));
    return true;
}

bool xCKmProfileStats::GetActionZoneActivated(xCTStr<char> const& key) const
{
    return _Find(m_vsActionZones, key) >= 0;
}

bool xCKmProfileStats::RemoveActionZoneActivated(xCTStr<char> const& key)
{
    int const iIndex = _Find(m_vsActionZones, key);
    if (iIndex < 0)
        return false;
    m_vsActionZones.Remove(unsigned(iIndex));
    return true;
}

// Saving and loading share this one sequence, so the order of the calls is the file layout. A
// false return can leave the object partly filled, as fields read before the failure keep their
// new values.
bool xCKmProfileStats::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    // Loading takes the minor version from the data, saving takes it from the registered class.
    // The constant stands in when no meta class is registered.
    xCMetaClass const* const pClass = xCTRegisterClass<xCKmProfileStats>::ms_pMetaClass;
    xUInt32 const u32Minor = !serializer.IsSaving() ? serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion()
                             : pClass              ? xUInt32(pClass->GetVersion().GetMinor())
                                                   : xUInt32(c_uCurrentMinor);
    if (!serializer.Serialize(m_fPlayTime, "") || !serializer.Serialize(m_fHeroWalkDistance, ""))
        return false;
    // The array order is the stored order: moving or inserting an entry would make existing files
    // load into the wrong counters.
    unsigned* const apCounters[] = {&m_uDeathsCount,          &m_uChairSavesCount,      &m_uAutoSavesCount,
                                    &m_uGhostKillsCount,      &m_uPickedUpMatchesCount, &m_uCrackedMatchesCount,
                                    &m_uPutOutMatchesCount,   &m_uRunOutOfMatchesCount, &m_uPutOutLastMatchsCount};
    for (unsigned* pCounter : apCounters)
        if (!serializer.Serialize(*pCounter, ""))
            return false;
    if (!xSTSerialize<xCTVector<xCTString<char>>>::Serialize(serializer, m_vsUIntNames, "") ||
        !xSTSerialize<xCTVector<unsigned>>::Serialize(serializer, m_vuUIntValues, "") ||
        !xSTSerialize<xCTVector<xCTString<char>>>::Serialize(serializer, m_vsFloatNames, "") ||
        !xSTSerialize<xCTVector<float>>::Serialize(serializer, m_vfFloatValues, ""))
        return false;
    // Has to stay after the older fields, because data of minor 0 ends before this list.
    if (u32Minor >= 1 && !xSTSerialize<xCTVector<xCTString<char>>>::Serialize(serializer, m_vsActionZones, ""))
        return false;
    // Names and values pair by index: damaged data with unequal counts is cut
    // to the pairs it holds.
    while (m_vuUIntValues.GetCount() > m_vsUIntNames.GetCount())
        m_vuUIntValues.RemoveLast();
    // With 3 names and 2 values the third name is dropped. The loops do nothing when the counts
    // already match.
    while (m_vsUIntNames.GetCount() > m_vuUIntValues.GetCount())
        m_vsUIntNames.RemoveLast();
    while (m_vfFloatValues.GetCount() > m_vsFloatNames.GetCount())
        m_vfFloatValues.RemoveLast();
    while (m_vsFloatNames.GetCount() > m_vfFloatValues.GetCount())
        m_vsFloatNames.RemoveLast();
    return true;
}

// Reports the fixed counters under their field names, then the named ones as numbered lines. The
// action-zone keys are not part of the feed.
void xCKmProfileStats::AppendFeed(xIInfoFeedParam& param) const
{
    param.AddFloatProperty("m_fPlayTime"_xs, m_fPlayTime);
    param.AddFloatProperty("m_fHeroWalkDistance"_xs, m_fHeroWalkDistance);
    param.AddIntegerProperty("m_uDeathsCount"_xs, xUInt(m_uDeathsCount));
    param.AddIntegerProperty("m_uChairSavesCount"_xs, xUInt(m_uChairSavesCount));
    param.AddIntegerProperty("m_uAutoSavesCount"_xs, xUInt(m_uAutoSavesCount));
    param.AddIntegerProperty("m_uGhostKillsCount"_xs, xUInt(m_uGhostKillsCount));
    param.AddIntegerProperty("m_uPickedUpMatchesCount"_xs, xUInt(m_uPickedUpMatchesCount));
    param.AddIntegerProperty("m_uCrackedMatchesCount"_xs, xUInt(m_uCrackedMatchesCount));
    param.AddIntegerProperty("m_uPutOutMatchesCount"_xs, xUInt(m_uPutOutMatchesCount));
    param.AddIntegerProperty("m_uRunOutOfMatchesCount"_xs, xUInt(m_uRunOutOfMatchesCount));
    param.AddIntegerProperty("m_uPutOutLastMatchsCount"_xs, xUInt(m_uPutOutLastMatchsCount));
    _AppendNamed(param, "Dynamic UInt stats", "Dynamic UInt stat %02u", m_vsUIntNames, m_vuUIntValues);
    _AppendNamed(param, "Dynamic Float stats", "Dynamic Float stat %02u", m_vsFloatNames, m_vfFloatValues);
}

bool xCKmAchievedBool::Serialize(xISerializer& serializer, char const*)
{
    // Saving writes this 0; loading overwrites it and reads the flag whatever the version. The
    // name is not stored.
    unsigned uVersion = 0;
    return serializer.Serialize(uVersion, "") && serializer.Serialize(m_bAchieved, "");
}

void xCKmAchievedUInt::Increment(unsigned n, unsigned, unsigned minimumStep)
{
    if (n == 0)
        return;
    unsigned const uOld = m_uValue;
    // Saturates instead of wrapping: at 0xFFFFFFF0 there is room for 15 more, so adding 32 gives
    // 0xFFFFFFFF.
    m_uValue = n > 0xFFFFFFFFu - m_uValue ? 0xFFFFFFFFu : m_uValue + n;
    bool bSubmit = m_uLastSubmitted == c_uNeverSubmitted || m_uValue - m_uLastSubmitted >= minimumStep;
    // A threshold counts when it lies between the old and new value, both ends included. With 20
    // last submitted, a minimum step of 10 and a threshold of 27, going from 25 to 28 grows by
    // only 8 but still submits because 27 was reached.
    for (unsigned i = 0; !bSubmit && i < m_vuThresholds.GetCount(); ++i)
        bSubmit = uOld <= m_vuThresholds.GetData()[i] && m_vuThresholds.GetData()[i] <= m_uValue;
    if (bSubmit)
        Submit();
}

// Raises the value to v and never lowers it; unlike Increment, it does not submit.
void xCKmAchievedUInt::Maximize(unsigned v, unsigned, unsigned)
{
    if (v > m_uValue)
        m_uValue = v;
}

bool xCKmAchievedUInt::Serialize(xISerializer& serializer, char const*)
{
    // Written as 1 when saving and replaced by the stored number when loading. A version 0 record
    // ends after the value, so the last submitted value and the name then stay as they were.
    unsigned uVersion = 1;
    if (!serializer.Serialize(uVersion, "") || !serializer.Serialize(m_uValue, ""))
        return false;
    return uVersion == 0 || (serializer.Serialize(m_uLastSubmitted, "") && serializer.Serialize(m_sName, ""));
}

void xCKmAchievedFloat::Increment(float x, float, float minimumStep)
{
    // Written as a negated comparison so that NaN is rejected along with zero, negative and tiny
    // steps; a NaN let through would stay in the sum for good.
    if (!(x >= c_fSmallestStep))
        return;
    float const fOld = m_fValue;
    m_fValue += x;
    // The exact float comparison works because the field is initialised from the same constant.
    bool bSubmit = m_fLastSubmitted == c_fNeverSubmitted || m_fValue - m_fLastSubmitted >= minimumStep;
    for (unsigned i = 0; !bSubmit && i < m_vfThresholds.GetCount(); ++i)
        bSubmit = fOld <= m_vfThresholds.GetData()[i] && m_vfThresholds.GetData()[i] <= m_fValue;
    if (bSubmit)
        Submit();
}

bool xCKmAchievedFloat::Serialize(xISerializer& serializer, char const*)
{
    // Same record shape as the unsigned counter, with floats for the value and the last submitted
    // value.
    unsigned uVersion = 1;
    if (!serializer.Serialize(uVersion, "") || !serializer.Serialize(m_fValue, ""))
        return false;
    return uVersion == 0 || (serializer.Serialize(m_fLastSubmitted, "") && serializer.Serialize(m_sName, ""));
}
