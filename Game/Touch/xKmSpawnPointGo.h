// A placed position and facing to which level logic sends the hero; the
// scene also starts the hero at the first active one.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Scene/xKmSceneMembers.h"

class xCKmSpawnPointGo : public xCPosRotGo, public xIKmSceneSpawnPoint
{
    xMETA_CLASS(xCKmSpawnPointGo, xCPosRotGo, xKmClassId("xCKmSpawnPointGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmSpawnPointGo();

    bool Serialize(xISerializer& serializer) override;
    xCAxisFreedom GetRotFreedom() const override;
    bool IsSpawnActive() const override { return m_bSpawnActive; }
    // A half-metre circle on the ground, an arrow along the facing and the class name above.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    // The hero of the scene to the placed position, turned by its yaw alone.
    void Sc_TeleportHero();

    bool m_bSpawnActive = true;
};
