// An effect at the hero's feet while he walks in a placed zone: one instance
// of the shared settings' effect per foot, at the foot's height or at the
// zone's fixed height, which it then publishes as the scene's water level.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Vfx/xVisualEffect.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xExtentGo.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Game/App/xKmClassTable.h"

class xCKmFxZoneSettingsGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmFxZoneSettingsGo, xIImmaterialGo, xKmClassId("xCKmFxZoneSettingsGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    xCVisualEffectSettings m_oVfxSetting;
};

class xCKmFxZoneGo : public xCExtentGo
{
    xMETA_CLASS(xCKmFxZoneGo, xCExtentGo, xKmClassId("xCKmFxZoneGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmFxZoneGo();
    xCKmFxZoneGo(xCKmFxZoneGo const&) = delete;
    xCKmFxZoneGo& operator=(xCKmFxZoneGo const&) = delete;
    ~xCKmFxZoneGo() override;

    // The fixed-height pair is read from minor 1 on.
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    // The extent, blue when selected; with a fixed height, a blue circle at
    // the centre of its bounds.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    void _GameUpdate(xSTime const& time);
    // Only without being active and with resolved settings.
    void _Activate();
    void _Deactivate();
    bool ContainsHero() const;
    xCKmFxZoneSettingsGo* GetSettings() const { return m_pSettings.GetResolved(); }

    void Sc_Activate() { _Activate(); }
    void Sc_Deactivate() { _Deactivate(); }
    void Sc_SetActive(bool active) { active ? _Activate() : _Deactivate(); }
    bool Sc_IsActive() const { return m_bActive; }
    bool Sc_ContainsHero() const { return ContainsHero(); }

    xCTGoPtr<xCKmFxZoneSettingsGo> m_pSettings;
    bool m_bActiveOnStart = true;
    bool m_bFixedHeight = false;
    float m_fFixedHeight = 0.0f;
    bool m_bActive = false;
    xCVisualEffectRtPool m_oLeftFootFx;
    xCVisualEffectRtPool m_oRightFootFx;

private:
    bool m_bInStep = false;
};

class xCKmFxZoneGoState : public xIGoState
{
    xMETA_CLASS(xCKmFxZoneGoState, xIGoState, xKmClassId("xCKmFxZoneGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    bool m_bActive = false;
};
