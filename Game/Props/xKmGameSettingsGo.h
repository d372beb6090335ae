// The game's tuning sheet: one invisible placed object per scene holding the
// tunables the whole game shares (interface textures, ground effects, sound
// parameter names, vibration, outline, texts, camera and save delays). The
// first one that registers serves the scene; readers treat it as optional.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Resources/xTexture.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Journal/xKmJournalGo.h"
#include "Game/Scene/xKmSceneMembers.h"

class xCKmGameSettingsGo : public xIImmaterialGo, public xIKmSceneGameSettings
{
    xMETA_CLASS(xCKmGameSettingsGo, xIImmaterialGo, xKmClassId("xCKmGameSettingsGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr unsigned c_uCurrentMinor = 27;
    // Member ids of their own for two fields that old data gave another
    // field's id (stored files are positional, so they are unaffected).
    static constexpr xUInt32 c_u32ContinuousFxId = 0x0723374D;
    static constexpr xUInt32 c_u32SanityAmbientId = 0x0225587E;
    // One slot per known ground; an index from here on is an unknown ground.
    static constexpr unsigned c_uGroundCount = 17;

    xCKmGameSettingsGo();
    ~xCKmGameSettingsGo() override;

    // The base object's fields, the fade texture, then the fields of each
    // minor version in turn.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;

    // The scene's face.
    float GetSanityRatioIncreaseSpeed() const override { return m_fSanityRatioIncreaseSpeed; }
    float GetSanityRatioDecreaseSpeed() const override { return m_fSanityRatioDecreaseSpeed; }
    // The maximum at ratio 0, falling linearly to 0 at the limit (a limit
    // under 0.01 counts as 0.01; a ratio that is not a number gives 0).
    float GetPadVibrationMagnitude(float sanityRatio) const override;
    xIKmSceneJournal* GetMainJournal() const override;
    float GetAutoSaveDelay() const override { return m_fAutoSaveDelay; }
    xCFModEvent const* GetSanityAmbientSoundEvent() const override { return &m_oSanityAmbientSoundEvent; }
    xCTStr<char> GetHeroThreatZoneDangerParamName() const override { return m_sHeroThreatZoneDangerParamName; }
    xCTStr<char> GetSanityZoneDangerParamName() const override { return m_sSanityZoneDangerParamName; }
    xCTStr<char> GetSanityFlowSoundEventParamName() const override { return m_sSanityFlowSoundEventParamName; }
    xCTStr<char> GetSanityAmountSoundEventParamName() const override { return m_sSanityAmountSoundEventParamName; }
    bool GetInvertSanityParam() const override { return m_bInvertSanityParam; }
    xCFloatInterval GetOutlineMinMax() const override { return m_oOutlineMinMax; }
    float GetOutlineFadeTime() const override { return m_fOutlineFadeTime; }
    bool GetOutlineUsesSanityInShadows() const override { return m_bOutlineUsesSanityInShadows; }
    // The ramp at the clamped ratio, clamped to [0, 1].
    float GetOutlineValueForSanity(float sanityRatio) const override;
    float GetHandLightRevealOverSize() const override { return m_fHandLightRevealOverSize; }
    float GetHandLightPermanentSize() const override { return m_fHandLightPermanentSize; }

    // The resolved pause mix, or null.
    xCGameObject* GetPauseMix() const { return m_pPauseMix.GetResolved(); }

    // Plays the step (or scuff) effect of the ground, stopping the others of
    // its kind first; an unknown ground plays the default effect.
    void PlayFootStep(unsigned ground, bool scuff, xCVec3 const& position, xCQuaternion const& rotation) const override;
    // Plays the ground's looping effect, stopping the other grounds' ones;
    // nothing at all for an unknown ground.
    void PlayContinuousSurfaceFx(unsigned ground, xCVec3 const& position, xCQuaternion const& rotation) const override;

    // The texture handles filled at registration (empty when not loaded).
    xCTResourcePtr<xCTexture> const* GetFadeTexture() const override
    {
        return m_pFadeTexture.IsNull() ? nullptr : &m_pFadeTexture;
    }
    float GetUiMessagesHeightRatio() const override { return m_fUiMessagesHeightRatio; }
    bool GetUseBlackBgUnderFont() const override { return m_bUseBlackBgUnderFont; }
    float GetUiCollectibleNotifTime() const override { return m_fUiCollectibleNotifTime; }
    float GetJournalNotifHeightRatio() const override { return m_fJournalNotifHeightRatio; }
    xCTResourcePtr<xCTexture> const& GetSaveTexture() const { return m_pSaveTexture; }
    xCTResourcePtr<xCTexture> const& GetBackTexture() const { return m_pBackTexture; }
    xCTResourcePtr<xCTexture> const& GetMashTexture() const { return m_pMashTexture; }

    xCTResourceRef<xCTexture> m_rrFadeTexture;
    xCTResourceRef<xCTexture> m_rrSaveTexture;
    xCTResourceRef<xCTexture> m_rrBackTexture;
    xCTResourceRef<xCTexture> m_rrMashTexture;
    xCTGoPtr<xCKmJournalGo> m_pMainJournal;
    xCTGoPtr<xCFxGo> m_pDefaultFootStepFx;
    xCTGoPtr<xCFxGo> m_apGroundFootStepFx[c_uGroundCount];
    xCTGoPtr<xCFxGo> m_pDefaultFootScuffFx;
    xCTGoPtr<xCFxGo> m_apGroundFootScuffFx[c_uGroundCount];
    xCTGoPtr<xCFxGo> m_apGroundFootContinuousFx[c_uGroundCount];
    xCTGoPtr<xCGameObject> m_pPauseMix;
    xCTString<char> m_sHeroThreatZoneDangerParamName;
    float m_fPadVibrationSanityRatioLimit = 0.5f;
    float m_fPadVibrationMagnitudeMax = 0.5f;
    xCTString<char> m_sSanityZoneDangerParamName;
    xCTString<char> m_sSanityFlowSoundEventParamName;
    xCTString<char> m_sSanityAmountSoundEventParamName;
    bool m_bInvertSanityParam = true;
    xCFModCodeDrivenEvent m_oSanityAmbientSoundEvent;
    float m_fSanityRatioIncreaseSpeed = 0.2f;
    float m_fSanityRatioDecreaseSpeed = 0.4f;
    float m_fUiInfoSlidesStayRadius = 0.6f;
    float m_fUiCollectibleNotifTime = 8.0f;
    bool m_bUseBlackBgUnderFont = false;
    float m_fUiMessagesHeightRatio = 0.05f;
    float m_fJournalNotifHeightRatio = 0.05f;
    xCFloatInterval m_oOutlineMinMax;
    float m_fOutlineFadeTime = 0.5f;
    bool m_bOutlineUsesSanityInShadows = true;
    float m_fHandLightRevealOverSize = 0.75f;
    float m_fHandLightPermanentSize = 0.0f;
    xCFloatRamp m_oOutlineForSanity;
    float m_fContextCameraChangeMinDelay = 0.0f;
    float m_fAutoSaveDelay = 2.0f;
    xCFModCodeDrivenEvent m_oSaveFinishedSoundEvent;
    xCFModDataDrivenEvent m_oHintLevelSoundEvent;

private:
    void _StopOthers(xCTGoPtr<xCFxGo> const* effects, xCFxGo const* keep) const;

    xCTResourcePtr<xCTexture> m_pFadeTexture;
    xCTResourcePtr<xCTexture> m_pSaveTexture;
    xCTResourcePtr<xCTexture> m_pBackTexture;
    xCTResourcePtr<xCTexture> m_pMashTexture;
};
