// The demo house's interactive objects: the inventory with its matches (at
// most 8; the hero's start fills it to the 8 he may carry, whatever the
// item's own start of 5) and key items, the second room's table with a
// pick-up of 3 matches, a note on the wall to read, a chair to save on with
// its last-chance pick-up, their texts and the hero's clips for them; and
// what touch play needs: the hero's mark, a spawn point, a clickable zone
// before the back wall, a carpet ground zone and a puddle effect zone.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"
#include "Platform/Host/Tools/DemoData/xDemoHouse.h"

#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Physics/Game/xGoCptStaticShapeList.h"
#include "Common/Physics/Game/xStaticColMeshGO.h"
#include "Game/Doors/xKmDoorGo.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Hero/xKmHeroMath.h"
#include "Game/Story/xKmInteractionCineBlocs.h"
#include "Game/Touch/xKmClickableZoneGo.h"
#include "Game/Touch/xKmFxZoneGo.h"
#include "Game/Touch/xKmGroundZoneGo.h"
#include "Game/Touch/xKmSpawnPointGo.h"
#include "Game/World/xKmInventoryGo.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Game/Zones/xKmActionZoneGo.h"
#include "Game/Zones/xKmActionZoneSettingsGo.h"
#include "Game/Zones/xKmPickupGo.h"
#include "Game/Zones/xKmSaveGo.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace xDemoData
{
namespace
{
constexpr char c_szTag[] = "xDemoHouse";

xCResourceRef Ref(char const* archive, char const* path)
{
    return xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr);
}

// The house's sentences, in the text archive.
constexpr char c_szTextes[] = "Textes";
using xTRows = std::vector<std::pair<char const*, char const*>>;
xTRows const& HouseTexts()
{
    static xTRows const s_vRows = {
        {"HOUSE_Note", "The key to the far room lies in this room's far corner."},
        {"HOUSE_Key", "A key."},
        {"HOUSE_Matches", "Three more matches."},
        {"HOUSE_Full", "I cannot carry more matches."},
        {"HOUSE_FullLeft", "I leave the rest here."},
        {"HOUSE_Saved", "Rested. The night goes on."},
        {"HOUSE_DoorDark", "Too dark to find the handle."},
    };
    return s_vRows;
}

// The hero's clips of the house's objects, on his skeleton: his root keeps
// still, his hand reaches out and back, his head lowers when he sits.
struct xSHeroActionClip
{
    char const* m_szPath;
    float m_fDuration;
    float m_fReach;
    float m_fHeadFrom, m_fHeadTo;
};
constexpr char c_szPickupClip[] = "Hero/PickUp.xanm";
constexpr char c_szSitClip[] = "Hero/SitDown.xanm";
constexpr char c_szStandClip[] = "Hero/StandUp.xanm";
constexpr xSHeroActionClip c_aActionClips[] = {
    {c_szPickupClip, 1.5f, 0.4f, 1.6f, 1.6f},
    {c_szSitClip, 1.5f, 0.0f, 1.6f, 1.1f},
    {c_szStandClip, 1.5f, 0.0f, 1.1f, 1.6f},
};

bool WriteActionClip(xCDemoDataTree& tree, xSHeroActionClip const& clip)
{
    xCTResourcePtr<xCAnimation> pClip = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    if (pClip.IsNull())
        return false;
    constexpr unsigned c_uKeys = 10;
    for (char const* szBone : {"Bip01", "HIM:LeftHand", "Bip01 L Foot", "Bip01 R Foot", "HIM:Head_GRP"})
    {
        xCTStr<char> const sBone(szBone);
        xCAnimationTrack& rTrack = pClip->_AddTrack(sBone);
        for (unsigned k = 0; k < c_uKeys; ++k)
        {
            float const t = float(k) / float(c_uKeys - 1);
            float const fReach = clip.m_fReach * std::sin(t * c_fKmPi);
            xCVec3 v3Pos = xCVec3::Null;
            if (sBone == "HIM:Head_GRP"_xs)
                v3Pos = xCVec3(0.0f, clip.m_fHeadFrom + (clip.m_fHeadTo - clip.m_fHeadFrom) * t, 0.0f);
            else if (sBone == "HIM:LeftHand"_xs)
                v3Pos = xCVec3(0.25f, 1.0f - 0.3f * fReach, 0.3f + fReach);
            else if (sBone == "Bip01 L Foot"_xs)
                v3Pos = xCVec3(0.1f, 0.0f, 0.0f);
            else if (sBone == "Bip01 R Foot"_xs)
                v3Pos = xCVec3(-0.1f, 0.0f, 0.0f);
            rTrack.AddEndKey(t * clip.m_fDuration, xCAnimKeyTr(xCQuaternion::Identity, v3Pos), false);
        }
    }
    pClip->RecomputeDuration();
    return tree.WriteCooked(c_szMeshes, clip.m_szPath, *xTGetMetaClassOf<xCAnimation>(), *pClip);
}

bool WriteHouseTexts(xCDemoDataTree& tree) { return WriteDemoLocalText(tree, c_szHouseTexts, HouseTexts()); }

void SetSentence(xCKmLocalSentence& sentence, char const* id)
{
    sentence.m_oSentence.Set(xCTStr<char>(c_szTextes), xCTStr<char>(c_szHouseTexts), xCTStr<char>(id));
}

void AddAlternate(xCExternalAnimaticsGroup& group, char const* clip)
{
    group.AddAlternate()->m_rrAnimation = xCTResourceRef<xCAnimation>(Ref(c_szMeshes, clip));
}

xCKmInventoryItemGo* NewItem(char const* name, unsigned initial, unsigned maximum)
{
    auto* const pItem = new xCKmInventoryItemGo();
    pItem->SetGoName(xCTStr<char>(name));
    pItem->m_sItemId = xCTStr<char>(name);
    pItem->m_uInitialCount = initial;
    pItem->m_uMaxCount = maximum;
    pItem->m_rrIcon = Ref(c_szTextures, c_szWhite);
    return pItem;
}

// The matches' icon: a dark matchbox with a striking strip along its top,
// dark where the count's white label stands (its lower right half).
bool WriteMatchesIcon(xCDemoDataTree& tree)
{
    return tree.WriteCookedTexture(c_szTextures, c_szHouseMatchesIcon, 16, 16, [](unsigned, unsigned y, xUInt8* rgba) {
        bool const bStrip = y < 3;
        rgba[0] = bStrip ? c_au8HouseMatchesIconStripRgb[0] : c_au8HouseMatchesIconRgb[0];
        rgba[1] = bStrip ? c_au8HouseMatchesIconStripRgb[1] : c_au8HouseMatchesIconRgb[1];
        rgba[2] = bStrip ? c_au8HouseMatchesIconStripRgb[2] : c_au8HouseMatchesIconRgb[2];
        rgba[3] = 255;
    });
}

// A 32 x 32 picture of one colour whose alpha is the shape's cover of each
// texel, sampled 4 x 4 for smooth edges.
bool WriteShapePicture(xCDemoDataTree& tree, char const* path, xUInt8 const (&rgb)[3],
                       std::function<bool(float x, float y)> const& inside)
{
    return tree.WriteCookedTexture(c_szTextures, path, 32, 32, [&](unsigned x, unsigned y, xUInt8* rgba) {
        unsigned uCover = 0;
        for (unsigned j = 0; j < 4; ++j)
            for (unsigned i = 0; i < 4; ++i)
                uCover += inside(float(x) + (float(i) + 0.5f) / 4.0f, float(y) + (float(j) + 0.5f) / 4.0f) ? 1u : 0u;
        rgba[0] = rgb[0];
        rgba[1] = rgb[1];
        rgba[2] = rgb[2];
        rgba[3] = xUInt8(uCover * 255u / 16u);
    });
}

bool InBox(float x, float y, float left, float top, float right, float bottom)
{
    return x >= left && x < right && y >= top && y < bottom;
}

bool InDisc(float x, float y, float cx, float cy, float radius)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// The key lying flat: a ring bow on the left, its shaft to the right with
// two bits below.
bool InKey(float x, float y)
{
    bool const bBow = InDisc(x, y, 9.0f, 16.0f, 6.5f) && !InDisc(x, y, 9.0f, 16.0f, 3.2f);
    return bBow || InBox(x, y, 15.0f, 14.5f, 29.0f, 17.5f) || InBox(x, y, 21.0f, 17.5f, 23.5f, 22.5f) ||
           InBox(x, y, 25.5f, 17.5f, 28.5f, 21.0f);
}

// A door: its frame's outline, its panel's edge and its knob.
bool InDoor(float x, float y)
{
    bool const bFrame = InBox(x, y, 8.0f, 3.0f, 24.0f, 30.0f) && !InBox(x, y, 10.5f, 5.5f, 21.5f, 30.0f);
    return bFrame || InBox(x, y, 4.0f, 28.0f, 28.0f, 30.0f) || InDisc(x, y, 18.5f, 17.5f, 1.8f);
}

// An open hand, fingers up: the palm, four fingers and the thumb.
bool InHand(float x, float y)
{
    auto const InFinger = [&](float cx, float top, float bottom) {
        return InBox(x, y, cx - 1.2f, top, cx + 1.2f, bottom) || InDisc(x, y, cx, top, 1.2f);
    };
    bool const bPalm = InBox(x, y, 9.0f, 14.0f, 23.0f, 25.0f) || InDisc(x, y, 16.0f, 24.0f, 6.5f);
    bool const bFingers = InFinger(10.6f, 8.0f, 15.0f) || InFinger(14.2f, 5.0f, 15.0f) ||
                          InFinger(17.8f, 5.5f, 15.0f) || InFinger(21.4f, 8.5f, 15.0f);
    // The thumb along the line from (10, 22) to (4, 14), 1.7 texels round it.
    float const fT = std::clamp(((x - 10.0f) * -6.0f + (y - 22.0f) * -8.0f) / 100.0f, 0.0f, 1.0f);
    bool const bThumb = InDisc(x, y, 10.0f - 6.0f * fT, 22.0f - 8.0f * fT, 1.7f);
    return bPalm || bFingers || bThumb;
}

// The on-screen stick's circle: a white ring, clear inside and out.
bool WriteStickCircle(xCDemoDataTree& tree)
{
    return tree.WriteCookedTexture(c_szGameFontArchive, c_szHouseStickCircle, 64, 64, [](unsigned x, unsigned y, xUInt8* rgba) {
        float const fX = float(x) + 0.5f - 32.0f, fY = float(y) + 0.5f - 32.0f;
        float const fRadius = std::sqrt(fX * fX + fY * fY);
        rgba[0] = rgba[1] = rgba[2] = 255;
        rgba[3] = fRadius >= 26.0f && fRadius <= 31.0f ? 255 : 0;
    });
}

// A box of the house's furniture: the room's box mesh scaled, in a material
// of the room's.
template <class T>
T* NewFurniture(char const* name, xCVec3 const& min, xCVec3 const& max, char const* material)
{
    auto* const pObject = new T();
    pObject->SetGoName(xCTStr<char>(name));
    xCGoCptGeometry& rGeometry = pObject->Ui_GetGeoCpt();
    rGeometry.SetContrainedToUniformScale(false);
    rGeometry.SetGeometryRef(Ref(c_szMeshes, c_szBox));
    rGeometry.GrabMatOverride(0) = Ref(c_szMaterials, material);
    pObject->SetInitialPos((min + max) * 0.5f);
    pObject->SetInitialScale(max - min);
    return pObject;
}

// A pick-up of matches: the hero stands within its box, no light needed.
xCKmPickupGo* NewMatchesPickup(char const* name, xCVec3 const& pos, unsigned count, xCVec3 const& reach)
{
    auto* const pPickup = new xCKmPickupGo();
    pPickup->SetGoName(xCTStr<char>(name));
    pPickup->SetInitialPos(pos);
    pPickup->GrabExtent() = xCExtentUnion(reach);
    pPickup->m_uInitialGainCount = count;
    pPickup->m_pItem.SetTargetName(xCTStr<char>(c_szHouseMatches));
    pPickup->m_pSettings.SetTargetName("PickupSettings"_xs);
    pPickup->m_oCondition.m_bNeedsHandLight = false;
    // A matchbox (large, to be seen across the room): the room's box, 24 x 6 x 14 cm, in the front wall's purple.
    xCGoCptGeometry& rBox = pPickup->GrabGeometry();
    rBox.SetContrainedToUniformScale(false);
    rBox.SetGeometryRef(Ref(c_szMeshes, c_szBox));
    rBox.GrabMatOverride(0) = Ref(c_szMaterials, "Room/WallFront.mat.xt");
    rBox.SetScale(xCVec3(0.24f, 0.06f, 0.14f));
    SetSentence(pPickup->m_oTriggerSuccessSentence, "HOUSE_Matches");
    SetSentence(pPickup->m_oTriggerFullSentence, "HOUSE_Full");
    SetSentence(pPickup->m_oTriggerFullLeftSentence, "HOUSE_FullLeft");
    return pPickup;
}
} // namespace

