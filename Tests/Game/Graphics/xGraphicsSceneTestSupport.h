// Fixtures of the scene-object tests: a resource root with one archive
// "Geo" whose geometries the tests fill with box meshes, and a scene bound
// to a game with one level that owns the placed objects.
#pragma once

#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class xCGraphicsTestGame : public xIGame
{
};

class xCGraphicsSceneTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        MakeRootFile("Geo/readme.txt");
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
    }
    void TearDown() override
    {
        StopAndRemoveLevels();
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_pLevel.reset();
        m_vpGeometries.clear();
        xTestFlushGeometryLibraries();
        // File resources name entries of this test's archives, which go away.
        g_oGeometryLibrary.FlushFileResources();
        g_oMaterialLibrary.FlushFileResources();
        g_oLibraryManager.FlushPendingResources(true);
        g_oLibraryManager.Init(g_oArchiveManager);
        xCArchiveTestFixture::TearDown();
    }

    // The scene stopped, its levels removed and the level's objects destroyed.
    void StopAndRemoveLevels()
    {
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pLevel.reset();
    }

    // A reference to a geometry of the archive holding the boxes, in mesh
    // order; every geometry the fixture makes stays loaded for the test.
    xCResourceRef NewGeometry(char const* name, std::vector<xCBox3> const& boxes)
    {
        xCResourceRef const oRef("Geo"_xs, xCTStr<char>(name), xCTRegisterClass<xCGeometry>::MetaClass());
        xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(oRef, xCRscRequest::Default);
        EXPECT_TRUE(pGeometry->IsDefaultContent());
        // The tests count meshes from the boxes alone: no default mesh.
        pGeometry->Unload();
        for (xCBox3 const& rBox : boxes)
            pGeometry->_AddMesh(xTestNewBoxMesh(rBox.m_v3Min, rBox.m_v3Max));
        m_vpGeometries.push_back(pGeometry);
        return oRef;
    }
    // A geometry of count unit boxes side by side along x.
    xCResourceRef NewBoxes(char const* name, unsigned count)
    {
        std::vector<xCBox3> vBoxes;
        for (unsigned u = 0; u < count; ++u)
            vBoxes.emplace_back(xCVec3(float(u), 0.0f, 0.0f), xCVec3(float(u) + 1.0f, 1.0f, 1.0f));
        return NewGeometry(name, vBoxes);
    }

    template <class T>
    T& Add(T* object)
    {
        m_pLevel->AddGameObject(*object);
        return *object;
    }
    void Start()
    {
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }
    void Frame(float dt)
    {
        m_oTime.Increment(dt);
        m_pScene->_GameUpdate(m_oTime);
    }

    // Appends what the value writes to a loader's tokens.
    template <class F>
    static void Append(xCTestRecordSerializer& loader, F&& save)
    {
        xCTestRecordSerializer oSaver(true);
        save(oSaver);
        for (auto const& rToken : oSaver.GetValues())
            loader.Add(rToken);
    }

    xCGraphicsTestGame m_oGame;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    std::vector<xCTResourcePtr<xCGeometry>> m_vpGeometries;
    xSTime m_oTime;
};
