// Key tracks: evaluation, key edits, the plain and quantised stored forms and
// the removal of constant keys.
#include "Common/Animation/Skeletal/xAnimationTrack.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"

#include <cmath>
#include <cstring>
#include <new>

// Stores a bone's motion as two parallel arrays, times and keys, evaluates it between keys, and
// writes it plainly or as 16-bit codes. Evaluation bisects the times, so they must ascend;
// SetOrInsertKey places keys in order, while AddEndKey and SetAllKeys rely on the caller for it.
// In the quantised form Setup must measure the keys before Quantize, and the ranges are stored
// ahead of the codes because Dequantize needs them. The constant-key remover works on a finished
// track and drops inner keys that match both neighbours.
xREGISTER_CLASS(xCAnimationTrack);

namespace
{
constexpr char const* c_szTag = "xAnimationTrack";
constexpr float c_fPi = 3.1415927f;
constexpr float c_fTwoPi = 6.2831855f;

bool _IsFinite(xCFloatQuantizer const& quantizer)
{
    return std::isfinite(quantizer.GetRangeMin()) && std::isfinite(quantizer.GetRangeMax());
}

void _SetQuantizer(xCFloatQuantizer& quantizer, xCFloatQuantizerCalibration const& calibration)
{
    quantizer.Set(calibration, xCF2A2AnimKeyQuantizer::c_uQuanta);
}
} // namespace

xCTStr<char> xAnimStripNameSpace(xCTStr<char> const& name)
{
    // Scanning from the end finds the last colon. For "rig:Hips" it stops at i = 4 and keeps the 4
    // characters from there; "a:b:Hips" also gives "Hips". A name without a colon comes back
    // whole.
    char const* const pText = name.Sz();
    for (unsigned i = name.GetLength(); i > 0; --i)
        if (pText[i - 1] == ':')
            return xCTStr<char>(pText + i, name.GetLength() - i);
    return name;
}

// ---------------------------------------------------------------------------
// Keys

void xCAnimKeyTr::SetFromMatrix(xCMatrix4 const& matrix)
{
    m_qRotation.SetFromMatrix(matrix);
    m_v3Position = matrix.GetTranslation();
}

void xCAnimKeyTr::ComputeMatrix(xCMatrix4& out) const
{
    // The identity gives the elements that neither setter writes a defined value.
    out = xCMatrix4::Identity;
    out.SetOrientation(m_qRotation);
    out.SetTranslation(m_v3Position);
}

bool xCAnimKeyTr::Serialize(xISerializer& serializer, char const*)
{
    // Rotation comes before position, and reading depends on the same order.
    return m_qRotation.Serialize(serializer, nullptr) && m_v3Position.Serialize(serializer, nullptr);
}

// ---------------------------------------------------------------------------
// Quantiser

void xCF2A2AnimKeyQuantizer::ComputeAxisAngle(xCQuaternion const& rotation, xCVec3& axis, float& angle)
{
    // For a unit quaternion this is the squared sine of half the angle. The limit 3e-6 corresponds
    // to about 0.0035 rad, or 0.2 degrees: below it the axis is poorly defined, so a fixed axis
    // with angle 0 is used.
    float const s = rotation.m_fX * rotation.m_fX + rotation.m_fY * rotation.m_fY + rotation.m_fZ * rotation.m_fZ;
    if (s > 3e-6f)
    {
        float const fInv = 1.0f / std::sqrt(s);
        axis = xCVec3(rotation.m_fX * fInv, rotation.m_fY * fInv, rotation.m_fZ * fInv);
        // Rounding can push w slightly past 1, where acos would give a value that is not a number.
        float const w = rotation.m_fW < -1.0f ? -1.0f : (rotation.m_fW > 1.0f ? 1.0f : rotation.m_fW);
        angle = 2.0f * std::acos(w);
        // Moves the angle from 0 to 2π into -π to π, so 270 degrees becomes -90. Dequantize undoes
        // this.
        if (angle >= c_fPi)
            angle -= c_fTwoPi;
        return;
    }
    axis = xCVec3(0.0f, 0.0f, 1.0f);
    angle = 0.0f;
}

