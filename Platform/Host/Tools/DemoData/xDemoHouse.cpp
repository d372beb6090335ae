// The demo house: the room's boxes, lamp and effects with the hero standing
// where the room's camera stood, facing the back wall, his skinned body (his
// two hands and the match, on the bones he reads), the camera on him at eye
// height, and the new-game save that starts in it.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"
#include "Platform/Host/Tools/DemoData/xDemoHouse.h"
#include "Platform/Host/Tools/DemoData/xDemoWalk.h"

#include "Common/Animation/Game/xBoneAttachGo.h"
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Physics/Game/xGoCptStaticShapeList.h"
#include "Common/Physics/Game/xStaticColMeshGO.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Game/Camera/xKmCameraGo.h"
#include "Game/Hero/xGoStateKmHero.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Hero/xKmHeroMath.h"
#include "Game/Saves/xKmGameSave.h"

#include <string>

namespace xDemoData
{
namespace
{
constexpr char c_szTag[] = "xDemoHouse";

xCResourceRef Ref(char const* archive, char const* path)
{
    return xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr);
}

// The hero's bones: the root, the four he reads and the hand that cups the flame.
constexpr char const* c_aszHeroBones[] = {"Bip01",        "HIM:LeftHand", "Bip01 L Foot",
                                          "Bip01 R Foot", "HIM:Head_GRP", "HIM:RightHand"};
constexpr char c_szHeroHandMaterial[] = "Hero/Hand.mat.xt";
constexpr char c_szHeroMatchMaterial[] = "Hero/Match.mat.xt";
constexpr char c_szHeroMatchHeadMaterial[] = "Hero/MatchHead.mat.xt";

// What the eye sees of him: two hands, the left holding a match upright, each
// box on its hand bone (the bones sit at the root in the bind pose).
bool WriteHeroBody(xCDemoDataTree& tree)
{
    if (!WriteColourMaterial(tree, c_szHeroHandMaterial, true, xCVec4(0.80f, 0.56f, 0.42f, 1.0f)) ||
        !WriteColourMaterial(tree, c_szHeroMatchMaterial, true, xCVec4(0.85f, 0.72f, 0.45f, 1.0f)) ||
        !WriteColourMaterial(tree, c_szHeroMatchHeadMaterial, true, xCVec4(0.45f, 0.08f, 0.04f, 1.0f)))
        return false;
    xCVec3 const v3Hand(0.035f, 0.03f, 0.05f);
    return WriteSkinnedBoxes(
        tree, c_szMeshes, c_szHeroBody,
        {c_aszHeroBones[0], c_aszHeroBones[1], c_aszHeroBones[2], c_aszHeroBones[3], c_aszHeroBones[4], c_aszHeroBones[5]},
        {xSSkinnedBox{c_szHeroHandMaterial, "HIM:LeftHand", v3Hand * -1.0f, v3Hand},
         xSSkinnedBox{c_szHeroMatchMaterial, "HIM:LeftHand", xCVec3(-0.004f, 0.03f, -0.004f), xCVec3(0.004f, 0.085f, 0.004f)},
         xSSkinnedBox{c_szHeroMatchHeadMaterial, "HIM:LeftHand", xCVec3(-0.007f, 0.08f, -0.007f), xCVec3(0.007f, 0.095f, 0.007f)},
         xSSkinnedBox{c_szHeroHandMaterial, "HIM:RightHand", v3Hand * -1.0f, v3Hand}});
}

// The body's generated clips, one per animatic group, looping. The root bone
// keeps the bind pose in each, so the eye on it stays still.
struct xSHeroClip
{
    char const* m_szPath;
    unsigned m_uGroup;
    float m_fDuration;
    // The walk group's second alternate is the run, picked by the run state.
    unsigned m_uAlternate = 0;
    // Lit: both hands up in front of the eye, the match's flame in the lower
    // half of the view; else they are held just below it, where a struck
    // match's flame shows from its first frame while the hands rise.
    bool m_bLit = false;
};
constexpr xSHeroClip c_aHeroClips[] = {
    {"Hero/Idle.xanm", xSKmHeroAnimatic::eIdle, 2.0f},
    {"Hero/Walk.xanm", xSKmHeroAnimatic::eWalk, 1.0f},
    {"Hero/TurnL.xanm", xSKmHeroAnimatic::eTurnL, 1.0f},
    {"Hero/TurnR.xanm", xSKmHeroAnimatic::eTurnR, 1.0f},
    {"Hero/Run.xanm", xSKmHeroAnimatic::eWalk, 0.6f, 1},
    {"Hero/IdleLit.xanm", xSKmHeroAnimatic::eIdleWithHandLight, 2.0f, 0, true},
    {"Hero/WalkLit.xanm", xSKmHeroAnimatic::eWalkWithHandLight, 1.0f, 0, true},
    {"Hero/Strike.xanm", xSKmHeroAnimatic::eMatchScratchSuccess, 1.0f, 0, true},
};

// Keys every quarter of the clip: idle breathes (head), walk swings the feet
// and the hand, turns shuffle the feet in place; the lit hands bob a little.
bool WriteHeroClip(xCDemoDataTree& tree, xSHeroClip const& clip)
{
    xCTResourcePtr<xCAnimation> pClip = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    if (pClip.IsNull())
        return false;
    bool const bWalk = clip.m_uGroup == xSKmHeroAnimatic::eWalk || clip.m_uGroup == xSKmHeroAnimatic::eWalkWithHandLight;
    bool const bIdle = clip.m_uGroup == xSKmHeroAnimatic::eIdle || clip.m_uGroup == xSKmHeroAnimatic::eIdleWithHandLight;
    // The run's feet reach further and its hand swings wider than the walk's.
    float const fStride = clip.m_uAlternate == 1 ? 0.25f : 0.15f;
    float const fSide = clip.m_uGroup == xSKmHeroAnimatic::eTurnR ? -1.0f : 1.0f;
    // A quarter-period sine table: 0, 1, 0, -1, 0.
    constexpr float c_afWave[] = {0.0f, 1.0f, 0.0f, -1.0f, 0.0f};
    for (char const* szBone : c_aszHeroBones)
    {
        xCTStr<char> const sBone(szBone);
        xCAnimationTrack& rTrack = pClip->_AddTrack(sBone);
        for (unsigned k = 0; k < 5; ++k)
        {
            float const w = c_afWave[k];
            xCVec3 v3Pos(0.0f, 0.0f, 0.0f);
            if (sBone == "HIM:Head_GRP"_xs)
                v3Pos = xCVec3(0.0f, 1.6f + (bIdle ? 0.01f * w : 0.0f), 0.0f);
            else if (sBone == "HIM:LeftHand"_xs)
                v3Pos = clip.m_bLit ? xCVec3(0.10f, 1.34f + 0.004f * w, 0.45f + (bWalk ? 0.01f * w : 0.0f))
                                    : xCVec3(0.12f, 1.18f, 0.40f + (bWalk ? fStride / 3.0f * w : 0.0f));
            else if (sBone == "HIM:RightHand"_xs)
                v3Pos = clip.m_bLit ? xCVec3(-0.10f, 1.31f - 0.004f * w, 0.45f)
                                    : xCVec3(-0.12f, 1.15f, 0.40f - (bWalk ? fStride / 3.0f * w : 0.0f));
            else if (sBone == "Bip01 L Foot"_xs)
                v3Pos = bWalk ? xCVec3(0.1f, 0.0f, fStride * w) : xCVec3(0.1f, 0.0f, bIdle ? 0.0f : 0.03f * fSide * w);
            else if (sBone == "Bip01 R Foot"_xs)
                v3Pos = bWalk ? xCVec3(-0.1f, 0.0f, -fStride * w) : xCVec3(-0.1f, 0.0f, bIdle ? 0.0f : -0.03f * fSide * w);
            rTrack.AddEndKey(0.25f * float(k) * clip.m_fDuration, xCAnimKeyTr(xCQuaternion::Identity, v3Pos), false);
        }
    }
    pClip->RecomputeDuration();
    return tree.WriteCooked(c_szMeshes, clip.m_szPath, *xTGetMetaClassOf<xCAnimation>(), *pClip);
}

// The hero's animation logic plays the generated clips.
void GiveHeroClips(xCKmHeroAnimLogic& logic)
{
    for (xSHeroClip const& rClip : c_aHeroClips)
    {
        // The lit animatics are given with their match light (xDemoHouseDark.cpp).
        if (rClip.m_bLit)
            continue;
        xCAnimaticsGroup* const pGroup = logic.GrabAnimaticGroup(rClip.m_uGroup);
        if (!pGroup)
            continue;
        while (pGroup->GetAlternateCount() <= rClip.m_uAlternate)
            pGroup->AddAlternate();
        pGroup->GetAlternate(rClip.m_uAlternate)->m_rrAnimation =
            xCTResourceRef<xCAnimation>(Ref(c_szMeshes, rClip.m_szPath));
    }
    // Walking plays the walk alone, running the run alone.
    logic.m_oWalkStateAnimProbas.m_oNoRun.m_vfValues.Clear();
    logic.m_oWalkStateAnimProbas.m_oNoRun.m_vfValues.AddCopy(1.0f);
    logic.m_oWalkStateAnimProbas.m_oNoRun.m_vfValues.AddCopy(0.0f);
    logic.m_oWalkStateAnimProbas.m_oRun.m_vfValues.Clear();
    logic.m_oWalkStateAnimProbas.m_oRun.m_vfValues.AddCopy(0.0f);
    logic.m_oWalkStateAnimProbas.m_oRun.m_vfValues.AddCopy(1.0f);
}

// One save of the house; a hero state puts him at its place with eight matches.
bool WriteHouseSave(xCDemoDataTree& tree, char const* name, xSHouseStart const* start)
{
    xCKmGameSave oSave;
    oSave.GrabLevels().AddCopy(Ref(c_szLevels, c_szHouseLevel));
    oSave.SetPlayTime(0.0f);
    if (start)
    {
        xCGoStateKmHero* const pState = new xCGoStateKmHero();
        pState->m_v3Pos = start->m_v3Pos;
        pState->m_qRot = xKmYawRotation(start->m_fYaw);
        pState->m_uAvailableMatchesCount = 8;
        pState->m_fSanity = 10.0f;
        pState->m_bAllowRunAnims = true;
        oSave.SetHeroState(pState);
    }
    std::string const sPath = tree.GetRoot() + c_szSaveFolder + name;
    if (!xCDemoDataTree::MakeParentFolders(sPath) ||
        !xISerializable::SaveContentToFile(oSave, xCTStr<char>(sPath.c_str()), true))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the house's save %s", sPath.c_str());
        return false;
    }
    return true;
}

