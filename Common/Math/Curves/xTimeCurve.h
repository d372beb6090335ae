// A path of timed 3-D points, in the order they were added, with the world
// box that bounds them kept current.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Values/xVec3.h"

class xISerializer;

struct xCTimeCurveKey
{
    xCVec3 m_v3Position;
    xFloat m_fTime;

    // The position's x, y, z, then the time, unnamed; the name is not used.
    bool Serialize(xISerializer& serializer, char const* name);
};

class xCTimeCurve
{
public:
    xCTimeCurve() : m_oWorldBBox(xCVec3(), xCVec3()) {}

    // Appends a key; times are neither sorted nor checked.
    void AddKey(xFloat time, xCVec3 const& position);
    // index must be below the key count. Without recompute the box is left
    // as it is, for callers that move several keys and rebuild it once.
    void MoveKey(xUInt index, xCVec3 const& position, xBool recompute);
    // The per-axis bounds of the keys, or the zero box with no key.
    void RecalcWorldBBox();

    // Only the keys, in the generic vector form; the box is rebuilt after a
    // successful read. The name is not used.
    bool Serialize(xISerializer& serializer, char const* name);

    xCBox3 const& GetWorldBBox() const { return m_oWorldBBox; }
    xCTVector<xCTimeCurveKey> const& GetKeys() const { return m_oKeys; }

private:
    xCBox3 m_oWorldBBox;
    xCTVector<xCTimeCurveKey> m_oKeys;
};
