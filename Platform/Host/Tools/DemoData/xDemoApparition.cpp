// The house's apparition, hands and occluders. In the second room, beside
// the first doorway out of its view, a pale apparition with her spot and
// omni light, shown a moment after the level starts unless the game switch
// -kmapparitionhidden is given; in the first room's dark half a pair of
// blue hands on a skinned body that rise (their clips move one bone up out
// of the floor) when a lit hero comes near; quad occluders in the walls on
// either side of the doorways of the second room.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"
#include "Platform/Host/Tools/DemoData/xDemoHouse.h"

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Logic/xCommandLineArgGo.h"
#include "Common/Game/Logic/xConditionalGameCall.h"
#include "Common/Game/Logic/xGoDelegateCall.h"
#include "Common/Game/Logic/xGoDelegateGameTest.h"
#include "Common/Game/Logic/xTimerGo.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Game/Apparition/xKmGirlGo.h"
#include "Game/Apparition/xKmGirlSettingsGo.h"
#include "Game/Apparition/xKmHandsGo.h"
#include "Game/Apparition/xKmOccluderGo.h"
#include "Game/Hero/xKmHeroMath.h"

#include <initializer_list>
#include <string>

namespace xDemoData
{
namespace
{
constexpr char c_szTag[] = "xDemoApparition";
// The apparition's Sc_ShowGirl; the command-line probe's Sc_IsInCommandLine.
constexpr xUInt32 c_u32ShowGirl = 144858890u;
constexpr xUInt32 c_u32IsInCommandLine = 0x08658A7Fu;

constexpr char c_szGirlMaterial[] = "Apparition/Girl.mat.xt";
constexpr char c_szGirlBody[] = "Apparition/Girl.xgeo";
constexpr char c_szHandsMaterial[] = "Apparition/Hands.mat.xt";
constexpr char c_szHandsBody[] = "Apparition/Hands.xgeo";
// The door leaves' skinned shader, written by the doors.
constexpr char c_szSkinnedShader[] = "u_Skinned.px.xt";

xCResourceRef Ref(char const* archive, char const* path)
{
    return xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr);
}

// A clip: one track per bone, five keys over its length, the bone's height
// given per key (the other bones keep their bind place).
struct xSClip
{
    char const* m_szPath;
    unsigned m_uGroup;
    float m_fDuration;
    float m_afHeight[5];
};
constexpr xSClip c_aGirlClips[] = {
    {"Apparition/GirlAppear.xanm", xSKmGirlAnim::Appear, 1.0f, {1.0f, 1.05f, 1.1f, 1.1f, 1.1f}},
    {"Apparition/GirlIdle.xanm", xSKmGirlAnim::Idle, 2.0f, {1.1f, 1.12f, 1.1f, 1.08f, 1.1f}},
    {"Apparition/GirlWalk.xanm", xSKmGirlAnim::Walk, 1.0f, {1.1f, 1.14f, 1.1f, 1.14f, 1.1f}},
    {"Apparition/GirlDisappear.xanm", xSKmGirlAnim::Disappear, 1.0f, {1.1f, 1.1f, 1.05f, 1.0f, 1.0f}},
};
// The hands' bone: under the floor, risen over the 3 s of Appear, swaying
// while they search, lunging and sinking back.
constexpr xSClip c_aHandsClips[] = {
    {"Apparition/HandsAppear.xanm", xSKmHandsAnim::Appear, 3.0f, {-0.9f, -0.6f, -0.3f, -0.1f, 0.0f}},
    {"Apparition/HandsSearch.xanm", xSKmHandsAnim::Search, 2.0f, {0.0f, 0.05f, 0.0f, -0.05f, 0.0f}},
    {"Apparition/HandsStrike.xanm", xSKmHandsAnim::Strike, 1.0f, {0.0f, 0.2f, 0.3f, 0.2f, 0.0f}},
    {"Apparition/HandsDisappear.xanm", xSKmHandsAnim::Disappear, 3.0f, {0.0f, -0.1f, -0.3f, -0.6f, -0.9f}},
};

constexpr char c_szGirlRoot[] = "HER:Root";
constexpr char c_szGirlSpine[] = "HER:Spine2";
constexpr char c_szGirlHead[] = "HER:Head_GRP";
constexpr char c_szHandsRoot[] = "Bip01";
constexpr char c_szHandsBone[] = "Hands";

// Where they stand: she in the second room, left of the doorway as the hero
// sees it from the first room; the hands in the dark half, ahead and left
// of a hero who walks up to it from the start, 2.4 m from him, and more
// than their 1.5 m strike radius from the walk to the door.
constexpr char c_szHouseGirl[] = "Apparition";
constexpr char c_szHouseGirlSettings[] = "ApparitionSettings";
constexpr char c_szHouseGirlHiddenSwitch[] = "-kmapparitionhidden";
constexpr float c_afHouseGirl[3] = {6.0f, 0.0f, 1.6f};
constexpr float c_fHouseGirlLightRadius = 2.5f;
constexpr char c_szHouseHands[] = "Hands";
constexpr float c_afHouseHands[3] = {-1.5f, 0.0f, -1.8f};

bool WriteMaterial(xCDemoDataTree& tree, char const* path, char const* shader, xCVec4 const& colour)
{
    xCMaterial oMaterial;
    oMaterial.SetShaderRef(Ref(c_szShaders, shader));
    oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Opaque);
    oMaterial.SetFaceCulling(xSFaceCulling::eBack);
    oMaterial.GrabParams().AddParamVec4(xCGfxId("u_color"))->SetValue(colour);
    oMaterial.GrabParams().AddParamTexture(xCGfxId("u_diffuse"))->SetValue(
        xCTexture::Request(Ref(c_szTextures, c_szWhite), xCRscRequest::Default));
    // What the presence fades write.
    oMaterial.GrabParams().AddParamFloat(xCGfxId("u_presence"))->SetValue(1.0f);
    return tree.WriteText(c_szMaterials, path, oMaterial) &&
           tree.WriteCooked(c_szMaterials, path, *xTGetMetaClassOf<xCMaterial>(), oMaterial);
}

