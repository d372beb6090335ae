// Key editing, evaluator choice and the evaluators of the float and colour
// ramps.
#include "Common/Math/Curves/xRamp.h"

#include "Common/Basis/Values/xCollection.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"

#include <algorithm>

// A key: its time, then its value, unnamed.
template <class T>
struct xSTSerialize<xSTIndexVectorPair<xFloat, T>>
{
    static bool Serialize(xISerializer& serializer, xSTIndexVectorPair<xFloat, T>& key, char const*)
    {
        return serializer.Serialize(key.m_tKey, nullptr) && xSTSerialize<T>::Serialize(serializer, key.m_tValue, nullptr);
    }
};

namespace
{
// What a ramp without keys gives.
xFloat _EmptyValue(xFloat)
{
    return 0.0f;
}

// The argument only selects the overload: _EvalAt0 passes T() and gets 0 for a float ramp, white
// for a colour ramp.
xCColor _EmptyValue(xCColor const&)
{
    return xColors::White;
}
} // namespace

// A ramp holds keys in ascending time and a pointer to the evaluator that suits their number,
// their values and the valid range. Whatever changes one of these must choose the evaluator again,
// since the evaluators index keys without checking the count. A new ramp has no keys, hence
// _EvalAt0.
template <class T>
xCTRamp<T>::xCTRamp()
    : m_pEvalFunction(&xCTRamp::_EvalAt0), m_fValidMin(-FLT_MAX), m_fValidMax(FLT_MAX), m_eShape(eShapeCall), m_oKeys()
{
}

// The evaluator and shape are copied along with the keys and range they were chosen for. A pointer
// to member function names no object, so it stays valid in the copy.
template <class T>
xCTRamp<T>::xCTRamp(xCTRamp const& other)
    : m_pEvalFunction(other.m_pEvalFunction), m_fValidMin(other.m_fValidMin), m_fValidMax(other.m_fValidMax),
      m_eShape(other.m_eShape), m_oKeys(other.m_oKeys)
{
}

template <class T>
xCTRamp<T>& xCTRamp<T>::operator=(xCTRamp const& other)
{
    m_pEvalFunction = other.m_pEvalFunction;
    m_eShape = other.m_eShape;
    m_fValidMin = other.m_fValidMin;
    m_fValidMax = other.m_fValidMax;
    m_oKeys = other.m_oKeys;
    return *this;
}

template <class T>
void xCTRamp<T>::SetOrInsertAt(xFloat time, T const& value)
{
    if (xTKey* pKey = _FindKeyAt(time))
        pKey->m_tValue = value;
    else
        m_oKeys.InsertCopy(_FindInsertIndex(time), xTKey(time, value));
    // Needed even when only a value changed: two keys with values 1 and 1 use the constant
    // evaluator, with 1 and 2 they no longer may.
    _UpdateEvalFunction();
}

template <class T>
xUInt xCTRamp<T>::_FindInsertIndex(xFloat time) const
{
    xUInt const uCount = m_oKeys.GetCount();
    if (uCount == 0 || m_oKeys[0].m_tKey > time)
        return 0;
    // From here key uLo is at or before the time, and the search halves until uLo and uHi are
    // neighbours. The result is the index after the last key not later than the time, so an equal
    // time goes behind. For times 0, 1, 2, 3 and time 1.5, uLo ends at 1, uHi at 2, and the result
    // is 2.
    xUInt uLo = 0;
    xUInt uHi = uCount - 1;
    while (uHi - uLo >= 2)
    {
        xUInt const uMid = (uLo + uHi) / 2;
        if (m_oKeys[uMid].m_tKey <= time)
            uLo = uMid;
        else
            uHi = uMid;
    }
    return m_oKeys[uHi].m_tKey <= time ? uHi + 1 : uLo + 1;
}

template <class T>
void xCTRamp<T>::RemoveAt(xFloat time)
{
    // Only an exactly equal time matches. FindNearestKey gives the stored time of a key for an
    // approximate one.
    xTKey* pKey = _FindKeyAt(time);
    if (!pKey)
        return;
    m_oKeys.Remove(xUInt(pKey - m_oKeys.GetData()));
    _UpdateEvalFunction();
}

template <class T>
void xCTRamp<T>::Clear()
{
    m_oKeys.Clear();
    _SetEvalFunction(&xCTRamp::_EvalAt0);
}

