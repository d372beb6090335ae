// The sphere emitter: registration, stored form and its spheres' life cycle.
#include "Common/Physics/xPhysicEmitter.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Physics/xPooledSphere.h"

// Recycles spheres between an active and a sleeping list, so that repeated emission rarely
// allocates. Emit needs an engine and takes a sleeping sphere before it makes a new one; Update,
// or an explicit Asleep, sends spheres back. A sleeping sphere is disabled but stays registered
// with the engine, and is destroyed only when the emitter is unregistered.
xREGISTER_CLASS(xCPhysicEmitter);

namespace
{
constexpr char const* c_szTag = "xPhysicEmitter";
}

void xCPhysicEmitter::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }

xCPhysicEmitter::~xCPhysicEmitter()
{
    if (m_pEngine)
        m_pEngine->UnregisterObject(*this);
}

bool xCPhysicEmitter::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_fLifeTime, "") &&
           serializer.Serialize(m_fRadius, "") && serializer.Serialize(m_u32Count, "");
}

xCPooledSphere* xCPhysicEmitter::CreateSphere() { return new xCPooledSphere(); }

void xCPhysicEmitter::DestroySphere(xCPooledSphere& sphere) { delete &sphere; }

xCPooledSphere* xCPhysicEmitter::Emit(xCVec3 const& position, xCVec3 const& speed)
{
    if (!m_pEngine)
    {
        xLog(xSLogLevel::Error, c_szTag, "Emit on an emitter that no engine holds");
        return nullptr;
    }
    xCPooledSphere* pSphere = nullptr;
    if (!m_vpSleepingSpheres.IsEmpty())
    {
        // Taking the last entry leaves the rest of the list in place.
        pSphere = m_vpSleepingSpheres[m_vpSleepingSpheres.GetCount() - 1];
        m_vpSleepingSpheres.RemoveLast();
        pSphere->SetEnabled(true);
        pSphere->SetPosition(position);
        pSphere->SetSpeed(speed);
    }
    else
    {
        pSphere = CreateSphere();
        // These settings are copied only when a sphere is made, so a later change of the emitter's
        // radius, surface or callback does not reach spheres already in the pool.
        pSphere->m_oCollisionCall = m_oCollisionCall;
        pSphere->m_cDebugColor = m_cDebugColor;
        pSphere->m_oSurface = m_oSurface;
        pSphere->SetRadius(m_fRadius);
        // The shared owner keeps spheres of one emitter from colliding with each other.
        pSphere->m_pOwner = this;
        ConstructSphere(*pSphere);
        pSphere->SetPosition(position);
        pSphere->SetSpeed(speed);
        // Registered once position and radius are set, so the agent the engine creates gets the
        // right bounds at once.
        m_pEngine->RegisterObject(*pSphere);
    }
    m_vpActiveSpheres.AddCopy(pSphere);
    // Runs for new and woken spheres alike, after the sphere is in the active list.
    pSphere->OnAwake(*this);
    return pSphere;
}

void xCPhysicEmitter::_AsleepAt(unsigned index)
{
    xCPooledSphere* const pSphere = m_vpActiveSpheres[index];
    pSphere->SetEnabled(false);
    pSphere->OnAsleep(*this);
    m_vpSleepingSpheres.AddCopy(pSphere);
    m_vpActiveSpheres.Remove(index);
}

void xCPhysicEmitter::Asleep(xCPooledSphere& sphere)
{
    for (unsigned i = m_vpActiveSpheres.GetCount(); i-- > 0;)
        if (m_vpActiveSpheres[i] == &sphere)
        {
            _AsleepAt(i);
            return;
        }
}

void xCPhysicEmitter::_Asleep(xCPooledSphere*& entry)
{
    // The entry must be a reference into the active list itself, since its address gives the
    // index; a reference to a copy of the pointer is ignored.
    if (!m_vpActiveSpheres.IsEmpty() && &entry >= m_vpActiveSpheres.begin() && &entry < m_vpActiveSpheres.end())
        _AsleepAt(unsigned(&entry - m_vpActiveSpheres.begin()));
}

void xCPhysicEmitter::Update(xSTime const& time)
{
    // Runs backwards because _AsleepAt removes the current entry, which must not make the loop
    // skip another.
    for (unsigned i = m_vpActiveSpheres.GetCount(); i-- > 0;)
    {
        xCPooledSphere& rSphere = *m_vpActiveSpheres[i];
        // The sphere sleeps on the update that finds its time used up, not on the one that uses it
        // up: a lifetime of 1 with steps of 0.5 ends on the third update.
        if (rSphere.m_fLifeTime > 0.0f)
            rSphere.m_fLifeTime -= time.m_fDelta;
        else
            _AsleepAt(i);
    }
}

void xCPhysicEmitter::_Register(xCPhysicEngine& engine) { m_pEngine = &engine; }

void xCPhysicEmitter::_Unregister(xCPhysicEngine& engine)
{
    for (xCTVector<xCPooledSphere*>* pList : {&m_vpSleepingSpheres, &m_vpActiveSpheres})
    {
        for (xCPooledSphere* pSphere : *pList)
        {
            // The engine must let go of the sphere before it is deleted. It asserts that no update
            // is running, so an emitter may not be unregistered from a collision callback.
            engine.UnregisterObject(*pSphere);
            DestroySphere(*pSphere);
        }
        pList->Clear();
    }
    // Lets the destructors further down the chain see that the work is done.
    m_pEngine = nullptr;
}
