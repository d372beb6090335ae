// The game save: capture, files and application to the scene.
#include "Common/Game/Saves/xGameSave.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Saves/xDamagedFile.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Streams/xBinaryStream.h"

#include <cstdio>

// Captures a scene into a save, moves the save to and from files or streams, and applies it back.
// SetScene must come before a capture or an application, since both work through the scene and its
// streamer. A capture fills the level list and the state save; an application changes the master
// levels first and then lets the state save write into the scene. A failed load ends with an empty
// save, which ApplyToScene refuses because it names no level.
xREGISTER_CLASS(xCGameSave);

namespace
{
// Existence is judged by opening the file for reading, so a file that cannot be opened counts as
// absent and is not renamed aside by the load.
bool _FileExists(xCTStr<char> const& path)
{
    std::FILE* const pFile = std::fopen(path.Sz(), "rb");
    if (!pFile)
        return false;
    std::fclose(pFile);
    return true;
}
} // namespace

void xCGameSave::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Game save"_xs).Version(1, 0).Icon(xIcons::Level);
}

xCGameSave::xCGameSave(xCGameScene* scene) : m_oStateSave(scene)
{
    if (scene)
        SetScene(*scene);
}

bool xCGameSave::Serialize(xISerializer& serializer)
{
    // Loading starts from an empty list, so that no level held before can remain beside those
    // read.
    if (!serializer.IsSaving())
        m_voLevels.Clear();
    // The order of the three parts is the stored layout and must be the same for reading and
    // writing; the first part that fails stops the rest.
    return xISerializable::Serialize(serializer) &&
           serializer.Serialize(static_cast<xISerializable&>(m_oStateSave), "") &&
           xSTSerialize<xCTVector<xCResourceRef>>::Serialize(serializer, m_voLevels, "");
}

bool xCGameSave::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // The base class is asked first; the former id is mapped to the present one only when the base
    // did not handle the change.
    return xISerializable::OnLoadingChangedClassHierarchy(info) ||
           info.HandleClassIdChange(c_u32FormerClassId, c_u32MetaClassId);
}

void xCGameSave::SetScene(xCGameScene& scene)
{
    // Scene, streamer and state save are set together so that all three refer to the same scene.
    m_pScene = &scene;
    m_pStreamer = &scene.GrabStreamer();
    m_oStateSave.SetScene(&scene);
}

void xCGameSave::Clear()
{
    m_oStateSave.Clear();
    m_voLevels.Clear();
}

void xCGameSave::SynchroCurrentSaveFromScene()
{
    m_voLevels.Clear();
    if (m_pStreamer && !m_pStreamer->GetMasterLevels().IsEmpty())
    {
        xCTVector<xCResourceRef> const& rMasters = m_pStreamer->GetMasterLevels();
        // Only the last master is kept: with three masters, index 2 is copied. Without a streamer
        // or a master the list stays empty.
        m_voLevels.AddCopy(rMasters[rMasters.GetCount() - 1]);
    }
    // The entries are brought in line with the scene before the values are read, so that the
    // values are taken for the present entries.
    m_oStateSave.SynchroEntriesWithScene();
    m_oStateSave.SynchroValuesFromScene(xCTStr<char>());
}

bool xCGameSave::WriteSaveGameToFile(xCTStr<char> const& path, bool synchronize)
{
    if (synchronize)
        SynchroCurrentSaveFromScene();
    return xISerializable::SaveContentToFile(*this, path, true);
}

bool xCGameSave::LoadGameSaveFromFile(xCTStr<char> const& path)
{
    Clear();
    bool const bBinary = path.EndsWithInsensitive(c_sGameSaveBinaryFileExt);
    if (xISerializable::LoadContentFromFile(*this, path, bBinary))
        return true;
    // What a failed read left behind is no save.
    Clear();
    if (!_FileExists(path))
    {
        xLog(xSLogLevel::Error, "xGameSave", "no game save at %s", path.Sz());
        return false;
    }
    // Reached only when the file opens but its content does not read, so a missing save is never
    // reported as damaged.
    xKeepDamagedFileAside(path, "xGameSave", "game save", "a new game starts");
    return false;
}

bool xCGameSave::LoadGameSaveFromStream(xIReadBinaryStream& stream)
{
    Clear();
    // The read starts at the beginning wherever the caller left the stream.
    stream.SeekToBeginning();
    if (xISerializable::LoadContentFromBinaryStream(*this, stream))
        return true;
    Clear();
    xLog(xSLogLevel::Error, "xGameSave", "a damaged game save was not loaded");
    return false;
}

bool xCGameSave::ApplyToScene()
{
    if (!m_pScene || !m_pStreamer)
    {
        xLog(xSLogLevel::Error, "xGameSave", "a game save applied without a scene");
        return false;
    }
    if (m_voLevels.IsEmpty())
    {
        xLog(xSLogLevel::Error, "xGameSave", "a game save without master level is not applied");
        return false;
    }
    // Remembered because the scene is stopped below, and both the success and the failure path
    // must start it again only if it was running.
    bool const bStarted = m_pScene->IsStarted();
    if (bStarted)
        m_pScene->GameStop();
    m_pScene->_CallAsyncMasterLevelChangingSignal(m_voLevels[0]);
    // The former masters are copied before the removal, as the way back needs them after the
    // streamer has let them go.
    xCTVector<xCResourceRef> voFormer;
    for (xCResourceRef const& rMaster : m_pStreamer->GetMasterLevels())
        voFormer.AddCopy(rMaster);
    m_pStreamer->RemoveAllMasterLevels();
    bool const bReplaced =
        m_pStreamer->ReplaceMasterLevels(xCTBuffer<xCResourceRef const>(m_voLevels.GetData(), m_voLevels.GetCount()));
    if (!bReplaced)
    {
        xLog(xSLogLevel::Error, "xGameSave", "the master levels of a game save could not be loaded: the scene goes back");
        // Whatever a failed replacement did load is removed before the former masters return.
        m_pStreamer->RemoveAllMasterLevels();
        if (!voFormer.IsEmpty() &&
            !m_pStreamer->ReplaceMasterLevels(xCTBuffer<xCResourceRef const>(voFormer.GetData(), voFormer.GetCount())))
            xLog(xSLogLevel::Error, "xGameSave", "the former master levels could not be loaded again");
        if (bStarted)
            m_pScene->GameStart();
        return false;
    }
    if (bStarted)
        m_pScene->GameStart();
    // The state is applied once the new levels are in place and a running scene has started again,
    // so that it reaches the objects of those levels.
    m_oStateSave.ApplyToScene(xCTStr<char>());
    m_pScene->SaveLoaded();
    m_pScene->GrabSceneGraph().ForceUpdateAllNodes();
    return true;
}

void xCGameSave::ApplyCurrentLevelToSave(xCGameLevel& level, xCTStr<char> const& context)
{
    // The level serves only for this test; the context alone selects the values that are captured.
    if (level.GetGameObjects().IsEmpty() || context.IsEmpty())
        return;
    m_oStateSave.SynchroEntriesWithScene();
    m_oStateSave.SynchroValuesFromScene(context);
}

void xCGameSave::ApplyCurrentSaveToLevel(xCGameLevel&, xCTStr<char> const& context)
{
    if (!context.IsEmpty())
        m_oStateSave.ApplyToScene(context);
}

void xCGameSave::GameCheck(xCGameReport& report) const { m_oStateSave.GameCheck(report); }
