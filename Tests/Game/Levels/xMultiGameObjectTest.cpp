// The prefab instance over level files written at test time: placement of
// the sub-level's objects, visibility, the box, nesting and self-inclusion,
// the old stored forms, the objects' states and the stream's events.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Levels/xMultiGameObject.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestMath.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float c_fHalfSqrt2 = 0.70710678f;
// A quarter turn about Y takes +Z to +X and +X to -Z: (0, 0, 1) becomes (1, 0, 0), and (1, 0, 0)
// becomes (0, 0, -1). The expected positions below rest on this.
constexpr xCQuaternion c_qQuarterTurnY(0.0f, c_fHalfSqrt2, 0.0f, c_fHalfSqrt2);

// The saved value of a prefab test object.
class xCPrefabTestState : public xIGoState
{
    // The three test classes need distinct ids: 0x0A700380 for the object, 0x0A700381 for its
    // state and 0x0A700382 for the other state.
    xMETA_CLASS(xCPrefabTestState, xIGoState, 0x0A700381u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    bool Serialize(xISerializer& serializer) override
    {
        return xISerializable::Serialize(serializer) && serializer.Serialize(m_iValue, nullptr);
    }
    int m_iValue = 0;
};

// Another state class, for the class check of a state's load.
class xCPrefabOtherState : public xCPrefabTestState
{
    xMETA_CLASS(xCPrefabOtherState, xCPrefabTestState, 0x0A700382u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
};

// A placed object with a stored transform and a saved value.
class xCPrefabTestGo : public xCPosRotGo
{
    xMETA_CLASS(xCPrefabTestGo, xCPosRotGo, 0x0A700380u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

    xIMetaType const* GetGoStateType() const override { return xCTRegisterClass<xCPrefabTestState>::MetaClass(); }
    // Both casts are unchecked. They hold only if the caller passes a state of the class that
    // GetGoStateType names, so a change to that class has to be made in all three overrides.
    void SaveGoState(xIGoState& state) const override { static_cast<xCPrefabTestState&>(state).m_iValue = m_iValue; }
    void LoadGoState(xIGoState const& state) override
    {
        m_iValue = static_cast<xCPrefabTestState const&>(state).m_iValue;
    }

    int m_iValue = 0;
};
} // namespace

xREGISTER_CLASS(xCPrefabTestState);
xREGISTER_CLASS(xCPrefabOtherState);
xREGISTER_CLASS(xCPrefabTestGo);

namespace
{
class xCPrefabTestGame : public xIGame
{
};

// One object of a level to be written. Only the name and position are required. Setting
// m_szPrefabLevel turns the entry into a nested prefab of that level, and WriteLevel then ignores
// m_qRot.
struct xSPlaced
{
    char const* m_szName;
    xCVec3 m_vPos;
    xCQuaternion m_qRot = xCQuaternion::Identity;
    bool m_bExcluded = false;
    char const* m_szPrefabLevel = nullptr;
};

class xMultiGameObjectTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        // The scene gets its game before a level can be added. m_pLevel is owned by the fixture,
        // not by the scene, so TearDown has to detach it.
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
    }
    void TearDown() override
    {
        // The order matters: the game stops first, then the levels leave the scene while both
        // still exist, and only then are scene and level destroyed. The stream library is cleared
        // after the level, because a loaded prefab listens to its stream.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // Ends only because RemoveLevel takes the level out of the list that GetFirst reads.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_pLevel.reset();
        g_oGameStreamLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        // Scan pointed the library manager at the fixture's own archive manager. It goes back to
        // the global one before the base class tears down.
        g_oLibraryManager.Init(g_oArchiveManager);
        xCArchiveTestFixture::TearDown();
    }

