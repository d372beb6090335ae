// Keys and bounding box of the time curve.
#include "Common/Math/Curves/xTimeCurve.h"

#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Appends timed points and grows their bounding box as they arrive, but rebuilds the box from all
// keys after a move or a read, because extending a box can never shrink it.
void xCTimeCurve::AddKey(xFloat time, xCVec3 const& position)
{
    m_oKeys.AddCopy(xCTimeCurveKey{position, time});
    // The first key replaces the box; extending the initial zero box would keep the origin inside
    // the bounds for good.
    if (m_oKeys.GetCount() == 1)
        m_oWorldBBox = xCBox3(position, position);
    else
        m_oWorldBBox.Extend(position);
}

void xCTimeCurve::MoveKey(xUInt index, xCVec3 const& position, xBool recompute)
{
    m_oKeys[index].m_v3Position = position;
    if (recompute)
        RecalcWorldBBox();
}

void xCTimeCurve::RecalcWorldBBox()
{
    if (m_oKeys.IsEmpty())
    {
        m_oWorldBBox = xCBox3(xCVec3(), xCVec3());
        return;
    }
    // Starting from a real key keeps the origin out of the box here too.
    m_oWorldBBox = xCBox3(m_oKeys[0].m_v3Position, m_oKeys[0].m_v3Position);
    for (xCTimeCurveKey const& oKey : m_oKeys)
        m_oWorldBBox.Extend(oKey.m_v3Position);
}

bool xCTimeCurveKey::Serialize(xISerializer& serializer, char const*)
{
    return m_v3Position.Serialize(serializer, nullptr) && serializer.Serialize(m_fTime, nullptr);
}

bool xCTimeCurve::Serialize(xISerializer& serializer, char const*)
{
    if (!xSTSerialize<xCTVector<xCTimeCurveKey>>::Serialize(serializer, m_oKeys, nullptr))
        return false;
    // The box is not stored, so a read has to derive it from the new keys.
    if (!serializer.IsSaving())
        RecalcWorldBBox();
    return true;
}
