// The game scene: the running world of one game. It owns the levels in play,
// the scene graph that draws them, the scene scheduler whose steps are the
// per-class updates of the game objects, the message queue and the scene
// contexts that other subsystems plug in. Each frame the game's play states
// call _GameUpdate, which decides pause, single step, time scale and fast
// forward, then runs one scene update in a fixed order. xIGameScene is the
// base with the contexts, the messenger and the scheduler.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Game/Framework/xMessenger.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Logic/xGameCallScheduleStep.h"
#include "Common/Game/Scene/xGameSceneContext.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xTester.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Scene/xSceneGraph.h"

class xCGameLevel;
class xCGameLevelIdentifier;
class xCGameLevelLinks;
class xCGameObject;
class xCGameReport;
class xCGameStream;
class xCMetaClass;
class xCMonoStateStoreGo;
class xCMultiStateStoreGo;
class xIGame;
class xIPhysicWorld;
class xIReadBinaryStream;
class xISerializer;

class xIGameScene
{
    xMETA_ABSTRACT_CLASS(xIGameScene, xCNullClass, 0x0146FD51u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIGameScene() = default;
    xIGameScene(xIGameScene const&) = delete;
    xIGameScene& operator=(xIGameScene const&) = delete;

    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    // Contexts still in the scene leave it (they are not deleted).
    virtual ~xIGameScene();
    // The context's AddToScene first, then it becomes the newest context. A
    // context already in a scene is refused (logged).
    virtual void AddSceneContext(xIGameSceneContext& context);
    // Unlinked first, then the context's RemoveFromScene.
    virtual void RemoveSceneContext(xIGameSceneContext& context);
    virtual void RegisterDebugObjects() {}
    virtual void UnregisterDebugObjects() {}

    // The first context, newest first, that the tester accepts; null when none.
    xIGameSceneContext* FindSceneContext(xITTester<xIGameSceneContext> const& tester) const;
    // RemoveSceneContext, then deletes the context.
    void DestroySceneContext(xIGameSceneContext& context);
    // Newest first.
    xCTNodeList<xIGameSceneContext, 0u> const& GetSceneContexts() const { return m_oContexts; }

    xCMessenger& GrabMessenger() { return m_oMessenger; }
    xCScheduler& GrabScheduler() { return m_oScheduler; }
    xCScheduler const& GetScheduler() const { return m_oScheduler; }

    // Unlinks a context without telling it (a context being destroyed).
    void _UnlinkSceneContext(xIGameSceneContext& context) { m_oContexts.Remove(context); }

    // The world of the scene's physics context; null without one.
    xIPhysicWorld* GetPhysicWorld() const { return m_pPhysicWorld; }
    // The physics context sets it when it joins the scene and clears it when it leaves.
    void SetPhysicWorld(xIPhysicWorld* world) { m_pPhysicWorld = world; }

protected:
    xCTNodeList<xIGameSceneContext, 0u> m_oContexts;
    xIPhysicWorld* m_pPhysicWorld = nullptr;
    xCMessenger m_oMessenger;
    xCScheduler m_oScheduler;
};

class xCGameScene : public xIGameScene
{
    xMETA_CLASS(xCGameScene, xIGameScene, 0x01563F91u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    using xCMasterLevelCallback = xCTCall1<xCResourceRef const&>;
    // The game's check of the scene; the engine layer, which knows the game, installs it.
    using xTGameCheckSceneFunction = void (*)(xIGame const& game, xCGameScene const& scene, xSGameCheck::EType kind,
                                              xCGameReport& report);
    static void _SetGameCheckSceneFunction(xTGameCheckSceneFunction function) { ms_pGameCheckScene = function; }

    // Key P with Alt pauses, P with Shift and Ctrl steps, F with Alt fast-forwards.
    static constexpr unsigned c_uPauseKey = 16;
    static constexpr unsigned c_uStepKey = 16;
    static constexpr unsigned c_uFastForwardKey = 6;
    // The step of a single-step stroke, in seconds.
    static constexpr float c_fSingleStep = 0.016666668f;
    static constexpr float c_fFastForwardFactor = 6.0f;
    // The pad axis that means none.
    static constexpr unsigned c_uNoSpeedAxis = 10;
    static constexpr int c_iGameCallStepPriority = -1000;
    static constexpr xUInt32 c_u32PrefabClassId = 0x1658u;

    // The game-call step first, then the scene graph, join the scheduler.
    xCGameScene();
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // Both steps leave the scheduler; stores still listed are unlinked.
    ~xCGameScene() override;

    // Game binding: the game, then GameAssigned; GameClearing, then no game.
    void _SetGame(xIGame& game);
    void _ClearGame();
    xIGame* GetGame() const { return m_pGame; }

    // Life cycle.
    virtual void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const;
    virtual void GameStart();
    virtual void GameStop();
    virtual void GamePause(bool pause) { m_bPaused = pause; }
    virtual xCTBuffer<xCGameObject* const> GetGameObjectsForGoPtr() const;
    // The first object with that name ("scene" context of object references).
    virtual xCGameObject* _ResolveSceneGo(xCTStr<char> const& name) const;
    virtual void SaveLoaded() {}
    // Writes the scene's state, with the streamer's last master level, as a
    // binary game save; false when the file cannot be written.
    virtual bool SaveCurrentState(xCTStr<char> const& path);
    virtual void GameAssigned() {}
    virtual void GameClearing() {}
    // One scene update: pending master level, then (unless paused) clock,
    // contexts' pre-update, updatable objects, messages, scheduler,
    // contexts' post-update.
    virtual void GameUpdate(xSTime const& step);
    virtual void _GameReinitGoBuffer(xCTBuffer<xCGameObject* const> const& buffer) const;
    virtual void _GameStartGoBuffer(xCTBuffer<xCGameObject* const> const& buffer);
    virtual void _GameStopGoBuffer(xCTBuffer<xCGameObject* const> const& buffer);

    // The frame step of the play states: pause, single step, time scale and
    // fast forward decide the step; GameUpdate runs only for a step above 0.
    void _GameUpdate(xSTime const& time);

    // Levels.
    void AddLevel(xCGameLevel& level, bool postRegister);
    void RemoveLevel(xCGameLevel& level);
    // A text reader for a path ending with ".xt", else a binary reader.
    bool LoadLevel(xIGame& game, xCGameLevel& level, xCTStr<char> const& path, bool postRegister,
                   xCGameLevelIdentifier* identifier, xCGameLevelLinks* links);
    bool LoadLevel(xIGame& game, xCGameLevel& level, xIReadBinaryStream& stream, bool postRegister,
                   xCGameLevelIdentifier* identifier, xCGameLevelLinks* links);
    // Only a stream in the loaded state.
    bool LoadLevel(xIGame& game, xCGameLevel& level, xCTResourcePtr<xCGameStream> const& stream, bool postRegister,
                   xCGameLevelIdentifier* identifier, xCGameLevelLinks* links);
    bool _LoadLevel(xIGame& game, xCGameLevel* level, xISerializer& reader, bool postRegister,
                    xCGameLevelIdentifier* identifier, xCGameLevelLinks* links);
    // RemoveLevel, then the level's Clear.
    void UnloadLevel(xIGame& game, xCGameLevel& level);
    // False only for a path ending with ".xt".
    static bool _xFileIsBinary(xCTStr<char> const& path);
    // Newest first.
    xCTNodeList<xCGameLevel, 0u> const& GetLevels() const { return m_oLevels; }
    int GetLevelChangeDepth() const { return m_iLevelChangeDepth; }

    // Objects one by one (a level's additions and removals while in the scene).
    void AddGameObject(xCGameObject& object);
    void RemoveGameObject(xCGameObject& object);
    void _AddGameObject(xCGameObject& object);
    void _RemoveGameObject(xCGameObject& object);
    xCTVector<xCGameObject*> const& GetGameObjects() const { return m_vpGameObjects; }
    xCTVector<xCGameObject*> const& GetUpdatableGameObjects() const { return m_vpUpdatableObjects; }

    // Object buffers.
    // Prefab objects (class id 0x1658) first, then the others, each in buffer order.
    void _GameRegisterGoBuffer(xCTBuffer<xCGameObject* const> const& buffer);
    void _GameUnregisterGoBuffer(xCTBuffer<xCGameObject* const> const& buffer);
    // OnPostGameRegister on every registered object of the vector, or of
    // every level (newest level first).
    void _PostRegisterGoList(xCTVector<xCGameObject*> const& objects);
    void _PostRegisterAllGo();

    // Queries over the game objects, first match.
    xCGameObject* FindGameObject(xITTester<xCGameObject> const& tester) const;
    xCGameObject* FindGameObjectByName(xCTStr<char> const& name) const;
    xCGameObject* FindGameObjectByType(unsigned int classId) const;
    xCGameObject* FindGameObjectByNameAndType(xCTStr<char> const& name, unsigned int classId) const;

    // Script methods.
    xCGameObject* Sc_FindGo(char const* name);
    xCTypedPtr Sc_FindObject(char const* name);
    // The object nearest to the position (a vector or a game object) whose
    // name contains the text, within the radius; ties go to the later one.
    xCGameObject* Sc_FindNearestGoContaining(char const* subName, xCTypedPtr position, float maxRadius);
    xCTVector<xCGameObject*> Sc_FindAllGoContaining(char const* subName, xCTypedPtr position, float maxRadius);

    // External script objects: names need not be unique, look-ups take the first.
    void AddExtScriptObject(char const* name, xCTypedPtr const& object);
    void RemoveExtScriptObject(xCTypedPtr const& object);
    xCTypedPtr FindExtScriptObjectByName(char const* name) const;

    // State stores, newest first.
    void RegisterStore(xCMultiStateStoreGo& store);
    void UnregisterStore(xCMultiStateStoreGo& store);
    void RegisterStore(xCMonoStateStoreGo& store);
    void UnregisterStore(xCMonoStateStoreGo& store);
    xCTNodeList<xCMultiStateStoreGo, 0u> const& GetMultiStateStores() const { return m_oMultiStores; }
    xCTNodeList<xCMonoStateStoreGo, 0u> const& GetMonoStateStores() const { return m_oMonoStores; }
    // The single-state stores newest first, as one buffer.
    xCTBuffer<xCMonoStateStoreGo* const> GetMonoStateStoreBuffer() const;

    // Master level: the change is applied at the next scene update. False,
    // with no callback called, when the reference is the pending one.
    bool AsyncChangeMasterLevel(xCResourceRef const& reference);
    // The level's streamed reference; false when the level is not streamed.
    bool AsyncChangeMasterLevel(xCGameLevel const& level);
    void _CallAsyncMasterLevelChangingSignal(xCResourceRef const& reference);
    xCResourceRef const& GetPendingMasterLevel() const { return m_oPendingMasterLevel; }
    xCTVector<xCMasterLevelCallback>& GrabMasterLevelChangingCallbacks() { return m_voMasterLevelChanging; }
    xCTVector<xCMasterLevelCallback>& GrabMasterLevelChangedCallbacks() { return m_voMasterLevelChanged; }

    // Clock and switches.
    bool IsStarted() const { return m_bStarted; }
    bool IsPaused() const { return m_bPaused; }
    bool IsKeyPaused() const { return m_bKeyPause; }
    // Whether an editor edits the scene; nothing in the game sets it.
    bool IsEditing() const { return m_bEditing; }
    void _SetEditing(bool editing) { m_bEditing = editing; }
    xSTime const& GetGameTime() const { return m_oSceneTime; }
    float GetTimeScale() const { return m_fTimeScale; }
    void SetTimeScale(float scale) { m_fTimeScale = scale; }
    float GetSpeedRatio() const { return m_fSpeedRatio; }
    bool IsSpeedControlEnabled() const { return m_bSpeedControl; }
    void SetSpeedControlEnabled(bool enable) { m_bSpeedControl = enable; }
    unsigned GetSpeedAxis() const { return m_uSpeedAxis; }
    void SetSpeedAxis(unsigned axis) { m_uSpeedAxis = axis; }

    xCSceneGraph& GrabSceneGraph() { return m_oSceneGraph; }
    xCGameStreamer& GrabStreamer() { return m_oStreamer; }
    xCGameStreamer const& GetStreamer() const { return m_oStreamer; }
    xCGameCallScheduleStep& GetCallScheduleStep() { return m_oGameCallStep; }

private:
    // Step 1 of GameUpdate: replaces the streamer's last master level by the
    // pending one when they differ, then clears the pending one.
    void _ApplyPendingMasterLevel();
    // Calls the hook on every context, newest first.
    template <class F>
    void _ForEachContext(F&& call);
    static xCTBuffer<xCGameObject* const> _LevelObjects(xCGameLevel const& level);
    // Every level's objects, newest level first.
    template <class F>
    void _ForEachLevelBuffer(F&& call);

    inline static xTGameCheckSceneFunction ms_pGameCheckScene = nullptr;

    xCSceneGraph m_oSceneGraph;
    xIGame* m_pGame = nullptr;
    xCTNodeList<xCMultiStateStoreGo, 0u> m_oMultiStores;
    xCTNodeList<xCMonoStateStoreGo, 0u> m_oMonoStores;
    // The single-state stores as a buffer, rebuilt when the list changes.
    xCTVector<xCMonoStateStoreGo*> m_vpMonoStoreBuffer;
    xCGameStreamer m_oStreamer;
    xCResourceRef m_oPendingMasterLevel;
    xCTVector<xCMasterLevelCallback> m_voMasterLevelChanging;
    xCTVector<xCMasterLevelCallback> m_voMasterLevelChanged;
    xCGameCallScheduleStep m_oGameCallStep;
    xCTVector<xCGameObject*> m_vpGameObjects;
    xCTVector<xCGameObject*> m_vpUpdatableObjects;
    xCTNodeList<xCGameLevel, 0u> m_oLevels;
    int m_iLevelChangeDepth = 0;
    bool m_bStarted = false;
    bool m_bPaused = false;
    xSTime m_oSceneTime;
    float m_fTimeScale = 1.0f;
    float m_fSpeedRatio = 1.0f;
    xCTVector<xCTString<char>> m_vsExtScriptObjectNames;
    xCTVector<xCTypedPtr> m_voExtScriptObjects;
    xCInputKeyAction m_oPauseKeyAction;
    xCInputKeyAction m_oStepKeyAction;
    xCInputKeyAction m_oFastForwardKeyAction;
    unsigned m_uSpeedAxis = 9;
    bool m_bKeyPause = false;
    bool m_bSpeedControl = false;
    bool m_bEditing = false;
};