    static xCResourceRef Ref(char const* name)
    {
        // A short name becomes a full reference: "room" gives archive "Maps" and path
        // "room.level.xt", with the stream's meta class as the resource type. WriteLevel builds
        // the same path, so the two have to change together.
        return xCResourceRef("Maps"_xs, xCTStr<char>((std::string(name) + ".level.xt").c_str()),
                             xCTRegisterClass<xCGameStream>::MetaClass());
    }
    void WriteLevel(char const* name, std::vector<xSPlaced> const& objects)
    {
        // The level exists only to be saved. The tests see its objects again as new ones, created
        // when a prefab loads the file.
        xCGameLevel oLevel;
        for (xSPlaced const& rPlaced : objects)
        {
            xCGameObject* pObject = nullptr;
            if (rPlaced.m_szPrefabLevel)
            {
                xCMultiGameObject* const pPrefab = new xCMultiGameObject();
                pPrefab->SetLevelRef(Ref(rPlaced.m_szPrefabLevel));
                pPrefab->SetInitialPos(rPlaced.m_vPos);
                pObject = pPrefab;
            }
            else
            {
                xCPrefabTestGo* const pPlaced = new xCPrefabTestGo();
                pPlaced->SetInitialPos(rPlaced.m_vPos);
                pPlaced->SetInitialRot(rPlaced.m_qRot);
                pObject = pPlaced;
            }
            pObject->SetGoName(xCTStr<char>(rPlaced.m_szName));
            // The flag is stored in the file, so the stream can leave the object out when a prefab
            // loads it. Setting it on an object that is already loaded has another effect: the
            // prefab stops moving it.
            pObject->SetExcludedFromPrefab(rPlaced.m_bExcluded);
            oLevel.AddGameObject(*pObject);
        }
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(Ref(name));
        xCGameLevelLinks oLinks;
        // An empty file is created at the path first, and the save then writes over it.
        MakeRootFile(std::string("Maps/") + name + ".level.xt", "");
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on without its level file.
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + "Maps/" + name + ".level.xt").c_str()), false,
                                          &oIdentifier, &oLinks));
    }
    void Scan()
    {
        // Hides the base class's Scan and adds the library manager, through which references are
        // resolved. Tests that load level files write them first, then call this, and only then
        // put prefabs into the scene.
        ASSERT_TRUE(xCArchiveTestFixture::Scan());
        g_oLibraryManager.Init(*m_pManager);
    }
    xCMultiGameObject& AddPrefab(char const* level, xCVec3 const& pos, xCQuaternion const& rot)
    {
        xCMultiGameObject* const pPrefab = new xCMultiGameObject();
        pPrefab->SetGoName("Prefab"_xs);
        // A null level leaves the reference empty, which is a case of its own in the last test.
        if (level)
            pPrefab->SetLevelRef(Ref(level));
        pPrefab->SetInitialPos(pos);
        pPrefab->SetInitialRot(rot);
        // Position and rotation are set before the prefab joins the level, so they are in place
        // when AddToScene makes it load. The returned reference is good as long as m_pLevel keeps
        // the object.
        m_pLevel->AddGameObject(*pPrefab);
        return *pPrefab;
    }
    void AddToScene() { m_pScene->AddLevel(*m_pLevel, true); }
    static xCPrefabTestGo& Find(xCMultiGameObject& prefab, char const* name)
    {
        xCGameObject* const pObject = prefab.Sc_FindGo(name);
        EXPECT_NE(pObject, nullptr) << name;
        // The cast fits only entries written without a prefab level. Nested prefabs are looked up
        // with Sc_FindGo and cast to xCMultiGameObject instead.
        return *static_cast<xCPrefabTestGo*>(pObject);
    }

    xCPrefabTestGame m_oGame;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
};
} // namespace

TEST_F(xMultiGameObjectTest, LoadPlacesTheObjectsAtThePrefab)
{
    WriteLevel("room", {{"Chair", xCVec3(0.0f, 0.0f, 1.0f)}, {"Gone", xCVec3(0.0f, 0.0f, 1.0f), c_qQuarterTurnY, true}});
    Scan();
    xCMultiGameObject& rPrefab = AddPrefab("room", xCVec3(10.0f, 0.0f, 0.0f), c_qQuarterTurnY);
    AddToScene();
    ASSERT_TRUE(rPrefab.IsLoaded());
    ASSERT_TRUE(rPrefab.IsInScene());
    xCPrefabTestGo& rChair = Find(rPrefab, "Chair");
    // The chair's stored (0, 0, 1) is turned to (1, 0, 0) and then shifted by the prefab's (10, 0,
    // 0), giving (11, 0, 0). Shifting before turning would give another result.
    ExpectVecNear(rChair.GetInitialPos(), xCVec3(11.0f, 0.0f, 0.0f));
    EXPECT_EQ(rChair.GetInitialRot(), c_qQuarterTurnY);
    // The stream drops what its file excludes from prefabs.
    EXPECT_EQ(rPrefab.Sc_FindGo("Gone"), nullptr);
    EXPECT_EQ(rChair.GetScene(), m_pScene.get());
    // An empty name matches nothing, just like an unknown one.
    EXPECT_EQ(rPrefab.Sc_FindGo(""), nullptr);
    EXPECT_EQ(rPrefab.Sc_FindGo("Nobody"), nullptr);
    xCTString<char> sShort;
    rPrefab.BuildShortName(sShort);
    // The short name is the path alone, without the archive "Maps".
    EXPECT_STREQ(sShort.Sz(), "room.level.xt");
}

