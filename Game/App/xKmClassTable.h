// The fixed identity of every reflected class of the game layer, one row per
// class: the name as the registry knows it, the class id (or the composite
// identity of a template instance), the reflected super class, the variant of
// its registration, its marks, the subsystem whose code holds the body, and
// the declared C++ base where it differs from the reflected one. Level, save,
// profile and options files name classes by these ids, so a class takes its
// id from here: xMETA_CLASS(xCKmHeroGo, xCPosRotGo, xKmClassId("xCKmHeroGo")).
// A class whose reflected base differs from its C++ base names the reflected
// one in xMETA_CLASS.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

// Keeps the class identities in one constant table and offers lookups by name over it. A name goes
// through xKmFindClassIndex, a linear search that works both in the compiler and at run time;
// xKmClassId turns the result into an id during compilation, while xKmFindClassRow hands out the
// whole row at run time. A row can then go to xKmComposeClassIdentity, which writes the form the
// registry searches by. Nothing here changes after compilation, so the lookups need no set-up and
// no order of calls.
class xCMetaTypeFullId;

// The struct serves only as a scope: the enumerators are written xSKmClassKind::eFull and don't
// spill short names such as eEnum into every unit that includes the table.
struct xSKmClassKind
{
    // Stored in one byte. The kind is independent of the abstract mark, which each row states for
    // itself: xIKmMessageGs is eFull and abstract. A kind-only class may also be the base of a
    // full one, as xIKmWindowDescGs is for xCKmPauseGs.
    enum EType : xUInt8
    {
        // A full meta class: creatable unless abstract.
        eFull,
        // A full meta class over the null class: no reflected super class.
        eNoBase,
        // A kind-only meta class (no size, no construction), always abstract.
        eKindOnly,
        // An enumeration: size and alignment 4, found by its plain id.
        eEnum,
        // The object-reference, buffer-of-pointers and vector-of-pointers families.
        eGoPtr,
        // Such a row has three ids and no reflected base: the family's id, the pointer entry, then
        // the class pointed to, as in {0x10CCA87, 0x7CE80B, 0x7800258}, where the last is the id
        // of xCKmFModEventMixCategory. An eGoPtr row has just two, without a pointer entry, and
        // names xIGoPtr as its base.
        eBuffer,
        // The longest identity, with four ids: the pointer entry comes third and the class pointed
        // to last. It fills m_au32Ids completely, so a family with a longer identity needs a
        // larger array first.
        eVector,
    };
};

// The pointer entry of the buffer and vector rows' identities.
inline constexpr xUInt32 c_u32KmPointerKindId = 0x7CE80B;

// An aggregate filled by position in the table below, so the order of the fields is part of the
// table's format. Several fields are strings: swapping m_szSubsystem and m_szDeclaredBase, for
// instance, would still compile and silently exchange their meaning in every row. Giving the
// struct a constructor would stop the brace lists from working as they do.
struct xSKmClassRow
{
    // The marks are separate bits of m_u8Marks, so one row can carry both as 1 | 2 = 3. A further
    // mark must take the next free bit, 4, and not the next number, 3. Being static, these
    // constants take no room in a row.
    static constexpr xUInt8 c_u8Abstract = 1;
    static constexpr xUInt8 c_u8Obsolete = 2;

