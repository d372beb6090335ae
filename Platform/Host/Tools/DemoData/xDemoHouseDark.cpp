// The house's darkness: the first room's lamp turned low, its back half dark
// (a zone that drains sanity; a match burns on there), a small corner lamp with
// its light zone near the start, the corridor and the far room dark; the
// hero's lit animatics, each driving his match light through its cinematic,
// and the level's start call that lets him use his matches. Its ghosts: a
// pale skinned figure with its glow, its clips and settings, one waiting in the dark
// half 6 m ahead of the hero under a light zone that starts off, one walking
// between three marks in the far room.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"
#include "Platform/Host/Tools/DemoData/xDemoHouse.h"

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Graphics/xDummyGo.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Effects/Game/xFxSubEffects.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Game/Ghosts/xKmGhostGo.h"
#include "Game/Ghosts/xKmGhostSettingsGo.h"
#include "Game/Ghosts/xKmGhostWaypoint.h"
#include "Game/Hero/xKmHeroMath.h"
#include "Platform/Host/Tools/DemoData/xDemoSound.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xCommandLineArgGo.h"
#include "Common/Game/Logic/xConditionalGameCall.h"
#include "Common/Game/Logic/xGoDelegateCall.h"
#include "Common/Game/Logic/xGoDelegateGameTest.h"
#include "Common/Game/Logic/xTimerGo.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Hero/xKmHeroAnimProba.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Story/xKmMatchIntensityCineBloc.h"
#include "Game/World/xKmDarkZone.h"
#include "Game/World/xKmLightZoneGo.h"

#include <cmath>
#include <iterator>
#include <string>

