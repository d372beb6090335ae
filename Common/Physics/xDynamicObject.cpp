// The moving sphere-physics object: registration and enabling.
#include "Common/Physics/xDynamicObject.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Physics/xPhysicEngine.h"

// Gives sphere-physics objects their motion: drag and displacement in Move, the engine's gravity
// in ApplyGravity, both reading the engine the object is registered with. Without an engine there
// is neither drag nor gravity, but the speed still moves the object. The stored form grows with
// the minor version, so older data leaves the newer fields as they were.
xREGISTER_CLASS(xIDynamicObject);

void xIDynamicObject::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }

void xIDynamicObject::SetEnabled(bool enabled)
{
    xIPhysicalObject::SetEnabled(enabled);
    if (enabled)
        m_fSleepCountdown = m_fSleepDelay;
}

bool xIDynamicObject::Serialize(xISerializer& serializer)
{
    if (!xIPhysicalObject::Serialize(serializer))
        return false;
    // Saving writes the layout of minor version 2, which has to match the version registered
    // above; loading follows the version found in the data.
    xUInt32 const uMinor =
        serializer.IsSaving() ? 2u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (serializer.GetSerializeData())
    {
        if (uMinor >= 1 && (!serializer.Serialize(m_fMass, "") || !serializer.Serialize(m_fGravityFactor, "") ||
                            !serializer.Serialize(m_fReserved, "")))
            return false;
        if (uMinor >= 2 && (!serializer.Serialize(m_fSleepSpeed, "") || !serializer.Serialize(m_fSleepDelay, "")))
            return false;
    }
    if (serializer.GetSerializeState())
    {
        if (uMinor >= 1 && !m_v3Speed.Serialize(serializer, ""))
            return false;
        if (uMinor >= 2 && !serializer.Serialize(m_fSleepCountdown, ""))
            return false;
    }
    return true;
}

void xIDynamicObject::Move(xSTime const& time)
{
    float const fDelta = time.m_fDelta;
    float const fDrag = m_pEngine ? m_pEngine->m_fDrag : 0.0f;
    // Drag grows with the square of the speed and needs a non-zero mass. With drag 0.1, speed 10,
    // delta 0.02 and mass 1, k is 0.02 and the speed drops to 9.8.
    float const k = fDrag * m_v3Speed.GetNorm() * fDelta / m_fMass;
    m_v3Speed -= m_v3Speed * k;
    // An object at rest skips SetPosition, and with it the update of its partitioning agent.
    if (m_v3Speed == xCVec3(0.0f, 0.0f, 0.0f))
        return;
    SetPosition(GetPosition() + m_v3Speed * fDelta);
}

void xIDynamicObject::ApplyGravity(float delta)
{
    if (m_pEngine)
        m_v3Speed += m_pEngine->m_v3Gravity * (m_fGravityFactor * delta);
}
