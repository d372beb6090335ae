// The game scene's identity, construction, contexts, game binding, life
// cycle and frame: the clock decisions of _GameUpdate and the fixed order of
// one scene update.
#include "Common/Game/Scene/xGameScene.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Saves/xMonoStateStoreGo.h"
#include "Common/Game/Saves/xMultiStateStoreGo.h"
#include "Common/Game/Scene/xGameSceneServices.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputPad.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Runs a game scene from construction through start, frames and stop. _GameUpdate turns the
// frame's time into a step, using the keys, the time scale and the speed axis, and hands it to
// GameUpdate only when it is above zero. GameUpdate advances the scene clock, then drives
// contexts, updatable objects, messages and the scheduler in turn. GameStart and GameStop walk the
// objects level by level between context hooks, and the three keys join and leave the input module
// there.
xREGISTER_CLASS(xIGameScene);
xREGISTER_CLASS(xCGameScene);

// Base: contexts.

void xIGameScene::StaticConstructor(xCMetaClass&) {}

xIMetaClass* xIGameScene::GetMetaClass() const { return xCTRegisterClass<xIGameScene>::ms_pMetaClass; }

xUInt32 xIGameScene::GetClassId() const { return c_u32MetaClassId; }

xIGameScene::~xIGameScene()
{
    // Each pass unlinks the head, so the list is read afresh until it is empty. The derived scene
    // is already destroyed here, so a context's RemoveFromScene can rely only on the base part of
    // the scene it is given.
    while (xIGameSceneContext* pContext = m_oContexts.GetFirst())
    {
        m_oContexts.Remove(*pContext);
        pContext->RemoveFromScene(*this);
    }
}

void xIGameScene::AddSceneContext(xIGameSceneContext& context)
{
    // Linking a linked context would break the list that holds it.
    if (context.IsInList())
    {
        xLog(xSLogLevel::Error, "xGameScene", "a scene context already in a scene is not added again");
        return;
    }
    context.AddToScene(*this);
    m_oContexts.AddFirst(context);
}

void xIGameScene::RemoveSceneContext(xIGameSceneContext& context)
{
    // A context listed in another scene, or in none, is left alone, so removing the same context
    // twice does nothing the second time.
    if (context.GetList() != &m_oContexts)
        return;
    m_oContexts.Remove(context);
    context.RemoveFromScene(*this);
}

xIGameSceneContext* xIGameScene::FindSceneContext(xITTester<xIGameSceneContext> const& tester) const
{
    for (xIGameSceneContext const& rContext : m_oContexts)
        if (tester.Test(rContext))
            return const_cast<xIGameSceneContext*>(&rContext);
    return nullptr;
}

void xIGameScene::DestroySceneContext(xIGameSceneContext& context)
{
    // Leaving before the delete lets an overridden RemoveFromScene run on the whole object; the
    // context's destructor would only unlink it.
    RemoveSceneContext(context);
    delete &context;
}

// The concrete scene.

void xCGameScene::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Game scene"_xs);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_METHOD(oClass, 0x01563FDB, Sc_FindObject, "Name"_xs).SetHelp("Find extra object which has given name"_xs);
    xMETA_METHOD(oClass, 0x025B6A68, Sc_FindGo, "Name"_xs).SetHelp("Find game object which has given name"_xs);
    xMETA_METHOD(oClass, 0x025B6A69, Sc_FindNearestGoContaining, "SubName"_xs, "Position"_xs, "MaxRadius"_xs)
        .SetHelp("Find nearest game object which contains given string"_xs);
    xMETA_METHOD(oClass, 0x025B6A6A, Sc_FindAllGoContaining, "SubName"_xs, "Position"_xs, "MaxRadius"_xs)
        .SetHelp("Find all game object which contains given string"_xs);
}

xCGameScene::xCGameScene()
    : m_oPauseKeyAction(c_uPauseKey, xSInputKeyModifier::Alt),
      m_oStepKeyAction(c_uStepKey, xSInputKeyModifier::EType(unsigned(xSInputKeyModifier::Shift) |
                                                             unsigned(xSInputKeyModifier::Ctrl))),
      m_oFastForwardKeyAction(c_uFastForwardKey, xSInputKeyModifier::Alt)
{
    xCGameSceneServices::_AddScene();
    m_oStreamer.SetScene(this);
    m_oSceneGraph.SetScheduler(&m_oScheduler);
    m_oGameCallStep.SetPriority(c_iGameCallStepPriority);
    m_oScheduler.AddStep(m_oGameCallStep);
    m_oScheduler.AddStep(m_oSceneGraph);
}

