// The fixture of the game's route: a resource root whose archive "Levels"
// holds the preload description (empty) and a room of two placed objects,
// the new-game save written through the game save's own saver, and a game
// whose default pipeline is built on a view without GL.
#pragma once

#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Game/App/xKmGame.h"
#include "Game/Saves/xKmGameSave.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"

#include <android/log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// A placed object of the room.
class xCTestRoomGo : public xCGameObject
{
    xMETA_CLASS(xCTestRoomGo, xCGameObject, 0x5A7E1002u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    explicit xCTestRoomGo(char const* name = "") { SetGoName(xCTStr<char>(name)); }
};

class xCKmRouteTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        WriteLevel("Final/Game_PreloadDef.level.xt", {});
        WriteLevel("Demo/Room.level.xt", {"Floor", "Lamp"});
        // The notification layout every playing scene loads.
        WriteLevel("Hud/ScJournalTip.level.xt", {});
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
        m_oView.SetRenderPipeline(new xCRenderPipeline());
        m_hView.Set(&m_oView);
    }
    void TearDown() override
    {
        m_hView.Release();
        g_oGameStreamLibrary.Clear();
        // The menu sounds' project (default content here) holds an entry of an archive that goes next.
        g_oFModEventProjectLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        xCArchiveTestFixture::TearDown();
    }

    static xCResourceRef Level(char const* path) { return xCResourceRef("Levels"_xs, xCTStr<char>(path), nullptr); }
    static xCResourceRef Preload() { return Level("Final/Game_PreloadDef.level.xt"); }
    static xCResourceRef Room() { return Level("Demo/Room.level.xt"); }

    void WriteLevel(char const* path, std::vector<char const*> const& objects)
    {
        xCGameLevel oLevel;
        for (char const* szName : objects)
            oLevel.AddGameObject(*new xCTestRoomGo(szName));
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(Level(path));
        xCGameLevelLinks oLinks;
        std::string const sName = std::string("Levels/") + path;
        MakeRootFile(sName, "");
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + sName).c_str()), false, &oIdentifier, &oLinks));
    }
    // A new-game record of the given levels, written in the binary format.
    void WriteSave(char const* name, std::vector<xCResourceRef> const& levels)
    {
        xCKmGameSave oSave;
        for (xCResourceRef const& rLevel : levels)
            oSave.GrabLevels().AddCopy(rLevel);
        std::string const sName = std::string("_EdSaves/") + name;
        MakeRootFile(sName, "");
        ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>((m_sRoot + sName).c_str()), true));
    }
    xCViewRenderLayer* SceneLayer() const
    {
        return dynamic_cast<xCViewRenderLayer*>(m_oView.GetRenderPipeline()->FindLayerByName("scene"_xs));
    }
    static bool HasError(xCLogCapture const& log, std::string const& part)
    {
        for (xSLogLine const& rLine : log.GetLines())
            if (rLine.m_iPriority >= ANDROID_LOG_ERROR && rLine.m_sText.find(part) != std::string::npos)
                return true;
        return false;
    }
    static unsigned ErrorCount(xCLogCapture const& log)
    {
        unsigned uCount = 0;
        for (xSLogLine const& rLine : log.GetLines())
            uCount += rLine.m_iPriority >= ANDROID_LOG_ERROR ? 1u : 0u;
        return uCount;
    }

    xCGfxView m_oView;
    xCTResourcePtr<xCGfxView> m_hView;
};
