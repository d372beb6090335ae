// Dark zones: placed volumes in which darkness threatens the hero, and the
// shared settings they point to. An active zone sits in the scene's list of
// its settings' danger type; the scene's sanity rule reads it each frame.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xExtentGo.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Values/xColor.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Scene/xKmSceneMembers.h"

class xCKmGameScene;
class xIMetaItemUserData;

struct xSKmDarkZone
{
    enum EType : unsigned
    {
        eDetect = xSKmDarkZoneType::eDetect,
        eWarn = xSKmDarkZoneType::eWarn,
        eDeath = xSKmDarkZoneType::eDeath,
        // Drawing only: a zone without settings.
        eNone = 3
    };
    static constexpr xUInt32 c_u32EnumClassId = 722;
    static xCTStr<char> GetLabel(unsigned type);
    static xCTStr<char> GetIcon(unsigned type);
    static xCColor const& GetColor(unsigned type, bool active);
    // The editor icon data of the type's value, the enumeration's own for
    // any other value; null before the editor gives them.
    static xIMetaItemUserData* GetIconData(unsigned type);
};

class xCKmDarkZoneSettingsGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmDarkZoneSettingsGo, xIImmaterialGo, xKmClassId("xCKmDarkZoneSettingsGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnGameUnregister() override;

    xSKmDarkZone::EType m_eType = xSKmDarkZone::eDetect;
    float m_fMatchBurnSpeedRatio = 1.0f;
    float m_fMatchNoiseMagnitudeRatio = 1.0f;
    float m_fMatchNoiseSpeedRatio = 1.0f;
    float m_fSanityFlow = -3.0f;
    bool m_bBlowsMatches = false;
    xCColor m_cHeroHandLightColor = xCColor(1.0f, 0.6f, 0.0f, 1.0f);
    float m_fHeroThreatDanger = 1.0f;
    xCFModCodeDrivenEvent m_oHeroThreatSound;
};

class xCKmDarkZoneGo : public xCExtentGo, public xIKmSceneDarkZone
{
    xMETA_CLASS(xCKmDarkZoneGo, xCExtentGo, xKmClassId("xCKmDarkZoneGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmDarkZoneGo();
    ~xCKmDarkZoneGo() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    xCAxisFreedom GetRotFreedom() const override { return xCAxisFreedom::Y; }
    // The extent in its type's colour (active or not) with the type's icon
    // above it; without settings the colours and icon of no type.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    xCVec3 GetPos() const override { return m_m4Current.GetTranslation(); }
    void SetPos(xCVec3 const& pos) override { SetCurrentPos(pos); }
    xCQuaternion GetRot() const override { return m_qCurrentRot; }
    void SetRot(xCQuaternion const& rot) override { SetCurrentRot(rot); }

    void SetCurrentPos(xCVec3 const& pos);
    void SetCurrentRot(xCQuaternion const& rot);
    xCMatrix4 const& GetCurrentMatrix() const { return m_m4Current; }
    xCKmDarkZoneSettingsGo* GetSettings() const { return m_pSettings.GetResolved(); }
    xCTGoPtr<xCKmDarkZoneSettingsGo>& GrabSettingsPtr() { return m_pSettings; }

    void _Activate();
    void _Deactivate();
    void Sc_Activate() { _Activate(); }
    void Sc_Deactivate() { _Deactivate(); }
    void Sc_SetActive(bool active);
    bool Sc_IsActive() const { return m_bActive; }
    bool Sc_ContainsHero() const;
    float Sc_GetExtentRadius() const;

    // What the scene reads.
    unsigned GetDangerType() const override;
    bool CurrentContainsPoint(xCVec3 const& position) const override;
    float GetSanityFlow() const override;
    bool GetBlowsMatches() const override;
    float GetSanityRatioLimitator() const override;
    bool HasResolvedSettings() const override { return GetSettings() != nullptr; }
    xCFModEvent const* GetHeroThreatSound() const override;
    float GetHeroThreatDanger() const override;
    xCVec3 GetCurrentPosition() const override { return GetPos(); }
    bool GetBoundingBox(xCBox3& box) const override;

    xCTGoPtr<xCKmDarkZoneSettingsGo> m_pSettings;
    float m_fSanityRatioLimitator = 1.0f;
    bool m_bInitiallyActive = true;

private:
    xCKmGameScene* _GetKmScene() const;

    bool m_bActive = false;
    xCQuaternion m_qCurrentRot = xCQuaternion::Identity;
    xCMatrix4 m_m4Current = xCMatrix4::Identity;
    // The scene the zone registered with, so it leaves the same one.
    xCKmGameScene* m_pRegisteredScene = nullptr;
};

class xCKmDarkZoneGoState : public xIGoState
{
    xMETA_CLASS(xCKmDarkZoneGoState, xIGoState, xKmClassId("xCKmDarkZoneGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    bool m_bActive = false;
};
