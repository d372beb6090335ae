// The demo house's doors: a leaf skinned on one hinge bone (drawn by a
// skinning shader of its own), its flap animations turning the hinge, the
// hero's door animations (a still root track the smart blending reads), the
// settings both doors share, the hinged door between the first two rooms
// and the key door between the corridor and the far room, with the area
// marks that obstruct the doorway while a door is shut.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"
#include "Platform/Host/Tools/DemoData/xDemoHouse.h"
#include "Platform/Host/Tools/DemoData/xDemoShaderTexts.h"

#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Game/Doors/xKmDoorGo.h"
#include "Game/Doors/xKmDoorSettingsGo.h"
#include "Game/Hero/xKmHeroMath.h"

#include <cmath>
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

constexpr char c_szSkinnedShader[] = "u_Skinned.px.xt";
constexpr char c_szSkinnedVertex[] = "u_Skinned.gl.vx";
constexpr char c_szSkinnedPixel[] = "u_Skinned.gl.px";
// Doors draw the default door mesh (their geometry is not stored).
constexpr char c_szGraphs[] = "Graphs";
constexpr char c_szDoorLeaf[] = "Enviro/Props/Door/Door_Standard.FBX";
constexpr char c_szDoorMaterial[] = "House/Door.mat.xt";
constexpr char c_szHinge[] = "DoorHinge";

// The open angle of a leaf about its hinge, as the settings' open colliders
// stand (1.41 rad); positive swings the leaf to the door's back.
constexpr float c_fOpenAngle = 1.41f;
constexpr float c_fFlapDuration = 1.5f;
constexpr float c_fFailDuration = 0.8f;
constexpr float c_fHeroDoorDuration = 2.0f;

xCQuaternion HingeRotation(float angle)
{
    return xCQuaternion(0.0f, std::sin(0.5f * angle), 0.0f, std::cos(0.5f * angle));
}

// The door's flap clips: the hinge turning from one angle to another, eased,
// or rattling a little and back for a failed try.
struct xSFlapClip
{
    char const* m_szPath;
    float m_fFrom, m_fTo;
    float m_fDuration;
    bool m_bRattle;
};
constexpr xSFlapClip c_aFlapClips[] = {
    {"House/DoorOpen.xanm", 0.0f, c_fOpenAngle, c_fFlapDuration, false},
    {"House/DoorClose.xanm", c_fOpenAngle, 0.0f, c_fFlapDuration, false},
    {"House/DoorFail.xanm", 0.0f, 0.06f, c_fFailDuration, true},
};
enum EFlapClip : unsigned
{
    eOpen,
    eClose,
    eFail,
};

// The hero's door clips, on his skeleton. Their root track is where he
// stands in the door's frame, still over ten keys (what smart blending
// reads): at a side's snap position, facing the leaf. His hand reaches for
// the leaf and back.
struct xSHeroDoorClip
{
    char const* m_szPath;
    float m_fReach;
    bool m_bFront;
};
constexpr xSHeroDoorClip c_aHeroDoorClips[] = {
    {"Hero/DoorPushFront.xanm", 0.35f, true},  {"Hero/DoorPushBack.xanm", 0.35f, false},
    {"Hero/DoorCloseFront.xanm", 0.25f, true}, {"Hero/DoorCloseBack.xanm", 0.25f, false},
    {"Hero/DoorFailFront.xanm", 0.15f, true},  {"Hero/DoorFailBack.xanm", 0.15f, false},
};
enum EHeroDoorClip : unsigned
{
    ePush,
    eClosing = 2,
    eFailing = 4,
};

// The ghosts' glow shells draw with the skinned vertices and a flat glow.
constexpr char c_szGlowShader[] = "u_SkinnedGlow.px.xt";
constexpr char c_szGlowVertex[] = "u_SkinnedGlow.gl.vx";
constexpr char c_szGlowPixel[] = "u_SkinnedGlow.gl.px";

bool WriteSkinnedShader(xCDemoDataTree& tree)
{
    return tree.WriteEntryFile(c_szShaders, c_szSkinnedShader, std::string()) &&
           tree.WriteEntryFile(c_szShaders, c_szSkinnedVertex, c_szSkinnedVertexShader) &&
           tree.WriteEntryFile(c_szShaders, c_szSkinnedPixel, c_szDiffusePixelShader) &&
           tree.WriteEntryFile(c_szShaders, c_szGlowShader, std::string()) &&
           tree.WriteEntryFile(c_szShaders, c_szGlowVertex, c_szSkinnedVertexShader) &&
           tree.WriteEntryFile(c_szShaders, c_szGlowPixel, c_szGlowPixelShader);
}