// The moving bone's height per key; the root stays still, other bones keep
// their place above the moving one.
bool WriteClip(xCDemoDataTree& tree, xSClip const& clip, std::initializer_list<char const*> bones, char const* moving,
               float aboveMoving)
{
    xCTResourcePtr<xCAnimation> pClip = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    if (pClip.IsNull())
        return false;
    bool bRoot = true;
    // A track is filled before the next is added (adding may move them).
    for (char const* szBone : bones)
    {
        xCTStr<char> const sBone(szBone);
        bool const bMoving = sBone == xCTStr<char>(moving);
        xCAnimationTrack& rTrack = pClip->_AddTrack(sBone);
        for (unsigned k = 0; k < 5; ++k)
        {
            float const h = clip.m_afHeight[k];
            xCVec3 const v3Pos = bRoot ? xCVec3::Null : xCVec3(0.0f, bMoving ? h : h + aboveMoving, 0.0f);
            rTrack.AddEndKey(0.25f * float(k) * clip.m_fDuration, xCAnimKeyTr(xCQuaternion::Identity, v3Pos), false);
        }
        bRoot = false;
    }
    pClip->RecomputeDuration();
    return tree.WriteCooked(c_szMeshes, clip.m_szPath, *xTGetMetaClassOf<xCAnimation>(), *pClip);
}

void SetGroupClip(xCAnimaticsGroup& group, char const* path)
{
    if (group.GetAlternateCount() == 0)
        group.AddAlternate();
    group.GetAlternate(0)->m_rrAnimation = xCTResourceRef<xCAnimation>(Ref(c_szMeshes, path));
}

bool WriteResources(xCDemoDataTree& tree)
{
    if (!WriteMaterial(tree, c_szGirlMaterial, "u_Diffuse.px.xt", xCVec4(0.9f, 0.92f, 1.0f, 1.0f)) ||
        !WriteMaterial(tree, c_szHandsMaterial, c_szSkinnedShader, xCVec4(0.1f, 0.2f, 0.95f, 1.0f)))
        return false;
    // Her body: 0.4 x 1.5 x 0.3 m standing on the floor.
    if (!WriteRigidSkinnedBox(tree, c_szMeshes, c_szGirlBody, c_szGirlMaterial, {c_szGirlRoot, c_szGirlSpine, c_szGirlHead},
                              c_szGirlSpine, xCVec3(0.0f, 0.5f, 0.0f), xCVec3(0.4f, 1.5f, 0.3f), xCVec3()))
        return false;
    // The hands: 0.6 x 0.8 x 0.3 m, from the floor up in the bind pose.
    if (!WriteRigidSkinnedBox(tree, c_szMeshes, c_szHandsBody, c_szHandsMaterial, {c_szHandsRoot, c_szHandsBone},
                              c_szHandsBone, xCVec3(0.0f, 0.5f, 0.0f), xCVec3(0.6f, 0.8f, 0.3f), xCVec3()))
        return false;
    for (xSClip const& rClip : c_aGirlClips)
        if (!WriteClip(tree, rClip, {c_szGirlRoot, c_szGirlSpine, c_szGirlHead}, c_szGirlSpine, 0.5f))
            return false;
    for (xSClip const& rClip : c_aHandsClips)
        if (!WriteClip(tree, rClip, {c_szHandsRoot, c_szHandsBone}, c_szHandsBone, 0.0f))
            return false;
    return true;
}