void xCF2A2AnimKeyQuantizer::Setup(float duration, xCTBuffer<xCAnimKeyTr const> const& keys)
{
    // The ranges come from the keys themselves, so a small movement gets finer steps than a large
    // one. Quantize must be given keys from this same set, since others may lie outside the
    // ranges.
    xCVec3LinearQuantizerCalibration oPosition;
    xCVec3LinearQuantizerCalibration oAxis;
    xCFloatQuantizerCalibration oAngle;
    oPosition.Reset();
    oAxis.Reset();
    for (xCAnimKeyTr const& rKey : keys)
    {
        oPosition.Add(rKey.m_v3Position);
        xCVec3 v3Axis;
        float fAngle = 0.0f;
        ComputeAxisAngle(rKey.m_qRotation, v3Axis, fAngle);
        oAxis.Add(v3Axis);
        oAngle.Add(fAngle);
    }
    _SetQuantizer(m_oTime, xCFloatQuantizerCalibration(0.0f, duration));
    m_oPosition.Set(oPosition, c_uQuanta);
    m_oAxis.Set(oAxis, c_uQuanta);
    _SetQuantizer(m_oAngle, oAngle);
}

void xCF2A2AnimKeyQuantizer::Quantize(float time, xCAnimKeyTr const& key, xSF2A2AnimKey& out) const
{
    xCVec3 v3Axis;
    float fAngle = 0.0f;
    ComputeAxisAngle(key.m_qRotation, v3Axis, fAngle);
    // Code 0 is the time, 1 to 3 the position, 4 the angle and 5 to 7 the axis. Dequantize reads
    // the same places, so the two must change together.
    out.m_au16Codes[0] = xUInt16(m_oTime.Quantize(time));
    m_oPosition.Quantize(key.m_v3Position, out.m_au16Codes + 1);
    out.m_au16Codes[4] = xUInt16(m_oAngle.Quantize(fAngle));
    m_oAxis.Quantize(v3Axis, out.m_au16Codes + 5);
}

void xCF2A2AnimKeyQuantizer::Dequantize(float& time, xCAnimKeyTr& key, xSF2A2AnimKey const& code) const
{
    time = m_oTime.Dequantize(code.m_au16Codes[0]);
    m_oPosition.Dequantize(code.m_au16Codes + 1, key.m_v3Position);
    float fAngle = m_oAngle.Dequantize(code.m_au16Codes[4]);
    xCVec3 v3Axis;
    m_oAxis.Dequantize(code.m_au16Codes + 5, v3Axis);
    // Adding the turn back restores the quaternion's sign as well as the rotation. For -90 degrees
    // the half angle becomes 135, whose cosine is negative like the original w; using -45 would
    // give the negated quaternion.
    if (fAngle < 0.0f)
        fAngle += c_fTwoPi;
    float const h = fAngle * 0.5f;
    float const s = std::sin(h);
    key.m_qRotation.Set(v3Axis.m_fX * s, v3Axis.m_fY * s, v3Axis.m_fZ * s, std::cos(h));
}

bool xCF2A2AnimKeyQuantizer::Serialize(xISerializer& serializer)
{
    // The ranges are stored as time, position, axis, angle, which is not the order of the codes
    // within a key.
    if (!m_oTime.Serialize(serializer, nullptr) || !m_oPosition.Serialize(serializer, nullptr) ||
        !m_oAxis.Serialize(serializer, nullptr) || !m_oAngle.Serialize(serializer, nullptr))
        return false;
    if (serializer.IsSaving())
        return true;
    // A range that is not finite would spread into the keys decoded with it, so reading refuses
    // the whole track.
    bool bFinite = _IsFinite(m_oTime) && _IsFinite(m_oAngle);
    for (unsigned i = 0; i < 3; ++i)
        bFinite = bFinite && _IsFinite(m_oPosition.GetAxis(i)) && _IsFinite(m_oAxis.GetAxis(i));
    if (!bFinite)
        xLog(xSLogLevel::Error, c_szTag, "a quantised track has a range that is not finite: the data is damaged");
    return bFinite;
}

char const* xSAnimationKeyFormat::GetName(unsigned index)
{
    static char const* const s_apNames[] = {"Plain", "F2A2"};
    return index < 2 ? s_apNames[index] : nullptr;
}

// ---------------------------------------------------------------------------
// Track

void xCAnimationTrack::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }

bool xCAnimationTrack::ComputeValueAtTime(float time, xCAnimKeyTr& out, bool wrap) const
{
    unsigned const n = m_vfTimes.GetCount();
    if (n == 0)
        return false;
    float const* const pTimes = m_vfTimes.GetData();
    float const fLast = pTimes[n - 1];
    // A time that is not a number gives the first key, as one before the keys.
    if (n == 1 || !(time > pTimes[0]) || fLast == 0.0f)
    {
        out = m_voKeys[0];
        return true;
    }
    if (wrap && time > fLast && fLast > 0.0f)
    {
        // fmod, not repeated subtraction: a damaged time must not loop for long.
        float const fWrapped = std::fmod(time, fLast);
        // A time on an exact multiple of the length gives the last key, not the first: on a 2 s
        // track, 5 s wraps to 1 s but 4 s becomes 2 s. An infinite time also ends at the last key.
        time = fWrapped == 0.0f || !std::isfinite(fWrapped) ? fLast : fWrapped;
    }
    if (time >= fLast)
    {
        out = m_voKeys[n - 1];
        return true;
    }
    // The search keeps times[lo] <= time < times[hi] until the two are neighbours. With times 0,
    // 1, 2, 3 and a time of 2.5, lo moves from 0 to 1 to 2 while hi stays 3, so keys 2 and 3 are
    // blended at f = 0.5.
    unsigned lo = 0;
    unsigned hi = n - 1;
    while (lo != hi && hi - lo != 1)
    {
        unsigned const mid = (lo + hi) / 2;
        if (time < pTimes[mid])
            hi = mid;
        else
            lo = mid;
    }
    unsigned const i = time < pTimes[hi] ? lo : hi;
    if (i + 1 >= n)
    {
        out = m_voKeys[n - 1];
        return true;
    }
    float const fSpan = pTimes[i + 1] - pTimes[i];
    // Unsorted or repeated times have no span: the segment's start.
    float const f = fSpan > 0.0f ? (time - pTimes[i]) / fSpan : 0.0f;
    xCAnimKeyTr const& a = m_voKeys[i];
    xCAnimKeyTr const& b = m_voKeys[i + 1];
    out.m_qRotation.Slerp(a.m_qRotation, b.m_qRotation, f);
    out.m_v3Position = a.m_v3Position * (1.0f - f) + b.m_v3Position * f;
    return true;
}

float xCAnimationTrack::TimeModulo(float time, bool wrap) const
{
    float const fDuration = GetDuration();
    // A length of 0 has no period to wrap into, so the answer is 0.
    if (m_vfTimes.IsEmpty() || fDuration == 0.0f)
        return 0.0f;
    if (wrap)
        return xModuloInc(time, fDuration, 0.0f);
    if (time <= 0.0f)
        return 0.0f;
    return time > fDuration ? fDuration : time;
}

void xCAnimationTrack::ClearKeys()
{
    m_vfTimes.Clear();
    m_voKeys.Clear();
}

void xCAnimationTrack::AddEndKey(float time, xCAnimKeyTr const& key, bool merge)
{
    // Merging moves the last key instead of adding an equal one: a key at 1 s followed by the same
    // key at 2 s leaves a single key at 2 s. Only the last key is compared.
    if (merge && !m_voKeys.IsEmpty() && m_voKeys[m_voKeys.GetCount() - 1] == key)
    {
        m_vfTimes[m_vfTimes.GetCount() - 1] = time;
        return;
    }
    m_vfTimes.AddCopy(time);
    m_voKeys.AddCopy(key);
}

void xCAnimationTrack::SetAllKeys(xCTBuffer<float const> const& times, xCTBuffer<xCAnimKeyTr const> const& keys)
{
    // Both buffers must have the same count and matching order; nothing here checks it.
    m_vfTimes.CopyFrom(times.GetData(), times.GetCount());
    m_voKeys.CopyFrom(keys.GetData(), keys.GetCount());
}

void xCAnimationTrack::ChangeLastTimeKey(float time)
{
    if (!m_vfTimes.IsEmpty())
        m_vfTimes[m_vfTimes.GetCount() - 1] = time;
}

void xCAnimationTrack::_RemoveKey(unsigned index)
{
    // Times and keys share an index, so both must lose the same element.
    m_vfTimes.Remove(index);
    m_voKeys.Remove(index);
}

bool xCAnimationTrack::DeleteKey(float time, float tolerance)
{
    // The first key within the tolerance goes, even when a later one is closer, and just one is
    // removed per call.
    for (unsigned i = 0; i < m_vfTimes.GetCount(); ++i)
        if (std::fabs(m_vfTimes[i] - time) <= tolerance)
        {
            _RemoveKey(i);
            return true;
        }
    return false;
}