TEST_F(xMultiGameObjectTest, MovingThePrefabMovesOrTurnsItsObjects)
{
    // Both objects start at the same place, so any later difference between them comes from the
    // exclusion flag.
    WriteLevel("room", {{"Chair", xCVec3(1.0f, 0.0f, 0.0f)}, {"Fixed", xCVec3(1.0f, 0.0f, 0.0f)}});
    Scan();
    xCMultiGameObject& rPrefab = AddPrefab("room", xCVec3::Null, c_qQuarterTurnY);
    AddToScene();
    xCPrefabTestGo& rChair = Find(rPrefab, "Chair");
    // Excluded from the prefab: never moved again.
    xCPrefabTestGo& rFixed = Find(rPrefab, "Fixed");
    rFixed.SetExcludedFromPrefab(true);
    xCVec3 const vFixed = rFixed.GetInitialPos();
    xCQuaternion const qTurnedByHand(0.0f, 0.0f, 1.0f, 0.0f);
    // A rotation the prefab would never produce itself. It shows whether a later move has
    // rewritten the chair's rotation or left it alone.
    rChair.SetInitialRot(qTurnedByHand);
    // Same rotation: positions only.
    rPrefab.SetInitialPos(xCVec3(0.0f, 5.0f, 0.0f));
    // The position is worked out anew from the file's (1, 0, 0), not from where the chair stands:
    // turned to (0, 0, -1), then raised by 5.
    ExpectVecNear(rChair.GetInitialPos(), xCVec3(0.0f, 5.0f, -1.0f));
    EXPECT_EQ(rChair.GetInitialRot(), qTurnedByHand);
    // Forced with the same position: both again.
    rPrefab.ForceInitialPos(xCVec3(0.0f, 5.0f, 0.0f));
    // Forcing places the object in full, so the turn made by hand is lost even though the prefab
    // did not move.
    EXPECT_EQ(rChair.GetInitialRot(), c_qQuarterTurnY);
    // The excluded object keeps what the load gave it, (0, 0, -1) and the quarter turn, through
    // both the move and the forced placement.
    EXPECT_EQ(rFixed.GetInitialPos(), vFixed);
    EXPECT_EQ(rFixed.GetInitialRot(), c_qQuarterTurnY);
    // An object added since the load has no record and stays put.
    xCPrefabTestGo* const pLate = new xCPrefabTestGo();
    pLate->SetInitialPos(xCVec3(3.0f, 3.0f, 3.0f));
    // Added straight to the sub-level, past the load that records each object's place relative to
    // the prefab. Without such a record the prefab cannot work out a new position for it.
    rPrefab.GrabLevel().AddGameObject(*pLate);
    rPrefab.ForceInitialPos(xCVec3::Null);
    EXPECT_EQ(pLate->GetInitialPos(), xCVec3(3.0f, 3.0f, 3.0f));
}

TEST_F(xMultiGameObjectTest, AHiddenPrefabHidesItsObjects)
{
    WriteLevel("room", {{"Chair", xCVec3::Null}, {"Table", xCVec3::Null}});
    Scan();
    xCMultiGameObject& rPrefab = AddPrefab("room", xCVec3::Null, xCQuaternion::Identity);
    // Hidden before the level enters the scene, so the state has to reach objects as they are
    // loaded. The second half changes it on objects that are already there.
    rPrefab.SetVisible(false);
    AddToScene();
    EXPECT_FALSE(Find(rPrefab, "Chair").IsVisible());
    EXPECT_FALSE(Find(rPrefab, "Table").IsVisible());
    rPrefab.SetVisible(true);
    EXPECT_TRUE(Find(rPrefab, "Table").IsVisible());
}