namespace xDemoData
{
namespace
{
constexpr char c_szTag[] = "xDemoHouseDark";
// The hero's Sc_EnableMatches.
constexpr xUInt32 c_u32EnableMatches = 141129180u;
// The light zone's Sc_Activate; the command-line probe's Sc_IsInCommandLine.
constexpr xUInt32 c_u32LightZoneActivate = 46002446u;
constexpr xUInt32 c_u32IsInCommandLine = 0x08658A7Fu;
// The timer's Sc_Begin; the hero's Sc_HasHandLightActive.
constexpr xUInt32 c_u32TimerBegin = 8115u;
constexpr xUInt32 c_u32HasHandLightActive = 41990693u;
// The scene information's Sc_SaveCurrent.
constexpr xUInt32 c_u32SaveCurrent = 0x077F0752u;

xCResourceRef Ref(char const* archive, char const* path)
{
    return xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr);
}

// A box zone from its lower and upper corners. It reaches half a metre
// below the floor: the hero's position is at his feet, on the floor.
void PlaceBox(xCKmDarkZoneGo& zone, xCVec3 const& low, xCVec3 const& high)
{
    zone.SetInitialPos((low + high) * 0.5f);
    zone.GrabExtent().SetBox((high - low) * 0.5f);
}

xCKmDarkZoneGo& AddDarkZone(xCGameLevel& house, char const* name, char const* settings, xCVec3 const& low,
                            xCVec3 const& high)
{
    xCKmDarkZoneGo* const pZone = new xCKmDarkZoneGo();
    pZone->SetGoName(xCTStr<char>(name));
    PlaceBox(*pZone, low, high);
    pZone->GrabSettingsPtr().SetTargetName(xCTStr<char>(settings));
    house.AddGameObject(*pZone);
    return *pZone;
}

// The hero's lit animatics: the match light follows their cinematics' bloc,
// full for as long as the clip lasts (idle and walk loop), up and settling
// over the strike.
struct xSLitAnimatic
{
    unsigned m_uGroup;
    char const* m_szClip;
    float m_fDuration;
    bool m_bStrike;
};
constexpr xSLitAnimatic c_aLitAnimatics[] = {
    {xSKmHeroAnimatic::eIdleWithHandLight, "Hero/IdleLit.xanm", 2.0f, false},
    {xSKmHeroAnimatic::eWalkWithHandLight, "Hero/WalkLit.xanm", 1.0f, false},
    {xSKmHeroAnimatic::eMatchScratchSuccess, "Hero/Strike.xanm", 1.0f, true},
};

void GiveLitAnimatics(xCKmHeroAnimLogic& logic)
{
    for (xSLitAnimatic const& rLit : c_aLitAnimatics)
    {
        xCAnimaticsGroup* const pGroup = logic.GrabAnimaticGroup(rLit.m_uGroup);
        if (!pGroup)
            continue;
        if (pGroup->GetAlternateCount() == 0)
            pGroup->AddAlternate();
        xCAlternateAnimatic& rAlternate = *pGroup->GetAlternate(0);
        rAlternate.m_rrAnimation = xCTResourceRef<xCAnimation>(Ref(c_szMeshes, rLit.m_szClip));
        xCKmMatchIntensityCineBloc* const pBloc = new xCKmMatchIntensityCineBloc();
        pBloc->m_fStartTime = 0.0f;
        pBloc->SetDuration(rLit.m_fDuration);
        if (rLit.m_bStrike)
            pBloc->m_bPlayCrackFxOnStart = true;
        else
        {
            // Held: full from the first frame to the last.
            pBloc->m_oRamp.Clear();
            pBloc->m_oRamp.SetOrInsertAt(0.0f, 1.0f);
            pBloc->m_oRamp.SetOrInsertAt(1.0f, 1.0f);
        }
        rAlternate.m_oCinematic.AddBloc(*pBloc);
    }
}

// The ghost's figure, 1.6 m tall: a robe on the spine bone, a head, two arms
// and, around it all, the glow shell that the ghost glow layer draws
// (editions without touch input; touch editions draw it in the picture's
// last transparent pass).
constexpr char const* c_aszGhostBones[] = {"Bip01", "Spine", "Head", "L Arm", "R Arm"};
constexpr char c_szGhostGlowMaterial[] = "Ghost/Glow.mat.xt";
// Where each bone stands in the clips, above the ghost's feet.
xCVec3 const c_av3GhostBonePos[] = {{0.0f, 0.0f, 0.0f},
                                    {0.0f, 0.8f, 0.0f},
                                    {0.0f, 1.45f, 0.0f},
                                    {0.3f, 1.05f, 0.05f},
                                    {-0.3f, 1.05f, 0.05f}};

bool WriteGhostBody(xCDemoDataTree& tree)
{
    xCMaterial oMaterial;
    oMaterial.SetShaderRef(Ref(c_szShaders, "u_Skinned.px.xt"));
    oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Opaque);
    oMaterial.SetFaceCulling(xSFaceCulling::eBack);
    oMaterial.GrabParams().AddParamVec4(xCGfxId("u_color"))->SetValue(
        xCVec4(c_afGhostPaleRgb[0], c_afGhostPaleRgb[1], c_afGhostPaleRgb[2], 1.0f));
    oMaterial.GrabParams().AddParamTexture(xCGfxId("u_diffuse"))->SetValue(
        xCTexture::Request(Ref(c_szTextures, c_szWhite), xCRscRequest::Default));
    // What the ghost's presence writes as it fades.
    oMaterial.GrabParams().AddParamFloat(xCGfxId("u_presence"))->SetValue(1.0f);
    if (!tree.WriteText(c_szMaterials, c_szGhostMaterial, oMaterial) ||
        !tree.WriteCooked(c_szMaterials, c_szGhostMaterial, *xTGetMetaClassOf<xCMaterial>(), oMaterial))
        return false;
    xCMaterial oGlow;
    oGlow.SetShaderRef(Ref(c_szShaders, "u_SkinnedGlow.px.xt"));
    oGlow.SetAlphaMode(xCMaterial::AlphaMode::Blend);
    oGlow.SetFaceCulling(xSFaceCulling::eBack);
    oGlow.SetForceRenderPassName("ghost_glow.Ghost"_xs);
    oGlow.GrabParams().AddParamVec4(xCGfxId("u_color"))->SetValue(
        xCVec4(c_afGhostGlowRgb[0], c_afGhostGlowRgb[1], c_afGhostGlowRgb[2], c_fGhostGlowAlpha));
    if (!tree.WriteText(c_szMaterials, c_szGhostGlowMaterial, oGlow) ||
        !tree.WriteCooked(c_szMaterials, c_szGhostGlowMaterial, *xTGetMetaClassOf<xCMaterial>(), oGlow))
        return false;
    return WriteSkinnedBoxes(
        tree, c_szMeshes, c_szGhostBody,
        {c_aszGhostBones[0], c_aszGhostBones[1], c_aszGhostBones[2], c_aszGhostBones[3], c_aszGhostBones[4]},
        {xSSkinnedBox{c_szGhostMaterial, "Spine", xCVec3(-0.22f, -0.55f, -0.14f), xCVec3(0.22f, 0.45f, 0.14f)},
         xSSkinnedBox{c_szGhostMaterial, "Head", xCVec3(-0.12f, -0.14f, -0.12f), xCVec3(0.12f, 0.14f, 0.12f)},
         xSSkinnedBox{c_szGhostMaterial, "L Arm", xCVec3(-0.05f, -0.35f, -0.05f), xCVec3(0.05f, 0.05f, 0.05f)},
         xSSkinnedBox{c_szGhostMaterial, "R Arm", xCVec3(-0.05f, -0.35f, -0.05f), xCVec3(0.05f, 0.05f, 0.05f)},
         xSSkinnedBox{c_szGhostGlowMaterial, "Spine", xCVec3(-0.42f, -0.75f, -0.32f), xCVec3(0.42f, 0.85f, 0.32f)}});
}