void xCAnimationTrack::SetOrInsertKey(float time, xCAnimKeyTr const& key, float tolerance)
{
    // A time past the duration is appended at once, without the tolerance test, so it adds a key
    // even when close to the last one.
    if (m_vfTimes.IsEmpty() || time > GetDuration())
    {
        m_vfTimes.AddCopy(time);
        m_voKeys.AddCopy(key);
        return;
    }
    for (unsigned i = 0; i < m_vfTimes.GetCount(); ++i)
    {
        if (std::fabs(m_vfTimes[i] - time) <= tolerance)
        {
            m_voKeys[i] = key;
            return;
        }
        // Inserting before the first later key keeps the times ascending: 1.5 s among 0, 1, 2 goes
        // in at index 2.
        if (m_vfTimes[i] > time)
        {
            m_vfTimes.InsertCopy(i, time);
            m_voKeys.InsertCopy(i, key);
            return;
        }
    }
}

bool xCAnimationTrack::ComputeBounding(xCBox3& out) const
{
    if (m_voKeys.IsEmpty())
        return false;
    // Starting from the first position, not from a zero box, keeps the origin out unless the bone
    // reaches it.
    out = xCBox3(m_voKeys[0].m_v3Position, m_voKeys[0].m_v3Position);
    for (xCAnimKeyTr const& rKey : m_voKeys)
        out.Extend(rKey.m_v3Position);
    return true;
}

unsigned xCAnimationTrack::EstimateMemorySize() const
{
    // Counts capacity rather than length: 4 bytes per time and 28 per key, which is seven floats
    // for rotation and position.
    return m_sName.GetCapacity() + 4 * m_vfTimes.GetCapacity() + 28 * m_voKeys.GetCapacity() + 1;
}

bool xCAnimationTrack::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Writing uses the current layout, minor version 2 as registered above; reading follows the
    // version found in the data. Below 2 there is no format field, and the keys are plain.
    unsigned const uMinor = bSaving ? 2u : unsigned(serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion());
    unsigned uFormat = m_eKeyFormat;
    if (bSaving || uMinor >= 2)
    {
        if (!serializer.Serialize(uFormat, "KeyFormat"))
            return false;
    }
    else
        uFormat = 0;
    // Any stored value other than 0 is taken as the quantised form, here and in the choice of
    // reader below.
    if (!bSaving)
        m_eKeyFormat = uFormat == 0 ? xSAnimationKeyFormat::ePlain : xSAnimationKeyFormat::eF2A2;
    if (!serializer.Serialize(m_sName, "Name"))
        return false;
    return uFormat == 0 ? _SerializePlain(serializer, uMinor) : _SerializeF2A2(serializer);
}

bool xCAnimationTrack::_SerializePlain(xISerializer& serializer, unsigned minor)
{
    if (!xSTSerialize<xCTVector<float>>::Serialize(serializer, m_vfTimes, "Times"))
        return false;
    // Minor version 0 stored whole matrices, which are turned into rotation and position keys
    // while reading.
    if (!serializer.IsSaving() && minor == 0)
    {
        xCTVector<xCMatrix4> vMatrices;
        if (!xSTSerialize<xCTVector<xCMatrix4>>::Serialize(serializer, vMatrices, "Matrices"))
            return false;
        m_voKeys.Clear();
        for (xCMatrix4 const& rMatrix : vMatrices)
            m_voKeys.Add().SetFromMatrix(rMatrix);
    }
    else if (!xSTSerialize<xCTVector<xCAnimKeyTr>>::Serialize(serializer, m_voKeys, "Keys"))
        return false;
    // Evaluation indexes the keys by positions found in the times, so fewer keys than times would
    // be read past their end.
    if (!serializer.IsSaving() && m_voKeys.GetCount() != m_vfTimes.GetCount())
    {
        xLog(xSLogLevel::Error, c_szTag, "track \"%s\" has %u times and %u keys: the data is damaged", m_sName.Sz(),
             m_vfTimes.GetCount(), m_voKeys.GetCount());
        return false;
    }
    return true;
}

