// The particle tank: slots, the living count and bounds, ageing, and
// installation through the render module.
#include "Common/Render/Geometry/xParticleTank.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Module/xRenderModule.h"

// Stores particles in a slot array, with a living count and a box around them. In compact mode the
// living ones fill the first slots and a death moves the last one into the gap; otherwise
// particles keep their slots and a life above 0 marks the living. The walks that save, age or
// bound particles stop once they have met m_uLivingCount of them, so that count has to follow each
// birth and death. Install and Uninstall pass the tank to the render module, and Unlock installs
// an installed tank again.
xREGISTER_CLASS(xCParticleTank);

// The flag the trail tanks' library is given too.
xCTLibrary<xCParticleTank> g_oParticleTankLibrary(true);

namespace
{
// The device keeps four 52-byte vertices and six indices per slot, in two slots.
constexpr unsigned c_uVideoBytesPerSlot = 160;

// The bounds of the ageing loop, six scalars that stay in registers: an
// array of them, or the tank's own box, would go through memory at every
// particle. NaN positions leave them as std::fmin and std::fmax would.
struct xSLoopBounds
{
    // Starts inverted, so the first particle sets both ends of each axis, and a step without
    // survivors yields the inverted box.
    float m_fMinX = xCBox3::Inverted.m_v3Min.m_fX, m_fMinY = xCBox3::Inverted.m_v3Min.m_fY,
          m_fMinZ = xCBox3::Inverted.m_v3Min.m_fZ;
    float m_fMaxX = xCBox3::Inverted.m_v3Max.m_fX, m_fMaxY = xCBox3::Inverted.m_v3Max.m_fY,
          m_fMaxZ = xCBox3::Inverted.m_v3Max.m_fZ;

    void Extend(xCVec3 const& p)
    {
        m_fMinX = p.m_fX < m_fMinX ? p.m_fX : m_fMinX;
        m_fMinY = p.m_fY < m_fMinY ? p.m_fY : m_fMinY;
        m_fMinZ = p.m_fZ < m_fMinZ ? p.m_fZ : m_fMinZ;
        m_fMaxX = p.m_fX > m_fMaxX ? p.m_fX : m_fMaxX;
        m_fMaxY = p.m_fY > m_fMaxY ? p.m_fY : m_fMaxY;
        m_fMaxZ = p.m_fZ > m_fMaxZ ? p.m_fZ : m_fMaxZ;
    }
    xCBox3 GetBox() const { return xCBox3(xCVec3(m_fMinX, m_fMinY, m_fMinZ), xCVec3(m_fMaxX, m_fMaxY, m_fMaxZ)); }
};

// False when the particle dies in this step, which leaves it as it was.
[[gnu::always_inline]] inline bool _xAge(xCParticleTankSprite& particle, float delta)
{
    // The 0.0001 margin keeps survivors above 0, the mark of life in a sparse tank. With a step of
    // 0.1, a life of 0.5 falls to 0.4 and a life of 0.1 ends.
    if (particle.m_fLife <= delta + 0.0001f)
        return false;
    particle.m_fLife -= delta;
    particle.m_fRotAngle += delta * particle.m_fRotSpeed;
    particle.m_v3Pos = particle.m_v3Pos + particle.m_v3Speed * delta;
    return true;
}

// The last living particle takes the place of the dead one at the index.
void _xDropFromLast(xCParticleTankSprite* particles, unsigned index, unsigned& living)
{
    // Lowered first, so that it is the index of the last living particle. With 5 living and index
    // 1, slot 4 is copied to slot 1 and 4 remain; when the index is itself the last, the copy
    // changes nothing and only the life is cleared.
    --living;
    particles[index] = particles[living];
    particles[living].m_fLife = 0.0f;
}

void _xGrow(xCBox3& box, float margin)
{
    xCVec3 const v3Margin(margin, margin, margin);
    box.m_v3Min = box.m_v3Min - v3Margin;
    box.m_v3Max = box.m_v3Max + v3Margin;
}
} // namespace

void xCParticleTank::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Version(1, 1);
    // Tanks hold GL buffers: the library takes part in context loss, so a
    // restored context never sees the names of the lost one.
    g_oParticleTankLibrary.SetHardwareContext(EHardwareRessourceContext::eGraphics);
}