bool WriteDoorMaterials(xCDemoDataTree& tree)
{
    // A brown leaf.
    xCMaterial oMaterial;
    oMaterial.SetShaderRef(Ref(c_szShaders, c_szSkinnedShader));
    oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Opaque);
    oMaterial.SetFaceCulling(xSFaceCulling::eBack);
    oMaterial.GrabParams().AddParamVec4(xCGfxId("u_color"))->SetValue(xCVec4(0.50f, 0.30f, 0.12f, 1.0f));
    oMaterial.GrabParams().AddParamTexture(xCGfxId("u_diffuse"))->SetValue(
        xCTexture::Request(Ref(c_szTextures, c_szWhite), xCRscRequest::Default));
    return tree.WriteText(c_szMaterials, c_szDoorMaterial, oMaterial) &&
           tree.WriteCooked(c_szMaterials, c_szDoorMaterial, *xTGetMetaClassOf<xCMaterial>(), oMaterial);
}

// The leaf: 1.06 x 2.15 x 0.08 m from the hinge (the door's origin) along
// +X, every vertex on the hinge bone.
bool WriteDoorLeaf(xCDemoDataTree& tree)
{
    return WriteRigidSkinnedBox(tree, c_szGraphs, c_szDoorLeaf, c_szDoorMaterial, {c_szHinge}, c_szHinge,
                                xCVec3(0.5f, 0.5f, 0.0f), xCVec3(1.06f, 2.15f, 0.08f), xCVec3(0.02f, 0.0f, 0.0f));
}

bool WriteFlapClip(xCDemoDataTree& tree, xSFlapClip const& clip)
{
    xCTResourcePtr<xCAnimation> pClip = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    if (pClip.IsNull())
        return false;
    xCAnimationTrack& rTrack = pClip->_AddTrack(xCTStr<char>(c_szHinge));
    constexpr unsigned c_uKeys = 9;
    for (unsigned k = 0; k < c_uKeys; ++k)
    {
        float const t = float(k) / float(c_uKeys - 1);
        // Eased in and out; a rattle goes there and back twice.
        float const fEase = clip.m_bRattle ? std::fabs(std::sin(t * 2.0f * c_fKmPi))
                                           : 0.5f - 0.5f * std::cos(t * c_fKmPi);
        float const fAngle = clip.m_fFrom + (clip.m_fTo - clip.m_fFrom) * fEase;
        rTrack.AddEndKey(t * clip.m_fDuration, xCAnimKeyTr(HingeRotation(fAngle), xCVec3::Null), false);
    }
    pClip->RecomputeDuration();
    return tree.WriteCooked(c_szMeshes, clip.m_szPath, *xTGetMetaClassOf<xCAnimation>(), *pClip);
}

bool WriteHeroDoorClip(xCDemoDataTree& tree, xSHeroDoorClip const& clip)
{
    xCTResourcePtr<xCAnimation> pClip = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    if (pClip.IsNull())
        return false;
    constexpr unsigned c_uKeys = 10;
    for (char const* szBone :
         {"Bip01", "HIM:LeftHand", "Bip01 L Foot", "Bip01 R Foot", "HIM:Head_GRP", "HIM:RightHand"})
    {
        xCTStr<char> const sBone(szBone);
        xCAnimationTrack& rTrack = pClip->_AddTrack(sBone);
        for (unsigned k = 0; k < c_uKeys; ++k)
        {
            float const t = float(k) / float(c_uKeys - 1);
            float const fReach = clip.m_fReach * std::sin(t * c_fKmPi);
            xCVec3 v3Pos = xCVec3::Null;
            xCQuaternion qRot = xCQuaternion::Identity;
            if (sBone == "Bip01"_xs)
            {
                // The settings' snap positions, the front one turned to face -Z.
                v3Pos = xCVec3(0.55f, 0.0f, clip.m_bFront ? 1.0f : -1.0f);
                qRot = clip.m_bFront ? HingeRotation(c_fKmPi) : xCQuaternion::Identity;
            }
            else if (sBone == "HIM:Head_GRP"_xs)
                v3Pos = xCVec3(0.0f, 1.6f, 0.0f);
            // The match's hand stays up where the lit animatics hold it, in the
            // view's lower half, and reaches forward; the other hand stays by it.
            else if (sBone == "HIM:LeftHand"_xs)
                v3Pos = xCVec3(0.10f, 1.34f + 0.05f * fReach, 0.45f + fReach);
            else if (sBone == "HIM:RightHand"_xs)
                v3Pos = xCVec3(-0.10f, 1.31f, 0.45f);
            else if (sBone == "Bip01 L Foot"_xs)
                v3Pos = xCVec3(0.1f, 0.0f, 0.0f);
            else if (sBone == "Bip01 R Foot"_xs)
                v3Pos = xCVec3(-0.1f, 0.0f, 0.0f);
            rTrack.AddEndKey(t * c_fHeroDoorDuration, xCAnimKeyTr(qRot, v3Pos), false);
        }
    }
    pClip->RecomputeDuration();
    return tree.WriteCooked(c_szMeshes, clip.m_szPath, *xTGetMetaClassOf<xCAnimation>(), *pClip);
}

