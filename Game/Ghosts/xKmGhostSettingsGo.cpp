// Ghost settings: reflection, the stored form of every minor, resources and
// signals joining and leaving the game, and the default-animatics command.
#include "Game/Ghosts/xKmGhostSettingsGo.h"

#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmGameCategory.h"

// Describes a ghost's tunable values to the editor, stores them across format versions and holds
// the resources they name while a game runs. The reflection list and the stored form are separate:
// the first keys fields by number, the second relies purely on the order of its steps and on the
// minor version. Joining the game brings up animatics, materials, signals and sound events in that
// order, and leaving it undoes them in reverse. Signals and sound events are reached through two
// small tables, so the same loops serve them at each stage.
xREGISTER_CLASS(xCKmGhostSettingsGo);

namespace
{
// Unused by every other member of the class.
constexpr xUInt32 c_u32RoamingJumpStrafeMaxId = 36003835;

// Reads a whole setting into a temporary and lets it go, which moves the stream past data that
// older minors stored. The result tells whether the read worked.
bool _xDropParticleSetting(xISerializer& serializer)
{
    xC3dParticleEffectSetting oDropped;
    return serializer.Serialize(oDropped, "");
}
} // namespace

// One element of the groups' array, named with its index expression.
#define xGHOST_GROUP(builder, u32Id, member)                                                                           \
    (builder).TypedAttribute<xCAnimaticsGroup>(u32Id, #member ""_xs, xMETA_OFFSET(member))

// A category applies to the attributes after it, until the next Category call. The minor given to
// Version is the constant that Serialize writes by, so a change to the stored form and a new minor
// belong together.
void xCKmGhostSettingsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM ghost settings"_xs).Icon(xIcons::KmGhost).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    // Sets the minimum in each case, but unit and label only when they are given. It returns the
    // attribute itself so that SetHelp can be chained after it.
    auto const f = [](auto& attribute, xCUnit const* unit, float minimum, char const* label) -> auto& {
        if (unit)
            attribute.SetUnit(*unit);
        attribute.SetMin(minimum);
        if (label)
            attribute.SetLabel(xCTStr<char>(label));
        return attribute;
    };
    oClass.Category(""_xs);
    xMETA_ATTRIBUTE(oClass, 36002812, m_rrGeometry);
    xMETA_ATTRIBUTE(oClass, 36012813, m_aMaterials);

    oClass.Category("Transform"_xs);
    f(xMETA_ATTRIBUTE(oClass, 36002825, m_fRoamingRotationSpeed), &xCUnit::Rad_S, 0.01f, "Roaming rotation speed");
    f(xMETA_ATTRIBUTE(oClass, 35002826, m_fRoamingRotationAccel), &xCUnit::Rad_S2, 0.01f, "Roaming rotation accel");
    f(xMETA_ATTRIBUTE(oClass, 36002813, m_fRoamingSpeed), &xCUnit::M_S, 0.01f, "Roaming move speed");
    // The minimum of 0.1 agrees with the floor that _ComputeRandomRoamingNextHalt puts under the
    // halt's duration.
    f(xMETA_ATTRIBUTE(oClass, 36002827, m_fRoamingHaltDurationMin), &xCUnit::S, 0.1f, "Roaming halt min");
    f(xMETA_ATTRIBUTE(oClass, 36002828, m_fRoamingHaltDurationMax), &xCUnit::S, 0.2f, "Roaming halt max");
    xMETA_ATTRIBUTE(oClass, 36003834, m_bUseRoamingJumps).SetLabel("Use roaming jumps"_xs);
    // The minimum stays above zero because the ghost's move code takes a walk length of zero as
    // jumps being off. The jump length below may be zero; a roaming jump of zero is then skipped
    // and the ordinary step taken.
    f(xMETA_ATTRIBUTE(oClass, 36003830, m_fRoamingWalkLengthMin), &xCUnit::M, 0.001f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, 36003831, m_fRoamingWalkLengthMax), &xCUnit::M, 0.01f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, 36003832, m_fRoamingJumpLengthMin), &xCUnit::M, 0.0f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, 36003833, m_fRoamingJumpLengthMax), &xCUnit::M, 0.01f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, c_u32RoamingJumpStrafeMaxId, m_fRoamingJumpStrafeMax), &xCUnit::M, 0.01f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, 135423214, m_fAttackReacDuration), &xCUnit::S, 0.0f, "Attack reac duration");
    f(xMETA_ATTRIBUTE(oClass, 135423215, m_fAttackReacRotationSpeed), &xCUnit::Rad_S, 0.01f,
      "Attack reac rotation speed");
    f(xMETA_ATTRIBUTE(oClass, 136632257, m_fAttackReacRotationAccel), &xCUnit::Rad_S2, 0.01f,
      "Attack reac rotation accel");
    f(xMETA_ATTRIBUTE(oClass, 36002729, m_fAttackRotationSpeed), &xCUnit::Rad_S, 0.01f, "Attack rotation speed");
    f(xMETA_ATTRIBUTE(oClass, 35002729, m_fAttackRotationAccel), &xCUnit::Rad_S2, 0.01f, "Attack rotation accel");
    f(xMETA_ATTRIBUTE(oClass, 36002815, m_fAttackSpeed), &xCUnit::M_S, 0.01f, "Attack move speed");
    f(xMETA_ATTRIBUTE(oClass, 36002840, m_fAttackDurationMax), &xCUnit::S, 0.01f, "Attack duration max")
        .SetHelp("Maximum attack duration before the ghost changes to 'returning' state.\n"
                 "Includes attack reac duration."_xs);
    xMETA_ATTRIBUTE(oClass, 36002834, m_bUseAttackJumps).SetLabel("Use attack jumps"_xs);
    f(xMETA_ATTRIBUTE(oClass, 36002830, m_fAttackWalkLengthMin), &xCUnit::M, 0.001f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, 36002831, m_fAttackWalkLengthMax), &xCUnit::M, 0.01f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, 36002832, m_fAttackJumpLengthMin), &xCUnit::M, 0.0f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, 36002833, m_fAttackJumpLengthMax), &xCUnit::M, 0.01f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, 36002836, m_fAttackJumpStrafeMax), &xCUnit::M, 0.01f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, 36002816, m_fAttackRadius), &xCUnit::M, 0.01f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, 36001819, m_fEscapeRadius), &xCUnit::M, 0.01f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, 137921075, m_fEscapeRadiusMultiplierWithoutLight), &xCUnit::Ratio, 0.0f,
      "Escape radius without light");
    // Zero is allowed and has a meaning: _HandleContinuousRepelUnlock then never gives up a halt.
    f(xMETA_ATTRIBUTE(oClass, 153817904, m_fLightZoneStuckTime), &xCUnit::S, 0.0f,
      "Time to detect stuck on light zone");
    f(xMETA_ATTRIBUTE(oClass, 36002714, m_fKillDelay), &xCUnit::S, 0.0f, nullptr);
    f(xMETA_ATTRIBUTE(oClass, 36002715, m_fKillRadius), &xCUnit::M, 0.01f, nullptr);
    {
        // Goes around the helper because the offset may be negative and so must not get a minimum.
        auto& rHeight = xMETA_ATTRIBUTE(oClass, 130707637, m_fHeightOffset);
        rHeight.SetUnit(xCUnit::M);
        rHeight.SetHelp("Offset up/down"_xs);
    }
    xMETA_ATTRIBUTE(oClass, 130707638, m_bReturnJump).SetLabel("Return with a jump"_xs);

    oClass.Category("Attack trigger"_xs);
    f(xMETA_ATTRIBUTE(oClass, 36002867, m_fAttackTriggerAmountMax), &xCUnit::None, 0.5f, "Amount max");
    f(xMETA_ATTRIBUTE(oClass, 36002868, m_fAttackTriggerCoolDownSpeed), &xCUnit::_S, 0.0f, "Cool-down speed");

    oClass.Category("Sanity"_xs);
    xMETA_ATTRIBUTE(oClass, 36002809, m_eSanityFeedback);
    f(xMETA_ATTRIBUTE(oClass, 36002817, m_fMinFeedbackRadius), &xCUnit::M, 0.01f, nullptr)
        .SetHelp("Radius for minimum feedback (should be greater than 'Max feedback radius'"_xs);
    f(xMETA_ATTRIBUTE(oClass, 36001818, m_fMaxFeedbackRadius), &xCUnit::M, 0.02f, nullptr)
        .SetHelp("Radius for maximum feedback (should be less than 'Min feedback radius'"_xs);

    oClass.Category("Sound"_xs);
    xMETA_ATTRIBUTE(oClass, 36002472, m_oStandSoundEvent).SetLabel("Standing"_xs);
    xMETA_ATTRIBUTE(oClass, 36002471, m_oMoveSoundEvent).SetLabel("Moving"_xs);
    xMETA_ATTRIBUTE(oClass, 36002870, m_oAttackHeroReacSoundEvent).SetLabel("Attack hero reac"_xs);
    xMETA_ATTRIBUTE(oClass, 36002474, m_oAttackHeroLoopSoundEvent).SetLabel("Attack hero move"_xs);
    xMETA_ATTRIBUTE(oClass, 36002457, m_oAttackMatchSoundEvent).SetLabel("Attack drop match"_xs);
    xMETA_ATTRIBUTE(oClass, 36002459, m_oJumpSoundEvent).SetLabel("Jump"_xs);
    xMETA_ATTRIBUTE(oClass, 139599105, m_oStrikeSoundEvent).SetLabel("Strike"_xs);
    xMETA_ATTRIBUTE(oClass, 139599106, m_oDeathSoundEvent).SetLabel("Death"_xs);
    xMETA_ATTRIBUTE(oClass, 36002869, m_oAttackTriggerPartialAmountSoundEvent)
        .SetLabel("Attack trigger partial amount"_xs);

    oClass.Category("Animation"_xs);
    // These lines set only how the groups are listed. Serialize walks the array by index, so
    // reordering them here leaves stored data alone.
    xGHOST_GROUP(oClass, 36002818, m_aAnimatics[xSKmGhostAnim::Appear ]).SetLabel("Appear"_xs);
    xGHOST_GROUP(oClass, 36002819, m_aAnimatics[xSKmGhostAnim::Idle ]).SetLabel("Idle"_xs);
    xGHOST_GROUP(oClass, 36002820, m_aAnimatics[xSKmGhostAnim::Move ]).SetLabel("Move"_xs);
    xGHOST_GROUP(oClass, 129138559, m_aAnimatics[xSKmGhostAnim::AttackReac ]).SetLabel("Attack reac"_xs);
    xGHOST_GROUP(oClass, 36002821, m_aAnimatics[xSKmGhostAnim::AttackMove ]).SetLabel("Attack move"_xs);
    xGHOST_GROUP(oClass, 36002822, m_aAnimatics[xSKmGhostAnim::StrikePlayer ]).SetLabel("Strike"_xs);
    xGHOST_GROUP(oClass, 36002823, m_aAnimatics[xSKmGhostAnim::Death ]).SetLabel("Death"_xs);
    xGHOST_GROUP(oClass, 36002824, m_aAnimatics[xSKmGhostAnim::Repel ]).SetLabel("Repel"_xs);
    xGHOST_GROUP(oClass, 129138558, m_aAnimatics[xSKmGhostAnim::StrikeMatch ]).SetLabel("Strike Match"_xs);
    xMETA_METHOD(oClass, 36002826, _AssignRosalindAnimatics);

    oClass.Category("Effects"_xs);
    xMETA_ATTRIBUTE(oClass, 136140637, m_oDeathPresenceCurve);
    xMETA_ATTRIBUTE(oClass, 147177817, m_sDeathEffectBone);
    xMETA_ATTRIBUTE(oClass, 36002810, m_oDeathEffect);
    xMETA_ATTRIBUTE(oClass, 147177818, m_sAliveEffectBone);
    xMETA_ATTRIBUTE(oClass, 36002808, m_oAliveEffect);
    xMETA_ATTRIBUTE(oClass, 147177819, m_sMoveEffectBone);
    xMETA_ATTRIBUTE(oClass, 137917494, m_oMoveEffect);
    xMETA_ATTRIBUTE(oClass, 147177820, m_sReturnJumpEffectBone);
    xMETA_ATTRIBUTE(oClass, 137917495, m_oReturnJumpEffect);
    f(xMETA_ATTRIBUTE(oClass, 137917496, m_fReturnJumpEffectDuration), &xCUnit::S, 0.0f, nullptr);

    oClass.Category("Scripting"_xs);
    xMETA_ATTRIBUTE(oClass, 36002710, m_oStartsAttackingHeroSignal).SetLabel("Starts attacking hero"_xs);
    xMETA_ATTRIBUTE(oClass, 36002712, m_oStartsStrikingingSignal).SetLabel("Starts striking hero"_xs);
    xMETA_ATTRIBUTE(oClass, 36002711, m_oStartsDyingSignal).SetLabel("Starts dying"_xs);
    xMETA_ATTRIBUTE(oClass, 137921031, m_oHeroEscapeSignal).SetLabel("Hero Escapes"_xs);
    oClass.Category(""_xs);
}