// The ghost's clips, one per animatics group the demo uses: the head bobs
// and the arms sway (idle, moving), the arms rise and reach (reaction,
// attack, strike), and the whole figure sinks (death).
struct xSGhostClip
{
    char const* m_szPath;
    unsigned m_uGroup;
    float m_fDuration;
    float m_fHeadRise;
    float m_fHeadForward;
    // The arms' reach forward and up.
    float m_fArmsReach;
};
constexpr xSGhostClip c_aGhostClips[] = {
    {"Ghost/Idle.xanm", xSKmGhostAnim::Idle, 2.0f, 0.02f, 0.0f, 0.0f},
    {"Ghost/Move.xanm", xSKmGhostAnim::Move, 1.0f, 0.05f, 0.05f, 0.05f},
    {"Ghost/AttackReac.xanm", xSKmGhostAnim::AttackReac, 1.0f, 0.15f, 0.0f, 0.2f},
    {"Ghost/AttackMove.xanm", xSKmGhostAnim::AttackMove, 1.0f, 0.05f, 0.15f, 0.3f},
    {"Ghost/StrikePlayer.xanm", xSKmGhostAnim::StrikePlayer, 0.5f, 0.0f, 0.4f, 0.45f},
    {"Ghost/Death.xanm", xSKmGhostAnim::Death, 1.5f, -0.8f, 0.0f, 0.0f},
};

