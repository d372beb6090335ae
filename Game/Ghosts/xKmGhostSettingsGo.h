// The tunables several ghosts share: mesh and materials, movement, attack
// and jump values, radii, the attack trigger, the sanity feedback, sounds,
// animatics groups, effects and four signals fired for each of its ghosts.
// It does no per-frame work; ghosts read its members directly.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Effects/Vfx/xVisualEffect.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Ghosts/xKmGhostTypes.h"

class xCKmGhostSettingsGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmGhostSettingsGo, xIImmaterialGo, xKmClassId("xCKmGhostSettingsGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr unsigned c_uCurrentMinor = 32;
    static constexpr unsigned c_uMaterialCount = 8;

    xCKmGhostSettingsGo();
    ~xCKmGhostSettingsGo() override;

    // Unnamed fields by minor; old data's particle settings, curves and
    // floats are read and dropped; files of minor 13 or less hold eight
    // groups and no attack reaction.
    bool Serialize(xISerializer& serializer) override;
    // The file name of the mesh's path; the base's name without a mesh.
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;

    float GetEscapeRadius() const { return m_fEscapeRadius; }
    // Loads slot index (0 to 7) when it names a material; the slot's holder,
    // empty for an empty reference, a failed load or an index out of range.
    xCTResourcePtr<xCMaterial> const& LoadAndGetMaterial(unsigned index);

    // Editor command: the first eight groups get one default alternate each.
    void _AssignRosalindAnimatics();

    xCTResourceRef<xCGeometry> m_rrGeometry;
    xCTResourceRef<xCMaterial> m_aMaterials[c_uMaterialCount];

    float m_fRoamingRotationSpeed = 1.0f;
    float m_fRoamingRotationAccel = 3.0f;
    float m_fRoamingSpeed = 1.0f;
    float m_fRoamingHaltDurationMin = 2.0f;
    float m_fRoamingHaltDurationMax = 5.0f;
    bool m_bUseRoamingJumps = false;
    float m_fRoamingWalkLengthMin = 1.0f;
    float m_fRoamingWalkLengthMax = 2.0f;
    float m_fRoamingJumpLengthMin = 0.7f;
    float m_fRoamingJumpLengthMax = 0.8f;
    float m_fRoamingJumpStrafeMax = 1.0f;
    float m_fAttackReacDuration = 2.0f;
    float m_fAttackReacRotationSpeed = 2.0f;
    float m_fAttackReacRotationAccel = 6.0f;
    float m_fAttackRotationSpeed = 2.0f;
    float m_fAttackRotationAccel = 6.0f;
    float m_fAttackSpeed = 2.0f;
    float m_fAttackDurationMax = 8.0f;
    bool m_bUseAttackJumps = false;
    float m_fAttackWalkLengthMin = 1.0f;
    float m_fAttackWalkLengthMax = 2.0f;
    float m_fAttackJumpLengthMin = 0.7f;
    float m_fAttackJumpLengthMax = 0.8f;
    float m_fAttackJumpStrafeMax = 1.0f;
    float m_fAttackRadius = 5.0f;
    float m_fEscapeRadius = 5.5f;
    float m_fEscapeRadiusMultiplierWithoutLight = 1.0f;
    float m_fLightZoneStuckTime = 1.0f;
    float m_fKillDelay = 1.0f;
    float m_fKillRadius = 0.5f;
    float m_fHeightOffset = 0.0f;
    bool m_bReturnJump = false;

    float m_fAttackTriggerAmountMax = 2.0f;
    float m_fAttackTriggerCoolDownSpeed = 0.5f;

    xSKmGhostFeedback::EType m_eSanityFeedback = xSKmGhostFeedback::Always;
    float m_fMinFeedbackRadius = 7.0f;
    float m_fMaxFeedbackRadius = 5.0f;

    xCFModCodeDrivenEvent m_oStandSoundEvent;
    xCFModCodeDrivenEvent m_oMoveSoundEvent;
    xCFModCodeDrivenEvent m_oAttackHeroReacSoundEvent;
    xCFModCodeDrivenEvent m_oAttackHeroLoopSoundEvent;
    xCFModCodeDrivenEvent m_oAttackMatchSoundEvent;
    xCFModCodeDrivenEvent m_oJumpSoundEvent;
    xCFModCodeDrivenEvent m_oStrikeSoundEvent;
    xCFModCodeDrivenEvent m_oDeathSoundEvent;
    xCFModCodeDrivenEvent m_oAttackTriggerPartialAmountSoundEvent;

    xCAnimaticsGroup m_aAnimatics[xSKmGhostAnim::c_uCount];

    xCFloatRamp m_oDeathPresenceCurve;
    xCTString<char> m_sDeathEffectBone;
    xCVisualEffectSettings m_oDeathEffect;
    xCTString<char> m_sAliveEffectBone;
    xCVisualEffectSettings m_oAliveEffect;
    xCTString<char> m_sMoveEffectBone;
    xCVisualEffectSettings m_oMoveEffect;
    xCTString<char> m_sReturnJumpEffectBone;
    xCVisualEffectSettings m_oReturnJumpEffect;
    float m_fReturnJumpEffectDuration = 1.0f;

    xCGameCallSignal m_oStartsAttackingHeroSignal;
    xCGameCallSignal m_oStartsStrikingingSignal;
    xCGameCallSignal m_oStartsDyingSignal;
    xCGameCallSignal m_oHeroEscapeSignal;

    // Kept in the file layout only; nothing reads them.
    float m_fReserved = 3.0f;
    xCFloatRamp m_oReservedCurve;

private:
    static constexpr unsigned c_uSoundCount = 9;
    void _GetSoundEvents(xCFModCodeDrivenEvent* (&events)[c_uSoundCount]);
    xCGameCallSignal* _GetSignal(unsigned index);

    xCTResourcePtr<xCMaterial> m_ahMaterials[c_uMaterialCount];
};

// One group of the default animatics: its alternates replaced by one whose
// animation is the default ghost clip of that file name.
void _xKmGhostSettingsGoAssignRosalindAnimatic(xCAnimaticsGroup& group, xCTStr<char> const& fileName);
