// The fixture of the save tests: a real scene whose master level "master"
// brings the streamed levels "barn" and "house", objects whose state class
// can be switched at run time, and state stores placed in the master level.
#pragma once

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Saves/xMonoStateStoreGo.h"
#include "Common/Game/Saves/xMultiStateApplyGo.h"
#include "Common/Game/Saves/xMultiStateStoreGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Two state classes holding a counter, so an object can change its class.
class xCCounterState : public xIGoState
{
    xMETA_CLASS(xCCounterState, xIGoState, 0x5A7E0001u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    bool Serialize(xISerializer& serializer) override
    {
        // The base part goes first, and if it fails the counter is not touched. Writing and
        // reading share this order.
        return xIGoState::Serialize(serializer) && serializer.Serialize(m_iValue, "m_iValue");
    }
    int m_iValue = 0;
};

class xCOtherCounterState : public xCCounterState
{
    // Adds no data of its own, so an object can treat both classes as xCCounterState.
    xMETA_CLASS(xCOtherCounterState, xCCounterState, 0x5A7E0002u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
};

// A placed object with a run-time counter; its state class is chosen by
// m_iKind (0 none, 1 xCCounterState, 2 xCOtherCounterState).
class xCTallyGo : public xCGameObject
{
    xMETA_CLASS(xCTallyGo, xCGameObject, 0x5A7E0003u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

    explicit xCTallyGo(char const* name = "") { SetGoName(xCTStr<char>(name)); }

    // Looks at m_iKind on each call, so a test can change the class between saving and loading. A
    // value other than 1 or 2 falls back to the base class's answer.
    xIMetaType const* GetGoStateType() const override
    {
        if (m_iKind == 1)
            return xCTRegisterClass<xCCounterState>::MetaClass();
        if (m_iKind == 2)
            return xCTRegisterClass<xCOtherCounterState>::MetaClass();
        return xCGameObject::GetGoStateType();
    }
    // The unchecked cast here and in LoadGoState holds for kinds 1 and 2, as both state classes
    // are or derive from xCCounterState. A further kind would have to keep to that.
    void SaveGoState(xIGoState& state) const override { static_cast<xCCounterState&>(state).m_iValue = m_iValue; }
    void LoadGoState(xIGoState const& state) override
    {
        m_iValue = static_cast<xCCounterState const&>(state).m_iValue;
        // Counts loads, so that a state applied with an unchanged value can still be noticed.
        ++m_iLoads;
    }

    int m_iKind = 1;
    int m_iValue = 0;
    int m_iLoads = 0;
};

class xCSaveSceneTest : public xCArchiveTestFixture
{
protected:
    // The order matters: reflection has to run before the levels are serialized, the files must
    // exist before the scan looks for them, and the library manager takes the scanned archive
    // manager before a scene can load anything.
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        WriteLevels();
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
        m_pScene = std::make_unique<xCGameScene>();
    }
    // Takes things down from the user to the used: first the scene with its levels, then the
    // stream library, then the pending resources, and the base fixture's part last.
    void TearDown() override
    {
        DropScene();
        g_oGameStreamLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        xCArchiveTestFixture::TearDown();
    }
    // May be called with no scene, since tests drop it midway and TearDown calls this again. A
    // running game is stopped first, and the masters are removed while the scene they belong to
    // still exists.
    void DropScene()
    {
        if (!m_pScene)
            return;
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        m_pScene->GrabStreamer().RemoveAllMasterLevels();
        m_pScene.reset();
    }