// Values set here matter for old files too: a step that Serialize skips for an older minor leaves
// its field as it was before loading. The signals take this object as their owner through its
// xIGoPtrOwner base.
xCKmGhostSettingsGo::xCKmGhostSettingsGo()
    : m_rrGeometry("Graphs"_xs, "Character/DarkZones/Rosalind/Rosalind.FBX"_xs),
      m_oStartsAttackingHeroSignal(static_cast<xIGoPtrOwner&>(*this)),
      m_oStartsStrikingingSignal(static_cast<xIGoPtrOwner&>(*this)),
      m_oStartsDyingSignal(static_cast<xIGoPtrOwner&>(*this)), m_oHeroEscapeSignal(static_cast<xIGoPtrOwner&>(*this))
{
    // The default curve climbs from 1 to 10 at 0.2, is back at 1 by 0.4 and fades to 0 at the end.
    m_oDeathPresenceCurve.SetOrInsertAt(0.0f, 1.0f);
    m_oDeathPresenceCurve.SetOrInsertAt(0.2f, 10.0f);
    m_oDeathPresenceCurve.SetOrInsertAt(0.4f, 1.0f);
    m_oDeathPresenceCurve.SetOrInsertAt(1.0f, 0.0f);
    // This curve has no attribute above but is still read and written from minor 11 on, so
    // removing the member would shift the fields stored after it.
    m_oReservedCurve.SetOrInsertAt(0.0f, 1.0f);
    m_oReservedCurve.SetOrInsertAt(1.0f, 0.0f);
}