void AddApparition(xCGameLevel& house)
{
    xCKmGirlSettingsGo* const pSettings = new xCKmGirlSettingsGo();
    pSettings->SetGoName(xCTStr<char>(c_szHouseGirlSettings));
    pSettings->m_rrGeometry = xCTResourceRef<xCGeometry>(Ref(c_szMeshes, c_szGirlBody));
    pSettings->m_arrMaterials[0] = xCTResourceRef<xCMaterial>(Ref(c_szMaterials, c_szGirlMaterial));
    for (xSClip const& rClip : c_aGirlClips)
        SetGroupClip(pSettings->m_aoAnims[rClip.m_uGroup], rClip.m_szPath);
    // Her zone: 2 m around her, lighting the hero, never pushing anything.
    pSettings->m_oLightZone.m_oExtent.m_oExtent.SetSphere(2.0f);
    house.AddGameObject(*pSettings);

    xCVec3 const v3At(c_afHouseGirl[0], c_afHouseGirl[1], c_afHouseGirl[2]);
    // The omni at her spine bone (moved there each update), warm white.
    xCOmniLightGo* const pOmni = new xCOmniLightGo();
    pOmni->SetGoName("GirlOmni"_xs);
    pOmni->SetInitialPos(v3At + xCVec3(0.0f, 1.1f, 0.0f));
    xCGoCptOmniLight& rOmni = pOmni->GrabLight();
    rOmni.SetColor(xCColor(0.9f, 0.95f, 1.0f, 1.0f));
    rOmni.SetRadius(c_fHouseGirlLightRadius);
    rOmni.SetFalloff(1.0f);
    rOmni.SetAmbientIntensity(0.0f);
    rOmni.SetDiffuseIntensity(1.0f);
    rOmni.SetSpecIntensity(0.0f);
    rOmni.SetCastsShadow(false);
    pOmni->SetVisibleOnStart(false);
    house.AddGameObject(*pOmni);
    // The spot above her head looking down at her feet.
    xCSpotLightGo* const pSpot = new xCSpotLightGo();
    pSpot->SetGoName("GirlSpot"_xs);
    pSpot->SetInitialPos(v3At + xCVec3(0.0f, 0.8f, 0.0f));
    pSpot->SetInitialRot(xCQuaternion(-0.70710678f, 0.0f, 0.0f, 0.70710678f));
    xCGoCptSpotLight& rSpot = pSpot->GrabLight();
    rSpot.SetColor(xCColor(0.9f, 0.95f, 1.0f, 1.0f));
    rSpot.SetDistance(3.0f);
    rSpot.SetAngleMax(0.6f);
    rSpot.SetAmbientIntensity(0.0f);
    rSpot.SetDiffuseIntensity(0.6f);
    rSpot.SetSpecIntensity(0.0f);
    rSpot.SetCastsShadow(false);
    pSpot->SetVisibleOnStart(false);
    house.AddGameObject(*pSpot);

    xCKmGirlGo* const pGirl = new xCKmGirlGo();
    pGirl->SetGoName(xCTStr<char>(c_szHouseGirl));
    pGirl->SetInitialPos(v3At);
    // Facing the doorway (-X).
    pGirl->SetInitialRot(xKmYawRotation(-0.5f * c_fKmPi));
    pGirl->m_pSettings.SetTargetName(xCTStr<char>(c_szHouseGirlSettings));
    pGirl->m_pHero.SetTargetName("Hero"_xs);
    pGirl->m_pOmniLight.SetTargetName("GirlOmni"_xs);
    pGirl->m_pSpotLight.SetTargetName("GirlSpot"_xs);
    pGirl->m_fOmniIntensity = 1.0f;
    pGirl->m_fOmniRadius = c_fHouseGirlLightRadius;
    // Her spine bone stands at her feet in the bind pose her body keeps: the
    // omni rides 1.1 m above it, where it lights the floor around her.
    pGirl->m_v3OmniOffset = xCVec3(0.0f, 1.1f, 0.0f);
    pGirl->m_bAttachToLightOnStart = true;
    // She does not waste away in the demo.
    pGirl->m_fLifeSpeed = 0.0f;
    pGirl->SetVisibleOnStart(false);
    house.AddGameObject(*pGirl);

    // Half a second in, she shows unless the game switch keeps her hidden.
    xCCommandLineArgGo* const pArg = new xCCommandLineArgGo();
    pArg->SetGoName("GirlHiddenArg"_xs);
    pArg->m_sArgName = xCTStr<char>(c_szHouseGirlHiddenSwitch);
    house.AddGameObject(*pArg);
    xCTimerGo* const pTimer = new xCTimerGo();
    pTimer->SetGoName("GirlShowTimer"_xs);
    pTimer->m_fLoopDuration = 0.5f;
    pTimer->m_uLoopsCount = 1;
    pTimer->m_bBeginOnGameStart = true;
    auto* const pIf = static_cast<xCConditionalGameCall*>(
        pTimer->m_oAllLoopsEndSignal.CreateCall(*xCTRegisterClass<xCConditionalGameCall>::MetaClass()));
    auto* const pAsk = new xCBoolGoDelegateGameTest();
    pAsk->m_oDelegate.GrabTarget().SetTargetName("GirlHiddenArg"_xs);
    pAsk->m_oDelegate.SetMethodId(c_u32IsInCommandLine);
    pIf->m_oProbe.SetTest(pAsk);
    auto* const pShow = static_cast<xCGoDelegateCall*>(
        pIf->m_oSignalFailure.CreateCall(*xCTRegisterClass<xCGoDelegateCall>::MetaClass()));
    pShow->m_oDelegate.GrabTarget().SetTargetName(xCTStr<char>(c_szHouseGirl));
    pShow->m_oDelegate.SetMethodId(c_u32ShowGirl);
    house.AddGameObject(*pTimer);
}