template <class T>
void xCTRamp<T>::SetValidRange(xFloat min, xFloat max)
{
    m_fValidMin = min;
    m_fValidMax = max;
    // The covered evaluators rely on the range, so a new range can call for another evaluator with
    // the same keys.
    _UpdateEvalFunction();
}

template <class T>
typename xCTRamp<T>::xTKey const* xCTRamp<T>::_FindKeyAt(xFloat time) const
{
    for (xTKey const& oKey : m_oKeys)
        if (oKey.m_tKey == time)
            return &oKey;
    return nullptr;
}

template <class T>
typename xCTRamp<T>::xTKey* xCTRamp<T>::_FindKeyAt(xFloat time)
{
    // Dropping const is allowed because this overload runs on a ramp that is not const.
    return const_cast<xTKey*>(static_cast<xCTRamp const*>(this)->_FindKeyAt(time));
}

template <class T>
xBool xCTRamp<T>::FindNearestKey(xFloat time, xFloat tolerance, xFloat* foundTime) const
{
    xTKey const* pKey = _FindNearestKey(time, tolerance);
    if (pKey && foundTime)
        *foundTime = pKey->m_tKey;
    return pKey != nullptr;
}

template <class T>
typename xCTRamp<T>::xTKey const* xCTRamp<T>::_FindNearestKey(xFloat time, xFloat tolerance) const
{
    xUInt const uCount = m_oKeys.GetCount();
    if (uCount == 0)
        return nullptr;
    xTKey const& oFirst = m_oKeys[0];
    if (uCount == 1)
        return oFirst.m_tKey - tolerance <= time && time <= oFirst.m_tKey + tolerance ? &oFirst : nullptr;
    if (time + tolerance < oFirst.m_tKey)
        return nullptr;
    // The time is at most the tolerance before the first key, and no other key can be nearer.
    if (time <= oFirst.m_tKey)
        return &oFirst;
    xTKey const& oLast = m_oKeys[uCount - 1];
    if (time - tolerance > oLast.m_tKey)
        return nullptr;
    // Stops with key i before the time and key i + 1 at or after it. If no such pair exists, the
    // time is past the last key, already known to be within tolerance.
    xUInt i = 0;
    while (i + 1 < uCount && !(time <= m_oKeys[i + 1].m_tKey))
        ++i;
    if (i + 1 == uCount)
        return &oLast;
    xTKey const& oA = m_oKeys[i];
    xTKey const& oB = m_oKeys[i + 1];
    // The midpoint itself goes to the earlier key. With keys at 1 and 2 and tolerance 0.25, time
    // 1.2 finds key 1, while 1.4 finds none because 1.15 is still after 1.
    if (time <= (oA.m_tKey + oB.m_tKey) * 0.5f)
        return time - tolerance <= oA.m_tKey ? &oA : nullptr;
    return time + tolerance >= oB.m_tKey ? &oB : nullptr;
}

template <class T>
xBool xCTRamp<T>::_IsValidRangeCovered() const
{
    xUInt const uCount = m_oKeys.GetCount();
    // Covered means that the keys span the whole valid range, so a time within it always lies
    // between two keys. With the initial range of all floats, ordinary keys never cover it;
    // SetValidRange has to narrow it first.
    return uCount >= 2 && m_oKeys[0].m_tKey <= m_fValidMin && m_oKeys[uCount - 1].m_tKey >= m_fValidMax;
}

template <class T>
xBool xCTRamp<T>::_AllKeysHaveSameValue() const
{
    // Without keys the loop does not run and the answer is true, so callers must handle the empty
    // ramp first.
    for (xTKey const& oKey : m_oKeys)
        if (!(oKey.m_tValue == m_oKeys[0].m_tValue))
            return false;
    return true;
}