void AddHouseObjectEntries(xCDemoDataTree& tree)
{
    tree.AddEntry(c_szTextes, c_szHouseTexts);
    tree.AddEntry(c_szTextures, c_szHouseMatchesIcon);
    for (char const* szPicture : {c_szHouseKeyIcon, c_szHouseDoorPicture, c_szHousePickupPicture})
        tree.AddEntry(c_szTextures, szPicture);
    tree.AddEntry(c_szGameFontArchive, c_szHouseStickCircle);
    for (xSHeroActionClip const& rClip : c_aActionClips)
        tree.AddEntry(c_szMeshes, rClip.m_szPath);
}

bool WriteHouseObjectResources(xCDemoDataTree& tree)
{
    if (!WriteHouseTexts(tree))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the text %s/%s", c_szTextes, c_szHouseTexts);
        return false;
    }
    if (!WriteMatchesIcon(tree))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the texture %s/%s", c_szTextures, c_szHouseMatchesIcon);
        return false;
    }
    xUInt8 const au8White[3] = {255, 255, 255};
    struct xSPicture
    {
        char const* m_szPath;
        xUInt8 const (&m_au8Rgb)[3];
        bool (*m_pfInside)(float, float);
    };
    for (xSPicture const& rPicture : {xSPicture{c_szHouseKeyIcon, c_au8HouseKeyIconRgb, &InKey},
                                      xSPicture{c_szHouseDoorPicture, au8White, &InDoor},
                                      xSPicture{c_szHousePickupPicture, au8White, &InHand}})
        if (!WriteShapePicture(tree, rPicture.m_szPath, rPicture.m_au8Rgb, rPicture.m_pfInside))
        {
            xLog(xSLogLevel::Error, c_szTag, "cannot write the texture %s/%s", c_szTextures, rPicture.m_szPath);
            return false;
        }
    if (!WriteStickCircle(tree))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the texture %s/%s", c_szGameFontArchive, c_szHouseStickCircle);
        return false;
    }
    for (xSHeroActionClip const& rClip : c_aActionClips)
        if (!WriteActionClip(tree, rClip))
        {
            xLog(xSLogLevel::Error, c_szTag, "cannot write the hero's clip %s", rClip.m_szPath);
            return false;
        }
    return true;
}