xCKmGhostSettingsGo::~xCKmGhostSettingsGo() = default;

// The order of the steps is the stored format, so moving one breaks existing files. Saving uses
// the current minor; loading uses the file's, and each condition names the minors that hold the
// field. A file of minor 20 reads the escape radius, for example, but skips the two rotation
// accels of minor 21. A new field needs a new minor and a condition on it.
bool xCKmGhostSettingsGo::Serialize(xISerializer& serializer)
{
    if (!xIImmaterialGo::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    bool const bLoading = !bSaving;
    xUInt32 const u =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    bool bOk = true;
    // Each step from the minor that added it; the first failure stops the rest.
    auto const step = [&](bool when, auto&& serialize) {
        if (bOk && when)
            bOk = serialize();
    };
    // This and the helpers below only build a callable; the stream is not touched until step runs
    // it. The captured list points at a temporary array that lives to the end of the full
    // statement, so the result must be used inside the same step call and not kept in a variable.
    auto const floats = [&](std::initializer_list<float*> values) {
        return [&serializer, values]() {
            for (float* const p : values)
                if (!serializer.Serialize(*p, ""))
                    return false;
            return true;
        };
    };
    auto const obj = [&](xISerializable& value) { return [&serializer, &value]() { return serializer.Serialize(value, ""); }; };
    // PostLoad follows directly on a successful read, and on loading only.
    auto const signal = [&](xCGameCallSignal& value) {
        return [&serializer, &value, bLoading]() {
            if (!value.Serialize(serializer, ""))
                return false;
            if (bLoading)
                value.PostLoad();
            return true;
        };
    };
    auto const ramp = [&](xCFloatRamp& value) { return [&serializer, &value]() { return value.Serialize(serializer, ""); }; };
    auto const str = [&](xCTString<char>& value) { return [&serializer, &value]() { return serializer.Serialize(value, ""); }; };
    auto const flag = [&](bool& value) { return [&serializer, &value]() { return serializer.Serialize(value, ""); }; };

    step(true, [&]() { return m_rrGeometry.Serialize(serializer, ""); });
    // Up to minor 13 a number and eight groups were stored in the order below, without AttackReac,
    // which therefore keeps what it had. Newer files and all saves use the plain array order.
    if (bLoading && u <= 13)
    {
        // Eight groups from before the attack reaction had one.
        static constexpr xSKmGhostAnim::EType c_aeOldOrder[8] = {
            xSKmGhostAnim::Appear, xSKmGhostAnim::Idle,  xSKmGhostAnim::Move,  xSKmGhostAnim::AttackMove,
            xSKmGhostAnim::StrikePlayer, xSKmGhostAnim::Death, xSKmGhostAnim::Repel, xSKmGhostAnim::StrikeMatch};
        // Read only to get past it: the eight groups below are read whatever its value.
        step(true, [&]() {
            unsigned uDropped = 0;
            return serializer.Serialize(uDropped, "");
        });
        for (xSKmGhostAnim::EType const e : c_aeOldOrder)
            step(true, obj(m_aAnimatics[e]));
    }
    else
        for (xCAnimaticsGroup& rGroup : m_aAnimatics)
            step(true, obj(rGroup));
    // The discarded setting has to be read at exactly this place, or the floats that follow would
    // be taken from its bytes. Minors 12 to 18 hold a second one further down.
    step(bLoading && u <= 18, [&]() { return _xDropParticleSetting(serializer); });
    step(true, floats({&m_fRoamingRotationSpeed, &m_fRoamingSpeed, &m_fAttackSpeed, &m_fAttackRadius, &m_fKillRadius}));
    // The returns leave only the lambda; step turns a false into the failure that stops the
    // remaining steps.
    step(u >= 1, [&]() {
        for (xCTResourceRef<xCMaterial>& rMaterial : m_aMaterials)
            if (!rMaterial.Serialize(serializer, ""))
                return false;
        return true;
    });
    step(u >= 2, signal(m_oStartsAttackingHeroSignal));
    step(u >= 2, signal(m_oStartsDyingSignal));
    step(u >= 3, floats({&m_fRoamingHaltDurationMin, &m_fRoamingHaltDurationMax, &m_fAttackRotationSpeed}));
    step(u >= 5, floats({&m_fAttackTriggerAmountMax, &m_fAttackTriggerCoolDownSpeed}));
    step(u >= 6, obj(m_oAttackTriggerPartialAmountSoundEvent));
    step(u >= 6, obj(m_oAttackHeroReacSoundEvent));
    step(u >= 7, signal(m_oStartsStrikingingSignal));
    step(u >= 8, obj(m_oAttackMatchSoundEvent));
    step(u >= 9, floats({&m_fAttackWalkLengthMin, &m_fAttackWalkLengthMax, &m_fAttackJumpLengthMin,
                         &m_fAttackJumpLengthMax}));
    step(u >= 9, flag(m_bUseAttackJumps));
    step(u >= 10, floats({&m_fAttackJumpStrafeMax}));
    step(u >= 10, obj(m_oJumpSoundEvent));
    step(u >= 11, ramp(m_oReservedCurve));
    // Minors 11 to 26 held a ramp and two floats here. The && chain stops at the first read that
    // fails.
    step(bLoading && u >= 11 && u <= 26, [&]() {
        xCFloatRamp oDropped;
        float afDropped[2] = {0.0f, 0.0f};
        return oDropped.Serialize(serializer, "") && serializer.Serialize(afDropped[0], "") &&
               serializer.Serialize(afDropped[1], "");
    });
    // A mode outside the enumeration does not fail the load. Its data has already been consumed,
    // so the fields after it still line up; the value is logged and replaced by Always.
    step(u >= 11, [&]() {
        if (!_xSerializeGhostEnumT(serializer, m_eSanityFeedback, xSKmGhostFeedback::c_uCount))
            return false;
        if (unsigned(m_eSanityFeedback) >= xSKmGhostFeedback::c_uCount)
        {
            xLog(xSLogLevel::Error, "xKmGhost", "ghost settings %s: feedback mode %d is out of range, Always is used",
                 GetGoName().Sz(), int(m_eSanityFeedback));
            m_eSanityFeedback = xSKmGhostFeedback::Always;
        }
        return true;
    });
    step(u >= 11, floats({&m_fMinFeedbackRadius, &m_fMaxFeedbackRadius}));
    step(bLoading && u >= 12 && u <= 18, [&]() { return _xDropParticleSetting(serializer); });
    step(u >= 13, floats({&m_fHeightOffset}));
    step(u >= 15, obj(m_oStandSoundEvent));
    step(u >= 15, obj(m_oMoveSoundEvent));
    step(u >= 16, floats({&m_fAttackReacDuration}));
    step(u >= 17, floats({&m_fKillDelay}));
    step(u >= 18, obj(m_oAttackHeroLoopSoundEvent));
    step(u >= 19, obj(m_oDeathEffect));
    step(u >= 19, obj(m_oAliveEffect));
    step(u >= 19, ramp(m_oDeathPresenceCurve));
    step(u >= 20, floats({&m_fEscapeRadius}));
    step(u >= 21, floats({&m_fRoamingRotationAccel, &m_fAttackRotationAccel}));
    // Like the reserved curve, this float has no attribute and keeps its place in the stored
    // order.
    step(u >= 22, floats({&m_fReserved}));
    step(u >= 23, flag(m_bUseRoamingJumps));
    step(u >= 23, floats({&m_fRoamingWalkLengthMin, &m_fRoamingWalkLengthMax, &m_fRoamingJumpLengthMin,
                          &m_fRoamingJumpLengthMax, &m_fRoamingJumpStrafeMax, &m_fAttackReacRotationSpeed}));
    step(u >= 24, floats({&m_fAttackReacRotationAccel}));
    step(u >= 25, obj(m_oMoveEffect));
    step(u >= 26, floats({&m_fEscapeRadiusMultiplierWithoutLight}));
    step(u >= 26, signal(m_oHeroEscapeSignal));
    step(u >= 27, obj(m_oStrikeSoundEvent));
    step(u >= 27, obj(m_oDeathSoundEvent));
    step(u >= 28, flag(m_bReturnJump));
    step(u >= 28, obj(m_oReturnJumpEffect));
    step(u >= 29, floats({&m_fReturnJumpEffectDuration}));
    step(u >= 30, floats({&m_fAttackDurationMax}));
    step(u >= 31, str(m_sDeathEffectBone));
    step(u >= 31, str(m_sAliveEffectBone));
    step(u >= 31, str(m_sMoveEffectBone));
    step(u >= 31, str(m_sReturnJumpEffectBone));
    step(u >= 32, floats({&m_fLightZoneStuckTime}));
    // False after any failed step. Fields read before the failure keep their new values and those
    // after it their old ones, so a failed load leaves a mixture.
    return bOk;
}

// Prefers the geometry's file name, falls back to its full path when that is empty, and leaves the
// name to the base class when no geometry is set.
void xCKmGhostSettingsGo::BuildShortName(xCTString<char>& name) const
{
    if (m_rrGeometry.IsEmpty())
    {
        xIImmaterialGo::BuildShortName(name);
        return;
    }
    xCTStr<char> const sFile = m_rrGeometry.GetFileName();
    name = xCTString<char>(sFile.IsEmpty() ? xCTStr<char>(m_rrGeometry.GetPath()) : sFile);
}

// Fills the caller's array; the reference parameter fixes its size at compile time. An event
// missing from this table would leave a null entry, which the loops in OnGameRegister and
// OnGameUnregister would call through.
void xCKmGhostSettingsGo::_GetSoundEvents(xCFModCodeDrivenEvent* (&events)[c_uSoundCount])
{
    // The order events are initialised and released in.
    xCFModCodeDrivenEvent* const apEvents[c_uSoundCount] = {
        &m_oStandSoundEvent,         &m_oMoveSoundEvent,          &m_oAttackTriggerPartialAmountSoundEvent,
        &m_oAttackHeroReacSoundEvent, &m_oAttackHeroLoopSoundEvent, &m_oAttackMatchSoundEvent,
        &m_oJumpSoundEvent,          &m_oStrikeSoundEvent,        &m_oDeathSoundEvent};
    for (unsigned i = 0; i < c_uSoundCount; ++i)
        events[i] = apEvents[i];
}

// Indices 0 to 3 give a signal and higher ones null. The callers loop to 4 without testing for
// null, so a further signal means changing the table, its bound and each of those loops.
xCGameCallSignal* xCKmGhostSettingsGo::_GetSignal(unsigned index)
{
    xCGameCallSignal* const apSignals[4] = {&m_oStartsAttackingHeroSignal, &m_oStartsStrikingingSignal,
                                            &m_oStartsDyingSignal, &m_oHeroEscapeSignal};
    return index < 4 ? apSignals[index] : nullptr;
}

// The base class registers first and OnGameUnregister hands over to it last, so the resources
// below live inside its registration.
void xCKmGhostSettingsGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    for (xCAnimaticsGroup& rGroup : m_aAnimatics)
    {
        rGroup.Load(xCRscRequest::Default);
        rGroup.SetAllCinematicsContext(GetScene(), GetLevel());
    }
    // The returned handle is ignored: the call is made to fill m_ahMaterials up front.
    for (unsigned i = 0; i < c_uMaterialCount; ++i)
        LoadAndGetMaterial(i);
    // Without a scene the signals stay unregistered, which is why the later stages ask
    // IsGameRegistered before they touch one.
    if (xCGameScene* const pScene = GetScene())
        for (unsigned i = 0; i < 4; ++i)
            _GetSignal(i)->OnGameRegister(*pScene);
    xCFModCodeDrivenEvent* apEvents[c_uSoundCount];
    _GetSoundEvents(apEvents);
    for (xCFModCodeDrivenEvent* const pEvent : apEvents)
        pEvent->Initialize();
}

void xCKmGhostSettingsGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    for (unsigned i = 0; i < 4; ++i)
        if (_GetSignal(i)->IsGameRegistered())
            _GetSignal(i)->OnPostGameRegister();
}

// Runs opposite to OnGameRegister: sound events, signals, materials, animatics, then the base
// class. A step added to one of the two belongs at the mirrored place in the other.
void xCKmGhostSettingsGo::OnGameUnregister()
{
    xCFModCodeDrivenEvent* apEvents[c_uSoundCount];
    _GetSoundEvents(apEvents);
    for (xCFModCodeDrivenEvent* const pEvent : apEvents)
        pEvent->Terminate();
    for (unsigned i = 0; i < 4; ++i)
        if (_GetSignal(i)->IsGameRegistered())
            _GetSignal(i)->OnGameUnregister();
    // Assigning an empty handle drops the held one and makes it null again, so a later
    // registration requests the material anew through LoadAndGetMaterial.
    for (xCTResourcePtr<xCMaterial>& rHandle : m_ahMaterials)
        rHandle = xCTResourcePtr<xCMaterial>();
    for (xCAnimaticsGroup& rGroup : m_aAnimatics)
        rGroup.Unload();
    xIImmaterialGo::OnGameUnregister();
}

// The signals are checked whether or not they are registered. The cast is needed because
// _GetSignal is not const.
void xCKmGhostSettingsGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xIImmaterialGo::GameCheck(kind, report);
    auto* const pThis = const_cast<xCKmGhostSettingsGo*>(this);
    for (unsigned i = 0; i < 4; ++i)
        pThis->_GetSignal(i)->GameCheck(kind, report, this);
}

