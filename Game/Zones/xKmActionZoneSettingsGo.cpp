// Action-zone settings: the groups lent to the hero, the outcome plays with
// their trigger blocs, the pre-start check and the stored form with the
// picture migrations of old data.
#include "Game/Zones/xKmActionZoneSettingsGo.h"

#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Resources/xTexture.h"
#include "Game/App/xKmIcons.h"
#include "Game/Hero/xKmHeroAnimLogic.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Story/xKmInteractionCineBlocs.h"
#include "Game/Story/xKmMatchIntensityCineBloc.h"
#include "Game/Zones/xKmActionZoneGo.h"
#include "Game/Zones/xKmPickupGo.h"

#include <cstring>
#include <limits>

// Lends five groups of animatics to the hero's animation logic and plays one of them when a zone
// or pickup reports an outcome. Registration prepares the cinematics, loads them and lends the
// groups; a scene listener then moves the loan whenever the hero changes, and unregistration
// undoes this in reverse. A play either arms a trigger bloc that delivers the outcome later, or
// delivers it at once when no bloc could be armed. The hero used for plays is kept in m_pHero from
// game start to game stop, apart from the logic that holds the loan.
xREGISTER_CLASS(xCKmActionZoneSettingsGo);
xREGISTER_CLASS(xCTGoPtr<xCKmActionZoneSettingsGo>);

namespace
{
using xTS = xCKmActionZoneSettingsGo;
char const* const c_szTag = "xKmActionZoneSettings";

// The order here is the index used by each loop over the groups, including the one in
// _SerializeFields(). Reordering the entries would therefore read stored groups into the wrong
// members.
xCExternalAnimaticsGroup xTS::* const c_apGroups[xTS::c_uGroupCount] = {
    &xTS::m_oHeroSuccessAnimatics, &xTS::m_oHeroSuccessWithHandLightAnimatics, &xTS::m_oHeroFailureAnimatics,
    &xTS::m_oHeroFailureWithHandLightAnimatics, &xTS::m_oHeroMissLightAnimatics};
// Must stay in the same order as c_apGroups, since _NameGroups() pairs the two arrays by index.
char const* const c_aszGroupNames[xTS::c_uGroupCount] = {"Success", "Success w/ light", "Failure", "Failure w/ light",
                                                         "Light missing"};

// Pictures whose "done" variant is the same file ending in "_AT.png".
bool _xHasDonePicture(xCTString<char> const& path)
{
    // The search icon has to match in full, whereas the pictures below match by their beginning:
    // "Interface/Picto_Book_02.png" passes, "Interface/Ico_Search_02.png" does not.
    if (path.Equals("Interface/Ico_Search.png"_xs))
        return true;
    for (char const* szPrefix : {"Interface/Picto_Book", "Interface/Picto_Note", "Interface/Picto_Pub",
                                 "Interface/Picto_Letter", "Interface/Ico_Journal"})
        if (std::strncmp(path.Sz(), szPrefix, std::strlen(szPrefix)) == 0)
            return true;
    return false;
}

xCAnimPlayParam const c_oActivationPlay(false, xSRootMotion::EType(1), 0.0f, 1.0f,
                                        -std::numeric_limits<float>::max());
} // namespace

void xCKmActionZoneSettingsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM action zone settings"_xs).Icon(xIcons::KmActionZone).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 139657867, m_bActiveOnGhostAttack);
    xMETA_ATTRIBUTE(oClass, 139657866, m_bNotifyEverTriggeredOnSuccess);
    xMETA_ATTRIBUTE(oClass, 139657865, m_bNotifyEverTriggeredOnFailure);
    {
        // The limits run from 0.01 to pi because the value is measured to one side: a half angle
        // of 1.0472 covers 60 degrees left and right, 120 in total, and pi covers the full circle.
        auto&& rAngle = xMETA_ATTRIBUTE(oClass, 5306, m_fTargetAngle);
        rAngle.SetUnit(xCUnit::Rad);
        rAngle.SetMin(0.01f);
        rAngle.SetMax(3.1415927f);
        rAngle.SetHelp("This is actually an half angle"_xs);
    }
    xMETA_ATTRIBUTE(oClass, 5305, m_rrActionPicture);
    xMETA_ATTRIBUTE(oClass, 152363921, m_rrActionPictureEverTriggered);
    oClass.Category(xCGameObject::mc_sAnimFieldCategory);
    // These labels are written out again and are not taken from c_aszGroupNames, so a renamed
    // group has to be changed in both places.
    xMETA_ATTRIBUTE(oClass, 5300, m_oHeroSuccessAnimatics).SetLabel("Success"_xs);
    xMETA_ATTRIBUTE(oClass, 5301, m_oHeroSuccessWithHandLightAnimatics).SetLabel("Success w/ light"_xs);
    xMETA_ATTRIBUTE(oClass, 5307, m_bUseSuccessAnimaticOnFailure).SetLabel("Use success on failure"_xs);
    xMETA_ATTRIBUTE(oClass, 5302, m_oHeroFailureAnimatics).SetLabel("Failure"_xs);
    xMETA_ATTRIBUTE(oClass, 5303, m_oHeroFailureWithHandLightAnimatics).SetLabel("Failure w/ light"_xs);
    xMETA_ATTRIBUTE(oClass, 5308, m_bUseSuccessAnimaticOnMissLight).SetLabel("Use success on miss light"_xs);
    xMETA_ATTRIBUTE(oClass, 5304, m_oHeroMissLightAnimatics).SetLabel("Light missing"_xs);
}

xCKmActionZoneSettingsGo::xCKmActionZoneSettingsGo() { _NameGroups(); }

// Takes the groups back if they are still lent, because they are members of this object and end
// with it.
xCKmActionZoneSettingsGo::~xCKmActionZoneSettingsGo()
{
    if (m_bRegistered)
        _UnregisterAnimaticsFromHero();
}

// Runs in the constructor and again after a load, so the names from the table replace whatever the
// groups held before.
void xCKmActionZoneSettingsGo::_NameGroups()
{
    for (unsigned i = 0; i < c_uGroupCount; ++i)
        (this->*c_apGroups[i]).m_sName = xCTStr<char>(c_aszGroupNames[i]);
}

// An index past the end falls back to group 0, the plain success group, so the member table is
// never read out of bounds: index 7 gives the same group as index 0.
xCExternalAnimaticsGroup& xCKmActionZoneSettingsGo::_GrabGroup(unsigned index)
{
    return this->*c_apGroups[index < c_uGroupCount ? index : 0];
}

xCExternalAnimaticsGroup const& xCKmActionZoneSettingsGo::_GetGroup(unsigned index) const
{
    return this->*c_apGroups[index < c_uGroupCount ? index : 0];
}

bool xCKmActionZoneSettingsGo::ContainsAnimatic(xCAlternateAnimatic const& alternate) const
{
    for (unsigned i = 0; i < c_uGroupCount; ++i)
        if (_GetGroup(i).Contains(alternate))
            return true;
    return false;
}

// Life cycle and the hero.

void xCKmActionZoneSettingsGo::_SetupCinematics()
{
    // The setup object lives on the stack and the callback keeps its address, so the callback is
    // valid just for the duration of this loop.
    _xSAnimaticsCineSetup oSetup{GetScene(), GetLevel()};
    for (unsigned i = 0; i < c_uGroupCount; ++i)
        _GrabGroup(i).IterateCinematics(xCAnimaticsGroup::xTCinematicCall(&oSetup, &_xSAnimaticsCineSetup::Call));
}

