// A ghost's waypoint: a placed dummy, a radius around it and a weight in
// the random choice of the next halt. Its dummy reference resolves through
// the ghost that owns the waypoint.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Graphics/xDummyGo.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Game/App/xKmClassTable.h"

class xCKmGhostWaypoint : public xISerializable, public xCGoPtrOwnerRelay
{
    xMETA_CLASS(xCKmGhostWaypoint, xISerializable, xKmClassId("xCKmGhostWaypoint"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // A ghost holds at most this many: its halt choice keeps one weight each.
    static constexpr unsigned c_uMaxCount = 32;

    xCKmGhostWaypoint();
    // The dummy reference, radius and weight; the owner is the caller's to set.
    xCKmGhostWaypoint(xCKmGhostWaypoint const& other);
    xCKmGhostWaypoint& operator=(xCKmGhostWaypoint const&) = delete;
    ~xCKmGhostWaypoint() override;

    // The serialisable part, the dummy reference, the radius, the weight.
    bool Serialize(xISerializer& serializer) override;

    xCDummyGo* GetDummy() const { return m_pDummy.GetResolved(); }

    float m_fRadius = 1.0f;
    float m_fProba = 1.0f;
    xCTGoPtr<xCDummyGo> m_pDummy;
};