xCTResourcePtr<xCParticleTank> xCParticleTank::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCParticleTank> pTank;
    g_oParticleTankLibrary._RequestResource(reference, request, pTank.GrabBaseHandle(), nullptr);
    return pTank;
}

bool xCParticleTankSprite::Serialize(xISerializer& serializer, char const*)
{
    return serializer.Serialize(m_uOrientMode, "") && m_v3Pos.Serialize(serializer, "") &&
           m_v3Speed.Serialize(serializer, "") && m_v3Axis0.Serialize(serializer, "") &&
           m_v3Axis1.Serialize(serializer, "") && xSTSerialize<xCColor>::Serialize(serializer, m_cColor, "") &&
           m_v2HalfSize.Serialize(serializer, "") && m_v2Offset.Serialize(serializer, "") &&
           serializer.Serialize(m_fSizeScale, "") && serializer.Serialize(m_fLife, "") &&
           serializer.Serialize(m_fLifeTime, "") && serializer.Serialize(m_fRotAngle, "") &&
           serializer.Serialize(m_fRotSpeed, "") && serializer.Serialize(m_fSubImage, "");
}

bool xCParticleTank::Serialize(xISerializer& serializer)
{
    // Retired: what is written means nothing.
    xUInt32 uRetired = 0;
    if (!serializer.Serialize(uRetired, "") || !serializer.Serialize(m_uReserved, "") ||
        !serializer.Serialize(m_fMaxParticleSize, "") || !serializer.Serialize(m_iRebuildMode, "") ||
        !serializer.Serialize(m_iCompact, ""))
        return false;
    xUInt32 uSlots = m_vParticles.GetCount();
    // What the particle walk writes: a sparse tank's count may disagree
    // with its slots' lives, and the count must match the records.
    xUInt32 uLiving = serializer.IsSaving() ? _CountSavedParticles() : m_uLivingCount;
    if (!serializer.Serialize(uSlots, "") || !serializer.Serialize(uLiving, ""))
        return false;
    if (!serializer.IsSaving())
    {
        // The two counts reach the members only after this test, before SerializeParticles makes
        // slots from them. Exactly 65536 is still accepted.
        if (uSlots > c_uMaxParticles || uLiving > c_uMaxParticles)
        {
            xLog(xSLogLevel::Error, "xParticleTank", "a stored tank of %u slots and %u particles is refused (at most %u)",
                 uSlots, uLiving, c_uMaxParticles);
            return false;
        }
        m_uSlotCount = uSlots;
        m_uLivingCount = uLiving;
    }
    return SerializeParticles(serializer);
}

// A compact tank gives the smaller of its slot count and living count. A sparse tank with lives 1,
// 0, 2 and a living count of 3 gives 2, as only two slots can be written.
unsigned xCParticleTank::_CountSavedParticles() const
{
    unsigned uCount = 0;
    for (unsigned i = 0; i < m_vParticles.GetCount() && uCount < m_uLivingCount; ++i)
        if (IsCompact() || m_vParticles[i].m_fLife > 0.0f)
            ++uCount;
    return uCount;
}

