// The level preloader.
#include "Game/Menus/xKmPreloadGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Menus/xKmFlushResources.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmServices.h"
#include "Game/Settings/xKmSku.h"

// Keeps a placed object that loads a level once ahead of need, so that its resources are already
// read when the game asks for it. The scene's master-level listener or a script call leads to
// Preload, which runs the object's own loading screen from start to end inside one call. That
// screen calls back into _DoPreload, which adds the level to the streamer, removes it again and
// reports success through m_bLevelLoaded. A global list of levels already handled is shared by
// these objects, so a level tried by one is skipped by the others.
xREGISTER_CLASS(xCKmPreloadGo);

namespace
{
constexpr char c_szTag[] = "xKmPreloadGo";

bool xIsPreloaded(xCResourceRef const& level)
{
    // A linear search by reference equality; an empty list gives false. Preload adds to the list
    // only after this check, so it adds no duplicates.
    for (unsigned i = 0; i < g_vKmPreloadedResourceRefs.GetCount(); ++i)
        if (g_vKmPreloadedResourceRefs[i] == level)
            return true;
    return false;
}
} // namespace

void xCKmPreloadGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Preload"_xs).Version(1, 0);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 0x09101699, m_oTriggerLevel);
    xMETA_ATTRIBUTE(oClass, 0x0910169A, m_oPreloadLevel);
    xMETA_METHOD(oClass, 0x091013DF, Sc_Preload).SetLabel("Preload"_xs);
}

bool xCKmPreloadGo::Serialize(xISerializer& serializer)
{
    // The chain stops at the first failure, so a failed base leaves both references untouched. The
    // preload level comes before the trigger here, the opposite of the attribute order in
    // StaticConstructor.
    return xIImmaterialGo::Serialize(serializer) && m_oPreloadLevel.Serialize(serializer, "") &&
           m_oTriggerLevel.Serialize(serializer, "");
}

void xCKmPreloadGo::GameStart()
{
    xIImmaterialGo::GameStart();
    xCKmGameScene* const pScene = xKmGetScene(*this);
    // Without a trigger nothing is registered, and only a direct call or the script method can
    // start the preload.
    if (m_oTriggerLevel.IsEmpty() || !pScene)
        return;
    pScene->AddMasterLevelListener(xCKmGameScene::xTMasterLevelListener(this, &xCKmPreloadGo::_AsyncMasterLevelChanged));
    m_bListening = true;
}

void xCKmPreloadGo::GameStop()
{
    xIImmaterialGo::GameStop();
    xCKmGameScene* const pScene = xKmGetScene(*this);
    // Removal builds a second listener from the same object and method, so the pair must match the
    // one given in GameStart. The flag keeps an object that never registered from asking for a
    // removal.
    if (m_bListening && pScene)
        pScene->RemoveMasterLevelListener(
            xCKmGameScene::xTMasterLevelListener(this, &xCKmPreloadGo::_AsyncMasterLevelChanged));
    m_bListening = false;
}

void xCKmPreloadGo::_AsyncMasterLevelChanged(xCResourceRef const& reference)
{
    if (reference == m_oTriggerLevel)
        Preload();
}

void xCKmPreloadGo::Preload()
{
    xCKmGameScene* const pScene = xKmGetScene(*this);
    if (!pScene)
        return;
    // The touch editions give memory back instead, while the sanity ambience is stopped.
    if (xKmSku::IsTablet() && pScene->GetSanityAmbientInstance().HasEvent())
    {
        pScene->_StopSanityAmbientSound(true);
        xKmFlushResouces(true);
        pScene->_StartSanityAmbientSound();
    }
    xCKmGame const* const pGame = dynamic_cast<xCKmGame const*>(xKmGetGame(*this));
    // Every early exit lies above ApplyLoadingMixGo, so the loading mix, once applied, is always
    // taken off at the end of the method.
    if (!pGame || !pGame->GetAllowPreload() || m_oPreloadLevel.IsEmpty() || xIsPreloaded(m_oPreloadLevel))
        return;
    // The loading screen's own mix for as long as it shows.
    pScene->ApplyLoadingMixGo();
    xCUIWindow* const pDesktop = pGame->GetDesktop();
    // Cleared first because _DoPreload only ever sets it to true; a value left from an earlier run
    // would hide a failed load.
    m_bLevelLoaded = false;
    m_oLoadingScreen.m_oLoadStarted = xCKmLoadingScreen::xTLoadCall(this, &xCKmPreloadGo::_DoPreload);
    if (pDesktop)
        m_oLoadingScreen.Init(*pDesktop, g_rrKmPreloadLoadingDesc.GetReference(), c_rrKmDefaultFModProject,
                              c_sKmPreloadMusicEventFullName);
    m_oLoadingScreen.StartLoading(0.0f);
    // A copy of the game time with its step forced to one second, so that this single update moves
    // the loading screen on regardless of the real frame time. The scene's own clock is not
    // changed.
    xSTime oStep = pScene->GetGameTime();
    oStep.m_fDelta = 1.0f;
    m_oLoadingScreen.UpdateLoadProgress(oStep);
    m_oLoadingScreen.Destroy();
    // A level that could not be loaded is recorded too: no later preload
    // shows the loading screen again for it.
    if (!m_bLevelLoaded)
        xLog(xSLogLevel::Warn, c_szTag, "%s could not be preloaded", m_oPreloadLevel.GetPath().Sz());
    g_vKmPreloadedResourceRefs.AddCopy(m_oPreloadLevel);
    pScene->UnapplyLoadingMixGo();
}

void xCKmPreloadGo::_DoPreload(xSTime const&)
{
    xCKmGameScene* const pScene = xKmGetScene(*this);
    if (!pScene)
        return;
    // The scene's loading mark is set only when nobody else has set it, and only then cleared
    // below. If a load is already under way, its mark survives this call.
    bool const bMarked = !pScene->GetIsCurrentlyLoading();
    if (bMarked)
        pScene->SetIsCurrentlyLoading(true);
    xCStreamedGameLevel* pLevel = nullptr;
    // Success needs both the return value and a level pointer. The level is taken out again at
    // once, since the aim is to have its resources read, not to keep it in the scene.
    if (pScene->GrabStreamer().AddManualLevel(m_oPreloadLevel, pLevel, false) && pLevel)
    {
        m_bLevelLoaded = true;
        pScene->GrabStreamer().RemoveManualLevel(*pLevel, true);
    }
    if (bMarked)
        pScene->SetIsCurrentlyLoading(false);
}
