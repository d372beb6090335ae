// The scene's look-ups and script methods, external script objects, state
// stores and the services objects reach them through, contexts found by a
// tester, the game binding and requests to change the master level.
#include "Tests/Game/Scene/xGameSceneTestSupport.h"

#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGoSceneServices.h"
#include "Common/Game/Saves/xMonoStateStoreGo.h"
#include "Common/Game/Saves/xMultiStateStoreGo.h"

namespace
{
// Matches one context by its address and counts how often it is asked, which reveals how far a
// search went. With a null pointer it matches nothing, so the search has to run through to the
// end.
class xCNamedContextTester : public xITTester<xIGameSceneContext>
{
public:
    explicit xCNamedContextTester(xIGameSceneContext const* wanted) : m_pWanted(wanted) {}
    bool Test(xIGameSceneContext const& context) const override
    {
        ++m_iTested;
        return &context == m_pWanted;
    }

    xIGameSceneContext const* m_pWanted;
    // Mutable because Test is const in the interface but still has to count.
    mutable int m_iTested = 0;
};

// Wraps the address of the caller's vector together with its class and makes no copy. The vector
// must outlive the result, which is why it is taken by non-const reference and a temporary will
// not bind.
xCTypedPtr Position(xCVec3& position) { return xCTypedPtr(&position, xCTRegisterClass<xCVec3>::MetaClass()); }

// Records the path of each notified reference as a string, so a test can compare both the number
// of the calls and their order.
struct xSRequests
{
    void OnChanging(xCResourceRef const& reference) { m_vChanging.push_back(reference.GetPath().Sz()); }
    void OnChanged(xCResourceRef const& reference) { m_vChanged.push_back(reference.GetPath().Sz()); }
    std::vector<std::string> m_vChanging;
    std::vector<std::string> m_vChanged;
};
} // namespace

// Only the exact lower-case ending ".xt" means text. A bare "xt" lacks the dot, "hall.XT" differs
// in case and the empty path has no ending, so all of these count as binary.
TEST_F(xCGameSceneTest, FileKindFollowsTheEnding)
{
    struct
    {
        char const* m_szPath;
        bool m_bBinary;
    } const aCases[] = {
        {"hall.level.xt", false}, {"hall.level.xb", true}, {"hall", true},     {"hall.txt", true},
        {".xt", false},           {"xt", true},            {"hall.XT", true}, {"", true},
    };
    for (auto const& rCase : aCases)
        EXPECT_EQ(xCGameScene::_xFileIsBinary(xCTStr<char>(rCase.m_szPath)), rCase.m_bBinary) << rCase.m_szPath;
}

TEST_F(xCGameSceneTest, FindsObjectsByNameTypeAndTester)
{
    xCGameLevel& rLevel = MakeLevel({"door", "lamp", "door"});
    // Gives the second door a class id of its own, so that name and type lead to different
    // objects: the name alone finds the first door, the type the second.
    Object(rLevel, 2).m_u32ClassId = 0x1234u;
    Scene().AddLevel(rLevel, false);
    EXPECT_EQ(Scene().FindGameObjectByName("door"_xs), &Object(rLevel, 0));
    EXPECT_EQ(Scene().Sc_FindGo("lamp"), &Object(rLevel, 1));
    EXPECT_EQ(Scene().Sc_FindGo("none"), nullptr);
    EXPECT_EQ(Scene().FindGameObjectByType(0x1234u), &Object(rLevel, 2));
    EXPECT_EQ(Scene().FindGameObjectByNameAndType("door"_xs, 0x1234u), &Object(rLevel, 2));
    // Both conditions must hold for one and the same object. A lamp exists and so does an object
    // of this type, but they are not the same one.
    EXPECT_EQ(Scene().FindGameObjectByNameAndType("lamp"_xs, 0x1234u), nullptr);
    EXPECT_EQ(Scene()._ResolveSceneGo("lamp"_xs), &Object(rLevel, 1));
    EXPECT_EQ(Scene().GetGameObjectsForGoPtr().GetCount(), 3u);
}