bool xCParticleTank::SerializeParticles(xISerializer& serializer)
{
    if (serializer.IsSaving())
    {
        unsigned uWritten = 0;
        unsigned const uToWrite = _CountSavedParticles();
        for (unsigned i = 0; i < m_vParticles.GetCount() && uWritten < uToWrite; ++i)
        {
            xCParticleTankSprite& rParticle = m_vParticles[i];
            // The same test as in _CountSavedParticles, so the records match the count stored
            // ahead of them.
            if (!IsCompact() && rParticle.m_fLife <= 0.0f)
                continue;
            if (!rParticle.Serialize(serializer, ""))
                return false;
            ++uWritten;
        }
        return true;
    }
    // The records come back packed into the first slots in either mode, so a sparse particle may
    // get a lower index than it had when saved.
    unsigned const uLiving = m_uLivingCount;
    m_vParticles.Clear();
    m_oBounds = xCBox3::Inverted;
    // Record by record: a count larger than the records that follow fails
    // at the end of the data without having made room for all of them.
    for (unsigned i = 0; i < uLiving; ++i)
        if (!m_vParticles.Add().Serialize(serializer, ""))
        {
            // Only records read in full count as living after a failure: if the fourth one fails,
            // i is 3 and so is the count.
            m_uLivingCount = i;
            return false;
        }
    // The greater of the two: 10 slots and 3 living give 3 records and 7 free slots, while 2 slots
    // and 3 living give 3 slots.
    unsigned const uSlots = m_uSlotCount > uLiving ? m_uSlotCount : uLiving;
    m_vParticles.SetLength(uSlots, true);
    for (unsigned i = uLiving; i < uSlots; ++i)
    {
        m_vParticles[i] = xCParticleTankSprite();
        m_vParticles[i].m_fLife = -1.0f;
    }
    m_uSlotCount = uSlots;
    _ComputeParticlesBounds();
    return true;
}

xCParticleTank::xCParticleTank() : m_oBounds(xCBox3::Inverted) {}

xCParticleTank::~xCParticleTank() = default;

unsigned xCParticleTank::RequestParticle()
{
    unsigned const uSlots = m_vParticles.GetCount();
    unsigned uIndex = uSlots;
    if (m_uLivingCount < uSlots)
    {
        // In a compact tank the slot just past the living ones is free; a sparse one is searched
        // for its lowest dead slot.
        if (IsCompact())
            uIndex = m_uLivingCount;
        else
            for (unsigned i = 0; i < uSlots; ++i)
                if (m_vParticles[i].m_fLife <= 0.0f)
                {
                    uIndex = i;
                    break;
                }
    }
    // Every slot lives (or the count disagrees with the lives): a new slot.
    if (uIndex == uSlots)
        m_vParticles.Add() = xCParticleTankSprite();
    m_uSlotCount = m_vParticles.GetCount();
    ++m_uLivingCount;
    // A reused slot keeps the other fields of its last use, so the caller has to set those it
    // depends on.
    m_vParticles[uIndex].m_fLife = 1.0f;
    return uIndex;
}

unsigned xCParticleTank::RequestParticle(xCVec3 const& position, float halfSize)
{
    unsigned const uIndex = RequestParticle();
    xCParticleTankSprite& rParticle = m_vParticles[uIndex];
    rParticle.m_v3Pos = position;
    rParticle.m_v2HalfSize = xCVec2(halfSize, halfSize);
    xCVec3 const v3Half(halfSize, halfSize, halfSize);
    m_oBounds.Extend(position - v3Half, position + v3Half);
    return uIndex;
}

// The index must name a living particle; the first test covers the array range and an empty tank.
// In compact mode the last particle takes over the index, so a caller walking upwards has to look
// at the same index again. The box keeps its size until it is next computed, or becomes inverted
// when the last particle goes.
bool xCParticleTank::KillParticle(unsigned index)
{
    if (index >= m_vParticles.GetCount() || m_uLivingCount == 0)
        return false;
    if (IsCompact())
    {
        unsigned const uLast = m_uLivingCount - 1;
        m_vParticles[index] = m_vParticles[uLast];
        m_vParticles[uLast].m_fLife = 0.0f;
    }
    else
        m_vParticles[index].m_fLife = 0.0f;
    if (--m_uLivingCount != 0)
        return false;
    m_oBounds = xCBox3::Inverted;
    return true;
}

void xCParticleTank::ClearParticles()
{
    m_vParticles.Clear();
    m_uLivingCount = 0;
    m_uSlotCount = 0;
    m_oBounds = xCBox3::Inverted;
}