template <class T>
typename xCTRamp<T>::xTEvalFunction xCTRamp<T>::_ComputeEvalFunction() const
{
    xUInt const uCount = m_oKeys.GetCount();
    if (uCount == 0)
        return &xCTRamp::_EvalAt0;
    // Tested before coverage and count, so a ramp of many equal keys costs no search.
    if (uCount == 1 || _AllKeysHaveSameValue())
        return &xCTRamp::_EvalAt1;
    xBool const bCovered = _IsValidRangeCovered();
    if (uCount == 2)
        return bCovered ? &xCTRamp::_EvalAt2Cov : &xCTRamp::_EvalAt2;
    if (uCount == 3)
        return bCovered ? &xCTRamp::_EvalAt3Cov : &xCTRamp::_EvalAt3;
    return bCovered ? &xCTRamp::_EvalAtXLinearCov : &xCTRamp::_EvalAtXLinear;
}

template <class T>
void xCTRamp<T>::_SetEvalFunction(xTEvalFunction function)
{
    // Pointer and shape have to change together. Only the constant and two-key evaluators have a
    // shape of their own; the others, including the one for no keys, share eShapeCall.
    m_pEvalFunction = function;
    if (function == &xCTRamp::_EvalAt1)
        m_eShape = eShapeConstant;
    else if (function == &xCTRamp::_EvalAt2)
        m_eShape = eShapeTwoKeys;
    else if (function == &xCTRamp::_EvalAt2Cov)
        m_eShape = eShapeTwoKeysCovered;
    else
        m_eShape = eShapeCall;
}

template <class T>
T xCTRamp<T>::_EvalAt0(xFloat) const
{
    return _EmptyValue(T());
}

template <class T>
T xCTRamp<T>::_EvalAt3(xFloat time) const
{
    // The middle key is an end of both segments, so only the other end is chosen and the blend
    // runs from it towards the middle. For times 0, 1, 3 and time 2 the side key is at 3 and the
    // weight is (2 - 3) / (1 - 3) = 0.5. Equal key times make the two tests below agree as well,
    // which avoids a division by zero.
    xTKey const& oK1 = m_oKeys[1];
    xTKey const& oS = time > oK1.m_tKey ? m_oKeys[2] : m_oKeys[0];
    // Outside both ends the two tests agree and the side key is held.
    xFloat const fT = (oS.m_tKey < time) != (oK1.m_tKey < time) ? (time - oS.m_tKey) / (oK1.m_tKey - oS.m_tKey) : 0.0f;
    return _Blend(oS.m_tValue, oK1.m_tValue, fT);
}

template <class T>
T xCTRamp<T>::_EvalAt3Cov(xFloat time) const
{
    xTKey const& oK1 = m_oKeys[1];
    xTKey const& oS = time >= oK1.m_tKey ? m_oKeys[2] : m_oKeys[0];
    // There is no holding at the ends, as the range is covered: with times 0, 1, 3, a time of 4
    // would give the weight -0.5.
    return _Blend(oS.m_tValue, oK1.m_tValue, (time - oS.m_tKey) / (oK1.m_tKey - oS.m_tKey));
}

template <class T>
T xCTRamp<T>::_EvalAtXLinear(xFloat time) const
{
    xUInt const uCount = m_oKeys.GetCount();
    if (time <= m_oKeys[0].m_tKey)
        return m_oKeys[0].m_tValue;
    // Picks the first key later than the time, so key i <= time < key i + 1 and the segment has a
    // length above 0 even when several keys share a time.
    for (xUInt i = 0; i + 1 < uCount; ++i)
        if (time < m_oKeys[i + 1].m_tKey)
            return _Lerp(m_oKeys[i], m_oKeys[i + 1], time);
    return m_oKeys[uCount - 1].m_tValue;
}

template <class T>
T xCTRamp<T>::_EvalAtXLinearCov(xFloat time) const
{
    // Stops at the last key, so a time beyond the range reads the last segment.
    xUInt const uLast = m_oKeys.GetCount() - 1;
    // Starts at 1 so that key i - 1 exists; coverage guarantees at least two keys. For times 0, 1,
    // 2, 3 and time 2 it stops at i = 2 and reads the segment from 1 to 2.
    xUInt i = 1;
    while (i < uLast && m_oKeys[i].m_tKey < time)
        ++i;
    return _Lerp(m_oKeys[i - 1], m_oKeys[i], time);
}

