/*
 * Describes the waypoint to the reflection system, ties its dummy reference to the waypoint as
 * owner, and stores both with the radius and the weight. The reference is bound to its owner at
 * construction, carried over by target name on a copy, and terminated in the destructor.
 */
#include "Game/Ghosts/xKmGhostWaypoint.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Locale/xUnit.h"

xREGISTER_CLASS(xCKmGhostWaypoint);

void xCKmGhostWaypoint::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Ghost waypoint"_xs);
    {
        auto& rRadius = xMETA_ATTRIBUTE(oClass, 5488401, m_fRadius);
        rRadius.SetUnit(xCUnit::M);
        rRadius.SetMin(0.01f);
    }
    xMETA_ATTRIBUTE(oClass, 5488402, m_fProba).SetMin(0.01f);
    xMETA_ATTRIBUTE(oClass, 5488403, m_pDummy);
}

xCKmGhostWaypoint::xCKmGhostWaypoint() : m_pDummy(static_cast<xIGoPtrOwner&>(*this), xSGoPtrContext::eLevel) {}

// The new waypoint starts with no owner to relay to, and its reference is built on itself, not on
// other. Only the target's name is taken over, so the copy does its own resolving.
xCKmGhostWaypoint::xCKmGhostWaypoint(xCKmGhostWaypoint const& other)
    : xISerializable(), xCGoPtrOwnerRelay(nullptr), m_fRadius(other.m_fRadius), m_fProba(other.m_fProba),
      m_pDummy(static_cast<xIGoPtrOwner&>(*this), xSGoPtrContext::eLevel)
{
    m_pDummy.SetTargetName(other.m_pDummy.GetTargetName());
}

xCKmGhostWaypoint::~xCKmGhostWaypoint() { m_pDummy._Terminate(); }

// The fields are unnamed, so their order is the stored form: reordering these calls would misread
// existing data. The first failure stops the chain.
bool xCKmGhostWaypoint::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && m_pDummy.Serialize(serializer, "") &&
           serializer.Serialize(m_fRadius, "") && serializer.Serialize(m_fProba, "");
}
