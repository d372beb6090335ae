// Face triggers: a placed rectangle meant as a face the hero walks through,
// with a forward and a backward signal. Work in progress for the editor: it
// keeps its rectangle, its active flag and the hero's last position, draws
// itself and saves its flag, but tests no crossing and fires nothing.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Math/Values/xVec3.h"
#include "Game/App/xKmClassTable.h"

class xCKmHeroGo;

class xCKmFaceTriggerGo : public xCPosRotGo
{
    // Reflected as a plain game object, as level data names it.
    xMETA_CLASS(xCKmFaceTriggerGo, xCGameObject, xKmClassId("xCKmFaceTriggerGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmFaceTriggerGo();
    ~xCKmFaceTriggerGo() override;

    bool Serialize(xISerializer& serializer) override;
    void GameStart() override;
    void GameStop() override;
    void GameUpdate(xSTime const& time) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void GetWorldOBox(xCOBox3& box) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    void Sc_SetActive(bool active);

    bool IsActive() const { return m_bActive; }
    xCVec3 const& GetLastHeroPosition() const { return m_v3LastHeroPos; }
    xCKmHeroGo* GetHero() const { return m_pHero; }

    xCGameCallSignal m_oForwardSignal;
    xCGameCallSignal m_oBackwardSignal;
    float m_fHalfWidth = 0.5f;
    float m_fHalfHeight = 1.0f;
    bool m_bInitiallyActive = true;

private:
    void _SetActive(bool active);

    bool m_bActive = false;
    bool m_bSide = false;
    xCKmHeroGo* m_pHero = nullptr;
    xCVec3 m_v3LastHeroPos;
};

class xCKmFaceTriggerGoState : public xIGoState
{
    xMETA_CLASS(xCKmFaceTriggerGoState, xIGoState, xKmClassId("xCKmFaceTriggerGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    bool m_bActive = false;
};