TEST_F(xCGameSceneTest, NearestContainingTakesTheLaterOfEqualDistancesAndTheRadiusItself)
{
    xCGameLevel& rLevel = MakeLevel({"crate1", "crate2", "barrel", "crate3"});
    // Distances from the origin are 3 for crate1, 3 for crate2, 1 for barrel and 5 for crate3. The
    // tie at 3 is deliberate, and the barrel is nearest but has no "crate" in its name.
    Object(rLevel, 0).m_v3Pos = xCVec3(3.0f, 0.0f, 0.0f);
    Object(rLevel, 1).m_v3Pos = xCVec3(0.0f, 3.0f, 0.0f);
    Object(rLevel, 2).m_v3Pos = xCVec3(1.0f, 0.0f, 0.0f);
    Object(rLevel, 3).m_v3Pos = xCVec3(0.0f, 0.0f, 5.0f);
    Scene().AddLevel(rLevel, false);
    // A local copy of the null vector, because Position needs one it can take by non-const
    // reference.
    xCVec3 vOrigin = xCVec3::Null;

    // crate1 and crate2 both lie at 3, and the later one wins. A change from "not farther" to
    // "nearer" in the comparison would return crate1 and fail here.
    EXPECT_EQ(Scene().Sc_FindNearestGoContaining("crate", Position(vOrigin), 10.0f), &Object(rLevel, 1));
    // Exactly at the radius still counts.
    EXPECT_EQ(Scene().Sc_FindNearestGoContaining("crate3", Position(vOrigin), 5.0f), &Object(rLevel, 3));
    EXPECT_EQ(Scene().Sc_FindNearestGoContaining("crate", Position(vOrigin), 2.0f), nullptr);
    // Every name contains the empty text.
    EXPECT_EQ(Scene().Sc_FindNearestGoContaining("", Position(vOrigin), 10.0f), &Object(rLevel, 2));
    // A game object stands for its position.
    xCTypedPtr const oFromObject(&Object(rLevel, 2), xCTRegisterClass<xCGameObject>::MetaClass());
    // Measured from the barrel at (1, 0, 0), crate1 is 2 away and crate2 about 3.16, so the tie is
    // gone and crate1 wins.
    EXPECT_EQ(Scene().Sc_FindNearestGoContaining("crate", oFromObject, 10.0f), &Object(rLevel, 0));
    // A null pointer or another class gives nothing.
    EXPECT_EQ(Scene().Sc_FindNearestGoContaining("crate", xCTypedPtr(), 10.0f), nullptr);
    float fNotAPosition = 0.0f;
    // The address is valid, but the class given with it is neither a vector nor a game object. The
    // class alone decides how the pointer may be read, so the result is null.
    EXPECT_EQ(Scene().Sc_FindNearestGoContaining("crate", xCTypedPtr(&fNotAPosition, xCTRegisterClass<xCGameScene>::MetaClass()), 10.0f),
              nullptr);

    // The radius is inclusive here too: both crates at exactly 3 are returned, in level order, and
    // crate3 at 5 is left out.
    xCTVector<xCGameObject*> const vAll = Scene().Sc_FindAllGoContaining("crate", Position(vOrigin), 3.0f);
    ASSERT_EQ(vAll.GetCount(), 2u);
    EXPECT_EQ(vAll[0], &Object(rLevel, 0));
    EXPECT_EQ(vAll[1], &Object(rLevel, 1));
    EXPECT_TRUE(Scene().Sc_FindAllGoContaining("crate", xCTypedPtr(), 10.0f).IsEmpty());
}

TEST_F(xCGameSceneTest, ExternalScriptObjectsFirstNameWins)
{
    int iFirst = 1;
    int iSecond = 2;
    // No class is attached, so the entries are told apart by address alone. That is why two
    // separate variables are needed.
    xCTypedPtr const oFirst(&iFirst, nullptr);
    xCTypedPtr const oSecond(&iSecond, nullptr);
    Scene().AddExtScriptObject("hero", oFirst);
    // The second entry is accepted under the taken name, but it stays hidden behind the first
    // until that one is removed.
    Scene().AddExtScriptObject("hero", oSecond);
    EXPECT_EQ(Scene().Sc_FindObject("hero"), oFirst);
    // Names are compared with their case, so "Hero" does not find "hero" and an empty pointer
    // comes back.
    EXPECT_EQ(Scene().FindExtScriptObjectByName("Hero"), xCTypedPtr());
    // Removal goes by the pointer and not by the name, so only the first entry goes and the second
    // becomes visible.
    Scene().RemoveExtScriptObject(oFirst);
    EXPECT_EQ(Scene().Sc_FindObject("hero"), oSecond);
    Scene().RemoveExtScriptObject(oSecond);
    EXPECT_EQ(Scene().Sc_FindObject("hero"), xCTypedPtr());
}

