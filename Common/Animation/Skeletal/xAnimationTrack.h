// Key tracks: one bone's rotation and position keys over time, evaluated by
// binary search and slerp, stored plain or quantised to 16 bits a component.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Meshes/xFloatQuantizer.h"
#include "Common/Math/Meshes/xLinearQuantizer.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

class xCBox3;
class xCMatrix4;
class xCMetaClass;
class xISerializer;

// One transform key: the rotation, then the position (seven floats).
class xCAnimKeyTr
{
public:
    xCAnimKeyTr() = default;
    xCAnimKeyTr(xCQuaternion const& rotation, xCVec3 const& position) : m_qRotation(rotation), m_v3Position(position) {}

    // The rotation from the 3 × 3 part, the position from the translation row.
    void SetFromMatrix(xCMatrix4 const& matrix);
    // Rotation from the quaternion, translation from the position, column 3 (0, 0, 0, 1).
    void ComputeMatrix(xCMatrix4& out) const;
    bool operator==(xCAnimKeyTr const& other) const
    {
        return m_qRotation == other.m_qRotation && m_v3Position == other.m_v3Position;
    }
    // The quaternion, then the vector.
    bool Serialize(xISerializer& serializer, char const* name);

    xCQuaternion m_qRotation;
    xCVec3 m_v3Position = xCVec3(0.0f, 0.0f, 0.0f);
};
static_assert(sizeof(xCAnimKeyTr) == 28, "a key is seven floats");

// One quantised key: time, position x y z, angle, axis x y z, each a
// little-endian 16-bit code.
struct xSF2A2AnimKey
{
    xUInt16 m_au16Codes[8];
};
static_assert(sizeof(xSF2A2AnimKey) == 16, "a quantised key is eight 16-bit codes");

// The quantisers of one track's keys: time, position, rotation axis and angle.
class xCF2A2AnimKeyQuantizer
{
public:
    static constexpr xUInt c_uQuanta = 65535;

    // Ranges from the keys; the time range is [0, duration].
    void Setup(float duration, xCTBuffer<xCAnimKeyTr const> const& keys);
    void Quantize(float time, xCAnimKeyTr const& key, xSF2A2AnimKey& out) const;
    void Dequantize(float& time, xCAnimKeyTr& key, xSF2A2AnimKey const& code) const;
    // Time, position, axis, angle. Reading fails on a range that is not finite.
    bool Serialize(xISerializer& serializer);

    // The unit axis and the angle in [-pi, pi); (0, 0, 1) and 0 for a rotation
    // too close to the identity.
    static void ComputeAxisAngle(xCQuaternion const& rotation, xCVec3& axis, float& angle);

    xCFloatQuantizer m_oTime;
    xCVec3LinearQuantizer m_oPosition;
    xCVec3LinearQuantizer m_oAxis;
    xCFloatQuantizer m_oAngle;
};

struct xSAnimationKeyFormat
{
    enum EType : xUInt32
    {
        ePlain = 0,
        eF2A2 = 1
    };
    // "Plain" or "F2A2"; null past the end.
    static char const* GetName(unsigned index);
};

class xCAnimationTrack : public xISerializable
{
    xMETA_CLASS(xCAnimationTrack, xISerializable, 0x000015F8u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCAnimationTrack() = default;
    explicit xCAnimationTrack(xCTStr<char> const& name) : m_sName(name) {}

    xCTString<char> const& GetName() const { return m_sName; }
    void SetName(xCTStr<char> const& name) { m_sName = name; }
    unsigned GetKeyCount() const { return m_vfTimes.GetCount(); }
    xCTVector<float> const& GetTimes() const { return m_vfTimes; }
    xCTVector<xCAnimKeyTr> const& GetKeys() const { return m_voKeys; }
    xSAnimationKeyFormat::EType GetKeyFormat() const { return m_eKeyFormat; }
    void SetKeyFormat(xSAnimationKeyFormat::EType format) { m_eKeyFormat = format; }

    // The last key time, or 0.
    float GetDuration() const { return m_vfTimes.IsEmpty() ? 0.0f : m_vfTimes[m_vfTimes.GetCount() - 1]; }
    // The key at the time; false (out untouched) without keys. Times before
    // the first key give it; with wrap, later times come back into the
    // duration, one equal to it staying.
    bool ComputeValueAtTime(float time, xCAnimKeyTr& out, bool wrap) const;
    // With wrap the time brought into [0, duration], else clamped to it; 0
    // without keys or duration.
    float TimeModulo(float time, bool wrap) const;

    void ClearKeys();
    // With merge, a key equal to the last one only moves the last time.
    void AddEndKey(float time, xCAnimKeyTr const& key, bool merge);
    void SetAllKeys(xCTBuffer<float const> const& times, xCTBuffer<xCAnimKeyTr const> const& keys);
    void ChangeLastTimeKey(float time);
    // The first key within the tolerance of the time; false when none.
    bool DeleteKey(float time, float tolerance);
    // Overwrites a key within the tolerance (keeping its time), or inserts in time order.
    void SetOrInsertKey(float time, xCAnimKeyTr const& key, float tolerance);
    void _RemoveKey(unsigned index);
    // The box of the key positions; false for an empty track.
    bool ComputeBounding(xCBox3& out) const;
    unsigned EstimateMemorySize() const;

    // Format, name, then the keys plain or quantised.
    bool Serialize(xISerializer& serializer) override;

private:
    bool _SerializePlain(xISerializer& serializer, unsigned minor);
    bool _SerializeF2A2(xISerializer& serializer);

    xCTString<char> m_sName;
    xCTVector<float> m_vfTimes;
    xCTVector<xCAnimKeyTr> m_voKeys;
    xSAnimationKeyFormat::EType m_eKeyFormat = xSAnimationKeyFormat::ePlain;
};

// Two keys count as equal within the squared position tolerance and the
// angle tolerance; a tolerance of 0 asks for exact equality.
bool xTrackOptimizerEq(xCAnimKeyTr const& a, xCAnimKeyTr const& b, float squaredPositionTolerance,
                       float angleTolerance);

class xCAnimationUtils
{
public:
    // Removes the inner keys of every run of equal keys: the run's first and last stay.
    static void RemoveConstantKeys(xCAnimationTrack& track, float positionTolerance, float angleTolerance);
};

// The part of a name after its last ':' (the whole name without one).
xCTStr<char> xAnimStripNameSpace(xCTStr<char> const& name);

// The first of count names, visited from start and wrapping, equal to name
// once both lose their namespaces, or -1: lists in the same order match in
// one comparison each. nameAt(k) gives name k; comparisons counts the tries.
template <class F>
int xAnimFindNameFrom(xCTStr<char> const& name, unsigned start, unsigned count, F const& nameAt,
                      unsigned* comparisons = nullptr)
{
    xCTStr<char> const sName = xAnimStripNameSpace(name);
    for (unsigned s = 0; s < count; ++s)
    {
        unsigned const k = (start + s) % count;
        if (comparisons)
            ++*comparisons;
        if (xAnimStripNameSpace(nameAt(k)).Equals(sName))
            return int(k);
    }
    return -1;
}