namespace
{
// How files before 1.12 stored the keys: a serialisable map of time to value,
// read into this and then moved into the ramp.
template <class T>
class xCTRampKeyMapStorage : public xIMapStorage
{
public:
    bool Serialize(xISerializer& serializer) override
    {
        // The ramp itself only reads through this class, because saving always takes the current
        // form.
        if (serializer.IsSaving())
        {
            unsigned uCount = m_oEntries.GetCount();
            if (!serializer.Serialize(uCount, ""))
                return false;
            for (xUInt i = 0; i < uCount; ++i)
                if (!_SerializeEntry(serializer, m_oEntries[i]))
                    return false;
            return true;
        }
        m_oEntries.Clear();
        unsigned uCount = 0;
        if (!serializer.Serialize(uCount, ""))
            return false;
        // The count comes from the file, so it is limited before it drives the loop.
        if (uCount > c_uSerializeMaxVectorCount)
            return false;
        for (xUInt i = 0; i < uCount; ++i)
        {
            xSTIndexVectorPair<xFloat, T> oEntry;
            if (!_SerializeEntry(serializer, oEntry))
            {
                // A read that fails midway leaves no entries, not a partial map.
                m_oEntries.Clear();
                return false;
            }
            m_oEntries.AddCopy(oEntry);
        }
        return true;
    }

    xCTVector<xSTIndexVectorPair<xFloat, T>> m_oEntries;

private:
    static bool _SerializeEntry(xISerializer& serializer, xSTIndexVectorPair<xFloat, T>& entry)
    {
        return serializer.Serialize(entry.m_tKey, "Key") && xSTSerialize<T>::Serialize(serializer, entry.m_tValue, "Value");
    }
};
} // namespace

template <class T>
bool xCTRamp<T>::Serialize(xISerializer& serializer, char const*)
{
    xCVersion const oVersion = serializer.GetFileVersion();
    // Versions 1.12 and 2.0 are current, 1.11 is not. The minor number counts only under major 1,
    // otherwise 2.3 would be taken for an old file.
    bool const bCurrent =
        serializer.IsSaving() || oVersion.GetMajor() > 1 || (oVersion.GetMajor() == 1 && oVersion.GetMinor() >= 12);
    if (!bCurrent)
    {
        xCTRampKeyMapStorage<T> oMap;
        // Read into a separate map, so a failure here leaves the ramp as it was.
        if (!serializer.Serialize(static_cast<xISerializable&>(oMap), nullptr))
            return false;
        m_oKeys.Clear();
        for (xUInt i = 0; i < oMap.m_oEntries.GetCount(); ++i)
        {
            xTKey const& rEntry = oMap.m_oEntries[i];
            // Inserted by time rather than in stored order, because searching and evaluation need
            // ascending keys. Entries with equal times are both kept, the later one behind.
            m_oKeys.InsertCopy(_FindInsertIndex(rEntry.m_tKey), rEntry);
        }
        // The old form stores no range, so the ramp goes back to the initial one and not to that
        // of its former content.
        m_fValidMin = -FLT_MAX;
        m_fValidMax = FLT_MAX;
        _UpdateEvalFunction();
        return true;
    }
    // Saved as 0 ahead of the range and keys; a reader has to take it in to reach them.
    xUInt32 uVersion = 0;
    bool const bDone = serializer.Serialize(uVersion, nullptr) && serializer.Serialize(m_fValidMin, nullptr) &&
                       serializer.Serialize(m_fValidMax, nullptr) &&
                       xSTSerialize<xTKeys>::Serialize(serializer, m_oKeys, nullptr);
    // Even after a failed read: the keys or the range may have changed.
    if (!serializer.IsSaving())
        _UpdateEvalFunction();
    return bDone;
}

// The member templates are defined in this file, so each value type used elsewhere needs an
// instantiation here, and an _EmptyValue overload above.
template class xCTRamp<xFloat>;
template class xCTRamp<xCColor>;

xFloat xCFloatRamp::GetValueMax() const
{
    // Starts at the lowest float, not 0, so that a ramp of negative values gives its true maximum;
    // without keys the result is -FLT_MAX.
    xFloat fMax = -FLT_MAX;
    for (xTKey const& oKey : GetData())
        fMax = std::max(fMax, oKey.m_tValue);
    return fMax;
}

// ---------------------------------------------------------------------------
// Reflection: labelled value classes without members, stored through Serialize.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCFloatRamp);
xREGISTER_CLASS(xCColorRamp);

void xCFloatRamp::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Float ramp"_xs);
}

void xCColorRamp::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Color ramp"_xs);
}