TEST_F(xCGameSceneTest, ContextsAreFoundNewestFirstAndDestroyed)
{
    xCLoggingContext oOlder(m_vLog, "older");
    Scene().AddSceneContext(oOlder);
    // Made with new because DestroySceneContext ends its life below. The other contexts of this
    // test are locals and must not be handed to that call.
    xCLoggingContext* const pNewer = new xCLoggingContext(m_vLog, "newer");
    Scene().AddSceneContext(*pNewer);
    xCNamedContextTester const oFindOlder(&oOlder);
    EXPECT_EQ(Scene().FindSceneContext(oFindOlder), &oOlder);
    // The newer context is asked first and refused, then the older one matches, which makes two
    // calls. An oldest-first search would stop after one.
    EXPECT_EQ(oFindOlder.m_iTested, 2);
    EXPECT_EQ(Scene().FindSceneContext(xCNamedContextTester(nullptr)), nullptr);
    Scene().DestroySceneContext(*pNewer);
    EXPECT_EQ(Scene().GetSceneContexts().GetCount(), 1u);
    // A context destroyed while in the scene leaves it.
    {
        xCLoggingContext oShortLived(m_vLog, "short");
        Scene().AddSceneContext(oShortLived);
    }
    EXPECT_EQ(Scene().GetSceneContexts().GetCount(), 1u);
    EXPECT_EQ(Scene().GetSceneContexts().GetFirst(), &oOlder);
    // One context belongs to one scene at a time.
    xCGameScene oOther;
    // The context still belongs to the fixture's scene, so the second scene does not take it. Its
    // list stays empty and the context's back pointer is unchanged.
    oOther.AddSceneContext(oOlder);
    EXPECT_TRUE(oOther.GetSceneContexts().IsEmpty());
    EXPECT_EQ(oOlder.GetScene(), &Scene());
}

TEST_F(xCGameSceneTest, StoresJoinTheirSceneWhileRegistered)
{
    xCGameLevel& rLevel = MakeLevel({"chest"});
    xCMonoStateStoreGo* const pOlder = new xCMonoStateStoreGo();
    xCMonoStateStoreGo* const pNewer = new xCMonoStateStoreGo();
    xCMultiStateStoreGo* const pSwitch = new xCMultiStateStoreGo();
    // Only the newer store lists the chest, so the look-up further below has a single right
    // answer.
    pNewer->AddEntry("scene:chest"_xs);
    rLevel.AddGameObject(*pOlder);
    rLevel.AddGameObject(*pNewer);
    rLevel.AddGameObject(*pSwitch);
    // The level is not in a scene yet, so the stores are not in any list that the chest could be
    // looked up in.
    EXPECT_EQ(Object(rLevel, 0).TryGetStateStore(), nullptr);

    Scene().AddLevel(rLevel, false);
    ASSERT_EQ(Scene().GetMonoStateStores().GetCount(), 2u);
    // The most recently registered store comes first, in the list and in the buffer alike, so the
    // two views must agree on the order.
    EXPECT_EQ(Scene().GetMonoStateStores().GetFirst(), pNewer);
    EXPECT_EQ(Scene().GetMonoStateStoreBuffer()[0], pNewer);
    EXPECT_EQ(Scene().GetMultiStateStores().GetFirst(), pSwitch);
    // Objects find their store through the services the scene installed.
    ASSERT_NE(xIGoSceneServices::Get(), nullptr);
    EXPECT_EQ(Object(rLevel, 0).TryGetStateStore(), pNewer);

    // Unregistering takes the stores out of both lists and out of the buffer. An entry left in the
    // buffer would still point at a store that is no longer in the scene.
    Scene().RemoveLevel(rLevel);
    EXPECT_TRUE(Scene().GetMonoStateStores().IsEmpty());
    EXPECT_TRUE(Scene().GetMultiStateStores().IsEmpty());
    EXPECT_TRUE(Scene().GetMonoStateStoreBuffer().IsEmpty());
}

TEST_F(xCGameSceneTest, ServicesLiveWithTheScenes)
{
    // Read beforehand and compared at the end, so the test holds whether or not another scene is
    // already alive.
    xIGoSceneServices const* const pBefore = xIGoSceneServices::Get();
    {
        xCGameScene oFirst;
        xIGoSceneServices const* const pInstalled = xIGoSceneServices::Get();
        EXPECT_NE(pInstalled, nullptr);
        {
            xCGameScene oSecond;
            // A second scene shares the installed services instead of replacing them, and its end
            // must not remove them while the first scene still lives.
            EXPECT_EQ(xIGoSceneServices::Get(), pInstalled);
        }
        EXPECT_EQ(xIGoSceneServices::Get(), pInstalled);
        // The step delta objects read is the scene's own.
        EXPECT_EQ(pInstalled->GetStepDelta(oFirst), 0.0f);
    }
    // Once both local scenes are gone, the state from before the test is back.
    EXPECT_EQ(xIGoSceneServices::Get(), pBefore);
}