void AddHouseObjects(xCGameLevel& house, xCKmHeroGo& hero)
{
    // The inventory and its items; the hero counts his matches in the first.
    auto* const pInventory = new xCKmInventoryGo();
    pInventory->SetGoName(xCTStr<char>(c_szHouseInventory));
    pInventory->m_oFont = Ref(c_szUi, c_szFont);
    house.AddGameObject(*pInventory);
    xCKmInventoryItemGo* const pMatches = NewItem(c_szHouseMatches, 5, 8);
    pMatches->m_rrIcon = Ref(c_szTextures, c_szHouseMatchesIcon);
    house.AddGameObject(*pMatches);
    xCKmInventoryItemGo* const pKeyItem = NewItem(c_szHouseKey, 0, 1);
    pKeyItem->m_rrIcon = Ref(c_szTextures, c_szHouseKeyIcon);
    house.AddGameObject(*pKeyItem);
    hero.m_oMatchesItem.SetTargetName(xCTStr<char>(c_szHouseMatches));

    // The table, solid, in the second room's floor colour.
    auto* const pTable = NewFurniture<xCStaticColMeshGO>("Table", c_v3HouseTableMin, c_v3HouseTableMax,
                                                         "House/RoomTwoFloor.mat.xt");
    pTable->SetColGeometryRef(Ref(c_szMeshes, c_szBoxCollision));
    pTable->GrabShapeList().m_oFilter.Set(0x0009, 0xFFFE);
    house.AddGameObject(*pTable);

    // What a pick-up plays: the hand reaching out, its trigger half a second in.
    auto* const pPickupSettings = new xCKmActionZoneSettingsGo();
    pPickupSettings->SetGoName("PickupSettings"_xs);
    pPickupSettings->m_rrActionPicture = xCTResourceRef<xCTexture>(Ref(c_szTextures, c_szHousePickupPicture));
    AddAlternate(pPickupSettings->m_oHeroSuccessAnimatics, c_szPickupClip);
    AddAlternate(pPickupSettings->m_oHeroSuccessWithHandLightAnimatics, c_szPickupClip);
    for (xCExternalAnimaticsGroup* pGroup :
         {&pPickupSettings->m_oHeroSuccessAnimatics, &pPickupSettings->m_oHeroSuccessWithHandLightAnimatics})
    {
        xCCinematic& rCinematic = pGroup->GetAlternate(0)->m_oCinematic;
        rCinematic.SetDuration(1.5f);
        auto* const pTrigger = new xCKmActionZoneSettingsCineBloc();
        pTrigger->m_fStartTime = 0.5f;
        rCinematic.AddBloc(*pTrigger);
    }
    house.AddGameObject(*pPickupSettings);

    // Three matches on the table; the hero reaches them from its front.
    xCVec3 const v3TableTop((c_v3HouseTableMin.m_fX + c_v3HouseTableMax.m_fX) * 0.5f, c_v3HouseTableMax.m_fY,
                            (c_v3HouseTableMin.m_fZ + c_v3HouseTableMax.m_fZ) * 0.5f);
    house.AddGameObject(*NewMatchesPickup("MatchesPickup", v3TableTop, 3, xCVec3(1.5f, 1.5f, 1.8f)));

    // The key door's key on the floor of the second room's front right corner.
    xCKmPickupGo* const pKey = NewMatchesPickup("KeyPickup", xCVec3(11.8f, 0.03f, 3.2f), 1, xCVec3(1.0f, 1.5f, 1.0f));
    pKey->m_pItem.SetTargetName(xCTStr<char>(c_szHouseKey));
    pKey->GrabGeometry().GrabMatOverride(0) = Ref(c_szMaterials, "Room/WallRight.mat.xt");
    pKey->GrabGeometry().SetScale(xCVec3(0.2f, 0.04f, 0.08f));
    SetSentence(pKey->m_oTriggerSuccessSentence, "HOUSE_Key");
    house.AddGameObject(*pKey);

    // The note on the second room's back wall, read from within 2 m of it.
    auto* const pNoteSheet = NewFurniture<xCStaticMeshGO>("NoteSheet", xCVec3(9.85f, 1.3f, -4.0f),
                                                          xCVec3(10.15f, 1.7f, -3.98f), "Room/Ceiling.mat.xt");
    house.AddGameObject(*pNoteSheet);
    auto* const pNote = new xCKmActionZoneGo();
    pNote->SetGoName("Note"_xs);
    pNote->SetInitialPos(xCVec3(10.0f, 1.0f, -3.0f));
    pNote->m_oExtent = xCExtentUnion(xCVec3(1.0f, 1.0f, 1.0f));
    pNote->m_oCondition.m_bNeedsHandLight = false;
    SetSentence(pNote->m_oTriggerSuccessSentence, "HOUSE_Note");
    house.AddGameObject(*pNote);

    // The chair, 2 m right of the table (out of the pick-up's reach): the hero sits down facing the room, saves
    // and stands up; with few matches left its last-chance pick-up comes back.
    auto* const pChairSettings = new xCKmSaveSettingsGo();
    pChairSettings->SetGoName("ChairSettings"_xs);
    // The seat, in the chair's frame.
    pChairSettings->m_v3SitDownPos = xCVec3(0.0f, 0.0f, 0.3f);
    AddAlternate(pChairSettings->m_oSitDownAnim, c_szSitClip);
    AddAlternate(pChairSettings->m_oStandUpAnim, c_szStandClip);
    SetSentence(pChairSettings->m_oSaveDoneSentence, "HOUSE_Saved");
    house.AddGameObject(*pChairSettings);
    house.AddGameObject(*NewFurniture<xCStaticMeshGO>("ChairSeat", xCVec3(10.55f, 0.0f, -2.5f), xCVec3(11.05f, 0.45f, -2.0f),
                                                      "House/RoomTwoFloor.mat.xt"));
    auto* const pChair = new xCKmSaveGo();
    pChair->SetGoName("Chair"_xs);
    pChair->SetInitialPos(xCVec3(10.8f, 0.0f, -2.25f));
    // Its front (+Z) toward the room's middle.
    pChair->SetInitialRot(xKmYawRotation(0.0f));
    pChair->m_pSettings.SetTargetName("ChairSettings"_xs);
    pChair->m_pLastChancePickup.SetTargetName("LastChancePickup"_xs);
    house.AddGameObject(*pChair);
    // Hidden and inactive until the chair offers it.
    xCKmPickupGo* const pLastChance =
        NewMatchesPickup("LastChancePickup", xCVec3(10.8f, 0.45f, -2.25f), 2, xCVec3(0.8f, 1.5f, 1.0f));
    pLastChance->SetVisibleOnStart(false);
    house.AddGameObject(*pLastChance);

    // Touch play: the mark on the floor where the hero walks to (hidden until
    // he walks), a spawn point at his start, a zone before the back wall
    // that walks him there facing it, a carpet in the first room's middle
    // and a puddle in its front-left corner.
    auto* const pMark = NewFurniture<xCStaticMeshGO>("HeroMark", xCVec3(-0.15f, 0.0f, -0.15f), xCVec3(0.15f, 0.01f, 0.15f),
                                                     "Room/Ceiling.mat.xt");
    pMark->SetVisibleOnStart(false);
    house.AddGameObject(*pMark);
    hero.m_oHeroMark.SetTargetName("HeroMark"_xs);
    auto* const pSpawn = new xCKmSpawnPointGo();
    pSpawn->SetGoName("HeroSpawn"_xs);
    pSpawn->SetInitialPos(xCVec3(0.0f, 0.0f, 3.5f));
    pSpawn->SetInitialRot(xKmYawRotation(c_fKmPi));
    house.AddGameObject(*pSpawn);
    auto* const pZone = new xCKmClickableZoneGo();
    pZone->SetGoName("BackWallZone"_xs);
    pZone->SetInitialPos(xCVec3(0.0f, 1.5f, -3.8f));
    pZone->GrabExtent() = xCExtentUnion(xCVec3(1.5f, 1.5f, 0.3f));
    pZone->m_v3Destination = xCVec3(0.0f, 0.0f, -2.5f);
    pZone->m_v3Facing = xCVec3(0.0f, 1.0f, -4.0f);
    pZone->m_bWalkToPoint = true;
    house.AddGameObject(*pZone);
    auto* const pCarpet = new xCKmGroundZoneGo();
    pCarpet->SetGoName("Carpet"_xs);
    pCarpet->SetInitialPos(xCVec3(0.0f, 0.5f, 0.0f));
    pCarpet->GrabExtent() = xCExtentUnion(xCVec3(2.0f, 0.6f, 1.5f));
    pCarpet->m_eGround = xSKmGround::Carpet;
    house.AddGameObject(*pCarpet);
    auto* const pPuddleSettings = new xCKmFxZoneSettingsGo();
    pPuddleSettings->SetGoName("PuddleFx"_xs);
    house.AddGameObject(*pPuddleSettings);
    auto* const pPuddle = new xCKmFxZoneGo();
    pPuddle->SetGoName("Puddle"_xs);
    pPuddle->SetInitialPos(xCVec3(-3.0f, 0.3f, 3.0f));
    pPuddle->GrabExtent() = xCExtentUnion(xCVec3(0.8f, 0.4f, 0.8f));
    pPuddle->m_pSettings.SetTargetName("PuddleFx"_xs);
    pPuddle->m_bFixedHeight = true;
    pPuddle->m_fFixedHeight = 0.01f;
    house.AddGameObject(*pPuddle);
    // The doors say why they stay shut in the dark.
    for (xCGameObject* pObject : house.GetGameObjects())
        if (auto* const pDoor = dynamic_cast<xCKmDoorGo*>(pObject))
            SetSentence(pDoor->m_oMissLightSentence, "HOUSE_DoorDark");
}
} // namespace xDemoData
