// The tunables action zones and pick-ups share: the pictograms, the facing
// half angle, whether a ghost attack switches them off, and five groups of
// hero animatics, one per outcome. An outcome plays its group and the trigger
// bloc in the played cinematic delivers it at the right moment (or at once
// when there is none). The groups are lent to the hero's animation logic.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Game/App/xKmClassTable.h"

class xCAlternateAnimatic;
class xCGameObject;
class xCKmActionZoneGo;
class xCKmHeroAnimLogic;
class xCKmHeroGo;
class xCTexture;
class xIKmSceneHero;

class xCKmActionZoneSettingsGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmActionZoneSettingsGo, xIImmaterialGo, xKmClassId("xCKmActionZoneSettingsGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 9;
    static constexpr unsigned c_uGroupCount = 5;
    static constexpr xUInt32 c_u32PickupClassId = 126376612u;

    xCKmActionZoneSettingsGo();
    xCKmActionZoneSettingsGo(xCKmActionZoneSettingsGo const&) = delete;
    xCKmActionZoneSettingsGo& operator=(xCKmActionZoneSettingsGo const&) = delete;
    ~xCKmActionZoneSettingsGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;

    // For an action zone or a pick-up: the success plays first and sets up the chosen alternate; the
    // failure and the missing light set up every alternate, deliver at once without a bloc, then play.
    void PlaySuccessAnimatic(xCGameObject& object);
    void PlayFailureAnimatic(xCGameObject& object);
    void PlayMissLightAnimatic(xCKmActionZoneGo& zone);

    xCTResourceRef<xCTexture> const& GetActionPicture(bool everTriggered) const
    {
        return everTriggered ? m_rrActionPictureEverTriggered : m_rrActionPicture;
    }
    bool ContainsAnimatic(xCAlternateAnimatic const& alternate) const;
    xCExternalAnimaticsGroup& _GrabGroup(unsigned index);
    xCExternalAnimaticsGroup const& _GetGroup(unsigned index) const;

    void _SetupCinematics();
    void _Load();
    void _Unload();
    void _RegisterAnimaticsToHero();
    void _UnregisterAnimaticsFromHero();
    void _SceneHeroChanged(xIKmSceneHero* oldHero, xIKmSceneHero* newHero);
    bool IsRegisteredWithHero() const { return m_bRegistered; }
    xCKmHeroGo* GetRememberedHero() const { return m_pHero; }

    // Outcomes delivered at once, or by the trigger bloc, to a zone or a pick-up.
    static void _DeliverSuccess(xCGameObject& object);
    static void _DeliverFailure(xCGameObject& object);
    static void _DeliverMissLight(xCGameObject& object);

    xCExternalAnimaticsGroup m_oHeroSuccessAnimatics;
    xCExternalAnimaticsGroup m_oHeroSuccessWithHandLightAnimatics;
    xCExternalAnimaticsGroup m_oHeroFailureAnimatics;
    xCExternalAnimaticsGroup m_oHeroFailureWithHandLightAnimatics;
    xCExternalAnimaticsGroup m_oHeroMissLightAnimatics;
    xCTResourceRef<xCTexture> m_rrActionPicture;
    xCTResourcePtr<xCTexture> m_pActionPicture;
    xCTResourceRef<xCTexture> m_rrActionPictureEverTriggered;
    xCTResourcePtr<xCTexture> m_pActionPictureEverTriggered;
    float m_fTargetAngle = 1.0471976f;
    bool m_bActiveOnGhostAttack = false;
    bool m_bNotifyEverTriggeredOnSuccess = false;
    bool m_bNotifyEverTriggeredOnFailure = false;
    bool m_bUseSuccessAnimaticOnFailure = false;
    bool m_bUseSuccessAnimaticOnMissLight = false;

private:
    bool _SerializeFields(xISerializer& serializer);
    void _NameGroups();
    bool _WithLight() const;
    xCExternalAnimaticsGroup& _SuccessGroup();
    // Sets up every alternate of the group, delivers at once when no bloc was set, then plays.
    void _PlayDeferred(xCGameObject& object, xCExternalAnimaticsGroup& group, unsigned outcome);

    xCKmHeroGo* m_pHero = nullptr;
    xCKmHeroAnimLogic* m_pLentTo = nullptr;
    bool m_bRegistered = false;
    bool m_bSubscribed = false;
};