void AddHands(xCGameLevel& house)
{
    xCKmHandsSettingsGo* const pSettings = new xCKmHandsSettingsGo();
    pSettings->SetGoName("HandsSettings"_xs);
    pSettings->m_rrGeometry = xCTResourceRef<xCGeometry>(Ref(c_szMeshes, c_szHandsBody));
    pSettings->m_arrMaterials[0] = xCTResourceRef<xCMaterial>(Ref(c_szMaterials, c_szHandsMaterial));
    for (xSClip const& rClip : c_aHandsClips)
        SetGroupClip(pSettings->m_aoAnims[rClip.m_uGroup], rClip.m_szPath);
    house.AddGameObject(*pSettings);

    xCKmHandsGo* const pHands = new xCKmHandsGo();
    pHands->SetGoName(xCTStr<char>(c_szHouseHands));
    pHands->SetInitialPos(xCVec3(c_afHouseHands[0], c_afHouseHands[1], c_afHouseHands[2]));
    // Facing the lit half (+Z).
    pHands->SetInitialRot(xKmYawRotation(0.0f));
    pHands->m_pSettings.SetTargetName("HandsSettings"_xs);
    house.AddGameObject(*pHands);
}

// Two quads in a wall at x, one each side of its opening (|z| below the
// opening's half width), the room's half depth 4 and its 3 m height.
void AddWallOccluders(xCGameLevel& house, char const* name, float x, float openingHalfWidth)
{
    float const fHalfWidth = 0.5f * (4.0f - openingHalfWidth) - 0.05f;
    float const fCentre = 0.5f * (4.0f + openingHalfWidth);
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        xCKmOccluderGo* const pOccluder = new xCKmOccluderGo();
        std::string const sName = std::string(name) + (iSide == 0 ? "Left" : "Right");
        pOccluder->SetGoName(xCTStr<char>(sName.c_str()));
        pOccluder->SetInitialPos(xCVec3(x, 1.45f, iSide == 0 ? -fCentre : fCentre));
        // The quad's plane is its local XY: turned a quarter, it stands in the wall.
        pOccluder->SetInitialRot(xKmYawRotation(0.5f * c_fKmPi));
        pOccluder->m_v2HalfSize = xCVec2(fHalfWidth, 1.45f);
        house.AddGameObject(*pOccluder);
    }
}
} // namespace

bool WriteRigidSkinnedBox(xCDemoDataTree& tree, char const* folder, char const* path, char const* material,
                          std::initializer_list<char const*> bones, char const* skinBone, xCVec3 const& before,
                          xCVec3 const& scale, xCVec3 const& after)
{
    xCVec3 const v3Min((before.m_fX - 0.5f) * scale.m_fX + after.m_fX, (before.m_fY - 0.5f) * scale.m_fY + after.m_fY,
                       (before.m_fZ - 0.5f) * scale.m_fZ + after.m_fZ);
    xCVec3 const v3Max((before.m_fX + 0.5f) * scale.m_fX + after.m_fX, (before.m_fY + 0.5f) * scale.m_fY + after.m_fY,
                       (before.m_fZ + 0.5f) * scale.m_fZ + after.m_fZ);
    return WriteSkinnedBoxes(tree, folder, path, bones, {xSSkinnedBox{material, skinBone, v3Min, v3Max}});
}