void xCKmActionZoneSettingsGo::_Load()
{
    for (unsigned i = 0; i < c_uGroupCount; ++i)
        _GrabGroup(i).Load(xCRscRequest::Default);
    // The texture is requested when a path is set and no texture is held yet, so calling _Load()
    // twice does not ask for it again.
    if (!m_rrActionPicture.IsEmpty() && m_pActionPicture.IsNull())
        m_pActionPicture = xCTexture::Request(m_rrActionPicture, xCTexture::RqUiStretch);
    if (!m_rrActionPictureEverTriggered.IsEmpty() && m_pActionPictureEverTriggered.IsNull())
        m_pActionPictureEverTriggered = xCTexture::Request(m_rrActionPictureEverTriggered, xCTexture::RqUiStretch);
}

// Frees the groups alone. The two textures are released by OnGameUnregister().
void xCKmActionZoneSettingsGo::_Unload()
{
    for (unsigned i = 0; i < c_uGroupCount; ++i)
        _GrabGroup(i).Unload();
}

void xCKmActionZoneSettingsGo::_RegisterAnimaticsToHero()
{
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
    xIKmSceneHero* const pHero = pScene ? pScene->GetHero() : nullptr;
    xCKmHeroAnimLogic* const pLogic = pHero ? pHero->GrabHeroAnimLogic() : nullptr;
    // With no hero or no animation logic the method leaves m_bRegistered false, and that is what
    // lets OnPostGameRegister() try again.
    if (!pLogic)
        return;
    // Empty groups are not lent. The object still counts as registered afterwards, even if all
    // five were empty.
    for (unsigned i = 0; i < c_uGroupCount; ++i)
        if (_GrabGroup(i).GetAlternateCount() > 0)
            pLogic->AddExternalAnimaticGroup(_GrabGroup(i));
    // Remembers who received the groups, because by the time they are taken back the scene may
    // already return another hero.
    m_pLentTo = pLogic;
    m_bRegistered = true;
}

void xCKmActionZoneSettingsGo::_UnregisterAnimaticsFromHero()
{
    // Goes to the logic that holds the loan, not to the scene's present hero. Groups with the id
    // -1, such as an empty one that was never handed over, are passed by.
    if (m_pLentTo)
        for (unsigned i = 0; i < c_uGroupCount; ++i)
            if (_GrabGroup(i).m_iId != -1)
                m_pLentTo->RemoveExternalAnimaticGroup(_GrabGroup(i));
    m_pLentTo = nullptr;
    m_bRegistered = false;
}

void xCKmActionZoneSettingsGo::_SceneHeroChanged(xIKmSceneHero*, xIKmSceneHero* newHero)
{
    // The old loan must end before the new one begins, since _RegisterAnimaticsToHero() overwrites
    // m_pLentTo and the former holder would then be lost.
    if (m_bRegistered)
        _UnregisterAnimaticsFromHero();
    // The argument just tells that there is a hero. The loan goes to the one returned by the
    // scene's GetHero(), so the scene has to have switched before it calls its listeners.
    if (newHero)
        _RegisterAnimaticsToHero();
    // The plays and light tests follow the new hero too, once the game runs.
    xCGameScene const* const pScene = GetScene();
    // A null hero clears the pointer at any time, while a new one is taken over only in a started
    // scene. Before the start GameStart() fetches it.
    if (!newHero || (pScene && pScene->IsStarted()))
        m_pHero = dynamic_cast<xCKmHeroGo*>(newHero);
}

void xCKmActionZoneSettingsGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    // Cinematics get their scene and level first, then their data is loaded, and the groups are
    // lent once both are done.
    _SetupCinematics();
    _Load();
    _RegisterAnimaticsToHero();
    if (xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene()))
    {
        // Subscribing comes after the first loan, so the listener deals with later changes of hero
        // only.
        pScene->AddHeroChangeListener(
            xCKmGameScene::xTHeroChangeCall(this, &xCKmActionZoneSettingsGo::_SceneHeroChanged));
        m_bSubscribed = true;
    }
}

void xCKmActionZoneSettingsGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    // Second chance for a scene whose hero was not there yet when this object was registered; with
    // a loan already made it does nothing.
    if (!m_bRegistered)
        _RegisterAnimaticsToHero();
}

void xCKmActionZoneSettingsGo::OnGameUnregister()
{
    // The listener goes first, so that no change of hero can lend the groups again during the
    // teardown. The call object is built from the same object and method as in OnGameRegister(),
    // which is how the scene can find the entry.
    if (m_bSubscribed)
        if (xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene()))
            pScene->RemoveHeroChangeListener(
                xCKmGameScene::xTHeroChangeCall(this, &xCKmActionZoneSettingsGo::_SceneHeroChanged));
    m_bSubscribed = false;
    // The hero's logic has to give the groups back before _Unload() frees what they play.
    if (m_bRegistered)
        _UnregisterAnimaticsFromHero();
    _Unload();
    m_pActionPicture.Release();
    m_pActionPictureEverTriggered.Release();
    xIImmaterialGo::OnGameUnregister();
}

void xCKmActionZoneSettingsGo::GameStart()
{
    xIImmaterialGo::GameStart();
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
    // Plays need the concrete hero class for StartActivation() and the light test; a hero of
    // another class leaves the pointer null, and successes are then delivered without a play.
    m_pHero = pScene ? dynamic_cast<xCKmHeroGo*>(pScene->GetHero()) : nullptr;
}

void xCKmActionZoneSettingsGo::GameStop()
{
    // The pointer doubles as the sign that the game ran with a hero, so the cinematics are set up
    // again before it is cleared.
    if (m_pHero)
        _SetupCinematics();
    m_pHero = nullptr;
    xIImmaterialGo::GameStop();
}

void xCKmActionZoneSettingsGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xIImmaterialGo::GameCheck(kind, report);
    // The check can be switched off for one object by putting "NoAnim" anywhere in its name, as
    // any index from 0 up counts as found.
    if (kind != xSGameCheck::ePreStart || GetGoName().FindFirstIndex("NoAnim"_xs) >= 0)
        return;
    xUInt32 const uBlocClass = xCKmMatchIntensityCineBloc::c_u32MetaClassId;
    struct xSChecked
    {
        xCExternalAnimaticsGroup const* m_pGroup;
        char const* m_szWhere;
    };
    // Just the two hand-light groups are examined. Each alternate without the bloc gets its own
    // entry: three alternates of which one has it give two entries, and an empty group gives none.
    for (xSChecked const& rChecked : {xSChecked{&m_oHeroSuccessWithHandLightAnimatics, "Success w/ handlight"},
                                      xSChecked{&m_oHeroFailureWithHandLightAnimatics, "Failure w/ handlight"}})
        for (unsigned i = 0; i < rChecked.m_pGroup->GetAlternateCount(); ++i)
        {
            xCAlternateAnimatic const* const pAlternate = rChecked.m_pGroup->GetAlternate(i);
            // The null test stands first so that the bloc count is not asked of a missing
            // alternate.
            if (!pAlternate || pAlternate->m_oCinematic.CountBlocsOfType(uBlocClass) > 0)
                continue;
            xCTString<char> sMessage("No '"_xs);
            sMessage.AddStr("KM match intensity"_xs);
            sMessage.AddStr("' in '"_xs);
            sMessage.AddStr(xCTStr<char>(rChecked.m_szWhere));
            sMessage.AddStr("' animatic"_xs);
            report.AddEntry(xSGameReportLevel::EType(1), sMessage, 0u, this);
        }
}

// Plays.

bool xCKmActionZoneSettingsGo::_WithLight() const { return m_pHero && m_pHero->HasHandLightActive(); }

xCExternalAnimaticsGroup& xCKmActionZoneSettingsGo::_SuccessGroup()
{
    return _WithLight() ? m_oHeroSuccessWithHandLightAnimatics : m_oHeroSuccessAnimatics;
}