bool WriteGhostClip(xCDemoDataTree& tree, xSGhostClip const& clip)
{
    xCTResourcePtr<xCAnimation> pClip = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    if (pClip.IsNull())
        return false;
    // The death sinks once; the others go and come back.
    bool const bOnce = clip.m_uGroup == xSKmGhostAnim::Death;
    constexpr float c_afWave[] = {0.0f, 1.0f, 0.0f, -1.0f, 0.0f};
    // A track is filled before the next is added (adding may move them).
    for (unsigned b = 0; b < std::size(c_aszGhostBones); ++b)
    {
        xCAnimationTrack& rTrack = pClip->_AddTrack(xCTStr<char>(c_aszGhostBones[b]));
        for (unsigned k = 0; k < 5; ++k)
        {
            float const w = bOnce ? 0.25f * float(k) : c_afWave[k];
            xCVec3 v3Pos = c_av3GhostBonePos[b];
            if (b == 2)
                v3Pos = v3Pos + xCVec3(0.0f, clip.m_fHeadRise * w, clip.m_fHeadForward * std::abs(w));
            else if (b >= 3)
            {
                // Arms reach out of step with each other.
                float const fSway = b == 3 ? w : -w;
                v3Pos = v3Pos + xCVec3(0.0f, clip.m_fArmsReach * (0.5f + 0.5f * std::abs(w)),
                                       clip.m_fArmsReach * (1.0f + 0.3f * fSway) + 0.02f * fSway);
            }
            // Dying, the whole figure sinks with its head.
            if (bOnce && b >= 1)
                v3Pos.m_fY += clip.m_fHeadRise * w;
            rTrack.AddEndKey(0.25f * float(k) * clip.m_fDuration, xCAnimKeyTr(xCQuaternion::Identity, v3Pos), false);
        }
    }
    pClip->RecomputeDuration();
    return tree.WriteCooked(c_szMeshes, clip.m_szPath, *xTGetMetaClassOf<xCAnimation>(), *pClip);
}

// A particle effect the hero plays at his hand: the flame while a match
// burns (small warm flecks rising), the strike's short burst of sparks.
xCFxGo& AddMatchFx(xCGameLevel& house, char const* name, bool strike)
{
    xCFxGo* const pFx = new xCFxGo();
    pFx->SetGoName(xCTStr<char>(name));
    pFx->m_bPlayOnStart = false;
    xCGoCptParticleDelay& rParticles = *pFx->AddParticle();
    rParticles.m_fDelay = 0.0f;
    rParticles.UISetTextureRef(Ref(c_szSamples, c_szParticleTexture));
    rParticles.SetParticlePerSecond(strike ? 60.0f : 45.0f);
    rParticles.SetLifeMean(strike ? 0.3f : 0.25f);
    rParticles.SetLifeBias(0.1f);
    rParticles.SetSizeBias(0.005f);
    rParticles.SetSizeMean(strike ? 0.01f : 0.02f);
    rParticles.SetPosBias(xCVec3(0.005f, 0.005f, 0.005f));
    rParticles.SetSpeedMean(xCVec3(0.0f, strike ? 0.2f : 0.08f, 0.0f));
    rParticles.SetSpeedBias(strike ? xCVec3(0.3f, 0.2f, 0.3f) : xCVec3(0.01f, 0.02f, 0.01f));
    // The flame emits until stopped; the burst lasts a fifth of a second.
    rParticles.SetTotalDuration(strike ? 0.2f : 0.0f);
    rParticles.SetColor(strike ? xCColor(1.0f, 0.9f, 0.6f, 1.0f) : xCColor(1.0f, 0.55f, 0.15f, 1.0f));
    // The colour over a fleck's life (its alpha fades with it): the flame's
    // born yellow and dies red, dim enough that overlapping additive flecks
    // stay orange rather than adding up to white; the sparks stay pale.
    rParticles.m_oColorRamp.Clear();
    rParticles.m_oColorRamp.SetOrInsertAt(0.0f, strike ? xCColor(1.0f, 0.9f, 0.6f, 1.0f) : xCColor(0.55f, 0.35f, 0.05f, 1.0f));
    rParticles.m_oColorRamp.SetOrInsertAt(1.0f, strike ? xCColor(1.0f, 0.9f, 0.6f, 1.0f) : xCColor(0.45f, 0.08f, 0.0f, 1.0f));
    house.AddGameObject(*pFx);
    return *pFx;
}