xCGameScene::~xCGameScene()
{
    // The scheduler belongs to the base class and outlives both steps, which are members of this
    // class, so they have to leave it before they are destroyed.
    m_oScheduler.RemoveStep(m_oGameCallStep);
    m_oScheduler.RemoveStep(m_oSceneGraph);
    // The stores are only unlinked, not deleted.
    while (xCMultiStateStoreGo* pStore = m_oMultiStores.GetFirst())
        m_oMultiStores.Remove(*pStore);
    while (xCMonoStateStoreGo* pStore = m_oMonoStores.GetFirst())
        m_oMonoStores.Remove(*pStore);
    // GameStop also takes the keys out; doing it here covers a scene destroyed while still
    // started.
    m_oPauseKeyAction.RemoveFromModule();
    m_oStepKeyAction.RemoveFromModule();
    m_oFastForwardKeyAction.RemoveFromModule();
    xCGameSceneServices::_RemoveScene();
}

xIMetaClass* xCGameScene::GetMetaClass() const { return xCTRegisterClass<xCGameScene>::ms_pMetaClass; }

xUInt32 xCGameScene::GetClassId() const { return c_u32MetaClassId; }

void xCGameScene::_SetGame(xIGame& game)
{
    // Set before GameAssigned, and in _ClearGame reset only after GameClearing, so both hooks can
    // use GetGame.
    m_pGame = &game;
    GameAssigned();
}

void xCGameScene::_ClearGame()
{
    GameClearing();
    m_pGame = nullptr;
}

template <class F>
void xCGameScene::_ForEachContext(F&& call)
{
    for (xIGameSceneContext& rContext : m_oContexts)
        call(rContext);
}

xCTBuffer<xCGameObject* const> xCGameScene::_LevelObjects(xCGameLevel const& level)
{
    xCTVector<xCGameObject*> const& rObjects = level.GetGameObjects();
    return xCTBuffer<xCGameObject* const>(rObjects.GetData(), rObjects.GetCount());
}

template <class F>
void xCGameScene::_ForEachLevelBuffer(F&& call)
{
    for (xCGameLevel& rLevel : m_oLevels)
        call(_LevelObjects(rLevel));
}

// Life cycle.

void xCGameScene::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    // The game's own check needs both a bound game and an installed function; the objects are
    // checked either way.
    if (m_pGame && ms_pGameCheckScene)
        ms_pGameCheckScene(*m_pGame, *this, kind, report);
    for (xCGameObject* pObject : m_vpGameObjects)
        pObject->GameCheck(kind, report);
}

void xCGameScene::GameStart()
{
    // Raised before the hooks, so a context already sees IsStarted as true in PreGameStart. The
    // clock and the time scale are reset too, so a scale set in an earlier run does not carry
    // over.
    m_bStarted = true;
    m_oSceneTime = xSTime();
    m_fTimeScale = 1.0f;
    m_oFastForwardKeyAction.AddToModule(xCInputKeyAction::c_uAbovePriority);
    m_oPauseKeyAction.AddToModule(xCInputKeyAction::c_uAbovePriority);
    m_oStepKeyAction.AddToModule(xCInputKeyAction::c_uAbovePriority);
    _ForEachContext([](xIGameSceneContext& rContext) { rContext.PreGameStart(); });
    // Every level is reinitialised before any is started.
    _ForEachLevelBuffer([this](xCTBuffer<xCGameObject* const> const& rObjects) { _GameReinitGoBuffer(rObjects); });
    _ForEachLevelBuffer([this](xCTBuffer<xCGameObject* const> const& rObjects) { _GameStartGoBuffer(rObjects); });
    _ForEachContext([](xIGameSceneContext& rContext) { rContext.PostGameStart(); });
}

void xCGameScene::GameStop()
{
    // Goes through the virtual GamePause rather than clearing the flag, so a derived scene that
    // overrides it also sees the pause end.
    if (m_bPaused)
        GamePause(false);
    m_oMessenger.Clear();
    _ForEachContext([](xIGameSceneContext& rContext) { rContext.PreGameStop(); });
    // Lowered after PreGameStop and before the objects stop: an object added by a _GameStop is
    // then no longer started by AddGameObject.
    m_bStarted = false;
    _ForEachLevelBuffer([this](xCTBuffer<xCGameObject* const> const& rObjects) { _GameStopGoBuffer(rObjects); });
    // Cleared once every level has stopped, so calls scheduled by an object while it stops are
    // dropped as well.
    m_oGameCallStep.ClearAllCallOccurences();
    // A separate walk, so no object is reinitialised while objects of another level are still
    // running.
    _ForEachLevelBuffer([this](xCTBuffer<xCGameObject* const> const& rObjects) { _GameReinitGoBuffer(rObjects); });
    _ForEachContext([](xIGameSceneContext& rContext) { rContext.PostGameStop(); });
    m_oFastForwardKeyAction.RemoveFromModule();
    m_oPauseKeyAction.RemoveFromModule();
    m_oStepKeyAction.RemoveFromModule();
}

