// Fixtures of the physics game-object tests: a resource root whose archive
// "Col" holds cooked collision meshes, and a scene with the Bullet context,
// to which levels of objects are added.
#pragma once

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Streams/xConfigFileSet.h"
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/Bullet/xBulletSceneContext.h"
#include "Common/Physics/World/xCollisionMesh.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class xCPhysicsGameTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        std::filesystem::create_directories(Path("Col"));
        MakeFile("Col/floor.col", "source");
        MakeFile("Col/block.col", "source");
        m_oArchives.Init(xCTStr<char>(m_sRoot.c_str()));
        m_oArchives._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(m_oArchives);
        // The floor: its top at y = 0, ten units wide.
        WriteMesh("floor.col", xCBox3(xCVec3(-5.0f, -1.0f, -5.0f), xCVec3(5.0f, 0.0f, 5.0f)));
        WriteMesh("block.col", xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(2.0f, 4.0f, 6.0f)));
        m_pContext = static_cast<xCBulletSceneContext*>(g_oBulletPhysicModule.CreateSceneContext());
        m_oScene.AddSceneContext(*m_pContext);
    }
    void TearDown() override
    {
        while (xCGameLevel* const pLevel = m_oScene.GetLevels().GetFirst())
            m_oScene.RemoveLevel(*pLevel);
        m_vpLevels.clear();
        g_oBulletPhysicModule.DestroySceneContext(*m_pContext);
        g_oCollisionMeshLibrary.Clear();
        m_oArchives.ShutDown();
        xCTestFolder::TearDown();
    }

    // The cooked file of the entry Col/<name>: one box.
    void WriteMesh(char const* name, xCBox3 const& box)
    {
        xCArchive* const pArchive = m_oArchives.FindArchive("Col"_xs, false);
        ASSERT_NE(pArchive, nullptr);
        xCArchiveEntry* const pEntry = pArchive->FindEntry(xCTStr<char>(name));
        ASSERT_NE(pEntry, nullptr);
        xCConfigFileSet oSettings;
        xCResourceCookingInfo const oInfo(*xTGetMetaClassOf<xCCollisionMesh>(), *pEntry, c_sGenCookExtension,
                                          c_sCookingFolder, oSettings);
        std::filesystem::create_directories(std::filesystem::path(oInfo.GetCookedFilePath().Sz()).parent_path());
        xCCollisionMesh oMesh;
        oMesh.GrabShapes().AddBox(box);
        ASSERT_TRUE(xISerializable::SaveContentToFile(oMesh, oInfo.GetCookedFilePath(), true));
    }
    static xCResourceRef MeshRef(char const* name) { return xCResourceRef("Col"_xs, xCTStr<char>(name), nullptr); }

    // The objects, in a level the fixture owns, registered in the scene.
    xCGameLevel& AddLevel(std::vector<xCGameObject*> const& objects)
    {
        m_vpLevels.push_back(std::make_unique<xCGameLevel>());
        for (xCGameObject* const pObject : objects)
            m_vpLevels.back()->AddGameObject(*pObject);
        m_oScene.AddLevel(*m_vpLevels.back(), false);
        return *m_vpLevels.back();
    }
    xCBulletWorld& World() { return m_pContext->GrabBulletWorld(); }
    // The object hit by a ray straight down through (x, z), null when none.
    xIPhysicObject* HitDown(float x, float z, xCVec3* point = nullptr)
    {
        xIPhysicObject* pHit = nullptr;
        if (!World().RayCast(xCPhysicFilter::All, xCVec3(x, 10.0f, z), xCVec3(x, -10.0f, z), point, nullptr, &pHit))
            return nullptr;
        return pHit;
    }

    xCArchiveManager& m_oArchives = g_oArchiveManager;
    xCGameScene m_oScene;
    xCBulletSceneContext* m_pContext = nullptr;
    std::vector<std::unique_ptr<xCGameLevel>> m_vpLevels;
};

// Loads the object from what its base saved (base(saver) records it) and the
// tail tokens after it, as data whose recorded minor version of T is minor.
template <class T, class TBase>
bool xLoadRecordedAsMinor(T& object, xUInt16 minor, TBase const& base,
                          std::vector<xCTestRecordSerializer::xSToken> const& tail)
{
    xCTestRecordSerializer oBase(true);
    if (!base(oBase))
        return false;
    xCTestRecordSerializer oLoader(false);
    for (xCTestRecordSerializer::xSToken const& rToken : oBase.GetTokens())
        oLoader.Add(rToken);
    for (xCTestRecordSerializer::xSToken const& rToken : tail)
        oLoader.Add(rToken);
    oLoader.StartLoading();
    if (!oLoader.PushLoadInfo())
        return false;
    for (xIMetaClass const* pClass = xTGetMetaClassOf<T>(); pClass; pClass = pClass->GetSuperClass())
        oLoader.AddLoadedClassInfo(pClass->GetId(), pClass->GetName(),
                                   pClass == xTGetMetaClassOf<T>() ? xSClassInfo(1, minor)
                                                                   : xSClassInfo(pClass->GetVersion()));
    return object.Serialize(oLoader) && oLoader.IsAtEnd();
}