xCMatrix4 Placement(xCQuaternion const& rotation, xCVec3 const& position)
{
    xCMatrix4 m = xCMatrix4::Identity;
    m.SetOrientation(rotation);
    m.SetTranslation(position);
    return m;
}

void AddHeroDoorAlternate(xCExternalAnimaticsGroup& group, char const* clip)
{
    group.AddAlternate()->m_rrAnimation = xCTResourceRef<xCAnimation>(Ref(c_szMeshes, clip));
}

xCKmDoorSettingsGo* NewDoorSettings()
{
    auto* const pSettings = new xCKmDoorSettingsGo();
    pSettings->SetGoName(xCTStr<char>(c_szHouseDoorSettings));
    // The front detects the hero within 3 m of the leaf, the back (where the
    // open leaf stands) within 2 m, both across its width.
    pSettings->m_oFrontDetect = xCExtentUnion(xCVec3(1.2f, 1.5f, 1.5f));
    pSettings->m_oBackDetect = xCExtentUnion(xCVec3(1.2f, 1.5f, 1.0f));
    pSettings->SetFrontDetectPos(xCVec3(0.55f, 0.0f, 1.5f));
    pSettings->SetBackDetectPos(xCVec3(0.55f, 0.0f, -1.0f));
    // The leaf's colliders: shut across the doorway, open along its hinge side.
    pSettings->m_v3ColliderHalfExtent = xCVec3(0.53f, 1.075f, 0.04f);
    pSettings->m_m4ClosedColliderLocalTransform = Placement(xCQuaternion::Identity, xCVec3(0.55f, 1.075f, 0.0f));
    float const fAlong = 0.55f * std::cos(c_fOpenAngle), fAcross = 0.55f * std::sin(c_fOpenAngle);
    pSettings->m_m4OpenToBackColliderLocalTransform =
        Placement(HingeRotation(c_fOpenAngle), xCVec3(fAlong, 1.075f, -fAcross));
    pSettings->m_m4OpenToFrontColliderLocalTransform =
        Placement(HingeRotation(-c_fOpenAngle), xCVec3(fAlong, 1.075f, fAcross));
    // Every opening plays the open flap (the doors swing to their back), every
    // closing the close flap.
    for (unsigned i = 0; i < xCKmDoorSettingsGo::c_uFlapCount; ++i)
    {
        unsigned const uClip = i >= xCKmDoorSettingsGo::eFlapFailL    ? eFail
                               : i >= xCKmDoorSettingsGo::eFlapCloseL ? eClose
                                                                      : eOpen;
        pSettings->_GrabFlapAnimation(i) = xCTResourceRef<xCAnimation>(Ref(c_szMeshes, c_aFlapClips[uClip].m_szPath));
    }
    for (bool const bFront : {true, false})
        for (bool const bLight : {false, true})
        {
            unsigned const uSide = bFront ? 0u : 1u;
            AddHeroDoorAlternate(pSettings->GrabPushHeroAnimaticsGroup(bFront, bLight), c_aHeroDoorClips[ePush + uSide].m_szPath);
            AddHeroDoorAlternate(pSettings->GrabPullHeroAnimaticsGroup(bFront, bLight), c_aHeroDoorClips[ePush + uSide].m_szPath);
            AddHeroDoorAlternate(pSettings->GrabCloseHeroAnimaticsGroup(bFront, bLight),
                                 c_aHeroDoorClips[eClosing + uSide].m_szPath);
            AddHeroDoorAlternate(pSettings->GrabFailHeroAnimaticsGroup(bFront, bLight),
                                 c_aHeroDoorClips[eFailing + uSide].m_szPath);
        }
    pSettings->m_rrActionPicture = xCTResourceRef<xCTexture>(Ref(c_szTextures, c_szHouseDoorPicture));
    return pSettings;
}