    // Compared character by character and with case, so a template instance must be asked for with
    // exactly the spelling of its row, down to the spaces and the 0u in
    // "xCTVector<xCKmFModEventMixCategory*, xCBasicAllocator, 0u>".
    char const* m_szName;
    // The composite identity, pairs with the const flag clear; a plain class has one id.
    xUInt32 m_au32Ids[4];
    // How many entries of m_au32Ids count, from 1 to 4. It is written by hand and must agree with
    // the braces before it: the unused entries are filled with zero and nothing else tells them
    // from real ids. With 3 instead of 4, the vector row would lose its last id, and GetId would
    // return the pointer entry 0x7CE80B.
    xUInt8 m_u8IdCount;
    // Empty for no reflected super class (none, container, enumeration).
    char const* m_szBase;
    // Tells a reader of the row how to take the other fields: an empty m_szBase, for example, is
    // normal for eNoBase, eEnum, eBuffer and eVector, while the eFull, eKindOnly and eGoPtr rows
    // name a base.
    xSKmClassKind::EType m_eKind;
    // Zero for a class with no mark, otherwise a combination of the c_u8 constants above. Test it
    // through IsAbstract and IsObsolete rather than by equality, which would fail on a row
    // carrying both marks.
    xUInt8 m_u8Marks;
    // Text and not a number, because a class can belong to more than one: xCKmUiInfoSlide has "16,
    // 20". Code that reads it has to expect such a list.
    char const* m_szSubsystem;
    // Empty when the C++ base is the one in m_szBase, so an empty string here doesn't mean that
    // the class has no base. xCKmFaceTriggerGo shows the other case: it is reflected over
    // xCGameObject but derives from xCPosRotGo in C++.
    char const* m_szDeclaredBase;

    // Returns the last id in use, which for a plain class is its only one. For a template instance
    // it is the id of the inner class: the row of xCTGoPtr<xCKmHeroGo> gives 0x27C6A91, the same
    // value as the row of xCKmHeroGo. The result therefore doesn't identify a row by itself; use
    // the composed identity where the two must be told apart. A count of 0 would index before the
    // array.
    constexpr xUInt32 GetId() const { return m_au32Ids[m_u8IdCount - 1]; }
    // Masks out one bit, so the other mark doesn't disturb the answer. For xIKmMessageGs the marks
    // are 1: 1 & 1 is nonzero, so it is abstract, while 1 & 2 is 0, so it isn't obsolete.
    constexpr bool IsAbstract() const { return (m_u8Marks & c_u8Abstract) != 0; }
    constexpr bool IsObsolete() const { return (m_u8Marks & c_u8Obsolete) != 0; }
};

