/*
 * Passes script calls on to the running scene, the profile, the moon computer and the device
 * checks. Each scene call goes through one checked cast, so without a game scene a query answers
 * false and an action skips its scene part. The profile is fetched on its own, and its part runs
 * whether or not a scene was found. The object keeps no state of its own between calls.
 */
#include "Game/Props/xKmSceneInfoGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Props/xKmMoonAgeComputer.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"

xREGISTER_CLASS(xCKmSceneInfoGo);

void xCKmSceneInfoGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM game info"_xs).Icon(xIcons::KmGame).Version(1, 0);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_METHOD(oClass, 0x077F0751, Sc_IsOutlineActive).SetHelp("Get whether outline is activated"_xs);
    xMETA_METHOD(oClass, 0x077F0752, Sc_SaveCurrent).SetHelp("Save current slot"_xs);
    xMETA_METHOD(oClass, 0x077F0753, Sc_LoadLastSave).SetHelp("Load last saved game"_xs);
    xMETA_METHOD(oClass, 0x084DA234, Sc_IsFullMoon).SetHelp("Returns whether we are full moon or not"_xs);
    xMETA_METHOD(oClass, 0x08E6C7F1, Sc_GameEnd).SetHelp("Notify the end of the game"_xs);
    xMETA_METHOD(oClass, 0x08E6C7F2, Sc_IsTablet).SetHelp("Returns whether we are on a tablet device"_xs);
    xMETA_METHOD(oClass, 0x08E6C7F3, Sc_IsAndroid).SetHelp("Returns whether we are on an Android device"_xs);
    xMETA_METHOD(oClass, 0x08E6C7F4, Sc_IsIos).SetHelp("Returns whether we are on an iOS device"_xs);
}

// Null when the object is in no scene or in one of another type, so each caller tests it.
xCKmGameScene* xCKmSceneInfoGo::_GetKmScene() const { return dynamic_cast<xCKmGameScene*>(GetScene()); }

bool xCKmSceneInfoGo::Sc_IsOutlineActive() const
{
    xCKmGameScene const* const pScene = _GetKmScene();
    return pScene && pScene->GetOutlineActive();
}

void xCKmSceneInfoGo::Sc_SaveCurrent()
{
    // The count goes up before the write is asked for, and also when there is no scene to write.
    if (xCKmProfile* const pProfile = GrabKmProfile())
        pProfile->IncrementAutoSavesCount();
    if (xCKmGameScene* const pScene = _GetKmScene())
        pScene->WriteCurrentSaveAfterAutoSaveDelay();
}

void xCKmSceneInfoGo::Sc_LoadLastSave()
{
    if (xCKmGameScene* const pScene = _GetKmScene())
        pScene->LoadCurrentSave();
}

bool xCKmSceneInfoGo::Sc_IsFullMoon() { return xCKmMoonAgeComputer::GetFullMoonToday(); }

void xCKmSceneInfoGo::Sc_GameEnd()
{
    if (xCKmGameScene* const pScene = _GetKmScene())
        pScene->SetGameEnded(true);
    if (xCKmProfile* const pProfile = GrabKmProfile())
        pProfile->GameEnd();
}

bool xCKmSceneInfoGo::Sc_IsTablet() const { return xKmSku::IsTablet(); }
bool xCKmSceneInfoGo::Sc_IsAndroid() const { return xKmSku::IsAndroid(); }
bool xCKmSceneInfoGo::Sc_IsIos() const { return xKmSku::IsIos(); }