    static xCResourceRef Ref(char const* name)
    {
        // Ref("barn") names "barn.level.xt" in the folder "Maps", the same name WriteLevel gives
        // its file.
        return xCResourceRef("Maps"_xs, xCTStr<char>((std::string(name) + ".level.xt").c_str()), nullptr);
    }
    void WriteLevel(char const* name, char const* shortId, std::vector<char const*> const& siblings,
                    std::vector<xCGameObject*> const& objects)
    {
        xCGameLevel oLevel;
        for (xCGameObject* pObject : objects)
            oLevel.AddGameObject(*pObject);
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(Ref(name));
        // The short id is the part before the colon in targets such as "barn:chest". "master" and
        // "hall" have an empty one.
        oIdentifier.UiSetLevelShortId(xCTString<char>(shortId));
        xCGameLevelLinks oLinks;
        // Siblings are written as references by name, so a level can list others whose files do
        // not exist yet, as "master" does below.
        for (char const* szSibling : siblings)
            oLinks.m_voSiblings.Add().SetupNew(Ref(szSibling));
        MakeRootFile(std::string("Maps/") + name + ".level.xt", "");
        // A failed assertion leaves only this function: WriteLevels goes on with the next level,
        // while the test is still marked as failed.
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + "Maps/" + name + ".level.xt").c_str()), false,
                                          &oIdentifier, &oLinks));
    }
    // "master" holds the stores: A (barn:chest, house:door), B (restricted
    // to house: house:door), the switch and its apply object, whose one
    // target barn:lamp counts 10 in state 0 and 20 in state 1. "hall" is a
    // second master level without anything.
    void WriteLevels()
    {
        xCMonoStateStoreGo* const pA = new xCMonoStateStoreGo();
        pA->SetGoName("A"_xs);
        pA->AddEntry("barn:chest"_xs);
        pA->AddEntry("house:door"_xs);
        xCMonoStateStoreGo* const pB = new xCMonoStateStoreGo();
        pB->SetGoName("B"_xs);
        // With this restriction B is tied to "house", though A lists the same door, so one object
        // is held by two stores.
        pB->m_sRestrictToLevel = "house"_xs;
        pB->AddEntry("house:door"_xs);
        xCMultiStateStoreGo* const pSwitch = new xCMultiStateStoreGo();
        pSwitch->SetGoName("switch"_xs);
        xCMultiStateApplyGo* const pApply = new xCMultiStateApplyGo();
        pApply->SetGoName("lamps"_xs);
        pApply->GrabStoreRef().SetTargetName("scene:switch"_xs);
        pApply->AddTarget("barn:lamp"_xs);
        // The position in this list is the state's index: the first pass records 10 for state 0,
        // the second 20 for state 1. Each state gets one recorded value, matching the single
        // target added above.
        for (int iValue : {10, 20})
        {
            xCStateApplyState* const pState = new xCStateApplyState();
            xCCounterState* const pRecorded = new xCCounterState();
            pRecorded->m_iValue = iValue;
            pState->m_oState.GrabStates().AddCopy(pRecorded);
            pApply->GrabStates().AddCopy(pState);
        }
        WriteLevel("master", "", {"barn", "house"}, {new xCTallyGo("statue"), pA, pB, pSwitch, pApply});
        WriteLevel("barn", "barn", {}, {new xCTallyGo("chest"), new xCTallyGo("lamp")});
        WriteLevel("house", "house", {}, {new xCTallyGo("door")});
        WriteLevel("hall", "", {}, {new xCTallyGo("bench")});
    }
    // Loads "master" (with barn and house) into the scene.
    void LoadMaster()
    {
        xCStreamedGameLevel* pLevel = nullptr;
        ASSERT_TRUE(m_pScene->GrabStreamer().AddMasterLevel(Ref("master"), pLevel, true));
    }
    // Searches the whole scene by the bare object name, "chest" and not "barn:chest", so names
    // must differ between levels. An object of another class counts as not found.
    xCTallyGo& Counter(char const* name)
    {
        xCTallyGo* const pObject = dynamic_cast<xCTallyGo*>(m_pScene->FindGameObjectByName(xCTStr<char>(name)));
        EXPECT_NE(pObject, nullptr) << name;
        return *pObject;
    }
    template <class T>
    T& Store(char const* name)
    {
        T* const pStore = dynamic_cast<T*>(m_pScene->FindGameObjectByName(xCTStr<char>(name)));
        EXPECT_NE(pStore, nullptr) << name;
        return *pStore;
    }

    // Held by pointer so that a test can drop the scene and go on with a fresh one.
    std::unique_ptr<xCGameScene> m_pScene;
};