TEST_F(xCGameSceneTest, AsyncChangeMasterLevelTwiceWithOneReferenceIsRefused)
{
    xSRequests oRequests;
    Scene().GrabMasterLevelChangingCallbacks().AddCopy(xCGameScene::xCMasterLevelCallback(&oRequests, &xSRequests::OnChanging));
    xCResourceRef const oHall(">DEFARCHIVE"_xs, "Levels/hall.level.xt"_xs, nullptr);
    xCResourceRef const oCellar(">DEFARCHIVE"_xs, "Levels/cellar.level.xt"_xs, nullptr);
    EXPECT_TRUE(Scene().AsyncChangeMasterLevel(oHall));
    // The reference equals the pending one, so the request is refused and the changing callback is
    // not called again. The list of paths therefore still has one entry.
    EXPECT_FALSE(Scene().AsyncChangeMasterLevel(oHall));
    EXPECT_EQ(oRequests.m_vChanging, (std::vector<std::string>{"Levels/hall.level.xt"}));
    EXPECT_TRUE(Scene().AsyncChangeMasterLevel(oCellar));
    // A different reference replaces the pending one rather than queueing behind it. No frame runs
    // in this test, so the request stays pending and can be read here.
    EXPECT_EQ(Scene().GetPendingMasterLevel(), oCellar);
    EXPECT_EQ(oRequests.m_vChanging.size(), 2u);
    // A level the streamer does not hold cannot be asked for.
    xCGameLevel oLoose;
    // A request by level needs the reference the streamer keeps for it. This level has none, so
    // the call returns false.
    EXPECT_FALSE(Scene().AsyncChangeMasterLevel(oLoose));
}

TEST_F(xCGameSceneTest, GameBindingCallsTheHooks)
{
    class xCHookedScene : public xCGameScene
    {
    public:
        // Each hook records whether the game can be reached at that moment. The expected log thus
        // fixes the order: the game is set before GameAssigned and still there during
        // GameClearing, and is dropped only afterwards.
        void GameAssigned() override { m_sLog += GetGame() ? "assigned;" : "assigned-null;"; }
        void GameClearing() override { m_sLog += GetGame() ? "clearing;" : "clearing-null;"; }
        std::string m_sLog;
    } oScene;
    xCSceneTestGame oGame;
    xIGame* const pGame = &oGame;
    oScene._SetGame(*pGame);
    EXPECT_EQ(oScene.GetGame(), pGame);
    oScene._ClearGame();
    EXPECT_EQ(oScene.GetGame(), nullptr);
    EXPECT_EQ(oScene.m_sLog, "assigned;clearing;");
}

TEST_F(xCGameSceneTest, CheckAsksTheGameFirstThenEveryObject)
{
    class xCCheckingGame : public xIGame
    {
    public:
        explicit xCCheckingGame(xTSceneLog& log) : m_pLog(&log) {}
        void GameCheckScene(xCGameScene const&, xSGameCheck::EType kind, xCGameReport&) const override
        {
            // Logs the kind as a number, so ePreStart shows up as "game.check0" in the expected
            // log.
            m_pLog->push_back("game.check" + std::to_string(int(kind)));
        }
        xTSceneLog* m_pLog;
    } oGame(m_vLog);
    Scene().AddLevel(MakeLevel({"a", "b"}), false);
    Scene()._SetGame(oGame);
    // Adding the level has already logged its registrations, which are dropped here so that only
    // the check remains.
    m_vLog.clear();
    xCGameReport oReport;
    Scene().GameCheck(xSGameCheck::ePreStart, oReport);
    EXPECT_EQ(m_vLog, (xTSceneLog{"game.check0", "a.check", "b.check"}));
    // The game is a local of this body while the scene belongs to the fixture, so the binding is
    // undone before the game goes out of scope.
    Scene()._ClearGame();
}

TEST_F(xCGameSceneTest, ScriptMethodsAreReflected)
{
    xCMetaClass const* const pClass = xCTRegisterClass<xCGameScene>::MetaClass();
    ASSERT_NE(pClass, nullptr);
    // The ids are written out as numbers, so renumbering the class or one of its methods fails
    // here instead of passing unnoticed.
    EXPECT_EQ(pClass->GetId(), 0x01563F91u);
    struct
    {
        xUInt32 m_u32Id;
        char const* m_szName;
    } const aMethods[] = {{0x01563FDB, "Sc_FindObject"},
                          {0x025B6A68, "Sc_FindGo"},
                          {0x025B6A69, "Sc_FindNearestGoContaining"},
                          {0x025B6A6A, "Sc_FindAllGoContaining"}};
    for (auto const& rMethod : aMethods)
    {
        xIMetaMethod const* const pMethod = pClass->FindMethod(rMethod.m_u32Id, false);
        ASSERT_NE(pMethod, nullptr) << rMethod.m_szName;
        // The method is found by its id and then compared by name, so two methods with swapped ids
        // would be caught.
        EXPECT_EQ(pMethod->GetName(), xCTStr<char>(rMethod.m_szName));
    }
    // The class reported by a live scene must be the very object that the static registration
    // gives, not just one with the same id.
    EXPECT_EQ(Scene().GetMetaClass(), pClass);
    EXPECT_EQ(Scene().GetClassId(), 0x01563F91u);
}