bool WriteHouseSaves(xCDemoDataTree& tree)
{
    if (!WriteHouseSave(tree, c_szNewGame, nullptr))
        return false;
    for (xSHouseStart const& rStart : c_aoHouseStarts)
        if (!WriteHouseSave(tree, rStart.m_szSave, &rStart))
            return false;
    return true;
}
} // namespace

void AddHouseEntries(xCDemoDataTree& tree)
{
    tree.AddEntry(c_szLevels, c_szHouseLevel);
    tree.AddEntry(c_szMeshes, c_szHeroBody);
    for (char const* szMaterial : {c_szHeroHandMaterial, c_szHeroMatchMaterial, c_szHeroMatchHeadMaterial})
        tree.AddEntry(c_szMaterials, szMaterial);
    for (xSHeroClip const& rClip : c_aHeroClips)
        tree.AddEntry(c_szMeshes, rClip.m_szPath);
    AddHouseRoomEntries(tree);
    AddHouseDoorEntries(tree);
    AddJournalEntries(tree);
    AddHouseDarkEntries(tree);
    AddHouseObjectEntries(tree);
    AddHousePropEntries(tree);
    AddApparitionEntries(tree);
    AddWalkEntries(tree);
}

bool WriteHouse(xCDemoDataTree& tree)
{
    if (!WriteHeroBody(tree))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the hero's body");
        return false;
    }
    for (xSHeroClip const& rClip : c_aHeroClips)
        if (!WriteHeroClip(tree, rClip))
        {
            xLog(xSLogLevel::Error, c_szTag, "cannot write the hero's clip %s", rClip.m_szPath);
            return false;
        }
    if (!WriteHouseRoomMaterials(tree) || !WriteHouseDoorResources(tree) || !WriteHouseObjectResources(tree))
        return false;
    xCGameLevel oHouse;
    AddRoomObjects(oHouse);
    // The rooms, the corridor and the navigation mesh in place of the room's
    // boxes; the floors are ground (group 2), which the hero's character
    // stands on in touch editions and his start ray looks for.
    if (!AddHouseRooms(oHouse))
    {
        oHouse.Clear();
        return false;
    }
    AddHouseDoors(oHouse);

    xCKmHeroGo* const pHero = new xCKmHeroGo();
    pHero->SetGoName("Hero"_xs);
    pHero->m_oBody.SetGeometryRef(Ref(c_szMeshes, c_szHeroBody));
    pHero->SetInitialPos(xCVec3(0.0f, 0.0f, 3.5f));
    // Facing -Z, the back wall.
    pHero->SetInitialRot(xKmYawRotation(c_fKmPi));
    pHero->m_bUsePhysicCharacter = true;
    // Every strike lights: scripted walks through the house light their
    // match at the first try, whatever the frame count drew before.
    pHero->m_fCrackFailProbability = 0.0f;
    // The flame stands on the match's head, above the hand bone.
    pHero->m_v3HandLightOffset = xCVec3(0.0f, 0.11f, 0.0f);
    // The flame flickers a few times a second, a little more as sanity goes:
    // slow enough that no two frames jump, even at the run's 30 frames a second.
    pHero->m_fFlickerFrequency = 3.0f;
    pHero->m_fFlickerInsanitySpeed = 0.5f;
    pHero->m_fOmniRadiusNoise = 0.15f;
    pHero->m_fOmniRadiusNoiseInsanityDelta = 0.15f;
    pHero->m_fOmniRadiusInsanityDelta = -1.0f;
    // The second omni of the hand light has no reach here (its radius factor
    // is 0): dark, it takes none of the four lights a draw may have.
    pHero->m_oOmni2.SetDiffuseIntensity(0.0f);
    pHero->m_oOmni2.SetAmbientIntensity(0.0f);
    // A double tap while he walks makes him run.
    pHero->m_bInitialAllowRunAnims = true;
    GiveHeroClips(pHero->m_oAnimLogic);
    oHouse.AddGameObject(*pHero);
    AddHeroDeath(oHouse, *pHero);
    if (!AddHouseDark(tree, oHouse, *pHero))
    {
        oHouse.Clear();
        return false;
    }

    // The room's view at the start: the eye 1.6 m above his feet, looking at
    // a point 1 m up and 7.5 m ahead of him, which turns with him.
    xCKmCameraGo* const pCamera = new xCKmCameraGo();
    pCamera->SetGoName("Camera"_xs);
    pCamera->m_pSettings.SetTargetName(xCTStr<char>(c_szCameraSettings));
    pCamera->SetInitialPos(xCVec3(0.0f, 1.6f, 3.5f));
    pCamera->m_oTarget.SetTargetName("Hero"_xs);
    pCamera->m_eOffsetMode = xECameraGoOffsetMode::TargetLocal;
    pCamera->m_vTargetOffset = xCVec3(0.0f, 1.0f, 7.5f);
    pCamera->m_vTargetPoint = xCVec3(0.0f, 1.0f, -4.0f);
    pCamera->m_fHeightFov = 70.0f;
    pCamera->m_oNearFar = xCFloatInterval(0.1f, 50.0f);
    pCamera->m_bActiveAtStart = true;
    pCamera->m_bApplyDirectly = true;
    pCamera->m_oFog.m_bEnabled = false;
    oHouse.AddGameObject(*pCamera);

    // The camera's eye follows the hero's root bone, 1.6 m up.
    xCBoneAttachGo* const pEye = new xCBoneAttachGo();
    pEye->SetGoName("CameraOnHero"_xs);
    pEye->m_oBoneAttach.m_pBoneOwner.SetTargetName("Hero"_xs);
    pEye->m_oBoneAttach.m_sBoneName = "Bip01"_xs;
    pEye->m_oBoneAttach.m_pAttached.SetTargetName("Camera"_xs);
    pEye->m_oBoneAttach.m_v3LocalOffset = xCVec3(0.0f, 1.6f, 0.0f);
    pEye->m_oBoneAttach.m_bApplyRotation = false;
    oHouse.AddGameObject(*pEye);
    AddHouseObjects(oHouse, *pHero);
    if (!AddHouseProps(tree, oHouse))
    {
        oHouse.Clear();
        return false;
    }

    // The lamps come last among the lights; the store lists every object.
    bool const bWritten =
        AddApparitionDemo(tree, oHouse) && AddJournalDemo(tree, oHouse) && AddWalkDemo(tree, oHouse) &&
        (AddSecondRoomLamps(oHouse), AddHouseProgressStore(oHouse),
         WriteLevelFile(tree, c_szHouseLevel, oHouse, c_szHouseShortId)) &&
        WriteHouseSaves(tree);
    oHouse.Clear();
    return bWritten;
}
} // namespace xDemoData