// Requests a material on first use and returns the held handle afterwards. A slot with no
// reference stays null, and one whose request gave a null handle is asked again on the next call.
// The static empty handle lets an index out of range return a valid reference too.
xCTResourcePtr<xCMaterial> const& xCKmGhostSettingsGo::LoadAndGetMaterial(unsigned index)
{
    static xCTResourcePtr<xCMaterial> const s_hNone;
    if (index >= c_uMaterialCount)
        return s_hNone;
    if (!m_aMaterials[index].IsEmpty() && m_ahMaterials[index].IsNull())
        m_ahMaterials[index] = xCMaterial::Request(m_aMaterials[index], xCRscRequest::Default);
    return m_ahMaterials[index];
}

void _xKmGhostSettingsGoAssignRosalindAnimatic(xCAnimaticsGroup& group, xCTStr<char> const& fileName)
{
    group._ClearAlternates();
    xCAlternateAnimatic* const pAlternate = group.AddAlternate();
    if (!pAlternate)
        return;
    xCTString<char> sPath("Character/DarkZones/Rosalind/Rosalind_Anim_"_xs);
    sPath.AddStr(fileName);
    pAlternate->m_rrAnimation.Set("Animes"_xs, sPath);
}

// Files and groups are paired by array index, so the table must follow the order of the animation
// enumeration. Groups beyond the eighth keep what they hold, while the first eight lose any
// alternates set by hand.
void xCKmGhostSettingsGo::_AssignRosalindAnimatics()
{
    xCTStr<char> const asFiles[8] = {"Idle_01.FBX"_xs,   "Idle_01.FBX"_xs,   "Idle_01.FBX"_xs,  "Attack_01.FBX"_xs,
                                     "Attack_01.FBX"_xs, "Strike_01.FBX"_xs, "Death_01.FBX"_xs, "Death_01.FBX"_xs};
    for (unsigned i = 0; i < 8; ++i)
        _xKmGhostSettingsGoAssignRosalindAnimatic(m_aAnimatics[i], asFiles[i]);
}