TEST_F(xMultiGameObjectTest, WorldBoxOfOneOfNoneAndOfMany)
{
    WriteLevel("one", {{"Chair", xCVec3(0.0f, 0.0f, 1.0f)}, {"Hidden", xCVec3::Null}});
    WriteLevel("two", {{"A", xCVec3(1.0f, 0.0f, 0.0f)}, {"B", xCVec3(-1.0f, 0.0f, 0.0f)}});
    WriteLevel("none", {});
    Scan();
    xCMultiGameObject& rOne = AddPrefab("one", xCVec3(10.0f, 0.0f, 0.0f), xCQuaternion::Identity);
    xCMultiGameObject& rTwo = AddPrefab("two", xCVec3(0.0f, 0.0f, 5.0f), xCQuaternion::Identity);
    xCMultiGameObject& rNone = AddPrefab("none", xCVec3::Null, xCQuaternion::Identity);
    AddToScene();
    // Hidden in edition: it does not count.
    Find(rOne, "Hidden").SetVisibleInEdition(false);

    // With a single object that counts, the prefab's box is that object's own box and not one
    // rebuilt in the prefab's frame.
    xCOBox3 oBox, oExpected;
    rOne.GetWorldOBox(oBox);
    Find(rOne, "Chair").GetWorldOBox(oExpected);
    EXPECT_EQ(oBox.m_b3Box.m_v3Min, oExpected.m_b3Box.m_v3Min);
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, oExpected.m_b3Box.m_v3Max);

    // Starts as a zero box, so the values checked below must have been written by the call. With
    // no objects the box comes back inverted, minimum at MaxFloat and maximum at MinFloat, which
    // lets any point merged into it define it.
    xCOBox3 oEmpty(xCMatrix4::Identity, xCBox3(xCVec3::Null, xCVec3::Null));
    rNone.GetWorldOBox(oEmpty);
    EXPECT_EQ(oEmpty.m_b3Box.m_v3Min, xCVec3::MaxFloat);
    EXPECT_EQ(oEmpty.m_b3Box.m_v3Max, xCVec3::MinFloat);

    // Two unit cubes at x = ±1 around the prefab at z = 5, in its frame.
    xCOBox3 oMany;
    rTwo.GetWorldOBox(oMany);
    ExpectVecNear(oMany.m_m4Transform.GetTranslation(), xCVec3(0.0f, 0.0f, 5.0f));
    // The centres lie at x = -1 and 1 with half a unit around them, hence -1.5 to 1.5. The
    // prefab's z = 5 is in the transform only, so z stays within half a unit of zero.
    ExpectVecNear(oMany.m_b3Box.m_v3Min, xCVec3(-1.5f, -0.5f, -0.5f));
    ExpectVecNear(oMany.m_b3Box.m_v3Max, xCVec3(1.5f, 0.5f, 0.5f));
}

TEST_F(xMultiGameObjectTest, NestedPrefabsLoadTheirOwnLevelsButNeverThemselves)
{
    WriteLevel("inner", {{"Cup", xCVec3(0.0f, 1.0f, 0.0f)}});
    WriteLevel("outer", {{"Shelf", xCVec3::Null, xCQuaternion::Identity, false, "inner"}});
    // The file's only object is a prefab of the same file. Loading it without a check would never
    // end.
    WriteLevel("loop", {{"Self", xCVec3::Null, xCQuaternion::Identity, false, "loop"}});
    Scan();
    xCMultiGameObject& rOuter = AddPrefab("outer", xCVec3(5.0f, 0.0f, 0.0f), xCQuaternion::Identity);
    // The capture has to exist before AddToScene, as the message about the loop is logged during
    // the load.
    xCLogCapture oLog;
    xCMultiGameObject& rLoop = AddPrefab("loop", xCVec3::Null, xCQuaternion::Identity);
    AddToScene();

    xCMultiGameObject* const pShelf = static_cast<xCMultiGameObject*>(rOuter.Sc_FindGo("Shelf"));
    ASSERT_NE(pShelf, nullptr);
    EXPECT_TRUE(pShelf->IsLoaded());
    xCGameObject* const pCup = pShelf->Sc_FindGo("Cup");
    ASSERT_NE(pCup, nullptr);
    EXPECT_EQ(pCup->GetScene(), m_pScene.get());
    // The offsets add up through both levels: the outer prefab's x = 5, the shelf's zero and the
    // cup's y = 1.
    ExpectVecNear(pCup->GetInitialPos(), xCVec3(5.0f, 1.0f, 0.0f));

    // The loop's own object is a prefab of the same file: its level stays empty.
    xCMultiGameObject* const pSelf = static_cast<xCMultiGameObject*>(rLoop.Sc_FindGo("Self"));
    ASSERT_NE(pSelf, nullptr);
    // The refused prefab still counts as loaded, so IsLoaded alone does not tell that a level has
    // objects.
    EXPECT_TRUE(pSelf->IsLoaded());
    EXPECT_TRUE(pSelf->GetSubLevel().GetGameObjects().IsEmpty());
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("holds itself", oLine));
}