bool WriteSkinnedBoxes(xCDemoDataTree& tree, char const* folder, char const* path,
                       std::initializer_list<char const*> bones, std::initializer_list<xSSkinnedBox> boxes)
{
    xCTResourcePtr<xCSkeleton> pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    if (pSkeleton.IsNull() || pGeometry.IsNull())
        return false;
    pSkeleton->BeginModification();
    int iRoot = -1;
    for (char const* szBone : bones)
    {
        int const iBone = pSkeleton->_AddBone(xCTStr<char>(szBone), iRoot < 0 ? -1 : iRoot);
        if (iRoot < 0)
            iRoot = iBone;
    }
    pSkeleton->EndModification();
    for (xSSkinnedBox const& rPart : boxes)
    {
        xCTResourcePtr<xCMeshBuffer> pBuffer = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest(0));
        xCTResourcePtr<xCMesh> pMesh = xCMesh::Request(c_rrDynamicResourceRef, xCRscRequest(0));
        if (pBuffer.IsNull() || pMesh.IsNull())
            return false;
        xSTriangleMesh oBox;
        BuildFacetedBox(oBox);
        xCVec3 const v3Size = rPart.m_v3Max - rPart.m_v3Min;
        for (unsigned i = 0; i < oBox.GetNbVertices(); ++i)
        {
            // The faceted box spans [-0.5, 0.5] on each axis.
            xCVec3& rPos = oBox.GrabVertices()[i].m_v3Position;
            rPos = xCVec3(rPart.m_v3Min.m_fX + (rPos.m_fX + 0.5f) * v3Size.m_fX,
                          rPart.m_v3Min.m_fY + (rPos.m_fY + 0.5f) * v3Size.m_fY,
                          rPart.m_v3Min.m_fZ + (rPos.m_fZ + 0.5f) * v3Size.m_fZ);
        }
        oBox.GrabBoneNames().AddCopy(xCTString<char>(rPart.m_szBone));
        auto* const pLayer = oBox.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
        pLayer->SetVerticesCount(oBox.GetNbVertices());
        for (unsigned v = 0; v < oBox.GetNbVertices(); ++v)
            (*pLayer)[v].SetRigidX(0);
        if (!pBuffer->LoadFromTriangleMesh(oBox))
            return false;
        pMesh->SetMeshBuffer(pBuffer);
        pMesh->SetMaterialResource(
            xCMaterial::Request(Ref(c_szMaterials, rPart.m_szMaterial), xCRscRequest::DefaultMaterial));
        pGeometry->_AddMesh(pMesh);
    }
    pGeometry->SetSkeleton(pSkeleton);
    pGeometry->RecomputeBBox();
    return tree.WriteCooked(folder, path, *xTGetMetaClassOf<xCGeometry>(), *pGeometry);
}

bool WriteColourMaterial(xCDemoDataTree& tree, char const* path, bool skinned, xCVec4 const& colour)
{
    return WriteMaterial(tree, path, skinned ? c_szSkinnedShader : "u_Diffuse.px.xt", colour);
}

void AddApparitionEntries(xCDemoDataTree& tree)
{
    tree.AddEntry(c_szMaterials, c_szGirlMaterial);
    tree.AddEntry(c_szMaterials, c_szHandsMaterial);
    tree.AddEntry(c_szMeshes, c_szGirlBody);
    tree.AddEntry(c_szMeshes, c_szHandsBody);
    for (xSClip const& rClip : c_aGirlClips)
        tree.AddEntry(c_szMeshes, rClip.m_szPath);
    for (xSClip const& rClip : c_aHandsClips)
        tree.AddEntry(c_szMeshes, rClip.m_szPath);
}

bool AddApparitionDemo(xCDemoDataTree& tree, xCGameLevel& house)
{
    if (!WriteResources(tree))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the apparition's and the hands' bodies and clips");
        return false;
    }
    AddApparition(house);
    AddHands(house);
    // The wall between the first and the second room (its doorway 0.6 m
    // each side), and the second room's right wall (the corridor's 1 m).
    AddWallOccluders(house, "FirstWallOccluder", 4.3f, c_fHouseDoorwayHalfWidth);
    AddWallOccluders(house, "SecondWallOccluder", 12.7f, c_fHouseCorridorHalfWidth);
    return true;
}
} // namespace xDemoData