xCKmGhostSettingsGo& AddGhostSettings(xCGameLevel& house)
{
    xCKmGhostSettingsGo* const pSettings = new xCKmGhostSettingsGo();
    pSettings->SetGoName("GhostSettings"_xs);
    pSettings->m_rrGeometry = xCTResourceRef<xCGeometry>(Ref(c_szMeshes, c_szGhostBody));
    pSettings->m_aMaterials[0] = xCTResourceRef<xCMaterial>(Ref(c_szMaterials, c_szGhostMaterial));
    for (xSGhostClip const& rClip : c_aGhostClips)
    {
        xCAnimaticsGroup& rGroup = pSettings->m_aAnimatics[rClip.m_uGroup];
        if (rGroup.GetAlternateCount() == 0)
            rGroup.AddAlternate();
        rGroup.GetAlternate(0)->m_rrAnimation = xCTResourceRef<xCAnimation>(Ref(c_szMeshes, rClip.m_szPath));
    }
    // The drone while it stands and moves.
    xCResourceRef const oProject(xCTStr<char>(c_szDemoSounds), xCTStr<char>(c_szDemoProject), nullptr);
    pSettings->m_oStandSoundEvent.SetProjectRefAndEventName(oProject, xCTStr<char>(c_szDemoGhostDroneEvent));
    pSettings->m_oMoveSoundEvent.SetProjectRefAndEventName(oProject, xCTStr<char>(c_szDemoGhostDroneEvent));
    house.AddGameObject(*pSettings);
    return *pSettings;
}

xCKmGhostGo& AddGhost(xCGameLevel& house, char const* name, xCVec3 const& position, float yaw, char const* darkZone)
{
    xCKmGhostGo* const pGhost = new xCKmGhostGo();
    pGhost->SetGoName(xCTStr<char>(name));
    pGhost->SetInitialPos(position);
    pGhost->SetInitialRot(xKmYawRotation(yaw));
    pGhost->m_oSettings.SetTargetName("GhostSettings"_xs);
    pGhost->m_oDarkZone.SetTargetName(xCTStr<char>(darkZone));
    pGhost->m_eInitialState = xSKmGhostState::Roaming;
    house.AddGameObject(*pGhost);
    return *pGhost;
}

