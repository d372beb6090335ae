// The shadow component: a geometry (a flat shadow shape, usually) laid on
// the ground below a caster. Whenever the caster has moved it casts a ray
// straight down through the game's sphere-physics engine, puts its node just
// above the point hit and hides it while nothing is below.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Math/Values/xVec3.h"

class xCPhysicEngine;
class xCRayCastAgent;

class xCGoCptShadow : public xCGoCptGeometry
{
    xMETA_CLASS(xCGoCptShadow, xCGoCptGeometry, 0x003B27F9u);

public:
    static constexpr float c_fRayLength = 100.0f;
    static constexpr float c_fAboveGround = 0.05f;

    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptShadow() = default;
    // The geometry component and the members below; no agent.
    xCGoCptShadow(xCGoCptShadow const& other);
    ~xCGoCptShadow() override;

    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameUpdate(xSTime const& time) override;
    bool IsGameUpdatable() const override { return true; }

    // A new position makes the next update cast again.
    void SetCasterPos(xCVec3 const& pos);
    // Shown again, the shadow looks for the ground at the next update.
    void SetVisible(bool visible);

    xCVec3 const& GetCasterPos() const { return m_v3CasterPos; }
    bool IsHiddenByMiss() const { return m_bHiddenByMiss; }
    xCRayCastAgent* GetRayCastAgent() const { return m_pRayCastAgent; }

    // Half the shadow's size: the node's scale is twice it.
    float m_fSize = 0.5f;

private:
    xCPhysicEngine* _GetEngine() const;

    xCRayCastAgent* m_pRayCastAgent = nullptr;
    xCVec3 m_v3CasterPos = xCVec3::Null;
    xCVec3 m_v3LastCasterPos = xCVec3::Null;
    bool m_bDirty = false;
    // Apart from the visibility: a miss hides the node until a ray hits again.
    bool m_bHiddenByMiss = false;
};