TEST_F(xMultiGameObjectTest, OldStoredForms)
{
    // Minor 2: no game-object part, a bare level name, placement, the dropped
    // vector only at minor 1; minor 3 holds the reference itself.
    struct
    {
        xUInt32 m_uMinor;
        char const* m_szArchive;
        char const* m_szPath;
    } const aCases[] = {{1, "legacy_prefab", "Crypt.level.xt"}, {2, "legacy_prefab", "Crypt.level.xt"},
                        {3, "Maps", "hall.level.xt"}};
    // Each round feeds the loader by hand, in the order in which Serialize reads. For minor 2 that
    // is "Crypt" and seven floats, and the bare name comes out as archive "legacy_prefab" and path
    // "Crypt.level.xt".
    for (auto const& rCase : aCases)
    {
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(oLoader.PushLoadInfo());
        // The version has to be known to the loader before Serialize runs, since it decides which
        // of the values below are expected.
        oLoader.AddLoadedClassInfo(0x1658u, "xCMultiGameObject"_xs, xSClassInfo(1, rCase.m_uMinor));
        if (rCase.m_uMinor <= 2)
            oLoader.AddString("Crypt");
        // Position (1, 2, 3) followed by the identity rotation (0, 0, 0, 1).
        for (float f : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f})
            oLoader.AddFloat(f);
        // Three values to be read and thrown away. Nothing expected below is 9, so one that
        // slipped into the position would be noticed.
        if (rCase.m_uMinor == 1)
            for (int i = 0; i < 3; ++i)
                oLoader.AddFloat(9.0f);
        if (rCase.m_uMinor >= 3)
        {
            oLoader.AddString("Maps");
            oLoader.AddString("hall.level.xt");
        }
        xCMultiGameObject oPrefab;
        ASSERT_TRUE(oPrefab.Serialize(oLoader)) << rCase.m_uMinor;
        EXPECT_STREQ(oPrefab.GetLevelRef().GetArchiveName().Sz(), rCase.m_szArchive);
        EXPECT_STREQ(oPrefab.GetLevelRef().GetPath().Sz(), rCase.m_szPath);
        EXPECT_EQ(oPrefab.GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
        // None of these records holds the flag, so a loaded prefab must end up with it on.
        EXPECT_TRUE(oPrefab.GetAddToLevelOnStart());
    }
}

TEST_F(xMultiGameObjectTest, StatesRestoreObjectsOfTheSameNameAndClass)
{
    WriteLevel("room", {{"Chair", xCVec3::Null}, {"Table", xCVec3::Null}, {"Lamp", xCVec3::Null}});
    Scan();
    xCMultiGameObject& rPrefab = AddPrefab("room", xCVec3::Null, xCQuaternion::Identity);
    AddToScene();
    Find(rPrefab, "Chair").m_iValue = 1;
    Find(rPrefab, "Table").m_iValue = 2;
    Find(rPrefab, "Lamp").m_iValue = 3;
    xCMultiGameObjectState oState;
    rPrefab.SaveGoState(oState);
    // Names and states are parallel lists: entry i of m_vNames belongs to entry i of m_vpStates.
    ASSERT_EQ(oState.m_vNames.GetCount(), 3u);
    EXPECT_TRUE(oState.m_bAddedToScene);

    // A copy owns states of its own.
    xCMultiGameObjectState oCopy(oState);
    ASSERT_EQ(oCopy.m_vpStates.GetCount(), 3u);
    EXPECT_NE(oCopy.m_vpStates[0], oState.m_vpStates[0]);
    // The table's entry has another class now, the lamp's a name of nobody;
    // a stray name without a state is ignored.
    delete oCopy.m_vpStates[1];
    oCopy.m_vpStates[1] = new xCPrefabOtherState();
    oCopy.m_vNames[2] = "Gone"_xs;
    // Now there are four names for three states, and the load must not read a state for the last
    // one.
    oCopy.m_vNames.AddCopy("Lamp"_xs);
    // All values go back to zero, so a value other than zero below can only come from the load.
    for (char const* szName : {"Chair", "Table", "Lamp"})
        Find(rPrefab, szName).m_iValue = 0;
    rPrefab.LoadGoState(oCopy);
    EXPECT_EQ(Find(rPrefab, "Chair").m_iValue, 1);
    EXPECT_EQ(Find(rPrefab, "Table").m_iValue, 0);
    // The lamp's own entry was renamed and the extra "Lamp" has no state, so nothing reaches it.
    EXPECT_EQ(Find(rPrefab, "Lamp").m_iValue, 0);

    // Not added in the state: the level leaves the scene and nothing is loaded.
    oState.m_bAddedToScene = false;
    rPrefab.LoadGoState(oState);
    EXPECT_FALSE(rPrefab.IsInScene());
    // Leaving the scene does not unload the level: the chair is still found, but has no scene.
    EXPECT_EQ(Find(rPrefab, "Chair").GetScene(), nullptr);
    oState.m_bAddedToScene = true;
    rPrefab.LoadGoState(oState);
    EXPECT_TRUE(rPrefab.IsInScene());
    // The 3 comes from the first state, which the edits to the copy did not touch.
    EXPECT_EQ(Find(rPrefab, "Lamp").m_iValue, 3);
}

