// The game save: one saved game of a scene, the scene's state save and the
// master levels to load, written whole to one file and applied back by
// replacing the scene's master levels, then applying the state save.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Saves/xStateSave.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"

class xCGameLevel;
class xCGameReport;
class xCGameScene;
class xCGameStreamer;
class xCMetaClass;
class xIReadBinaryStream;

// The extension of binary game saves.
inline constexpr xCTStr<char> c_sGameSaveBinaryFileExt = ".xb"_xs;
// The extension a damaged save is kept aside under.
inline constexpr xCTStr<char> c_sDamagedSaveFileExt = ".damaged"_xs;

class xCGameSave : public xISerializable
{
    xMETA_CLASS(xCGameSave, xISerializable, 0x0BDE06E7u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The class id saves were written under before.
    static constexpr xUInt32 c_u32FormerClassId = 0x06B371D9u;

    explicit xCGameSave(xCGameScene* scene = nullptr);
    xCGameSave(xCGameSave const&) = delete;
    xCGameSave& operator=(xCGameSave const&) = delete;

    // The base part, the state save embedded, the master-level references.
    bool Serialize(xISerializer& serializer) override;
    // Saves of the former class id load as game saves.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;

    // Required before every operation that touches the scene.
    void SetScene(xCGameScene& scene);
    void Clear();
    // The streamer's last master level, then the whole state save.
    void SynchroCurrentSaveFromScene();
    // Binary, through the atomic writer: a failed write keeps the old file.
    bool WriteSaveGameToFile(xCTStr<char> const& path, bool synchronize);
    // Binary for a name ending in ".xb" (any case), else text. A file that
    // exists but cannot be read is logged, kept aside as "<name>.damaged",
    // and the save is left empty; false.
    bool LoadGameSaveFromFile(xCTStr<char> const& path);
    bool LoadGameSaveFromStream(xIReadBinaryStream& stream);
    // Replaces the scene's master levels by the save's, restarts a started
    // scene and applies the state save. A save without master levels is
    // refused; a failed replacement restores the former masters and restarts
    // the scene. False, logged, in both cases.
    bool ApplyToScene();
    void ApplyCurrentLevelToSave(xCGameLevel& level, xCTStr<char> const& context);
    void ApplyCurrentSaveToLevel(xCGameLevel& level, xCTStr<char> const& context);
    void GameCheck(xCGameReport& report) const;
    void UiLoad() {}

    xCTVector<xCResourceRef>& GrabLevels() { return m_voLevels; }
    xCTVector<xCResourceRef> const& GetLevels() const { return m_voLevels; }
    xCStateSave& GrabStateSave() { return m_oStateSave; }
    xCStateSave const& GetStateSave() const { return m_oStateSave; }

private:
    xCStateSave m_oStateSave;
    xCTVector<xCResourceRef> m_voLevels;
    xCGameStreamer* m_pStreamer = nullptr;
    xCGameScene* m_pScene = nullptr;
};
