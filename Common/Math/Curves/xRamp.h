// Ramps: keys of a time and a value, linearly interpolated between
// neighbouring keys and held at the first and last values. Each ramp picks,
// whenever its keys or its valid range change, the cheapest evaluator that is
// right for its key count and range. The constant and two-key shapes, the
// ones most ramps have, evaluate inline; the others through one indirect call.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Containers/xPair.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

#include <cfloat>
#include <type_traits>

class xISerializer;

template <class T>
class xCTRamp
{
public:
    using xTKey = xSTIndexVectorPair<xFloat, T>;
    using xTKeys = xCTVector<xTKey>;
    using xTEvalFunction = T (xCTRamp::*)(xFloat) const;

    xCTRamp();
    xCTRamp(xCTRamp const& other);
    xCTRamp& operator=(xCTRamp const& other);

    // The chosen evaluator's answer; the constant and two-key ones inline.
    T EvalAt(xFloat time) const
    {
        switch (m_eShape)
        {
        case eShapeConstant:
            return _EvalAt1(time);
        case eShapeTwoKeys:
            return _EvalAt2(time);
        case eShapeTwoKeysCovered:
            return _EvalAt2Cov(time);
        default:
            return (this->*m_pEvalFunction)(time);
        }
    }

    // Replaces the value of the key at exactly that time, or inserts a key.
    void SetOrInsertAt(xFloat time, T const& value);
    // Removes the key at exactly that time; nothing happens when there is none.
    void RemoveAt(xFloat time);
    // Removes every key and frees their storage.
    void Clear();
    // The owner promises to evaluate only between min and max; keys that span
    // that range let the ramp drop its clamping.
    void SetValidRange(xFloat min, xFloat max);
    xFloat GetValidRangeMin() const { return m_fValidMin; }
    xFloat GetValidRangeMax() const { return m_fValidMax; }

    xBool IsEmpty() const { return m_oKeys.IsEmpty(); }
    xBool IsNotEmpty() const { return !m_oKeys.IsEmpty(); }
    xUInt GetKeysCount() const { return m_oKeys.GetCount(); }
    xBool HasKeyAt(xFloat time) const { return _FindKeyAt(time) != nullptr; }
    xTKey const* _FindKeyAt(xFloat time) const;
    xTKey* _FindKeyAt(xFloat time);
    // Needs a key at exactly that time (HasKeyAt).
    T const& GetValueAtKey(xFloat time) const { return _FindKeyAt(time)->m_tValue; }

    // The key nearest to time within the tolerance; its time goes to
    // foundTime when given. A time at a midpoint goes to the earlier key.
    xBool FindNearestKey(xFloat time, xFloat tolerance, xFloat* foundTime = nullptr) const;
    xTKey const* _FindNearestKey(xFloat time, xFloat tolerance) const;

    xTKeys const& GetData() const { return m_oKeys; }

    // A version word, the valid range and the keys, unnamed; files before 1.12
    // hold only a map of the keys. The name is not used. False at the first
    // field that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    xBool _IsValidRangeCovered() const;
    xBool _AllKeysHaveSameValue() const;
    xTEvalFunction _ComputeEvalFunction() const;
    xTEvalFunction _GetEvalFunction() const { return m_pEvalFunction; }
    // (1 - t) a + t b with t = (time - a's time) / (b's time - a's time).
    static T _Lerp(xTKey const& a, xTKey const& b, xFloat time)
    {
        return _Blend(a.m_tValue, b.m_tValue, (time - a.m_tKey) / (b.m_tKey - a.m_tKey));
    }
    // (1 - t) a + t b.
    static T _Blend(T const& a, T const& b, xFloat t)
    {
        if constexpr (std::is_same_v<T, xFloat>)
            return (1.0f - t) * a + t * b;
        else
        {
            T oResult;
            oResult.Lerp(a, b, t);
            return oResult;
        }
    }

    // The evaluators that _ComputeEvalFunction chooses from. The covered ones
    // give no defined value outside the valid range. The constant and two-key
    // ones are defined below, for EvalAt to inline.
    T _EvalAt0(xFloat time) const;
    T _EvalAt1(xFloat time) const;
    T _EvalAt2(xFloat time) const;
    T _EvalAt2Cov(xFloat time) const;
    T _EvalAt3(xFloat time) const;
    T _EvalAt3Cov(xFloat time) const;
    T _EvalAtXLinear(xFloat time) const;
    T _EvalAtXLinearCov(xFloat time) const;

private:
    // What EvalAt does inline; eShapeCall goes through the evaluator.
    enum xEShape : xUInt8
    {
        eShapeCall,
        eShapeConstant,
        eShapeTwoKeys,
        eShapeTwoKeysCovered,
    };

    // After the last key with a time at or below the given one.
    xUInt _FindInsertIndex(xFloat time) const;
    void _UpdateEvalFunction() { _SetEvalFunction(_ComputeEvalFunction()); }
    void _SetEvalFunction(xTEvalFunction function);

    xTEvalFunction m_pEvalFunction;
    xFloat m_fValidMin;
    xFloat m_fValidMax;
    xEShape m_eShape;
    xTKeys m_oKeys;
};

template <class T>
inline T xCTRamp<T>::_EvalAt1(xFloat) const
{
    return m_oKeys[0].m_tValue;
}

template <class T>
inline T xCTRamp<T>::_EvalAt2(xFloat time) const
{
    xTKey const& oK0 = m_oKeys[0];
    xTKey const& oK1 = m_oKeys[1];
    if (time <= oK0.m_tKey)
        return oK0.m_tValue;
    if (time >= oK1.m_tKey)
        return oK1.m_tValue;
    return _Lerp(oK0, oK1, time);
}

template <class T>
inline T xCTRamp<T>::_EvalAt2Cov(xFloat time) const
{
    return _Lerp(m_oKeys[0], m_oKeys[1], time);
}

extern template class xCTRamp<xFloat>;
extern template class xCTRamp<xCColor>;

class xCMetaClass;

class xCFloatRamp : public xCTRamp<xFloat>
{
    xMETA_CLASS(xCFloatRamp, xCNullClass, 0x022BBFBE);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    // The largest key value; -FLT_MAX with no key.
    xFloat GetValueMax() const;
};

class xCColorRamp : public xCTRamp<xCColor>
{
    xMETA_CLASS(xCColorRamp, xCNullClass, 0x020D83B2);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;
};
