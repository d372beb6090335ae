// The game scene: its contexts, the preload description and the loading of
// the current save from a file.
#include "Game/Scene/xKmGameScene.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Physics/World/xPhysicModule.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Physics/World/xPhysicSceneContext.h"
#include "Game/Scene/xKmHighlightManager.h"
#include "Game/Render/xKmViewRenderCuller.h"

// Builds the scene's physics, camera, outline and navigation contexts, takes them down with the
// sounds and windows, writes the current save and swaps the preloaded master level. The
// constructor adds the contexts that the destructor later removes, and physics is the one that may
// be absent. SetPreloadDesc compares its stored reference with the streamer's master levels to
// decide whether to add or remove one.
xREGISTER_CLASS(xCKmGameScene);

void xCKmGameScene::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("KM game scene"_xs); }

xCKmGameScene::xCKmGameScene() : m_oTileTriangleBuilder(*this)
{
    m_oCurrentSave.SetScene(*this);
    // Without a module the pointer keeps its null default, which the test below and the destructor
    // both rely on.
    if (xIPhysicModule* const pModule = xIPhysicModule::GetInstance())
        m_pPhysicContext = pModule->CreateSceneContext();
    if (m_pPhysicContext)
        AddSceneContext(*m_pPhysicContext);
    else
        xLogText(xSLogLevel::Error, "xKmGameScene", "no physics module: the game scene has no physics");
    m_pCameraContext = new xCCameraSceneContext();
    AddSceneContext(*m_pCameraContext);
    m_pOutlineContext = new xCOutlineBlitSceneContext();
    AddSceneContext(*m_pOutlineContext);
    m_pNavigationContext = new xCDetourSceneContext();
    // Set before the context joins, so the scene never holds a navigation context whose world
    // lacks the builder.
    m_pNavigationContext->GetWorld().SetTriangleBuilder(m_oTileTriangleBuilder);
    AddSceneContext(*m_pNavigationContext);
}

xIMetaClass* xCKmGameScene::GetMetaClass() const { return xCTRegisterClass<xCKmGameScene>::ms_pMetaClass; }

xUInt32 xCKmGameScene::GetClassId() const { return c_u32MetaClassId; }

xCKmGameScene::~xCKmGameScene()
{
    if (m_pPhysicContext)
    {
        // The physics module created this context, so the scene only detaches it and hands it
        // back, unlike the three it allocated itself.
        RemoveSceneContext(*m_pPhysicContext);
        if (xIPhysicModule* const pModule = xIPhysicModule::GetInstance())
            pModule->DestroySceneContext(*m_pPhysicContext);
    }
    for (xIGameSceneContext* pContext : {static_cast<xIGameSceneContext*>(m_pCameraContext),
                                         static_cast<xIGameSceneContext*>(m_pOutlineContext),
                                         static_cast<xIGameSceneContext*>(m_pNavigationContext)})
        if (pContext)
            DestroySceneContext(*pContext);
    m_oThreatInstance.TryStop(true);
    m_oSanityAmbientInstance.TryStop(true);
    _StopAndFreeAmbientEvents();
    RemoveAllDisplays();
    _DestroyFadeWindow();
    m_oSaveSoundInstance.TryStop(true);
    // Deleting null does nothing, so a scene without a manager or culler needs no test.
    delete m_pHighlightManager;
    m_pHighlightManager = nullptr;
    delete m_pViewCuller;
    m_pViewCuller = nullptr;
}

bool xCKmGameScene::SaveCurrentState(xCTStr<char> const& path)
{
    // The write below reads only m_oCurrentSave; without this step the file would hold the state
    // of the last refresh.
    m_oCurrentSave.SynchroCurrentSaveFromScene();
    return xISerializable::SaveContentToFile(m_oCurrentSave, path, true);
}

void xCKmGameScene::SetPreloadDesc(xCResourceRef const& reference)
{
    xCGameStreamer& rStreamer = GrabStreamer();
    // Clearing the description takes the level it preloaded out.
    xCResourceRef const& rSought = reference.IsEmpty() ? m_oPreloadDesc : reference;
    bool bMaster = false;
    for (xCResourceRef const& rMaster : rStreamer.GetMasterLevels())
        bMaster = bMaster || rMaster == rSought;
    if (reference.IsEmpty())
    {
        // A second empty call stops here, since the stored reference is then empty too. The
        // argument is a copy because rSought refers to m_oPreloadDesc itself.
        if (bMaster && !rSought.IsEmpty())
            rStreamer.RemoveMasterLevel(xCResourceRef(rSought), false);
    }
    else if (!bMaster)
    {
        // The former value is put back rather than false, so a call made during another load
        // leaves the flag true.
        bool const bWasLoading = m_bCurrentlyLoading;
        m_bCurrentlyLoading = true;
        xCStreamedGameLevel* pLevel = nullptr;
        if (!rStreamer.AddMasterLevel(reference, pLevel, false))
        {
            xCTString<char> sName;
            reference.Format(sName);
            xLog(xSLogLevel::Error, "xKmGameScene", "the preload level %s could not be loaded", sName.Sz());
        }
        m_bCurrentlyLoading = bWasLoading;
    }
    // Kept even when the load failed: the next call with the same reference finds no equal master
    // level and tries again.
    m_oPreloadDesc = reference;
}

