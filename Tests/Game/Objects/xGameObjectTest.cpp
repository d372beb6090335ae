// Game objects and levels: the synchronisation switch and the level's owned
// objects.
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Tests/Game/Objects/xGameObjectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Exercises game objects and levels: synchronisation, ownership, visibility in play, transforms,
// script methods, reference look-ups and saving. Objects made with new are handed to a level,
// which then owns them, while those on the stack are never added to one. Tests that need a scene
// set up the test scene services and give objects the scene with _SetScene; several check the same
// call before and after that step. Life-cycle calls are made by hand, in the order register,
// start, stop, unregister.
class xCTestGo : public xCGameObject
{
public:
    // The flag is optional and null means that nobody watches. If given, it must outlive the
    // object, since the destructor writes to it.
    explicit xCTestGo(char const* name = "", bool* destroyed = nullptr) : m_pDestroyed(destroyed)
    {
        SetGoName(xCTStr<char>(name));
    }
    ~xCTestGo() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }
    bool* m_pDestroyed;
};

// Files itself under a tree-view folder of its own.
class xCFolderTestGo : public xCGameObject
{
public:
    using xCGameObject::GetTvFolderName;
    // Overriding one overload hides the others of that name, so the using-declaration above keeps
    // the form without arguments callable. The icon is left untouched.
    xCTString<char> GetTvFolderName(xCTResourcePtr<xCTexture>&) const override { return xCTString<char>("Lights"_xs); }
};

} // namespace

TEST(xGameObjectTest, TheTreeViewFolderNameComesFromTheVirtualAndIsEmptyByDefault)
{
    xCTestGo const oPlain("plain");
    xCFolderTestGo const oFiled;
    xCTResourcePtr<xCTexture> oIcon;
    struct xSCase
    {
        xCGameObject const& m_rObject;
        char const* m_szFolder;
    } const aCases[] = {{oPlain, ""}, {oFiled, "Lights"}};
    for (xSCase const& c : aCases)
    {
        // The call without an icon must give the name of the override too, although it is made
        // through a base reference.
        EXPECT_EQ(c.m_rObject.GetTvFolderName(), xCTStr<char>(c.m_szFolder)) << c.m_szFolder;
        EXPECT_EQ(c.m_rObject.GetTvFolderName(oIcon), xCTStr<char>(c.m_szFolder)) << c.m_szFolder;
    }
}

TEST(xGameObjectTest, SetSyncEnabledSwitchesSynchronisationAndDropsTheParent)
{
    xStartReflectionForTests();
    xCTestGo oParent, oObject;
    EXPECT_FALSE(oObject.IsSyncEnabled());
    oObject.SetSyncEnabled(true);
    EXPECT_TRUE(oObject.IsSyncEnabled());
    EXPECT_TRUE(oObject.IsSyncAllowed());
    oObject.SetSyncParent(oParent);
    // Unchanged: nothing happens.
    oObject.SetSyncEnabled(true);
    // Had the repeated call been handled as a switch, the parent could have been lost here.
    EXPECT_EQ(oObject.GetSyncParent(), &oParent);

    oObject.SetSyncEnabled(false);
    EXPECT_FALSE(oObject.IsSyncEnabled());
    EXPECT_FALSE(oObject.IsSyncAllowed());
    // Both ends of the link are checked, the object's parent and the parent's list of children,
    // because a link dropped on one side only would leave a stale pointer.
    EXPECT_EQ(oObject.GetSyncParent(), nullptr);
    EXPECT_EQ(oParent.GetSyncChildren().GetCount(), 0u);
}

TEST(xGameObjectTest, LevelOwnsItsObjectsInOrderAndFindsThemByName)
{
    xStartReflectionForTests();
    bool bKeptDestroyed = false, bOwnedDestroyed = false;
    // Created outside the block because it is taken out of the level and has to outlive it.
    xCTestGo* const pKept = new xCTestGo("door", &bKeptDestroyed);
    {
        xCGameLevel oLevel;
        xCTestGo* const pOwned = new xCTestGo("lamp", &bOwnedDestroyed);
        oLevel.AddGameObject(*pKept);
        oLevel.AddGameObject(*pOwned);
        ASSERT_EQ(oLevel.GetGameObjects().GetCount(), 2u);
        EXPECT_EQ(oLevel.GetGameObjects()[0], pKept);
        EXPECT_EQ(pOwned->GetLevel(), &oLevel);
        EXPECT_EQ(oLevel.FindGameObjectByName("lamp"_xs), pOwned);
        // Names are compared with case, and the empty name below finds nothing.
        EXPECT_EQ(oLevel.FindGameObjectByName("Lamp"_xs), nullptr);
        EXPECT_EQ(oLevel.FindGameObjectByName(""_xs), nullptr);

        // Removing hands the object back undestroyed: from here on the test owns it and deletes it
        // at the end.
        oLevel.RemoveGameObject(*pKept);
        EXPECT_EQ(pKept->GetLevel(), nullptr);
        ASSERT_EQ(oLevel.GetGameObjects().GetCount(), 1u);
    }
    // Read after the block, when the level's destructor has run and taken the lamp with it.
    EXPECT_TRUE(bOwnedDestroyed);
    EXPECT_FALSE(bKeptDestroyed);
    delete pKept;
}

