// The game save record: the player's progress as one object (the state
// values of every level, the master levels to load, the hero's state and the
// play time), read from and written to ".xb" or ".xt" files and applied back
// to the game scene.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/App/xKmClassTable.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Saves/xStateSave.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"

class xCGameLevel;
class xCGameObject;
class xCGameReport;
class xCGameStreamer;
class xCKmGameScene;
class xCMetaClass;
class xIGoState;
class xIReadBinaryStream;

class xCKmGameSave : public xISerializable
{
    xMETA_CLASS(xCKmGameSave, xISerializable, xKmClassId("xCKmGameSave"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The physics step that settles bodies at their restored places, in seconds.
    static constexpr float c_fSettleStep = 0.1f;

    xCKmGameSave();
    ~xCKmGameSave() override;
    xCKmGameSave(xCKmGameSave const&) = delete;
    xCKmGameSave& operator=(xCKmGameSave const&) = delete;

    // The state save embedded, the level references, the hero state (an
    // owned object that may be null), the play time.
    bool Serialize(xISerializer& serializer) override;

    // Required before every operation that touches the scene.
    void SetScene(xCKmGameScene& scene);
    // The streamer's last master level, the whole state save, the play time
    // and the hero's state (of the hero's state class); without a hero the
    // hero state goes.
    void SynchroCurrentSaveFromScene();
    // The state values of one level context applied to the scene (nothing for no context).
    void ApplyCurrentSaveToLevel(xCGameLevel& level, xCTStr<char> const& context);
    // The values of one context taken from the scene, for a level holding objects.
    void ApplyCurrentLevelToSave(xCGameLevel& level, xCTStr<char> const& context);
    // The editor's load: the chosen file read and, when it read, applied.
    void UiLoad();
    // Replaces the scene's master levels by the preload description and the
    // record's levels; only when that succeeds the state save, the play time
    // (reset to 0, or the record's), a physics step, the hero's state and the
    // scene graph's nodes follow. False when the levels did not load.
    bool ApplyToScene(bool resetPlayTime);
    // Binary whatever the extension.
    bool WriteSaveGameToFile(xCTStr<char> const& path, bool synchronize);
    // Each clears the record first; a record that fails to read is left
    // cleared, and the failure is logged with its source.
    bool LoadSavegameFromStream(xIReadBinaryStream& stream);
    // Binary for a path ending in ".xb" (any case), else text.
    bool LoadSavegameFromFile(xCTStr<char> const& path);
    // The hero state, the state save and the level references; the play time stays.
    void Clear();
    void GameCheck(xCGameReport& report) const;
    // The match count the hero state holds; 0 without a hero state.
    int GetHeroMatchesCount() const;

    xCTVector<xCResourceRef>& GrabLevels() { return m_voLevels; }
    xCTVector<xCResourceRef> const& GetLevels() const { return m_voLevels; }
    xCStateSave& GrabStateSave() { return m_oStateSave; }
    xCStateSave const& GetStateSave() const { return m_oStateSave; }
    xIGoState* GetHeroState() const { return m_pHeroState; }
    // The record takes the state.
    void SetHeroState(xIGoState* state);
    float GetPlayTime() const { return m_fPlayTime; }
    void SetPlayTime(float seconds) { m_fPlayTime = seconds; }

private:
    // The bound scene's hero as a game object; null without one.
    xCGameObject* _GetHeroObject() const;
    // Of the hero's state class when the hero keeps one, else any object state.
    bool _IsHeroStateKind(xIGoState const& state) const;

    xCStateSave m_oStateSave;
    xCTVector<xCResourceRef> m_voLevels;
    xIGoState* m_pHeroState = nullptr;
    float m_fPlayTime = 0.0f;
    xCGameStreamer* m_pStreamer = nullptr;
    xCKmGameScene* m_pScene = nullptr;
};