TEST_F(xMultiGameObjectTest, StreamEventsReloadOnlyWhileStopped)
{
    WriteLevel("room", {{"Chair", xCVec3(0.0f, 0.0f, 1.0f)}});
    Scan();
    xCMultiGameObject& rPrefab = AddPrefab("room", xCVec3(2.0f, 0.0f, 0.0f), xCQuaternion::Identity);
    AddToScene();
    ASSERT_TRUE(rPrefab.IsListening());
    xCGameStream& rStream = *rPrefab.GetLevelStream();
    xCGameObject* const pFirst = rPrefab.Sc_FindGo("Chair");

    m_pScene->GameStart();
    // While the game runs the event is ignored, and the same object, not just one of the same
    // name, is still there.
    rStream.NotifyReloading();
    EXPECT_EQ(rPrefab.Sc_FindGo("Chair"), pFirst);
    m_pScene->GameStop();

    rStream.NotifyReloading();
    // Reloading drops the level but keeps the prefab listening, as it must still hear
    // NotifyReloaded to load again. From here on pFirst is stale and must not be used.
    EXPECT_FALSE(rPrefab.IsLoaded());
    EXPECT_EQ(rPrefab.Sc_FindGo("Chair"), nullptr);
    EXPECT_TRUE(rPrefab.IsListening());
    rStream.NotifyReloaded();
    ASSERT_TRUE(rPrefab.IsInScene());
    xCGameObject* const pAgain = rPrefab.Sc_FindGo("Chair");
    ASSERT_NE(pAgain, nullptr);
    // The placement did not change, so the reloaded object keeps the file's position.
    EXPECT_EQ(pAgain->GetInitialPos(), xCVec3(0.0f, 0.0f, 1.0f));

    rStream.NotifyUnloading();
    // Unloading differs from reloading: no second event will follow, so the prefab also stops
    // listening.
    EXPECT_FALSE(rPrefab.IsListening());
    EXPECT_FALSE(rPrefab.IsLoaded());
}

TEST_F(xMultiGameObjectTest, AnEmptyReferenceStillMarksTheLevelLoaded)
{
    // No prefab refers to this level. It is there to give Scan a file.
    WriteLevel("unused", {});
    Scan();
    xCMultiGameObject& rPrefab = AddPrefab(nullptr, xCVec3::Null, xCQuaternion::Identity);
    AddToScene();
    EXPECT_TRUE(rPrefab.IsLoaded());
    EXPECT_TRUE(rPrefab.IsInScene());
    // No stream can be loaded from an empty reference, although the level counts as loaded and is
    // in the scene.
    EXPECT_FALSE(rPrefab.LoadGameStream());
    // The flag also acts on a prefab already in the scene and takes its level out at once. The
    // explicit Sc_AddToScene below works even though the flag is still off.
    rPrefab.SetAddToLevelOnStart(false);
    EXPECT_FALSE(rPrefab.IsInScene());
    rPrefab.Sc_AddToScene();
    EXPECT_TRUE(rPrefab.IsInScene());
    rPrefab.Sc_RemoveFromScene();
    EXPECT_FALSE(rPrefab.IsInScene());
}