// A door at the hinge, its front facing -X (the side one comes from), its
// leaf across the doorway along +Z, swinging to its back.
xCKmDoorGo* NewDoor(char const* name, float x)
{
    auto* const pDoor = new xCKmDoorGo();
    pDoor->SetGoName(xCTStr<char>(name));
    pDoor->m_pSettings.SetTargetName(xCTStr<char>(c_szHouseDoorSettings));
    pDoor->SetInitialPos(xCVec3(x, 0.0f, -0.55f));
    pDoor->SetInitialRot(xKmYawRotation(-0.5f * c_fKmPi));
    pDoor->m_bTurnsToFront = false;
    pDoor->m_bInitClosed = true;
    // Shut, the doorway's polygons (across the wall's thickness) are
    // obstructed; open, those the leaf sweeps at the back.
    pDoor->m_oCloseArea.m_b3LocalBounds = xCBox3(xCVec3(-0.3f, -1.0f, -0.9f), xCVec3(1.4f, 2.5f, 0.5f));
    pDoor->m_oOpenArea.m_b3LocalBounds = xCBox3(xCVec3(-0.3f, -1.0f, -1.4f), xCVec3(0.5f, 2.5f, 0.0f));
    return pDoor;
}
} // namespace

void AddHouseDoorEntries(xCDemoDataTree& tree)
{
    for (char const* szShader :
         {c_szSkinnedShader, c_szSkinnedVertex, c_szSkinnedPixel, c_szGlowShader, c_szGlowVertex, c_szGlowPixel})
        tree.AddEntry(c_szShaders, szShader, ".gen", true);
    tree.AddEntry(c_szMaterials, c_szDoorMaterial);
    tree.AddEntry(c_szGraphs, c_szDoorLeaf);
    for (xSFlapClip const& rClip : c_aFlapClips)
        tree.AddEntry(c_szMeshes, rClip.m_szPath);
    for (xSHeroDoorClip const& rClip : c_aHeroDoorClips)
        tree.AddEntry(c_szMeshes, rClip.m_szPath);
}

bool WriteHouseDoorResources(xCDemoDataTree& tree)
{
    if (!WriteSkinnedShader(tree) || !WriteDoorMaterials(tree) || !WriteDoorLeaf(tree))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the doors' shader, materials or leaf");
        return false;
    }
    for (xSFlapClip const& rClip : c_aFlapClips)
        if (!WriteFlapClip(tree, rClip))
        {
            xLog(xSLogLevel::Error, c_szTag, "cannot write the flap clip %s", rClip.m_szPath);
            return false;
        }
    for (xSHeroDoorClip const& rClip : c_aHeroDoorClips)
        if (!WriteHeroDoorClip(tree, rClip))
        {
            xLog(xSLogLevel::Error, c_szTag, "cannot write the hero's door clip %s", rClip.m_szPath);
            return false;
        }
    return true;
}

void AddHouseDoors(xCGameLevel& house)
{
    house.AddGameObject(*NewDoorSettings());
    // The first door asks for a burning match (the conditions' default).
    house.AddGameObject(*NewDoor(c_szHouseDoor, c_fHouseFirstDoorX));
    // The key door asks for the key, which it keeps, and no light.
    xCKmDoorGo* const pKeyDoor = NewDoor(c_szHouseKeyDoor, c_fHouseKeyDoorX);
    for (xCKmCondition* pCondition : {&pKeyDoor->m_oConditionFront, &pKeyDoor->m_oConditionBack})
    {
        pCondition->m_bNeedsHandLight = false;
        pCondition->m_pInventoryItemCondition.SetTargetName(xCTStr<char>(c_szHouseKey));
        pCondition->m_eInventoryItemLoose = xSKmConditionInventoryItemLoose::Once;
    }
    house.AddGameObject(*pKeyDoor);
}
} // namespace xDemoData