void xCParticleTank::UpdateParticlePositionAndLife(xSTime const& time)
{
    if (m_uLivingCount == 0)
        return;
    float const fDelta = time.m_fDelta;
    xSLoopBounds oBounds;
    if (IsCompact())
    {
        xCParticleTankSprite* const pParticles = m_vParticles.GetData();
        unsigned uLiving = m_uLivingCount;
        // Backwards, so that a particle moved into a gap has already been aged and bounded in this
        // step. With 4 living and slot 1 dying, slot 3 moves to slot 1 and the walk goes on at 0;
        // a forward walk would have to visit slot 1 again.
        for (unsigned i = uLiving; i-- > 0;)
            if (_xAge(pParticles[i], fDelta))
                oBounds.Extend(pParticles[i].m_v3Pos);
            else
                _xDropFromLast(pParticles, i, uLiving);
        m_uLivingCount = uLiving;
    }
    else
    {
        unsigned uVisited = 0;
        // Held apart because m_uLivingCount falls with each death. With 3 living and the first
        // dying, a comparison with the falling count would stop at 2 visited and miss the third.
        unsigned const uLiving = m_uLivingCount;
        for (unsigned i = 0; i < m_vParticles.GetCount() && uVisited < uLiving; ++i)
        {
            xCParticleTankSprite& rParticle = m_vParticles[i];
            if (rParticle.m_fLife <= 0.0f)
                continue;
            ++uVisited;
            if (_xAge(rParticle, fDelta))
                oBounds.Extend(rParticle.m_v3Pos);
            else
            {
                rParticle.m_fLife = 0.0f;
                --m_uLivingCount;
            }
        }
    }
    m_oBounds = oBounds.GetBox();
    // The loop bounded the centers only, so the margin is added here; an empty tank keeps its
    // inverted box.
    if (m_uLivingCount != 0)
        _xGrow(m_oBounds, m_fMaxParticleSize);
}

// Gives the box without ageing anything. Loading needs it, as the box is not stored.
void xCParticleTank::_ComputeParticlesBounds()
{
    xSLoopBounds oBounds;
    unsigned uSeen = 0;
    for (unsigned i = 0; i < m_vParticles.GetCount() && uSeen < m_uLivingCount; ++i)
        if (IsCompact() || m_vParticles[i].m_fLife > 0.0f)
        {
            oBounds.Extend(m_vParticles[i].m_v3Pos);
            ++uSeen;
        }
    m_oBounds = oBounds.GetBox();
    if (m_uLivingCount != 0)
        _xGrow(m_oBounds, m_fMaxParticleSize);
}

void xCParticleTank::SetMaxParticleSize(float size)
{
    // Only the difference is added, since a computed box already holds the old margin: from 2 to 5
    // each side moves out by 3. A smaller size leaves the box as it is until it is next computed.
    if (m_uLivingCount != 0 && size > m_fMaxParticleSize)
        _xGrow(m_oBounds, size - m_fMaxParticleSize);
    m_fMaxParticleSize = size;
}

void xCParticleTank::DemandReInstantiation()
{
    ++m_iChangeCount;
    // From -2 the counter goes to 0, not to -1, the value m_iLastChangeCount starts with.
    if (m_iChangeCount == -1)
        m_iChangeCount = 0;
}

void xCParticleTank::Unlock()
{
    if (IsInstalled())
        InstallResource();
    m_bLockFlagsInvalid = false;
    xIResource::Unlock();
}

bool xCParticleTank::ReinstallAfterHardwareContextRestored()
{
    if (!InstallResource())
        return false;
    return xIResource::ReinstallAfterHardwareContextRestored();
}

bool xCParticleTank::Install()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    // A missing module is a failure here, unlike in the mesh buffer's Install, while Uninstall
    // takes the same case as done.
    return pModule && pModule->InstallParticleTank(*this);
}

bool xCParticleTank::Uninstall()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return !pModule || pModule->UninstallParticleTank(*this);
}

void xCParticleTank::EstimateMemorySize(unsigned int& ram, unsigned int& vram) const
{
    xIResource::EstimateMemorySize(ram, vram);
    // Capacity and not the slot count, as reserved room takes memory too: room for 100 records is
    // 11200 bytes.
    ram += m_vParticles.GetCapacity() * unsigned(sizeof(xCParticleTankSprite));
    if (IsInstalled())
        vram += m_vParticles.GetCapacity() * c_uVideoBytesPerSlot;
}

xCTString<char> xCParticleTank::DumpInfo() const
{
    xCTString<char> sInfo;
    xStringBlindFormat(sInfo, "{0} parts", m_vParticles.GetCount());
    return sInfo;
}