TEST(xGameObjectTest, ClassIdentities)
{
    xStartReflectionForTests();
    struct
    {
        xIMetaClass const* m_pClass;
        xUInt32 m_u32Id;
        char const* m_szLabel;
    } const aClasses[] = {{xCTRegisterClass<xIGameAtom>::MetaClass(), 0xB174u, nullptr},
                          {xCTRegisterClass<xIGameComposite>::MetaClass(), 0xB173u, nullptr},
                          {xCTRegisterClass<xIGameObject>::MetaClass(), 0x1791u, "Game object"},
                          {xCTRegisterClass<xCGameObject>::MetaClass(), 0x1792u, "Game object"},
                          {xCTRegisterClass<xCGameLevel>::MetaClass(), 0x1690u, "Game level"}};
    for (auto const& oRow : aClasses)
    {
        ASSERT_NE(oRow.m_pClass, nullptr) << std::hex << oRow.m_u32Id;
        EXPECT_EQ(oRow.m_pClass->GetId(), oRow.m_u32Id);
        // A null label means that the row makes no statement about the label.
        if (oRow.m_szLabel)
        {
            EXPECT_EQ(oRow.m_pClass->GetLabel(), xCTStr<char>(oRow.m_szLabel)) << std::hex << oRow.m_u32Id;
        }
    }
    // The placed object and the level carry the mark of classes offering script methods; the interfaces do not.
    EXPECT_TRUE(xCTRegisterClass<xCGameObject>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
    EXPECT_TRUE(xCTRegisterClass<xCGameLevel>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
    EXPECT_FALSE(xCTRegisterClass<xIGameObject>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
    // Only the level can be created through reflection.
    EXPECT_EQ(xCTRegisterClass<xCGameObject>::MetaClass()->CreateObject(), nullptr);
    void* const pLevel = xCTRegisterClass<xCGameLevel>::MetaClass()->CreateObject();
    ASSERT_NE(pLevel, nullptr);
    // The object is known only as void*, which delete cannot destroy properly, so the class that
    // made it also destroys it.
    xCTRegisterClass<xCGameLevel>::MetaClass()->DestroyObject(pLevel);
}

// The store's builder builds its bases first: each base stands earlier in
// the registry and is the super class of the next.
TEST(xGameObjectTest, TheMonoStateStoreIsRegisteredAfterItsBases)
{
    xStartReflectionForTests();
    // Ordered from the interface down to the store, so each entry can be checked against the one
    // before it.
    xIMetaClass const* const apChain[] = {
        xCTRegisterClass<xIGameObject>::MetaClass(), xCTRegisterClass<xCGameObject>::MetaClass(),
        xCTRegisterClass<xIImmaterialGo>::MetaClass(), xCTRegisterClass<xCMonoStateStoreGo>::MetaClass()};
    for (unsigned i = 0; i < 4; ++i)
    {
        ASSERT_NE(apChain[i], nullptr) << i;
        if (i > 0)
        {
            EXPECT_EQ(apChain[i]->GetSuperClass(), apChain[i - 1]) << i;
            EXPECT_LT(apChain[i - 1]->_GetRegistryPosition(), apChain[i]->_GetRegistryPosition()) << i;
        }
    }
    xIMetaClass const* const pStore = apChain[3];
    EXPECT_EQ(pStore->GetId(), 0x06B44A3Cu);
    EXPECT_EQ(pStore->GetLabel(), "Mono state store"_xs);
    // Known as itself through its base's pointer; made by reflection, never copied.
    xCMonoStateStoreGo oStore;
    xIImmaterialGo const* const pBase = &oStore;
    EXPECT_EQ(apChain[2]->GetObjectBestMetaType(pBase), pStore);
    void* const pMade = pStore->CreateObject();
    ASSERT_NE(pMade, nullptr);
    pStore->DestroyObject(pMade);
    // A second build changes nothing.
    unsigned const uCount = xCMetaClassLister::GrabInstance().GetMetaClasses().GetCount();
    xCTRegisterClass<xCMonoStateStoreGo>::InitializeMetaClass();
    // The count shows a class entered twice, the pointer below a class that was replaced.
    EXPECT_EQ(xCMetaClassLister::GrabInstance().GetMetaClasses().GetCount(), uCount);
    EXPECT_EQ(xCTRegisterClass<xCMonoStateStoreGo>::MetaClass(), pStore);
}

TEST(xGameObjectTest, StartShowsThePlayVisibilityAndStopRestoresTheEditionOne)
{
    xStartReflectionForTests();
    // The level's parent object, its visibility, visible on start: the visibility in play.
    struct
    {
        bool m_bParent;
        bool m_bParentVisible;
        bool m_bOnStart;
        bool m_bPlaying;
    } const aCases[] = {{false, false, true, true},  {false, false, false, false}, {true, true, true, true},
                        {true, false, true, false}, {true, false, false, false}};
    for (auto const& rCase : aCases)
    {
        xCGameLevel oLevel;
        xCPlacedTestGo* const pObject = new xCPlacedTestGo("door");
        oLevel.AddGameObject(*pObject);
        xCPlacedTestGo oParent("prefab");
        oParent.SetVisible(rCase.m_bParentVisible);
        // Without a parent object the start flag alone decides. With one, a hidden parent wins: in
        // the row {true, false, true, false} the object is visible on start and still hidden in
        // play.
        if (rCase.m_bParent)
            oLevel.SetParentGo(&oParent);
        pObject->SetVisibleOnStart(rCase.m_bOnStart);
        // This is the value that the stop has to bring back after it was changed during play.
        pObject->SetVisibleInEdition(true);
        pObject->OnGameRegister();
        pObject->GameStart();
        // The three inputs are printed as digits, so a failure in the fourth row shows 101.
        EXPECT_EQ(pObject->IsVisible(), rCase.m_bPlaying) << rCase.m_bParent << rCase.m_bParentVisible << rCase.m_bOnStart;
        // Game logic hides it in edition terms too; the stop restores what the start saw.
        pObject->SetVisibleInEdition(false);
        pObject->GameStop();
        EXPECT_TRUE(pObject->IsVisibleInEdition());
        // With the edition visibility back at true, the parent alone decides: no parent or a
        // visible one shows the object, a hidden one hides it.
        EXPECT_EQ(pObject->IsVisible(), !rCase.m_bParent || rCase.m_bParentVisible);
        pObject->OnGameUnregister();
    }
}

TEST(xGameObjectTest, TheEditorRefreshesItsGridForASelectedObjectAfterStartAndStop)
{
    xStartReflectionForTests();
    xCPlacedTestGo oSelected("a"), oOther("b");
    {
        xCTestEditorControl oEditor;
        // Just one of the two objects is selected, so two starts must give one refresh and two
        // stops one more.
        oEditor.m_oSelected.insert(&oSelected);
        for (xCPlacedTestGo* pObject : {&oSelected, &oOther})
        {
            pObject->OnGameRegister();
            pObject->GameStart();
        }
        // Read between the starts and the stops, so that a refresh missing from one and doubled in
        // the other cannot cancel out.
        EXPECT_EQ(oEditor.m_iRefreshes, 1);
        for (xCPlacedTestGo* pObject : {&oSelected, &oOther})
        {
            pObject->GameStop();
            pObject->OnGameUnregister();
        }
        EXPECT_EQ(oEditor.m_iRefreshes, 2);
    }
    // No editor: nothing is selected and nothing breaks.
    EXPECT_FALSE(xCUiEditorControl::IsSelected(oSelected));
    oSelected.GameStart();
    oSelected.GameStop();
}

TEST(xGameObjectTest, TransformSettersTellTheirCallbacksInOrder)
{
    xStartReflectionForTests();
    xCPlacedTestGo oObject;
    // oInit is registered twice and the two current callbacks once each, so the lists show both a
    // repeated entry and the order of different ones.
    xCTCall1<unsigned int> const oInit(&oObject, &xCPlacedTestGo::OnInit);
    xCTCall1<unsigned int> const oCur(&oObject, &xCPlacedTestGo::OnCur);
    xCTCall1<unsigned int> const oCurAgain(&oObject, &xCPlacedTestGo::OnCurAgain);
    // True adds the pair, false removes it.
    oObject.RegisterTransformChangedCallbacks(oInit, oCur, true);
    oObject.RegisterTransformChangedCallbacks(oInit, oCurAgain, true);
    oObject.SetInitPos(xCVec3(1.0f, 0.0f, 0.0f));
    oObject.SetInitRot(xCQuaternion::Identity);
    oObject.SetCurPos(xCVec3(2.0f, 0.0f, 0.0f));
    oObject.SetCurRot(xCQuaternion::Identity);
    // A position setter reports 7 and a rotation setter 56. Each number appears twice because the
    // same callback stands in the list twice.
    EXPECT_EQ(oObject.m_vInit, (std::vector<unsigned>{7, 7, 56, 56}));
    // OnCurAgain shows up as 1007 and 1056, always behind OnCur: one change reaches the callbacks
    // in order of registration before the next change is reported.
    EXPECT_EQ(oObject.m_vCur, (std::vector<unsigned>{7, 1007, 56, 1056}));
    EXPECT_EQ(oObject.m_v3InitPos, xCVec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(oObject.m_v3Pos, xCVec3(2.0f, 0.0f, 0.0f));

    // Removing takes the first equal entry of each list.
    oObject.RegisterTransformChangedCallbacks(oInit, oCur, false);
    // Emptied so that the lists hold just what is reported after the removal.
    oObject.m_vInit.clear();
    oObject.m_vCur.clear();
    oObject.OffsetEnginePos(xCVec3(0.0f, 1.0f, 0.0f), false);
    oObject.UiResetObjectToInitState();
    // One entry remains: OnCur is gone and OnCurAgain hears the offset.
    EXPECT_EQ(oObject.m_vCur, (std::vector<unsigned>{1007}));
    // Not in a scene: the reset does nothing.
    EXPECT_TRUE(oObject.m_vInit.empty());
    // The offset was added to the current position, (2, 0, 0) + (0, 1, 0), and the reset outside a
    // scene did not take it back.
    EXPECT_EQ(oObject.m_v3Pos, xCVec3(2.0f, 1.0f, 0.0f));
    oObject._SetScene(xTestScene());
    oObject.UiResetObjectToInitState();
    // 63 is 7 and 56 together: in a scene the reset reports position and rotation in one call, to
    // the one oInit entry that is left.
    EXPECT_EQ(oObject.m_vInit, (std::vector<unsigned>{63}));
}

TEST(xGameObjectTest, LocalAndWorldPositionsAreMutualInverses)
{
    xStartReflectionForTests();
    xCPlacedTestGo oObject;
    xCQuaternion qTurn;
    qTurn.SetFromEuler(xCVec3(0.3f, 1.1f, -0.4f));
    // The members are written directly, past the setters. The two positions differ, so a function
    // that used the wrong one would be caught by the last check.
    oObject.m_v3InitPos = xCVec3(1.0f, 2.0f, 3.0f);
    oObject.m_qInitRot = qTurn;
    oObject.m_v3Pos = xCVec3(-4.0f, 0.5f, 2.0f);
    oObject.m_qRot = qTurn;
    xCVec3 const v3Point(0.7f, -1.5f, 4.0f);
    // Turning a vector there and back in floats does not give the same bits, so the points are
    // compared by distance.
    auto const Near = [](xCVec3 const& a, xCVec3 const& b) { return (a - b).GetNorm() < 1e-4f; };
    // Both orders are tried for the initial and for the current pair, since either function has to
    // undo the other.
    EXPECT_TRUE(Near(oObject.ComputeInitWorldPosition(oObject.ComputeInitLocalPosition(v3Point)), v3Point));
    EXPECT_TRUE(Near(oObject.ComputeInitLocalPosition(oObject.ComputeInitWorldPosition(v3Point)), v3Point));
    EXPECT_TRUE(Near(oObject.ComputeCurWorldPosition(oObject.ComputeCurLocalPosition(v3Point)), v3Point));
    EXPECT_TRUE(Near(oObject.ComputeCurLocalPosition(oObject.ComputeCurWorldPosition(v3Point)), v3Point));
    // The current pair rotates the local point into the world.
    EXPECT_TRUE(Near(oObject.ComputeCurWorldPosition(v3Point), oObject.m_v3Pos + qTurn.TransformVector(v3Point)));
}

namespace
{
// The typed pointer holds the vector's address, so the vector must outlive it. The non-const
// reference keeps temporaries out.
xCTypedPtr Target(xCVec3& v) { return xCTypedPtr(&v, xCTRegisterClass<xCVec3>::MetaClass()); }
// The class is asked of the object itself instead of being fixed to xCGameObject.
xCTypedPtr Target(xCGameObject& o) { return xCTypedPtr(&o, o.GetMetaClass()); }
} // namespace

TEST(xGameObjectTest, ScriptTargetsAreVectorsOrObjects)
{
    xStartReflectionForTests();
    xCPlacedTestGo oObject, oOther;
    oObject.m_v3Pos = xCVec3(1.0f, 0.0f, 0.0f);
    oOther.m_v3Pos = xCVec3(1.0f, 3.0f, 4.0f);
    xCVec3 v3Target(4.0f, 4.0f, 0.0f);
    // The difference is (3, 4, 0), so the distance is 5. For the object below it is (0, 3, 4),
    // which gives 5 again.
    EXPECT_FLOAT_EQ(oObject.Sc_GetDistanceTo(Target(v3Target)), 5.0f);
    EXPECT_FLOAT_EQ(oObject.Sc_GetDistanceTo(Target(oOther)), 5.0f);
    // -1 is the answer for a target that cannot be used, whether it is empty or, as below, of a
    // type that is neither vector nor object.
    EXPECT_FLOAT_EQ(oObject.Sc_GetDistanceTo(xCTypedPtr()), -1.0f);
    xCQuaternion qWrong;
    EXPECT_FLOAT_EQ(oObject.Sc_GetDistanceTo(xCTypedPtr(&qWrong, xCTRegisterClass<xCQuaternion>::MetaClass())), -1.0f);

    // Exactly at the distance is near; a little further is not.
    EXPECT_TRUE(oObject.Sc_GetProximity(Target(v3Target), 5.0f));
    EXPECT_FALSE(oObject.Sc_GetProximity(Target(v3Target), 4.99f));
    // One component beyond the distance is far at once.
    xCVec3 v3Axis(7.0f, 0.0f, 0.0f);
    // The target lies 6 away along x alone: 6 is still near, 5.5 is not.
    EXPECT_TRUE(oObject.Sc_GetProximity(Target(v3Axis), 6.0f));
    EXPECT_FALSE(oObject.Sc_GetProximity(Target(v3Axis), 5.5f));
    // An empty target is never near, however large the distance.
    EXPECT_FALSE(oObject.Sc_GetProximity(xCTypedPtr(), 100.0f));

    // Looking at its own position changes nothing.
    xCQuaternion qTurn;
    qTurn.SetFromEuler(xCVec3(0.0f, 0.5f, 0.0f));
    oObject.m_qRot = qTurn;
    // A copy of the position, so the direction to the target has length zero and gives no
    // orientation.
    xCVec3 v3Own = oObject.m_v3Pos;
    oObject.Sc_LookTowards(Target(v3Own));
    EXPECT_EQ(oObject.m_qRot, qTurn);
    // Seen from (1, 0, 0) the direction is (0, 0, 5), so the object must face along z.
    xCVec3 v3Ahead(1.0f, 0.0f, 5.0f);
    oObject.Sc_LookTowards(Target(v3Ahead));
    EXPECT_LT((oObject.m_qRot.ComputeAt() - xCVec3::UnitZ).GetNorm(), 1e-5f);
    // This direction is too short to be used, so the orientation from before stays.
    oObject.Sc_SetOrientation(xCVec3(1e-4f, 0.0f, 0.0f));
    EXPECT_LT((oObject.m_qRot.ComputeAt() - xCVec3::UnitZ).GetNorm(), 1e-5f);
    oObject.Sc_SetOrientation(xCVec3(-2.0f, 0.0f, 0.0f));
    // The object faces against x whatever the length of the vector; adding UnitX must therefore
    // leave almost nothing.
    EXPECT_LT((oObject.m_qRot.ComputeAt() + xCVec3::UnitX).GetNorm(), 1e-5f);

    oObject.Sc_ForcePosition(Target(oOther));
    EXPECT_EQ(oObject.m_v3Pos, oOther.m_v3Pos);
    // An empty target leaves the position as it was.
    oObject.Sc_ForcePosition(xCTypedPtr());
    EXPECT_EQ(oObject.m_v3Pos, oOther.m_v3Pos);
}

TEST(xGameObjectTest, MovingScriptsStepWithTheScenesTime)
{
    xStartReflectionForTests();
    xCTestSceneServices oScene;
    // Half a second per step, so a speed of 2 moves an object by 1.
    oScene.m_fDelta = 0.5f;
    xCPlacedTestGo oObject;
    xCVec3 v3Far(10.0f, 0.0f, 0.0f);
    // Outside a scene the step is zero.
    oObject.Sc_MoveTowards(Target(v3Far), 2.0f);
    // The same call moves the object once it has a scene, so it is the missing time that holds it
    // here.
    EXPECT_EQ(oObject.m_v3Pos, xCVec3::Null);
    oObject._SetScene(xTestScene());
    oObject.Sc_MoveTowards(Target(v3Far), 2.0f);
    EXPECT_EQ(oObject.m_v3Pos, xCVec3(1.0f, 0.0f, 0.0f));
    // Never past the target.
    oObject.Sc_MoveTowards(Target(v3Far), 100.0f);
    // A speed of 100 would give a step of 50 with 9 left to go, so the object stops exactly on the
    // target.
    EXPECT_EQ(oObject.m_v3Pos, v3Far);
    xCVec3 v3Direction(0.0f, 0.0f, -3.0f);
    oObject.Sc_TranslatePosition(Target(v3Direction), 4.0f);
    // The direction's length of 3 does not count: the step is 4 * 0.5 = 2 along negative z.
    EXPECT_EQ(oObject.m_v3Pos, xCVec3(10.0f, 0.0f, -2.0f));
    xCVec3 v3Tiny(1e-3f, 0.0f, 0.0f);
    // Neither a direction that is too short nor a speed of zero may move the object, and the
    // position is compared exactly.
    oObject.Sc_TranslatePosition(Target(v3Tiny), 4.0f);
    oObject.Sc_TranslatePosition(Target(v3Direction), 0.0f);
    EXPECT_EQ(oObject.m_v3Pos, xCVec3(10.0f, 0.0f, -2.0f));
}

TEST(xGameObjectTest, ScriptMethodsAreReachedByTheirMemberIds)
{
    xStartReflectionForTests();
    xCMetaClass const* const pClass = xCTRegisterClass<xCGameObject>::MetaClass();
    ASSERT_NE(pClass, nullptr);
    // The ids are the keys by which the methods are looked up, so a changed id fails here even if
    // the method itself still works.
    for (xUInt32 u32Id : {0x13701Eu, 0x28966B0u, 0x15671AEu, 0x15671ADu, 0x2997808u, 0x2997809u, 0x31BF6D7u,
                          0x2997B1Cu, 0x2997D98u, 0x299B035u})
        EXPECT_NE(pClass->FindMethod(u32Id, false), nullptr) << std::hex << u32Id;

    xCPlacedTestGo oObject("lamp");
    xCVec3 v3Target(0.0f, 2.0f, 0.0f);
    xCVariant aArguments[2];
    // A named variable, because the argument is constructed from its address.
    xCTypedPtr oTarget = Target(v3Target);
    aArguments[0].Construct(&oTarget, *xTGetValueMetaTypeOf<xCTypedPtr>(), false);
    float fDistance = 2.0f;
    aArguments[1].Construct(&fDistance, *xTGetValueMetaTypeOf<float>(), false);
    xCVariant oResult;
    // The arguments go in the order target, distance. The target is 2 away and the limit is 2,
    // which still counts as near.
    ASSERT_TRUE(pClass->FindMethod(0x15671ADu, false)->Invoke(&oObject, xCTBuffer<xCVariant>(aArguments, 2), &oResult));
    // Checked before it is read, since a result of another type would give no bool.
    ASSERT_NE(oResult.GetPtr<bool>(), nullptr);
    EXPECT_TRUE(*oResult.GetPtr<bool>());
    // The same variant takes this result, so its earlier bool has to give way to the string.
    ASSERT_TRUE(pClass->FindMethod(0x13701Eu, false)->Invoke(&oObject, xCTBuffer<xCVariant>(), &oResult));
    EXPECT_STREQ(*oResult.GetPtr<char const*>(), "lamp");

    // The level as a typed pointer; empty outside a level.
    EXPECT_EQ(oObject.Sc_GetLevel().m_pObject, nullptr);
    xCGameLevel oLevel;
    xCPlacedTestGo* const pInLevel = new xCPlacedTestGo("in");
    oLevel.AddGameObject(*pInLevel);
    xCTypedPtr const oLevelPtr = pInLevel->Sc_GetLevel();
    EXPECT_EQ(oLevelPtr.m_pObject, &oLevel);
    EXPECT_EQ(oLevelPtr.m_pClass, xCTRegisterClass<xCGameLevel>::MetaClass());
}

TEST(xGameObjectTest, TheParentReferenceGivesTheObjectAndItsEmbeddedComponentsTheirParents)
{
    xStartReflectionForTests();
    xCGameLevel oLevel;
    xCPlacedTestGo* const pParent = new xCPlacedTestGo("parent");
    xCPlacedTestGo* const pChild = new xCPlacedTestGo("child");
    oLevel.AddGameObject(*pParent);
    oLevel.AddGameObject(*pChild);
    xCGoComponent oSeparate;
    pChild->AddExistingComponent(oSeparate, "separate"_xs);
    // Synchronisation is possible for the component that is part of the object, not for one added
    // from outside.
    EXPECT_TRUE(pChild->GetSyncComponentPossible(pChild->m_oEmbedded));
    EXPECT_FALSE(pChild->GetSyncComponentPossible(oSeparate));

    pChild->SetSyncEnabled(true);
    // Switching the object on reaches its embedded component as well and leaves the separate one
    // alone.
    EXPECT_TRUE(pChild->m_oEmbedded.IsSyncAllowed());
    EXPECT_FALSE(oSeparate.IsSyncAllowed());
    pParent->OnGameRegister();
    // The first registration makes the reference one to the object's own class.
    pChild->OnGameRegister();
    EXPECT_EQ(pChild->GetParentRef().GetTargetType(), pChild->GetMetaClass());
    // No target name has been set yet, so registering finds no parent.
    EXPECT_EQ(pChild->GetSyncParent(), nullptr);
    pChild->OnGameUnregister();

    // The name is changed while the child is unregistered, as the registration that follows looks
    // it up. The part before the colon is the context, the part after it the object's name.
    pChild->GrabParentRef().SetTargetName("level:parent"_xs);
    pChild->OnGameRegister();
    EXPECT_EQ(pChild->GetParentRef().GetTarget(), pParent);
    EXPECT_EQ(pChild->GetSyncParent(), pParent);
    // Components are paired with their counterparts: the child's embedded one follows the parent's
    // embedded one, not the parent object.
    EXPECT_EQ(pChild->m_oEmbedded.GetSyncParent(), &pParent->m_oEmbedded);
    EXPECT_EQ(oSeparate.GetSyncParent(), nullptr);
    pChild->OnPostGameRegister();
    // The second registration call must keep the link that the first one made.
    EXPECT_EQ(pChild->GetSyncParent(), pParent);

    pChild->OnGameUnregister();
    // Unregistering undoes the link of the object and of its component and clears the resolved
    // target, so nothing points at the parent any longer.
    EXPECT_EQ(pChild->GetSyncParent(), nullptr);
    EXPECT_EQ(pChild->m_oEmbedded.GetSyncParent(), nullptr);
    EXPECT_EQ(pChild->GetParentRef().GetTarget(), nullptr);

    // Disabling drops the parent and takes the default name back.
    pChild->OnGameRegister();
    // Done while registered, with the link standing, so the switch itself has to break it at both
    // ends.
    pChild->SetSyncEnabled(false);
    EXPECT_EQ(pChild->GetSyncParent(), nullptr);
    EXPECT_EQ(pParent->GetSyncChildren().GetCount(), 0u);
    EXPECT_TRUE(pChild->GetParentRef().IsEmpty());
    EXPECT_FALSE(pChild->m_oEmbedded.IsSyncAllowed());
    pChild->OnGameUnregister();
    pParent->OnGameUnregister();
}

TEST(xGameObjectTest, ReferenceLookUpsFollowTheirContext)
{
    xStartReflectionForTests();
    xCTestSceneServices oScene;
    xCGameLevel oLevel, oCellar;
    // The lamp and the barrel share the name "lamp" but stand in different levels, so the result
    // of a look-up shows which context was searched.
    xCPlacedTestGo* const pObject = new xCPlacedTestGo("object");
    xCPlacedTestGo* const pLamp = new xCPlacedTestGo("lamp");
    xCPlacedTestGo* const pBarrel = new xCPlacedTestGo("lamp");
    oLevel.AddGameObject(*pObject);
    oLevel.AddGameObject(*pLamp);
    oCellar.AddGameObject(*pBarrel);
    oScene.m_vScene = {pObject, pLamp, pBarrel};
    // The name of a streamed level serves as a context of its own; "attic" below is not loaded and
    // finds nothing.
    oScene.m_oStreamed["cellar"] = {pBarrel};
    oScene.m_oLevelNames[&oLevel] = "house";

    // Outside a scene only the level answers.
    EXPECT_EQ(pObject->ResolveGo("lamp"_xs, "level"_xs), pLamp);
    EXPECT_EQ(pObject->ResolveGo("lamp"_xs, "scene"_xs), nullptr);
    xCTString<char> sLevelName("x");
    pObject->BuildLevelName(sLevelName);
    // Without a scene there is no level name to add, and the text already in the string must stay.
    EXPECT_EQ(sLevelName, "x"_xs);

    pObject->_SetScene(xTestScene());
    // Both objects named "lamp" are in the scene's list, and the earlier one is the answer.
    EXPECT_EQ(pObject->ResolveGo("lamp"_xs, "scene"_xs), pLamp);
    EXPECT_EQ(pObject->ResolveGo("lamp"_xs, "cellar"_xs), pBarrel);
    EXPECT_EQ(pObject->ResolveGo("lamp"_xs, "sib"_xs), nullptr);
    EXPECT_EQ(pObject->ResolveGo(""_xs, "level"_xs), nullptr);
    EXPECT_EQ(pObject->ResolveGo("lamp"_xs, "attic"_xs), nullptr);
    // The object itself is counted: it and the lamp make two in the level, and the barrel makes
    // three in the scene.
    EXPECT_EQ(pObject->GetSelectableGoList("level"_xs).GetCount(), 2u);
    EXPECT_EQ(pObject->GetSelectableGoList("scene"_xs).GetCount(), 3u);
    EXPECT_EQ(pObject->GetSelectableGoList("sib"_xs).GetCount(), 0u);
    EXPECT_EQ(pObject->GetSelectableGoList("cellar"_xs).GetCount(), 1u);
    pObject->BuildLevelName(sLevelName);
    EXPECT_EQ(sLevelName, "xhouse:"_xs);

    // A component's references resolve as its object's.
    EXPECT_EQ(pObject->m_oEmbedded.ResolveGo("lamp"_xs, "cellar"_xs), pBarrel);
    // The reference starts with the scene as its context, but the name set below carries "cellar",
    // which must decide.
    xCTGoPtrImpl<xCGameObject> oRef(pObject->m_oEmbedded, xSGoPtrContext::eScene);
    oRef.SetTargetName("cellar:lamp"_xs);
    EXPECT_TRUE(oRef.IsContextLoaded());
    EXPECT_EQ(oRef._TryToResolve(), pBarrel);
}

TEST(xGameObjectTest, AStateStoreOfTheSceneRegistersTheObjectForSave)
{
    xStartReflectionForTests();
    xCTestSceneServices oScene;
    xCPlacedTestGo oObject("saved"), oOther("unsaved");
    // The empty store stands first in the scene's list, so the search has to go on past a store
    // that does not name the object.
    xCMonoStateStoreGo oStore, oEmpty;
    // A store names its targets; this one resolves in the scene.
    oStore.AddEntry("scene:saved"_xs);
    oStore._SetScene(xTestScene());
    oScene.m_vScene = {&oObject, &oOther};
    oScene.m_vStores = {&oEmpty, &oStore};
    // The store is already listed, but the object has no scene yet in which to look for it.
    EXPECT_EQ(oObject.TryGetStateStore(), nullptr);
    oObject._SetScene(xTestScene());
    oOther._SetScene(xTestScene());
    EXPECT_EQ(oObject.TryGetStateStore(), &oStore);
    EXPECT_TRUE(oObject.UiIsRegisteredForSave());
    EXPECT_FALSE(oOther.UiIsRegisteredForSave());
    // Being registered for save does not give the object a state type: void stands for none.
    EXPECT_EQ(oObject.GetGoStateType(), xTGetValueMetaTypeOf<void>());
}

TEST(xGameObjectTest, NamesBoxesAndDrawing)
{
    xStartReflectionForTests();
    xCPlacedTestGo oObject;
    // The leading "<" shows that BuildShortName adds to the string. An object without a name is
    // shown by its class label.
    xCTString<char> sName("<");
    oObject.BuildShortName(sName);
    xCTString<char> sExpected("<");
    sExpected.AddStr(oObject.GetMetaClass()->GetLabel());
    EXPECT_EQ(sName, sExpected);
    oObject.SetGoName("well"_xs);
    oObject.GetTvName(sName);
    // GetTvName replaces the text instead: nothing of the earlier content is left.
    EXPECT_EQ(sName, "well"_xs);
    EXPECT_STREQ(oObject.Sc_GetGoName(), "well");
    EXPECT_TRUE(oObject.GetVisibleInEditionVisible());

    oObject.m_v3InitPos = xCVec3(1.0f, 2.0f, 3.0f);
    xCOBox3 oBox;
    oObject.GetWorldOBox(oBox);
    // The box reaches half a unit to each side of the initial position, so x runs from 0.5 to 1.5.
    // The current position is not set and plays no part.
    EXPECT_EQ(oBox.m_b3Box.m_v3Min, xCVec3(0.5f, 1.5f, 2.5f));
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(1.5f, 2.5f, 3.5f));

    // The default handler leaves the event alone.
    xCGameNamedEvent const oEvent("open"_xs);
    oObject.OnGameNamedEvent(oEvent);
    EXPECT_FALSE(oEvent.m_bHandled);
    EXPECT_EQ(oEvent.GetName(), "open"_xs);
}

TEST(xGameObjectTest, ASaveCheckWarnsOfAnObjectAddedForSaveWithoutASaveClass)
{
    xStartReflectionForTests();
    xCTestSceneServices oScene;
    xCPlacedTestGo oSaved("chest"), oUnsaved("vase");
    xCMonoStateStoreGo oStore;
    // Only the chest is named by the store, so the vase must pass the check without an entry.
    oStore.AddEntry("scene:chest"_xs);
    oStore._SetScene(xTestScene());
    oScene.m_vScene = {&oSaved, &oUnsaved};
    oScene.m_vStores = {&oStore};
    oSaved._SetScene(xTestScene());
    oUnsaved._SetScene(xTestScene());
    for (xSGameCheck::EType eKind : {xSGameCheck::ePreStart, xSGameCheck::ePostStart, xSGameCheck::eSaveGame})
    {
        // A new report for each kind, so entries of one check are not counted in the next.
        xCGameReport oReport;
        oSaved.GameCheck(eKind, oReport);
        oUnsaved.GameCheck(eKind, oReport);
        if (eKind != xSGameCheck::eSaveGame)
        {
            EXPECT_TRUE(oReport.GetEntries().IsEmpty()) << eKind;
            continue;
        }
        // Asserted before the entry is read. Two objects were checked and one entry is expected.
        ASSERT_EQ(oReport.GetEntries().GetCount(), 1u);
        xCGameReportEntry const& rEntry = *oReport.GetEntries()[0];
        EXPECT_EQ(rEntry.GetLevel(), xSGameReportLevel::eWarning);
        EXPECT_EQ(rEntry.GetText(), "Object chest added for save, but has no save class"_xs);
        // The report names the object itself as its source, not a copy or the store.
        EXPECT_EQ(rEntry.GetSource(), &oSaved);
    }
}

TEST(xGameObjectTest, ClassCategoriesAndEditionsGoThroughTheGameObjectInterface)
{
    xStartReflectionForTests();
    xCMetaClass& rClass = *xCTRegisterClass<xCPlacedTestGo>::MetaClass();
    EXPECT_EQ(xIGameObject::GetMetaClassCategory(rClass), xGameObjectMetaClassCategory::Default());
    // The category is kept with the class, not with an object, so it outlasts this test unless the
    // last line sets it back.
    xIGameObject::SetMetaClassCategory(rClass, xGameObjectMetaClassCategory::Test());
    EXPECT_EQ(xIGameObject::GetMetaClassCategory(rClass), xGameObjectMetaClassCategory::Test());
    EXPECT_TRUE(xIGameObject::CanMetaClassBeCreated(rClass, nullptr));
    // The base object class is refused, in line with reflection being unable to create it.
    EXPECT_FALSE(xIGameObject::CanMetaClassBeCreated(*xCTRegisterClass<xCGameObject>::MetaClass(), nullptr));
    bool bOffered = false;
    struct xCFinder
    {
        // The result is written through a pointer to the test's own variable. The visitor always
        // asks to continue, so the walk does not end at the wanted class.
        xIMetaClass const* m_pWanted;
        bool* m_pFound;
        xIteration::EType Visit(xIMetaClass const& metaClass)
        {
            if (&metaClass == m_pWanted)
                *m_pFound = true;
            return xIteration::eContinue;
        }
    } oFinder{&rClass, &bOffered};
    xIGameObject::IterateCreatableClasses(xCTCall1<xIMetaClass const&, xIteration::EType>(&oFinder, &xCFinder::Visit));
    EXPECT_TRUE(bOffered);
    // Back to the default that the first check of this test expects, so that a repeated run in the
    // same process starts alike.
    xIGameObject::SetMetaClassCategory(rClass, xGameObjectMetaClassCategory::Default());
}