// Finds out by cast whether the object is a zone or a pickup; an object of another class is passed
// over without a message.
void xCKmActionZoneSettingsGo::_DeliverSuccess(xCGameObject& object)
{
    if (xCKmActionZoneGo* const pZone = dynamic_cast<xCKmActionZoneGo*>(&object))
        pZone->_TriggerSuccess();
    else if (xCKmPickupGo* const pPickup = dynamic_cast<xCKmPickupGo*>(&object))
        pPickup->_TriggerSuccess();
}

void xCKmActionZoneSettingsGo::_DeliverFailure(xCGameObject& object)
{
    if (xCKmActionZoneGo* const pZone = dynamic_cast<xCKmActionZoneGo*>(&object))
        pZone->_TriggerFailure();
    else if (xCKmPickupGo* const pPickup = dynamic_cast<xCKmPickupGo*>(&object))
        pPickup->_TriggerFailure();
}

// Zones alone know this outcome, so a pickup passed in here would get nothing.
void xCKmActionZoneSettingsGo::_DeliverMissLight(xCGameObject& object)
{
    if (xCKmActionZoneGo* const pZone = dynamic_cast<xCKmActionZoneGo*>(&object))
        pZone->_TriggerMissLight();
}

void xCKmActionZoneSettingsGo::PlaySuccessAnimatic(xCGameObject& object)
{
    xCExternalAnimaticsGroup& rGroup = _SuccessGroup();
    // The animatic is started first, because StartActivation() picks the alternate, and the bloc
    // is then armed in that one alone. If a step fails, or the group is empty, control drops to
    // the direct delivery below, so the success does not depend on an animatic being there.
    if (m_pHero && rGroup.GetAlternateCount() > 0)
        if (xCAlternateAnimatic* const pChosen = m_pHero->StartActivation(rGroup, c_oActivationPlay))
            if (xCKmActionZoneSettingsCineBloc::SetupCinematic(*pChosen, &object, this, xSKmCondition::Satisfied))
                return;
    _DeliverSuccess(object);
}

void xCKmActionZoneSettingsGo::_PlayDeferred(xCGameObject& object, xCExternalAnimaticsGroup& group, unsigned outcome)
{
    // Unlike a success, the outcome is armed across the whole group before the play starts, when
    // it is not yet known which alternate the hero will pick.
    bool const bSet = xCKmActionZoneSettingsCineBloc::SetupCinematics(group, &object, this, outcome);
    // With no bloc armed the outcome is delivered here, ahead of the animatic, which is still
    // played afterwards for its looks.
    if (!bSet)
    {
        if (outcome == xSKmCondition::LightMissing)
            _DeliverMissLight(object);
        else
            _DeliverFailure(object);
    }
    if (m_pHero && group.GetAlternateCount() > 0)
        m_pHero->StartActivation(group, c_oActivationPlay);
}

void xCKmActionZoneSettingsGo::PlayFailureAnimatic(xCGameObject& object)
{
    // Borrowing the success group changes what is shown, not the result: the outcome passed on
    // stays ProbeFailed. The borrowed group still follows the lamp, so a hero with his light on
    // gets the version with light.
    xCExternalAnimaticsGroup& rGroup =
        m_bUseSuccessAnimaticOnFailure
            ? _SuccessGroup()
            : (_WithLight() ? m_oHeroFailureWithHandLightAnimatics : m_oHeroFailureAnimatics);
    _PlayDeferred(object, rGroup, xSKmCondition::ProbeFailed);
}

void xCKmActionZoneSettingsGo::PlayMissLightAnimatic(xCKmActionZoneGo& zone)
{
    // The missing-light group has no version with light; the lamp matters here just when the
    // success group is borrowed.
    xCExternalAnimaticsGroup& rGroup = m_bUseSuccessAnimaticOnMissLight ? _SuccessGroup() : m_oHeroMissLightAnimatics;
    _PlayDeferred(zone, rGroup, xSKmCondition::LightMissing);
}

