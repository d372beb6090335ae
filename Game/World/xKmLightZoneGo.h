// The placed light zone: level logic switches it on and off; while on, its
// record is linked at the front of its scene's list of light zones. It has no
// step: everything happens in its setters and script methods.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xMatrixGo.h"
#include "Game/App/xKmClassTable.h"
#include "Game/World/xKmLightZone.h"

class xCKmGameScene;

class xCKmLightZoneGo : public xCMatrixGo
{
    xMETA_CLASS(xCKmLightZoneGo, xCMatrixGo, xKmClassId("xCKmLightZoneGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmLightZoneGo();
    ~xCKmLightZoneGo() override;

    bool Serialize(xISerializer& serializer) override;
    void GameStart() override;
    void GameStop() override;
    void GetWorldOBox(xCOBox3& box) const override;
    // In play, once started, the zone white while active and grey otherwise;
    // in the editor the extent filled when selected, else its outline, white
    // when it is active on start.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_oZone.m_oExtent.m_m4Transform.GetTranslation(); }
    void SetPos(xCVec3 const& pos) override;
    xCQuaternion GetRot() const override { return m_qCurRot; }
    void SetRot(xCQuaternion const& rot) override;
    xCVec3 GetPosition() const { return GetPos(); }
    xCQuaternion GetRotation() const { return GetRot(); }
    void Scale(xCVec3 const& scale);

    void Activate();
    void Deactivate();

    void Sc_SetActive(bool active);
    void Sc_Activate();
    void Sc_Deactivate();
    void Sc_Toggle();
    bool Sc_IsActive() const { return m_bActive; }

    xCKmLightZone const& GetZone() const { return m_oZone; }
    xCKmLightZone& GrabZone() { return m_oZone; }

    xCKmLightZone m_oZone;
    xCQuaternion m_qCurRot = xCQuaternion::Identity;
    bool m_bInitiallyActive = true;
    bool m_bDoNotRepelWhenMoving = true;

private:
    xCKmGameScene* _GetKmScene() const;
    float _GetSceneTime() const;
    void _CopyMatrixToZone();
    // The scene keeps the zone's box until told it moved or changed.
    void _TellSceneZoneMoved() const;

    bool m_bActive = false;
    bool m_bStarted = false;
    // The scene the record was linked into, so it leaves the same list.
    xCKmGameScene* m_pLinkedScene = nullptr;
};

class xCKmLightZoneGoState : public xIGoState
{
    xMETA_CLASS(xCKmLightZoneGoState, xIGoState, xKmClassId("xCKmLightZoneGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Visibility and activation, then by minor: 0 nothing more; 1 position
    // and rotation (which then count as saved); 2 also the saved flag.
    bool Serialize(xISerializer& serializer) override;

    xCVec3 m_v3CurPos = xCVec3::Null;
    xCQuaternion m_qCurRot = xCQuaternion::Identity;
    bool m_bSavedPosRot = true;
    bool m_bVisible = true;
    bool m_bActive = false;
};
