// The prefab instance: a placed object that loads a level file into a
// sub-level of its own, moves the sub-level's objects to its placement (the
// sub-level is authored around the origin), adds the sub-level to the scene,
// follows reloads of the file and saves the objects' states as one state.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"

class xCGameStream;
class xCRscEvent;

// The saved states of a prefab's objects, by object name; owns the states.
class xCMultiGameObjectState : public xIGoState
{
    xMETA_CLASS(xCMultiGameObjectState, xIGoState, 0x08340929u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMultiGameObjectState() = default;
    // Each state is cloned through its class, so every copy owns its own.
    xCMultiGameObjectState(xCMultiGameObjectState const& other);
    xCMultiGameObjectState& operator=(xCMultiGameObjectState const& other);
    ~xCMultiGameObjectState() override;

    bool Serialize(xISerializer& serializer) override;
    // Deletes the states and empties both lists.
    void ClearStates();

    bool m_bAddedToScene = false;
    xCTVector<xCTString<char>> m_vNames;
    xCTVector<xIGoState*> m_vpStates;
};

class xCMultiGameObject : public xCGameObject
{
    xMETA_CLASS(xCMultiGameObject, xCGameObject, 0x00001658u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The placement of one sub-level object as read from the file.
    struct SGoParams
    {
        xCQuaternion m_qRot = xCQuaternion::Identity;
        xCVec3 m_vPos = xCVec3::Null;
    };

    // The archive of the references that old files give by bare name.
    static constexpr xCTStr<char> c_sLegacyArchive = "legacy_prefab"_xs;
    static constexpr xCTStr<char> c_sLevelTextExtension = ".level.xt"_xs;

    xCMultiGameObject();
    ~xCMultiGameObject() override;

    bool Serialize(xISerializer& serializer) override;
    // The level file's path, else the object's own short name.
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void SetVisible(bool visible) override;
    void GetWorldOBox(xCOBox3& box) const override;
    void OffsetEnginePos(xCVec3 offset, bool propagate) override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    xCVec3 GetInitialPos() const override { return m_vInitialPos; }
    // Both move the sub-level's objects.
    void SetInitialPos(xCVec3 const& pos) override;
    xCQuaternion GetInitialRot() const override { return m_qInitialRot; }
    void SetInitialRot(xCQuaternion const& rot) override;

    // Script methods.
    xCGameObject* Sc_FindGo(char const* name) { return m_oLevel.Sc_FindGo(name); }
    void Sc_AddToScene();
    void Sc_RemoveFromScene();

    void AddLevelToScene();
    void RemoveLevelFromScene();
    void SetInScene(bool inScene);
    void SetAddToLevelOnStart(bool add);
    bool GetAddToLevelOnStart() const { return m_bAddToLevelOnStart; }
    void SetLoadOnRegister(bool load) { m_bLoadOnRegister = load; }
    // Requests the level stream; false for an empty reference.
    bool LoadGameStream();
    // True when the loaded level went into the scene.
    bool LoadLevel();
    void UnloadLevel(bool stopListening);
    void ReloadLevel();
    void BuildGoParams();
    // Places the sub-level's objects at the placement; unless forced, an
    // unchanged placement moves nothing, and only a changed rotation turns them.
    void MoveGO(xCVec3 const& pos, xCQuaternion const& rot, bool force);
    void MoveGOToCurrentPos(bool force) { MoveGO(m_vInitialPos, m_qInitialRot, force); }
    void ForceInitialPos(xCVec3 const& pos);
    // OnPostGameRegister on every sub-level object, nested prefabs' included.
    void CallPostGameRegisterOnAllChildren();
    void _SetLevelDirty(bool) {}
    void OnGameLevelEdited(xCLevelModifEvent const&) {}
    void OnGameStreamChanged(xCRscEvent& event);

    void SetLevelRef(xCResourceRef const& reference);
    xCTResourceRef<xCGameStream> const& GetLevelRef() const { return m_rLevel; }
    xCTResourcePtr<xCGameStream> const& GetLevelStream() const { return m_hLevel; }
    xCGameLevel& GrabLevel() { return m_oLevel; }
    xCGameLevel const& GetSubLevel() const { return m_oLevel; }
    bool IsLoaded() const { return m_bLoaded; }
    bool IsInScene() const { return m_bInScene; }
    bool IsListening() const { return m_bListening; }
    bool IsStarted() const { return m_bStarted; }
    xCTVector<SGoParams> const& GetGoParams() const { return m_voGoParams; }

    bool m_bIgnoreMerge = false;

private:
    void _AddToSceneSteps();
    void _StopListening();
    void _DropLevel();
    // Whether a prefab that encloses this one is loading the same stream.
    bool _IsStreamLoadingAbove(xCGameStream const& stream) const;

    bool m_bLoadOnRegister = true;
    bool m_bAddToLevelOnStart = true;
    xCVec3 m_vInitialPos = xCVec3::Null;
    xCQuaternion m_qInitialRot = xCQuaternion::Identity;
    xCVec3 m_vLastPos = xCVec3::Null;
    xCQuaternion m_qLastRot = xCQuaternion::Identity;
    xCTVector<SGoParams> m_voGoParams;
    xCTResourceRef<xCGameStream> m_rLevel;
    xCTResourcePtr<xCGameStream> m_hLevel;
    xCGameLevel m_oLevel;
    bool m_bLoaded = false;
    bool m_bInScene = false;
    bool m_bListening = false;
    bool m_bStarted = false;
    // Set while LoadLevel reads the stream, for the self-inclusion check.
    bool m_bLoadingStream = false;
};