void AddGhosts(xCGameLevel& house, xCKmHeroGo const& hero)
{
    AddGhostSettings(house);
    // In the dark half, facing the hero, waiting where it stands.
    xCKmGhostGo& rNear = AddGhost(house, c_szHouseNearGhost, xCVec3(c_afHouseNearGhost[0], c_afHouseNearGhost[1],
                                                                    c_afHouseNearGhost[2]),
                                  0.0f, c_szHouseGhostDark);
    rNear.m_eInitialRoaming = xSKmGhostRoaming::InitPos;
    // The light zone over it, off until level logic switches it on.
    xCKmLightZoneGo* const pOver = new xCKmLightZoneGo();
    pOver->SetGoName(xCTStr<char>(c_szHouseGhostLightZone));
    pOver->SetInitialPos(xCVec3(c_afHouseNearGhost[0], 0.0f, c_afHouseNearGhost[2]));
    pOver->GrabZone().m_oExtent.m_oExtent.SetSphere(1.5f);
    pOver->m_bInitiallyActive = false;
    house.AddGameObject(*pOver);
    rNear.m_aLightZones[0].SetTargetName(xCTStr<char>(c_szHouseGhostLightZone));
    // A second a run's start, the game's switch -kmghostlight turns it on.
    xCCommandLineArgGo* const pArg = new xCCommandLineArgGo();
    pArg->SetGoName("GhostLightArg"_xs);
    pArg->m_sArgName = xCTStr<char>(c_szHouseGhostLightSwitch);
    house.AddGameObject(*pArg);
    xCTimerGo* const pTimer = new xCTimerGo();
    pTimer->SetGoName("GhostLightTimer"_xs);
    pTimer->m_fLoopDuration = c_fHouseGhostLightSeconds;
    pTimer->m_uLoopsCount = 1;
    pTimer->m_bBeginOnGameStart = true;
    auto* const pIf = static_cast<xCConditionalGameCall*>(
        pTimer->m_oAllLoopsEndSignal.CreateCall(*xCTRegisterClass<xCConditionalGameCall>::MetaClass()));
    auto* const pAsk = new xCBoolGoDelegateGameTest();
    pAsk->m_oDelegate.GrabTarget().SetTargetName("GhostLightArg"_xs);
    pAsk->m_oDelegate.SetMethodId(c_u32IsInCommandLine);
    pIf->m_oProbe.SetTest(pAsk);
    auto* const pOn = static_cast<xCGoDelegateCall*>(
        pIf->m_oSignalSuccess.CreateCall(*xCTRegisterClass<xCGoDelegateCall>::MetaClass()));
    pOn->m_oDelegate.GrabTarget().SetTargetName(xCTStr<char>(c_szHouseGhostLightZone));
    pOn->m_oDelegate.SetMethodId(c_u32LightZoneActivate);
    house.AddGameObject(*pTimer);

    // The match holds it off: a ghost that comes at a hero whose match burns
    // meets, once its reaction is over, a light zone around where it waited,
    // which takes the hero in too (his sanity stops falling there) and
    // kills it. A hero without light is struck as before.
    xCKmLightZoneGo* const pHeldOff = new xCKmLightZoneGo();
    pHeldOff->SetGoName(xCTStr<char>(c_szHouseHeldOffLightZone));
    pHeldOff->SetInitialPos(xCVec3(c_afHouseNearGhost[0], 0.0f, c_afHouseNearGhost[2]));
    pHeldOff->GrabZone().m_oExtent.m_oExtent.SetSphere(c_fHouseHeldOffLightRadius);
    pHeldOff->m_bInitiallyActive = false;
    house.AddGameObject(*pHeldOff);
    xCTimerGo* const pHeldOffTimer = new xCTimerGo();
    pHeldOffTimer->SetGoName("HeldOffTimer"_xs);
    pHeldOffTimer->m_fLoopDuration = c_fHouseHeldOffSeconds;
    pHeldOffTimer->m_uLoopsCount = 1;
    pHeldOffTimer->m_bBeginOnGameStart = false;
    auto* const pBegin = static_cast<xCGoDelegateCall*>(
        rNear.m_oStartsAttackingHeroSignal.CreateCall(*xCTRegisterClass<xCGoDelegateCall>::MetaClass()));
    pBegin->m_oDelegate.GrabTarget().SetTargetName("HeldOffTimer"_xs);
    pBegin->m_oDelegate.SetMethodId(c_u32TimerBegin);
    auto* const pIfLit = static_cast<xCConditionalGameCall*>(
        pHeldOffTimer->m_oAllLoopsEndSignal.CreateCall(*xCTRegisterClass<xCConditionalGameCall>::MetaClass()));
    auto* const pLit = new xCBoolGoDelegateGameTest();
    pLit->m_oDelegate.GrabTarget().SetTargetName(hero.GetGoName());
    pLit->m_oDelegate.SetMethodId(c_u32HasHandLightActive);
    pIfLit->m_oProbe.SetTest(pLit);
    auto* const pHold = static_cast<xCGoDelegateCall*>(
        pIfLit->m_oSignalSuccess.CreateCall(*xCTRegisterClass<xCGoDelegateCall>::MetaClass()));
    pHold->m_oDelegate.GrabTarget().SetTargetName(xCTStr<char>(c_szHouseHeldOffLightZone));
    pHold->m_oDelegate.SetMethodId(c_u32LightZoneActivate);
    house.AddGameObject(*pHeldOffTimer);
    // Once it dies, the game saves (after the auto-save delay, when its death
    // is over) where the hero stands: "Continue" starts there with the ghost
    // dead (the house's scene information is one of its props).
    auto* const pSave = static_cast<xCGoDelegateCall*>(
        rNear.m_oStartsDyingSignal.CreateCall(*xCTRegisterClass<xCGoDelegateCall>::MetaClass()));
    pSave->m_oDelegate.GrabTarget().SetTargetName(xCTStr<char>(c_szHouseSceneInfo));
    pSave->m_oDelegate.SetMethodId(c_u32SaveCurrent);

    // In the far room, from mark to mark.
    xCKmGhostGo& rFar = AddGhost(house, c_szHouseFarGhost, xCVec3(25.2f, 0.0f, -2.5f), 0.0f, "FarRoomDark");
    rFar.m_eInitialRoaming = xSKmGhostRoaming::Waypoints;
    xCVec3 const av3Marks[] = {xCVec3(23.0f, 0.0f, -2.5f), xCVec3(27.4f, 0.0f, 2.5f), xCVec3(23.0f, 0.0f, 2.5f)};
    for (unsigned i = 0; i < 3; ++i)
    {
        std::string const sMark = std::string(c_szHouseFarGhost) + "Mark" + std::to_string(i + 1);
        xCDummyGo* const pMark = new xCDummyGo();
        pMark->SetGoName(xCTStr<char>(sMark.c_str()));
        pMark->SetInitialPos(av3Marks[i]);
        house.AddGameObject(*pMark);
        if (!rFar._Ui_AddWaypoint())
            continue;
        rFar.m_vpWaypoints[rFar.m_vpWaypoints.GetCount() - 1]->m_pDummy.SetTargetName(xCTStr<char>(sMark.c_str()));
    }
}
} // namespace