// Being inline, the table is a single object shared by all units that include this header, so a
// row's address is the same everywhere. Existing ids must stay as they are, because stored files
// refer to classes by them; a class can be renamed in C++ only together with its row and the
// xKmClassId calls that spell its name. The rows are not in strict name order (xCWInputPadTestGs
// stands between xCKmHudInventoryWnd and xCKmInventoryGo), so a binary search would miss some.
// Keep names unique, since a lookup stops at the first match.
inline constexpr xSKmClassRow c_aKmClassTable[] = {
    {"xCEventTrackKeyFModEvent", {0x681D07C}, 1, "xIEventTrackKey", xSKmClassKind::eFull, 0, "19", ""},
    {"xCEventTrackKeyStopFModEvent", {0x689DBC4}, 1, "xIEventTrackKey", xSKmClassKind::eFull, 0, "19", ""},
    {"xCGoStateKmHero", {0x6B3920C}, 1, "xIGoState", xSKmClassKind::eFull, 0, "17", ""},
    {"xCGoStateKmInventory", {0x71478BB}, 1, "xIGoState", xSKmClassKind::eFull, 0, "17", ""},
    {"xCGoStateKmInventoryItem", {0x7147D58}, 1, "xIGoState", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKm2dLabelDesc", {0x8A0CB40}, 1, "xC2dLabelDesc", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKm2dScrollableClass", {0x8A0CB41}, 1, "xC2dScrollableClass", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKm3dParticleEffectorWaterLevel", {0x82A7A47}, 1, "xI3dParticleEffector", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKm3dParticleEffectorWaterLevelSettings", {0x82A7A44}, 1, "xI3dParticleEffectorSetting", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmAchievementCompleteCall", {0x83A34FF}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmAchievementStatCall", {0x83A3500}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmActionZoneGo", {0x2CF465F}, 1, "xCGameObject", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmActionZoneGoState", {0x77188B2}, 1, "xIGoState", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmActionZoneSettingsCineBloc", {0x1645}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "18", "xIInstantCineBloc"},
    {"xCKmActionZoneSettingsGo", {0x1657}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmAmbientFModEvent", {0x4650}, 1, "xCFModDataDrivenEvent", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmAmbientFModEventGo", {0x472C}, 1, "xCPosRotGo", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmAmbientFModEventGoState", {0x8D81733}, 1, "xIGoState", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmAskForReviewMessageGs", {0x6E53B2B}, 1, "xIKmMessageGs", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKmAudioGs", {0x8AA495D}, 1, "xIKmWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmBonusGs", {0x8D07FCA}, 1, "xIKmWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmCameraGo", {0x164F}, 1, "xCCameraGameObject", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmCameraSettingsGo", {0x1656}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmCamNoiseCineBloc", {0x72D6A1B}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmCarGo", {0x72D9DEC}, 1, "xCGameObject", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmCineBlocDisableInputs", {0x6A190F9}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmCineBlocModifyPostFx", {0x703377B}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmCineBlocPlayAnim", {0x69C36CF}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmCineBlocPlayHeroFacial", {0x6F5FAC2}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmCineBlocPlayMeshAnim", {0x6A2CA1D}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmCineBlocShowText", {0x7FB013C}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmCineBlocSkip", {0xE6EA9BE}, 1, "xIDurationCineBloc", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmClickableZoneCamera", {0xD054B5D}, 1, "xISerializable", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmClickableZoneGo", {0xCF9D2D7}, 1, "xCExtentGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmClickableZoneGoState", {0xD2299FE}, 1, "xIGoState", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmClockGo", {0x3B86CFD}, 1, "xCPosRotGo", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmClockGoState", {0x1919}, 1, "xIGoState", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmCollectibleEntry", {0x7A6381D}, 1, "xISerializable", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmCollectibleGo", {0x7A63639}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmCollectibleGoState", {0x7A636D9}, 1, "xIGoState", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmCollectibleTakeCall", {0x7A63D2D}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmCollectionGs", {0x8D07FD4}, 1, "xIKmWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmCollectionTextReadGs", {0x8D07FD6}, 1, "xIAutoPopGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmCollectionTextsGs", {0x8D07FD5}, 1, "xIKmWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmCondition", {0x7898429}, 1, "", xSKmClassKind::eNoBase, 0, "18", ""},
    {"xCKmConditionState", {0x6E8A9}, 1, "", xSKmClassKind::eNoBase, 0, "18", ""},
    {"xCKmControlsGs", {0x8AA495C}, 1, "xIKmWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmCreditsGs", {0x85F11DA}, 1, "xIGameState", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKmDarkZoneGo", {0x2BDF2A3}, 1, "xCExtentGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmDarkZoneGoState", {0x7D6D7DE}, 1, "xIGoState", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmDarkZoneSettingsGo", {0x2BDF2C0}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmDetailsCameraGo", {0x782C76D}, 1, "xCGameObject", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmDetailsCameraGoState", {0x782C76E}, 1, "xIGoState", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmDisableHeroCall", {0x68A31B8}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmDisplayPictureCall", {0x647C056}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmDisplayTextCall", {0x647C055}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmDoorGo", {0x15FF}, 1, "xCMatrixGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmDoorGoState", {0x1601}, 1, "xIGoState", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmDoorSettingsGo", {0x15FD}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmFaceTriggerGo", {0x2CF4660}, 1, "xCGameObject", xSKmClassKind::eFull, 0, "18", "xCPosRotGo"},
    {"xCKmFaceTriggerGoState", {0x1603}, 1, "xIGoState", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmFModEventCategoryGo", {0x77FDB44}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmFModEventMixCategory", {0x7800258}, 1, "xISerializable", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmFModEventMixCineBloc", {0x72D69B7}, 1, "xIDurationCineBloc", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmFModEventMixGo", {0x7800255}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmFootStepCineBloc", {0x69E1C6E}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "19", "xIInstantCineBloc"},
    {"xCKmForceSanityCall", {0x8700A71}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmFxZoneGo", {0x8276CD5}, 1, "xCExtentGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmFxZoneGoState", {0x8277009}, 1, "xIGoState", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmFxZoneSettingsGo", {0x8276CF9}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGame", {0x27C6A90}, 1, "xIGame", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmGameOptions", {0x7E08756}, 1, "xISerializable", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmGameplayGs", {0xEB49640}, 1, "xIKmWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmGameRootGs", {0x2D1}, 1, "xIGameState", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKmGameSave", {0x6B371D9}, 1, "xISerializable", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmGameScene", {0x2BE0825}, 1, "xCGameScene", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmGameSettingsGo", {0x2BDEED8}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmGhostGo", {0x2BDF2C2}, 1, "xCDynPosRotGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGhostGoState", {0x1267}, 1, "xIGoState", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGhostPathGo", {0x53BF74}, 1, "xCMatrixGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGhostSettingsGo", {0x2BDF2C1}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGhostWaypoint", {0x2D050}, 1, "xISerializable", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGhostWaypointGo", {0x53BF10}, 1, "xCPosRotGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGirlAnimCineBloc", {0x79C2E3F}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGirlFacialCineBloc", {0x79C2E3A}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGirlGo", {0x79C2A5C}, 1, "xCDynPosRotGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGirlGoState", {0x79C412F}, 1, "xIGoState", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGirlSettingsGo", {0x79C2A90}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGlowRenderLayer", {0x5022ABC}, 1, "xCViewRenderLayer", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmGraphicsGs", {0x8D07FCD}, 1, "xIKmWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmGroundZoneGo", {0x2BDF48E}, 1, "xCExtentGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmHandsGo", {0x8AE668F}, 1, "xCDynPosRotGo", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmHandsGoState", {0x8AE66BE}, 1, "xIGoState", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmHandsSettingsGo", {0x8AE6682}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmHelpGs", {0x90D339D}, 1, "xIKmWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmHeroAnimLogic", {0x675BB24}, 1, "xISerializable", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmHeroAnimProbaGo", {0x8E85}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmHeroFreeMoveCineBloc", {0x1646}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "18", "xIInstantCineBloc"},
    {"xCKmHeroGo", {0x27C6A91}, 1, "xCPosRotGo", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmHintGo", {0x15A1}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmHintGoState", {0x13E10}, 1, "xIGoState", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmHudInventoryWnd", {0x68C79AA}, 1, "xCUILayoutWindow", xSKmClassKind::eFull, 0, "17", ""},
    {"xCWInputPadTestGs", {0x8D9674B}, 1, "xIAutoPopGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmInventoryGo", {0x7146E07}, 1, "xCGameObject", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmInventoryItemGo", {0x675BB1F}, 1, "xCGameObject", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmJournalGo", {0x7C1142F}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmJournalGoState", {0x7C10FEC}, 1, "xIGoState", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmJournalWnd", {0x7A5A851}, 1, "xCUILayoutWindow", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmLightControllerGo", {0x8780049}, 1, "xCLightControllerGo", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmLightOptionsGo", {0x80033EE}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmLightZoneGo", {0x2BDF0A6}, 1, "xCMatrixGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmLightZoneGoState", {0x1602}, 1, "xIGoState", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmLoadingScreen", {0x86A9E93}, 1, "", xSKmClassKind::eNoBase, 0, "20", ""},
    {"xCKmLocalSentence", {0xB3B}, 1, "", xSKmClassKind::eNoBase, 0, "20", ""},
    {"xCKmMainMenuGs", {0x6E50B7A}, 1, "xIGameState", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKmMashCinematic", {0x782C7D1}, 1, "xCGameObject", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmMashCinematicState", {0x782C7D2}, 1, "xIGoState", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmMatchIntensityCineBloc", {0x6A2C9BA}, 1, "xIDurationCineBloc", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmMeshGo", {0x3B86CFC}, 1, "xCStaticMeshGO", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmMeshGoState", {0xB80B}, 1, "xCGoStateStaticMesh", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmNewResumeGs", {0x584583}, 1, "xIKmWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmOccluderGo", {0x647BFF1}, 1, "xCMatrixGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmOkMessageGs", {0x6E53B2A}, 1, "xIKmMessageGs", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKmOptionsGs", {0x8EBD7B1}, 1, "xIKmWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmOptionsLoadingGs", {0x8E99656}, 1, "xIGameState", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmOptStaticMeshGo", {0x8334658}, 1, "xCGameObject", xSKmClassKind::eFull, xSKmClassRow::c_u8Obsolete, "16", ""},
    {"xCKmOutlineBlitRenderLayer", {0x8F57D88}, 1, "xCViewRenderLayer", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmPanelEntry", {0x7A6363B}, 1, "xISerializable", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKmPanelGo", {0x7A6363A}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKmPanelGoState", {0x7A6363C}, 1, "xIGoState", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmPauseGs", {0x6E51212}, 1, "xIKmWindowDescGs", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKmPickupGo", {0x7885AA4}, 1, "xCExtentGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmPickupGoState", {0x788543F}, 1, "xIGoState", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmPictureGs", {0x8D07FCB}, 1, "xIKmWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmPlayAltAnimCineBloc", {0x79591E3}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmPlayGs", {0x6E50BC5}, 1, "xIGameState", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKmPlayMeshAnimCall", {0x6526CE8}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmPopGameStateCall", {0x68E0328}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmPreloadGo", {0x91013AB}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmProfile", {0x6B371DA}, 1, "xISerializable", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmProfileLoadingGs", {0x8D07FCC}, 1, "xIGameState", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmProfileStats", {0x8E03351}, 1, "xISerializable", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmReviewOpportunityCall", {0x83A38E8}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmSanityFeedbackGo", {0x7032332}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmSanityVec3", {0x1655}, 1, "", xSKmClassKind::eNoBase, 0, "18", ""},
    {"xCKmSaveGo", {0x153E}, 1, "xCPosRotGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmSaveGoState", {0x15198}, 1, "xIGoState", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmSaveGs", {0x853679A}, 1, "xIKmMessageGs", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKmSaveSettingsGo", {0x78354BB}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "18", ""},
    {"xCKmSceneInfoGo", {0x77F0652}, 1, "xIImmaterialGo", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmSetMasterLevelCall", {0x674B3C2}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmShadowRenderLayer", {0xE891FF3}, 1, "xCShadowRenderLayer", xSKmClassKind::eFull, 0, "16", ""},
    {"xCKmSlaGs", {0x90FB5B8}, 1, "xIGameState", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKmSpawnPointGo", {0x674CCFD}, 1, "xCPosRotGo", xSKmClassKind::eFull, 0, "17", ""},
    {"xCKmStartAmbientFModEventCall", {0x203E}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmStopAnyAmbientFModEventCall", {0x2040}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmTeleportCall", {0x6526CE7}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmTextCineBloc", {0x723284B}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "19", "xIInstantCineBloc"},
    {"xCKmTextSetting", {0x1C9}, 1, "", xSKmClassKind::eNoBase, 0, "20", ""},
    {"xCKmTextsGs", {0x8D07FC8}, 1, "xIKmWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmUiBgWindow", {0x6E54171}, 1, "xCUIWindow", xSKmClassKind::eFull, 0, "20", ""},
    {"xCKmUiInfoSlide", {0x5162D19}, 1, "xCUILayoutWindow", xSKmClassKind::eFull, 0, "16, 20", ""},
    {"xCKmWaitInputCineBloc", {0x6A1915D}, 1, "xICineBloc", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmWaitInputGameCall", {0x5AB}, 1, "xIGameCall", xSKmClassKind::eFull, 0, "19", ""},
    {"xCKmWarnSaveGs", {0x27C6A87}, 1, "xIWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xCKmYesNoMessageGs", {0x6E53B29}, 1, "xIKmMessageGs", xSKmClassKind::eFull, 0, "20", ""},
    {"xCOutlineBlitSceneContext", {0x91667D9}, 1, "xIGameSceneContext", xSKmClassKind::eFull, 0, "16", ""},
    {"xCTBuffer<xCKmFModEventMixCategory*>", {0x10CCA87, 0x7CE80B, 0x7800258}, 3, "", xSKmClassKind::eBuffer, 0, "2", ""},
    {"xCTGoPtr<xCCameraGameObject>", {0x10CCA92, 0x164E}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCDummyGo>", {0x10CCA92, 0x640083C}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCFxGo>", {0x10CCA92, 0x529928}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmActionZoneSettingsGo>", {0x10CCA92, 0x1657}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmCameraSettingsGo>", {0x10CCA92, 0x1656}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmCollectibleGo>", {0x10CCA92, 0x7A63639}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmDarkZoneSettingsGo>", {0x10CCA92, 0x2BDF2C0}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmDoorSettingsGo>", {0x10CCA92, 0x15FD}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmFModEventMixGo>", {0x10CCA92, 0x7800255}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmGirlGo>", {0x10CCA92, 0x79C2A5C}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmHandsSettingsGo>", {0x10CCA92, 0x8AE6682}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmHeroGo>", {0x10CCA92, 0x27C6A91}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmInventoryItemGo>", {0x10CCA92, 0x675BB1F}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmJournalGo>", {0x10CCA92, 0x7C1142F}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmMeshGo>", {0x10CCA92, 0x3B86CFC}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmPickupGo>", {0x10CCA92, 0x7885AA4}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTGoPtr<xCKmSaveSettingsGo>", {0x10CCA92, 0x78354BB}, 2, "xIGoPtr", xSKmClassKind::eGoPtr, 0, "5", ""},
    {"xCTVector<xCKmFModEventMixCategory*, xCBasicAllocator, 0u>", {0x10CCA8C, 0x2108, 0x7CE80B, 0x7800258}, 4, "", xSKmClassKind::eVector, 0, "2", ""},
    {"xIKmMessageGs", {0x6E53B28}, 1, "xIGameState", xSKmClassKind::eFull, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xIKmWindowDescGs", {0x8D07FC9}, 1, "xIWindowDescGs", xSKmClassKind::eKindOnly, xSKmClassRow::c_u8Abstract, "20", ""},
    {"xSKmActionZoneTargetLookAt::EType", {0x9600}, 1, "", xSKmClassKind::eEnum, 0, "18", ""},
    {"xSKmConditionInventoryItemLoose::EType", {0x9664}, 1, "", xSKmClassKind::eEnum, 0, "18", ""},
    {"xSKmDarkZone::EType", {0x2D2}, 1, "", xSKmClassKind::eEnum, 0, "18", ""},
    {"xSKmGhostFeedback::EType", {0x79E839F}, 1, "", xSKmClassKind::eEnum, 0, "18", ""},
    {"xSKmGhostRoaming::EType", {0x1C29AB}, 1, "", xSKmClassKind::eEnum, 0, "18", ""},
    {"xSKmGhostState::EType", {0x79E8786}, 1, "", xSKmClassKind::eEnum, 0, "18", ""},
    {"xSKmTextSetting::EType", {0x960A}, 1, "", xSKmClassKind::eEnum, 0, "20", ""},
    // Touch play's door-status and ground-kind enumerations (ids of their own, beside the door status's value ids).
    {"xSDoorStatus::EType", {0x0D34CE16}, 1, "", xSKmClassKind::eEnum, 0, "18", ""},
    {"xSKmGround::EType", {0x0D34CE19}, 1, "", xSKmClassKind::eEnum, 0, "18", ""},
};

// Taken from the table's own size, so adding or removing a row needs no other edit. The value is
// also the "not found" answer of xKmFindClassIndex. It changes with the table, as do the indices
// of the rows after an insertion, so neither is fit to be stored; keep ids instead.
inline constexpr unsigned c_uKmClassTableCount = unsigned(sizeof(c_aKmClassTable) / sizeof(c_aKmClassTable[0]));

namespace _xKmClassTable
{
// Written out because strcmp can't be called in a constant evaluation, and xKmClassId needs the
// comparison there. Both arguments must be non-null, zero-terminated strings.
constexpr bool SameName(char const* a, char const* b)
{
    // Stops at the first difference or at the end of a. The end of b needs no test of its own: its
    // terminator differs from any character of a that is still nonzero, so neither string is read
    // beyond its end.
    while (*a && *a == *b)
    {
        ++a;
        ++b;
    }
    // Equal only when both stopped on their terminators. This keeps a name apart from a longer one
    // that starts with it: for "xCKmGhostGo" and "xCKmGhostGoState" the loop ends after 11
    // characters with a zero against an 'S', and the result is false.
    return *a == *b;
}
// Not constexpr: reaching it in a constant evaluation stops the build.
inline void NoSuchClassInTheTable() {}
} // namespace _xKmClassTable

// The index of the name's row, c_uKmClassTableCount when the table has none.
constexpr unsigned xKmFindClassIndex(char const* name)
{
    // Walks the rows from the first and returns at the first match. The cost grows with the table,
    // at compile time as well, because each xKmClassId call repeats the walk; at run time keep the
    // result rather than asking for it every frame.
    for (unsigned i = 0; i < c_uKmClassTableCount; ++i)
        if (_xKmClassTable::SameName(c_aKmClassTable[i].m_szName, name))
            return i;
    // One past the last valid index, so a caller must compare the result with the count before
    // indexing the table with it. An empty name ends here too, since no row has one.
    return c_uKmClassTableCount;
}

// The row of the name, null when the table has none.
inline xSKmClassRow const* xKmFindClassRow(char const* name)
{
    // The same search as at compile time, but for names known only at run time, where a missing
    // class is an ordinary result and not a build error. Template instances are found as well,
    // unlike with xKmClassId.
    unsigned const uIndex = xKmFindClassIndex(name);
    // The bounds test comes before the address is taken, so the "not found" index never reaches
    // the table. The pointer leads into the constant table: it stays valid for the whole run and
    // must not be freed.
    return uIndex < c_uKmClassTableCount ? &c_aKmClassTable[uIndex] : nullptr;
}

// The plain class id of a class of the table; a name the table does not
// have, or a template instance, does not compile.
consteval xUInt32 xKmClassId(char const* name)
{
    // Evaluated entirely by the compiler, so the caller is left with a plain constant and no
    // search at run time. The name must be a constant too, normally a string literal.
    unsigned const uIndex = xKmFindClassIndex(name);
    // The order of the two tests matters: for an unknown name the index equals the count, and the
    // first test keeps the second from reading past the table. "xCTGoPtr<xCKmHeroGo>" is found but
    // has two ids, so it is refused by the second test, as one number can't stand for its
    // identity. Enumerations have a single id and pass: "xSKmGhostState::EType" gives 0x79E8786.
    if (uIndex >= c_uKmClassTableCount || c_aKmClassTable[uIndex].m_u8IdCount != 1)
        _xKmClassTable::NoSuchClassInTheTable();
    // With the count known to be 1, the first entry is the whole identity:
    // xKmClassId("xCKmHeroGo") yields 0x27C6A91.
    return c_aKmClassTable[uIndex].m_au32Ids[0];
}

// The identity under which the registry finds the row's class: the row's
// entries, the pointer entry as the registry's pointer types compose it.
void xKmComposeClassIdentity(xSKmClassRow const& row, xCMetaTypeFullId& fullId);