// Stored form.

bool xCKmActionZoneSettingsGo::Serialize(xISerializer& serializer)
{
    if (_SerializeFields(serializer))
        return true;
    xLog(xSLogLevel::Error, c_szTag, "action zone settings %s: a field could not be %s", GetGoName().Sz(),
         serializer.IsSaving() ? "written" : "read");
    return false;
}

bool xCKmActionZoneSettingsGo::_SerializeFields(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving uses the current minor, so the version tests below pick the newest layout. Loading
    // uses the minor found in the data.
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xIImmaterialGo::Serialize(serializer))
        return false;
    // Fields are stored by position under empty names, so their order is the format. A new field
    // belongs after the existing ones, behind a test on a higher minor. Data of minor 4, for
    // example, holds the groups, the picture, the angle and the ghost flag, and the later flags
    // keep their defaults unless the migrations below set them.
    for (unsigned i = 0; i < c_uGroupCount; ++i)
        if (!serializer.Serialize(static_cast<xISerializable&>(_GrabGroup(i)), ""))
            return false;
    if (uMinor >= 2 && !m_rrActionPicture.Serialize(serializer, ""))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_fTargetAngle, ""))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_bActiveOnGhostAttack, ""))
        return false;
    if (uMinor >= 5 && (!serializer.Serialize(m_bUseSuccessAnimaticOnFailure, "") ||
                        !serializer.Serialize(m_bUseSuccessAnimaticOnMissLight, "")))
        return false;
    if (uMinor >= 6 && !serializer.Serialize(m_bNotifyEverTriggeredOnSuccess, ""))
        return false;
    if (uMinor >= 8 && !m_rrActionPictureEverTriggered.Serialize(serializer, ""))
        return false;
    // Has to follow the reading of m_rrActionPicture, since it judges the path that was just
    // loaded.
    bool const bDonePicture = _xHasDonePicture(m_rrActionPicture.GetPath());
    if (uMinor >= 9)
    {
        if (!serializer.Serialize(m_bNotifyEverTriggeredOnFailure, ""))
            return false;
    }
    else if (bDonePicture)
    {
        // Data before minor 9 gets its "done" picture by name: "Interface/Ico_Search.png" loses
        // its last 4 characters and becomes "Interface/Ico_Search_AT.png". A path with another
        // ending is taken over unchanged, so both pictures are then the same.
        xCTString<char> const& rPath = m_rrActionPicture.GetPath();
        xCTString<char> sPath(rPath);
        if (rPath.EndsWith(".png"_xs))
        {
            sPath = rPath.SubStr(0, rPath.GetLength() - 4);
            sPath.AddStr("_AT.png"_xs);
        }
        // The archive is kept, so the "done" variant is looked for beside the ordinary picture.
        m_rrActionPictureEverTriggered =
            xCTResourceRef<xCTexture>(m_rrActionPicture.GetArchiveName(), sPath);
    }
    // What follows repairs loaded data; leaving here keeps a save from changing the object.
    if (bSaving)
        return true;
    _NameGroups();
    // Below minor 7 a picture with a "done" variant turns the success notice on, even over the
    // value read from minor 6. From minor 7 the stored flag stands.
    if (uMinor < 7 && bDonePicture)
        m_bNotifyEverTriggeredOnSuccess = true;
    // Must come after the step above, because it copies its result. Search-icon data of minor 5
    // gets true for both flags, while minor 8 passes on the success flag it stored. Book or letter
    // pictures do not touch the failure flag.
    if (uMinor < 9 && m_rrActionPicture.GetPath().Equals("Interface/Ico_Search.png"_xs))
        m_bNotifyEverTriggeredOnFailure = m_bNotifyEverTriggeredOnSuccess;
    return true;
}