void AddHouseDarkEntries(xCDemoDataTree& tree)
{
    tree.AddEntry(c_szMaterials, c_szGhostMaterial);
    tree.AddEntry(c_szMaterials, c_szGhostGlowMaterial);
    tree.AddEntry(c_szMeshes, c_szGhostBody);
    for (xSGhostClip const& rClip : c_aGhostClips)
        tree.AddEntry(c_szMeshes, rClip.m_szPath);
}

bool AddHouseDark(xCDemoDataTree& tree, xCGameLevel& house, xCKmHeroGo& hero)
{
    if (!WriteGhostBody(tree))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the ghost's body");
        return false;
    }
    for (xSGhostClip const& rClip : c_aGhostClips)
        if (!WriteGhostClip(tree, rClip))
        {
            xLog(xSLogLevel::Error, c_szTag, "cannot write the ghost's clip %s", rClip.m_szPath);
            return false;
        }
    // The room's lamp, in the house only: a tenth of its light, a glow the
    // dark half barely feels and a struck match outshines.
    xCOmniLightGo* pLamp = nullptr;
    for (xCGameObject* pObject : house.GetGameObjects())
        if (pObject->GetGoName() == xCTStr<char>(c_szHouseLampName))
            pLamp = dynamic_cast<xCOmniLightGo*>(pObject);
    if (!pLamp)
    {
        xLog(xSLogLevel::Error, c_szTag, "the house has no lamp named %s to dim", c_szHouseLampName);
        return false;
    }
    xCGoCptOmniLight& rLamp = pLamp->GrabLight();
    rLamp.SetAmbientIntensity(rLamp.GetAmbientIntensity() * c_fHouseLampDimming);
    rLamp.SetDiffuseIntensity(rLamp.GetDiffuseIntensity() * c_fHouseLampDimming);

    // The back half of the first room: detected there, sanity drains; a
    // match burns on (the zone does not blow it out).
    xCKmDarkZoneSettingsGo* const pBack = new xCKmDarkZoneSettingsGo();
    pBack->SetGoName(xCTStr<char>(c_szHouseBackDarkSettings));
    pBack->m_eType = xSKmDarkZone::eDetect;
    pBack->m_fSanityFlow = c_fHouseBackDarkFlow;
    pBack->m_bBlowsMatches = false;
    house.AddGameObject(*pBack);
    AddDarkZone(house, c_szHouseBackDark, c_szHouseBackDarkSettings, xCVec3(-4.2f, -0.5f, -4.2f),
                xCVec3(4.2f, 3.0f, 0.0f));
    // The near ghost's zone over the same half (the same settings: the scene
    // takes the worst zone, not their sum); its death puts only this one out.
    AddDarkZone(house, c_szHouseGhostDark, c_szHouseBackDarkSettings, xCVec3(-4.2f, -0.5f, -4.2f),
                xCVec3(4.2f, 3.0f, 0.0f));

    // The corridor and the far room are as dark.
    AddDarkZone(house, "CorridorDark", c_szHouseBackDarkSettings, xCVec3(12.8f, -0.5f, -1.0f),
                xCVec3(20.8f, 3.0f, 1.0f));
    AddDarkZone(house, "FarRoomDark", c_szHouseBackDarkSettings, xCVec3(21.0f, -0.5f, -4.2f),
                xCVec3(29.4f, 3.0f, 4.2f));

    // A small lamp low in the corner right of the start, and the light zone
    // around it that keeps sanity up and ghosts away.
    xCOmniLightGo* const pCorner = new xCOmniLightGo();
    pCorner->SetGoName("CornerLamp"_xs);
    pCorner->SetInitialPos(xCVec3(c_afHouseCornerLamp[0], c_afHouseCornerLamp[1], c_afHouseCornerLamp[2]));
    xCGoCptOmniLight& rCorner = pCorner->GrabLight();
    rCorner.SetColor(xCColor(1.0f, 0.8f, 0.5f, 1.0f));
    rCorner.SetRadius(1.5f);
    rCorner.SetFalloff(1.5f);
    rCorner.SetAmbientIntensity(0.0f);
    rCorner.SetDiffuseIntensity(1.0f);
    rCorner.SetSpecIntensity(0.0f);
    rCorner.SetCastsShadow(false);
    pCorner->SetVisibleOnStart(true);
    house.AddGameObject(*pCorner);
    xCKmLightZoneGo* const pCornerZone = new xCKmLightZoneGo();
    pCornerZone->SetGoName(xCTStr<char>(c_szHouseCornerLightZone));
    pCornerZone->SetInitialPos(xCVec3(c_afHouseCornerLamp[0], 0.0f, c_afHouseCornerLamp[2]));
    pCornerZone->GrabZone().m_oExtent.m_oExtent.SetSphere(c_fHouseCornerLightRadius);
    house.AddGameObject(*pCornerZone);

    // Lit animatics and effects for the matches, and the level's start lets
    // him strike them.
    GiveLitAnimatics(hero.m_oAnimLogic);
    hero.m_oMatchFlameFx.SetTargetName(AddMatchFx(house, "MatchFlameFx", false).GetGoName());
    hero.m_oMatchStrikeFx.SetTargetName(AddMatchFx(house, "MatchStrikeFx", true).GetGoName());
    xCTimerGo* const pStart = new xCTimerGo();
    pStart->SetGoName("EnableMatchesTimer"_xs);
    pStart->m_fLoopDuration = 0.05f;
    pStart->m_uLoopsCount = 1;
    pStart->m_bBeginOnGameStart = true;
    auto* const pCall = static_cast<xCGoDelegateCall*>(
        pStart->m_oAllLoopsEndSignal.CreateCall(*xCTRegisterClass<xCGoDelegateCall>::MetaClass()));
    pCall->m_oDelegate.GrabTarget().SetTargetName(hero.GetGoName());
    pCall->m_oDelegate.SetMethodId(c_u32EnableMatches);
    house.AddGameObject(*pStart);

    AddGhosts(house, hero);
    return true;
}
} // namespace xDemoData