bool xCAnimationTrack::_SerializeF2A2(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    unsigned uCount = m_vfTimes.GetCount();
    if (!serializer.Serialize(uCount, "KeyCount"))
        return false;
    // Nothing follows a count of 0, so writer and reader both stop here, and a reader also drops
    // the keys it held.
    if (uCount == 0)
    {
        if (!bSaving)
            ClearKeys();
        return true;
    }
    if (uCount > c_uSerializeMaxVectorCount)
    {
        xLog(xSLogLevel::Error, c_szTag, "track \"%s\" claims %u quantised keys: the data is damaged", m_sName.Sz(),
             uCount);
        return false;
    }
    // The count is bounded above, but the size is computed wide for the 32-bit device.
    xUInt64 const u64Size = xUInt64(uCount) * sizeof(xSF2A2AnimKey);
    if (u64Size > xUInt64(0xFFFFFFFFu))
        return false;
    // Written as 0. Reading must still consume it, or the ranges after it would be read from the
    // wrong place.
    unsigned uBlockVersion = 0;
    if (!serializer.Serialize(uBlockVersion, "BlockVersion"))
        return false;
    xCF2A2AnimKeyQuantizer oQuantizer;
    if (bSaving)
        oQuantizer.Setup(GetDuration(), xCTBuffer<xCAnimKeyTr const>(m_voKeys.GetData(), m_voKeys.GetCount()));
    if (!oQuantizer.Serialize(serializer))
        return false;
    xSF2A2AnimKey* const pCodes = new (std::nothrow) xSF2A2AnimKey[uCount];
    if (!pCodes)
    {
        xLog(xSLogLevel::Error, c_szTag, "no memory for %u quantised keys", uCount);
        return false;
    }
    if (bSaving)
        for (unsigned i = 0; i < uCount; ++i)
            oQuantizer.Quantize(m_vfTimes[i], m_voKeys[i], pCodes[i]);
    // The codes go out as one raw block, so the memory layout of the key struct is also the stored
    // layout.
    bool const bOk = serializer.Serialize(static_cast<void*>(pCodes), unsigned(u64Size), "vF2A1Keys");
    // The arrays change only after the whole block is read: a failed read leaves the earlier times
    // and keys in place.
    if (bOk && !bSaving)
    {
        m_vfTimes.SetLength(uCount, true);
        m_voKeys.SetLength(uCount, true);
        for (unsigned i = 0; i < uCount; ++i)
            oQuantizer.Dequantize(m_vfTimes[i], m_voKeys[i], pCodes[i]);
    }
    // No path returns between the allocation and this point, so the block is released on failure
    // as well.
    delete[] pCodes;
    return bOk;
}

// ---------------------------------------------------------------------------
// Constant keys

bool xTrackOptimizerEq(xCAnimKeyTr const& a, xCAnimKeyTr const& b, float squaredPositionTolerance,
                       float angleTolerance)
{
    // A tolerance of 0 asks for exact equality. The position tolerance arrives already squared,
    // which spares a square root, and includes its limit; the angle must lie strictly below its
    // own.
    bool const bPosition = squaredPositionTolerance != 0.0f
                               ? (a.m_v3Position - b.m_v3Position).GetSquareNorm() <= squaredPositionTolerance
                               : a.m_v3Position == b.m_v3Position;
    if (!bPosition)
        return false;
    return angleTolerance != 0.0f ? a.m_qRotation.ComputeAngleWith(b.m_qRotation) < angleTolerance
                                  : a.m_qRotation == b.m_qRotation;
}

void xCAnimationUtils::RemoveConstantKeys(xCAnimationTrack& track, float positionTolerance, float angleTolerance)
{
    // Two zero tolerances switch the removal off, and fewer than three keys leave no inner key to
    // remove.
    if ((positionTolerance == 0.0f && angleTolerance == 0.0f) || track.GetKeyCount() < 3)
        return;
    float const fSquared = positionTolerance * positionTolerance;
    unsigned i = 1;
    // After a removal i stays, because the next key slides into its place; five equal keys shrink
    // to the two end ones. The left neighbour is a key already kept, which limits drift: positions
    // 0, 0.9, 1.8, 2.7 with tolerance 1 lose 0.9, but 1.8 stays because it lies 1.8 from 0.
    while (i + 1 < track.GetKeyCount())
    {
        xCTVector<xCAnimKeyTr> const& rKeys = track.GetKeys();
        if (xTrackOptimizerEq(rKeys[i], rKeys[i - 1], fSquared, angleTolerance) &&
            xTrackOptimizerEq(rKeys[i], rKeys[i + 1], fSquared, angleTolerance))
            track._RemoveKey(i);
        else
            ++i;
    }
}