// The frame.

void xCGameScene::_GameUpdate(xSTime const& time)
{
    float fDelta = time.m_fDelta;
    // The keys are asked only while they are in the module, which is between GameStart and
    // GameStop.
    if (m_oPauseKeyAction.IsInModule() && m_oPauseKeyAction.GetJustStroke())
        m_bKeyPause = !m_bKeyPause;
    // A key pause gives a step of 0, which ends this method early below. A step stroke gives one
    // step of 1/60 second instead, whatever the real frame time; a time scale of 0.5 then halves
    // it to about 0.0083.
    if (m_bKeyPause)
        fDelta = m_oStepKeyAction.IsInModule() && m_oStepKeyAction.GetJustStroke() ? c_fSingleStep : 0.0f;
    fDelta *= m_fTimeScale;
    if (m_bSpeedControl)
    {
        if (!m_bKeyPause)
        {
            // Fast forward wins over the axis. An axis value of 0 leaves the speed alone, 0.5
            // gives 3.5 times and 1 gives 6 times, the same as the key. A value of -0.2 or below
            // brings the step to 0 or less, and no update runs.
            if (m_oFastForwardKeyAction.IsInModule() && m_oFastForwardKeyAction.GetPressed())
                fDelta *= c_fFastForwardFactor;
            // An axis past the pad's axes counts as none.
            else if (m_uSpeedAxis < c_uNoSpeedAxis)
                fDelta *= 5.0f * xCInputModule::GetAxisState(m_uSpeedAxis).GetValue() + 1.0f;
        }
        // Compares the final step with the real frame time: a 0.02 second frame at scale 1 with
        // fast forward gives 0.12 / 0.02 = 6. A frame of zero length counts as 1 to avoid the
        // division.
        m_fSpeedRatio = time.m_fDelta > 0.0f ? fDelta / time.m_fDelta : 1.0f;
    }
    // Written as a negated test so that a NaN step is turned away too.
    if (!(fDelta > 0.0f))
        return;
    xSTime oStep;
    oStep.m_fDelta = fDelta;
    // GameUpdate reads only the delta; the time handed on to objects and contexts is the scene's
    // own clock.
    oStep.m_fTotal = time.m_fTotal;
    GameUpdate(oStep);
}

void xCGameScene::GameUpdate(xSTime const& step)
{
    // Stands before the pause test, so a pending master level is still applied while GamePause
    // holds the scene. A key pause is different: it stops _GameUpdate before this call.
    _ApplyPendingMasterLevel();
    if (m_bPaused)
        return;
    m_oSceneTime.Increment(step.m_fDelta);
    _ForEachContext([this](xIGameSceneContext& rContext) { rContext.PreGameUpdate(m_oSceneTime); });
    // Objects that stop during the walk leave the list; the count is read each time.
    for (unsigned i = 0; i < m_vpUpdatableObjects.GetCount(); ++i)
        m_vpUpdatableObjects[i]->GameUpdate(m_oSceneTime);
    // Messages are dispatched after the objects' updates and before the scheduler, so its steps
    // already see what the message handlers changed.
    m_oMessenger.Dispatch();
    m_oScheduler.Run(m_oSceneTime);
    // Pivots and bone attachments run after the graph's step: what they moved
    // is placed again before the frame is drawn.
    if (m_oScheduler.FindSingleStepByPriorityAndId(xGameAtomSteps::LocalTransformGo.m_iPriority,
                                                   xGameAtomSteps::LocalTransformGo.m_u32Id) ||
        m_oScheduler.FindSingleStepByPriorityAndId(xGameAtomSteps::BoneAttachGo.m_iPriority,
                                                   xGameAtomSteps::BoneAttachGo.m_u32Id))
        m_oSceneGraph.ForceUpdateAllNodes();
    _ForEachContext([this](xIGameSceneContext& rContext) { rContext.PostGameUpdate(m_oSceneTime); });
}
