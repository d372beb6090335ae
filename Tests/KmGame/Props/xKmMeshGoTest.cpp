// The game mesh: its highlight switches, its collision and visibility, the
// controller record and its stored form of old minors.
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Props/xKmMeshGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Game/Scene/xKmGameScene.h"

#include <filesystem>
#include <limits>
#include <memory>
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

namespace
{
// Starts the reflection once for the whole suite, since the tests look up classes by id and read
// stored objects. The tests on this fixture get by without a skeleton; those that need bones or a
// running animation use the second fixture further down, which brings an archive of its own.
class xCKmMeshGoTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    // While the highlight shows, the geometry component holds the address of the mesh's own
    // material array, so comparing pointers is enough. The tests check this next to
    // IsHilightActive because the flag and the materials are two things that have to change
    // together.
    static bool Overridden(xCKmMeshGo const& mesh)
    {
        return mesh.GetGeometryCpt().GetExternalMaterialOverrides() == mesh.m_aHilightMaterials;
    }
    // The data in these tests is written field by field and carries no minor for the mesh class,
    // so the loader has to be told which one to assume before the mesh reads.
    static void LoadAsMinor(xCTestRecordSerializer& loader, unsigned minor)
    {
        xTestLoadEveryClassWithOneAtMinor(loader, xCKmMeshGo::c_u32MetaClassId, minor);
    }
};
} // namespace

// The highlight is a switch and not a counter. Two activations are undone by a single
// deactivation, and two toggles from off lead back to off. Callers therefore do not have to pair
// their calls.
TEST_F(xCKmMeshGoTest, TheHighlightSwitchesOnlyOnAChangeAndToggles)
{
    xCKmMeshGo oMesh;
    EXPECT_FALSE(Overridden(oMesh));
    oMesh.Sc_ToggleHighlight();
    EXPECT_TRUE(oMesh.IsHilightActive());
    EXPECT_TRUE(Overridden(oMesh));
    oMesh.Sc_ActivateHighlight();
    oMesh.Sc_ActivateHighlight();
    EXPECT_TRUE(Overridden(oMesh));
    oMesh.Sc_DeactivateHighlight();
    EXPECT_FALSE(oMesh.IsHilightActive());
    EXPECT_FALSE(Overridden(oMesh));
    oMesh.Sc_ToggleHighlight();
    oMesh.Sc_ToggleHighlight();
    EXPECT_FALSE(Overridden(oMesh));
    // Showing the mesh again keeps the overrides in step with the flag.
    oMesh.SetHilightActive(true);
    oMesh.SetVisible(false);
    oMesh.SetVisible(true);
    EXPECT_TRUE(Overridden(oMesh));
}

// With the option on, hiding the mesh takes its collision away and showing it brings the collision
// back; with the option off, the collision stays active throughout. The explicit switches at the
// end behave the same in both rounds, so the option governs only what SetVisible does.
TEST_F(xCKmMeshGoTest, TheCollisionFollowsTheVisibilityOnlyWhenAsked)
{
    for (bool bFollows : {true, false})
    {
        SCOPED_TRACE(bFollows);
        xCKmMeshGo oMesh;
        oMesh.m_bCollisionFollowsVisibility = bFollows;
        oMesh.Sc_ActiveateCollision();
        ASSERT_TRUE(oMesh.Sc_IsCollisionActive());
        oMesh.SetVisible(false);
        EXPECT_EQ(oMesh.IsColActive(), !bFollows);
        oMesh.SetVisible(true);
        EXPECT_TRUE(oMesh.IsColActive());
        oMesh.Sc_DeactiveateCollision();
        EXPECT_FALSE(oMesh.IsColActive());
        oMesh.Sc_SetCollisionActive(true);
        EXPECT_TRUE(oMesh.IsColActive());
    }
}

// Only the addresses of the two ints matter; they stand for two controllers. The mesh records one
// controller at a time, and the last one to activate itself takes the place of the one before.
// Switching off counts only for the controller on record, so B cannot clear A before B has become
// active itself.
TEST_F(xCKmMeshGoTest, OnlyTheRecordedControllerClearsItself)
{
    xCKmMeshGo oMesh;
    int iA = 0, iB = 0;
    oMesh.SetControllerActive(&iA, true);
    oMesh.SetControllerActive(&iB, false);
    EXPECT_TRUE(oMesh.IsControllerActive(&iA));
    oMesh.SetControllerActive(&iB, true);
    EXPECT_FALSE(oMesh.IsControllerActive(&iA));
    oMesh.SetControllerActive(&iB, false);
    EXPECT_FALSE(oMesh.IsControllerActive(&iB));
    // After B has cleared itself no controller is on record, and a null pointer must still not
    // count as the active one.
    EXPECT_FALSE(oMesh.IsControllerActive(nullptr));
}

// Each round writes the fields in the order in which its minor held them. Two things were taken
// out again later: the light component inside minor 0, in place of which minor 1 has a reference
// to a light, and the two runtime flags, which minor 7 alone holds. The data for minor 8 is laid
// out like that of minor 6, so reading it to its end shows that the flags are no longer looked
// for.
TEST_F(xCKmMeshGoTest, OldMinorsLoadTheirFieldsAndMinorSevenItsRuntimeFlags)
{
    for (unsigned uMinor : {0u, 3u, 6u, 7u, 8u})
    {
        SCOPED_TRACE(uMinor);
        xCKmMeshGo oSource;
        oSource.m_sLightBoneName = "Bone"_xs;
        oSource.m_sCollisionBoneName = "ColBone"_xs;
        oSource.m_bHilightOnStart = true;
        oSource.m_aHilightMaterials[2] = xCTResourceRef<xCMaterial>("Mat"_xs, "hi.mat"_xs);
        xCTestRecordSerializer oData(true);
        // The qualified call writes just the base part. An unqualified one would reach the
        // override of the mesh and write today's whole form.
        ASSERT_TRUE(oSource.xCStaticMeshGO::Serialize(oData));
        if (uMinor == 0)
        {
            // A default component will do, because none of its values are checked. What matters is
            // that it stands right after the base part: a reader that did not step over it would
            // get the fields that follow in minor 0 wrong, beginning with the animation reference
            // and the light bone name.
            xCGoCptOmniLight oOld;
            ASSERT_TRUE(oData.Serialize(oOld, ""));
        }
        float fSpeed = 2.0f;
        ASSERT_TRUE(oSource.m_rrMeshAnim.Serialize(oData, ""));
        ASSERT_TRUE(oData.Serialize(oSource.m_sLightBoneName, ""));
        ASSERT_TRUE(oData.Serialize(fSpeed, ""));
        ASSERT_TRUE(oSource.m_v3LightBoneOffset.Serialize(oData, ""));
        if (uMinor >= 1)
        {
            ASSERT_TRUE(oSource.m_pAttachedLight.Serialize(oData, ""));
        }
        if (uMinor >= 2)
        {
            ASSERT_TRUE(oData.Serialize(oSource.m_oExtraGeometry, ""));
        }
        bool bTrue = true, bFalse = false;
        if (uMinor >= 3)
        {
            ASSERT_TRUE(oData.Serialize(oSource.GrabCollision(), ""));
            // This flag is read into m_bPlayAnimOnStart, which is why that member is expected to
            // be true from minor 3 on and false for minor 0.
            ASSERT_TRUE(oData.Serialize(bTrue, ""));
            ASSERT_TRUE(oData.Serialize(oSource.m_sCollisionBoneName, ""));
        }
        if (uMinor >= 4)
        {
            // Stored as false because the default is true. Minors 0 and 3 lack the field and must
            // leave m_bCollisionFollowsVisibility on, while 6, 7 and 8 must switch it off.
            ASSERT_TRUE(oData.Serialize(bFalse, ""));
        }
        if (uMinor >= 5)
        {
            // This flag is checked only through what comes after it. If the reader passed it by,
            // the highlight materials would be read from the wrong place and the path of entry 2
            // would not come back.
            ASSERT_TRUE(oData.Serialize(bTrue, ""));
        }
        if (uMinor >= 6)
        {
            ASSERT_TRUE(_xSerializeFixedArray(oData, oSource.m_aHilightMaterials, 8, ""));
            ASSERT_TRUE(oData.Serialize(bTrue, ""));
        }
        if (uMinor == 7)
        {
            ASSERT_TRUE(oData.Serialize(bTrue, ""));
            ASSERT_TRUE(oData.Serialize(bTrue, ""));
        }
        oData.StartLoading();
        LoadAsMinor(oData, uMinor);
        xCKmMeshGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData));
        EXPECT_TRUE(oData.IsAtEnd());
        EXPECT_STREQ(oLoaded.m_sLightBoneName.Sz(), "Bone");
        EXPECT_EQ(oLoaded.m_fAnimPlaySpeed, 2.0f);
        EXPECT_EQ(oLoaded.m_bPlayAnimOnStart, uMinor >= 3);
        EXPECT_STREQ(oLoaded.m_sCollisionBoneName.Sz(), uMinor >= 3 ? "ColBone" : "");
        EXPECT_EQ(oLoaded.m_bCollisionFollowsVisibility, uMinor < 4);
        EXPECT_EQ(oLoaded.m_bHilightOnStart, uMinor >= 6);
        EXPECT_STREQ(oLoaded.m_aHilightMaterials[2].GetPath().Sz(), uMinor >= 6 ? "hi.mat" : "");
        EXPECT_EQ(oLoaded.m_bSaveRuntimePosition, uMinor == 7);
        EXPECT_EQ(oLoaded.m_bSaveRuntimeOrientation, uMinor == 7);
    }
}

// The values are chosen so that a field that was not stored would show. Entry 7 is the last of the
// eight materials, so its path proves that the array is kept to its end. The collision flag is set
// to false because its default of true would come back even if nothing had been written.
TEST_F(xCKmMeshGoTest, TheClassListsInTheGamesCategoryAndRoundTripsToday)
{
    xIMetaClass const* const pClass = g_oMetaClassLister.FindMetaClass(xCKmMeshGo::c_u32MetaClassId);
    ASSERT_NE(pClass, nullptr);
    EXPECT_TRUE(xCGameObjectMetaClassCategory::GetOf(*pClass) == xGameObjectMetaClassCategory::KMoor());
    xCKmMeshGo oSource;
    oSource.m_sCollisionBoneName = "ColBone"_xs;
    oSource.m_bCollisionFollowsVisibility = false;
    oSource.m_aHilightMaterials[7] = xCTResourceRef<xCMaterial>("Mat"_xs, "hi.mat"_xs);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(oSource, sText));
    xCKmMeshGo oFromText;
    ASSERT_TRUE(xISerializable::PasteInstanceFromString(sText, oFromText));
    xCTVector<unsigned char> vImage;
    ASSERT_TRUE(xISerializable::CopyInstanceToMemory(oSource, vImage));
    xCKmMeshGo oFromBinary;
    ASSERT_TRUE(xISerializable::PasteInstanceFromMemory(vImage, oFromBinary));
    for (xCKmMeshGo const* pLoaded : {&oFromText, &oFromBinary})
    {
        EXPECT_STREQ(pLoaded->m_sCollisionBoneName.Sz(), "ColBone");
        EXPECT_FALSE(pLoaded->m_bCollisionFollowsVisibility);
        EXPECT_STREQ(pLoaded->m_aHilightMaterials[7].GetPath().Sz(), "hi.mat");
        EXPECT_FALSE(pLoaded->m_bSaveRuntimePosition);
    }
}

// The state holds the highlight as a flag, and the mesh that loads it must bind its own materials:
// Overridden compares with the array of the mesh it is given, so an address taken over from the
// first mesh would fail. The loop then goes through the stored minors. Minor 1 adds the highlight
// flag, minor 2 alone holds a position and an orientation, each after a flag of its own, and minor
// 3 is laid out like minor 1.
TEST_F(xCKmMeshGoTest, TheStateKeepsTheHighlightAndMinorTwoItsRuntimeTransform)
{
    xCKmMeshGo oMesh;
    oMesh.SetHilightActive(true);
    xCKmMeshGoState oState;
    ASSERT_EQ(oMesh.GetGoStateType(), xCTRegisterClass<xCKmMeshGoState>::MetaClass());
    oMesh.SaveGoState(oState);
    EXPECT_TRUE(oState.m_bHilightActive);
    xCKmMeshGo oOther;
    oOther.LoadGoState(oState);
    EXPECT_TRUE(oOther.IsHilightActive());
    EXPECT_TRUE(Overridden(oOther));

    for (unsigned uMinor : {0u, 1u, 2u, 3u})
    {
        SCOPED_TRACE(uMinor);
        xCKmMeshGoState oSource;
        oSource.m_fAnimTime = 1.25f;
        oSource.m_bHilightActive = true;
        xCTestRecordSerializer oData(true);
        ASSERT_TRUE(oSource.xCGoStateStaticMesh::Serialize(oData));
        ASSERT_TRUE(oSource.m_rrAnim.Serialize(oData, ""));
        ASSERT_TRUE(oData.Serialize(oSource.m_fAnimTime, ""));
        bool bTrue = true;
        if (uMinor >= 1)
        {
            ASSERT_TRUE(oData.Serialize(bTrue, ""));
        }
        xCVec3 v3Pos(1.0f, 2.0f, 3.0f);
        xCQuaternion qRot = xCQuaternion::Identity;
        if (uMinor == 2)
        {
            ASSERT_TRUE(oData.Serialize(bTrue, ""));
            ASSERT_TRUE(v3Pos.Serialize(oData, ""));
            ASSERT_TRUE(oData.Serialize(bTrue, ""));
            ASSERT_TRUE(qRot.Serialize(oData, ""));
        }
        oData.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oData, xCKmMeshGoState::c_u32MetaClassId, uMinor);
        xCKmMeshGoState oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData));
        EXPECT_TRUE(oData.IsAtEnd());
        EXPECT_EQ(oLoaded.m_fAnimTime, 1.25f);
        EXPECT_EQ(oLoaded.m_bHilightActive, uMinor >= 1);
        EXPECT_EQ(oLoaded.m_bSaveRuntimePosition, uMinor == 2);
        // When no position was stored, the member must equal that of a newly made state, so the
        // check does not depend on what the default is.
        EXPECT_EQ(oLoaded.m_v3RuntimePosition, uMinor == 2 ? v3Pos : xCKmMeshGoState().m_v3RuntimePosition);
    }
}

// With m_bHilightOnStart set, the mesh is highlighted as soon as its level joins the scene, and
// GameStart then ends the highlight. Flag and materials are checked at both points, because
// clearing only the flag would leave the mesh drawn with the highlight materials while
// IsHilightActive says it is off.
TEST_F(xCKmMeshGoTest, AHighlightOnStartShowsAtRegistrationAndTheStartClearsFlagAndMaterialsTogether)
{
    auto pScene = std::make_unique<xCKmGameScene>();
    auto pLevel = std::make_unique<xCGameLevel>();
    xCKmMeshGo* const pMesh = new xCKmMeshGo;
    pMesh->m_bHilightOnStart = true;
    pLevel->AddGameObject(*pMesh);
    pScene->AddLevel(*pLevel, true);
    EXPECT_TRUE(pMesh->IsHilightActive());
    EXPECT_TRUE(Overridden(*pMesh));
    pScene->GameStart();
    EXPECT_FALSE(pMesh->IsHilightActive());
    EXPECT_FALSE(Overridden(*pMesh));
    pScene->GameStop();
    pScene->RemoveLevel(*pLevel);
}

// One report serves all three calls, so the count tells which of them added a warning. It is 0
// while no light is named, still 0 after check 1 with a name that no object bears, and 1 after
// check 0.
TEST_F(xCKmMeshGoTest, ALightThatDoesNotResolveIsReportedBeforeTheStartOnly)
{
    xCKmMeshGo oMesh;
    xCGameReport oReport;
    oMesh.GameCheck(xSGameCheck::EType(0), oReport);
    EXPECT_EQ(oReport.GetEntriesCount(xSGameReportLevel::eWarning), 0u);
    oMesh.m_pAttachedLight.SetTargetName("NoSuchLight"_xs);
    oMesh.GameCheck(xSGameCheck::EType(1), oReport);
    EXPECT_EQ(oReport.GetEntriesCount(xSGameReportLevel::eWarning), 0u);
    oMesh.GameCheck(xSGameCheck::EType(0), oReport);
    ASSERT_EQ(oReport.GetEntriesCount(xSGameReportLevel::eWarning), 1u);
}

// The calls vary the start time, the looping and the sign of the speed, and the last one passes an
// empty reference. Without a skeleton each of them must return false, so a caller can tell from
// the result that no animation was set.
TEST_F(xCKmMeshGoTest, AMeshWithoutSkeletonPlaysNoAnimation)
{
    xCKmMeshGo oMesh;
    xCResourceRef const oAnim("Anims"_xs, "open.anim"_xs, nullptr);
    EXPECT_FALSE(oMesh.PlayAnim(oAnim, 0.0f, 0.2f, true, 1.0f));
    EXPECT_FALSE(oMesh.PlayAnim(oAnim, 0.5f, 0.0f, false, -1.0f));
    EXPECT_FALSE(oMesh.SetAnimPose(oAnim, 0.5f, false));
    EXPECT_FALSE(oMesh.SetAnimPose(xCResourceRef(), 0.5f, false));
}

// Bone names the skeleton lacks (here the mesh has none) leave both indices
// at -1: the collision stands on the initial transform without scale, and
// the position is the mesh's own.
TEST_F(xCKmMeshGoTest, BoneNamesWithoutASkeletonLeaveTheCollisionOnTheInitialTransform)
{
    auto pScene = std::make_unique<xCKmGameScene>();
    auto pLevel = std::make_unique<xCGameLevel>();
    auto* const pMesh = new xCKmMeshGo;
    pMesh->m_sLightBoneName = "Light"_xs;
    pMesh->m_sCollisionBoneName = "Col"_xs;
    pMesh->SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    // The scale is there to be left out: the first row of the collision matrix must still be (1,
    // 0, 0) and not (2, 0, 0).
    pMesh->SetInitialScale(xCVec3(2.0f, 2.0f, 2.0f));
    pLevel->AddGameObject(*pMesh);
    pScene->AddLevel(*pLevel, true);
    EXPECT_EQ(pMesh->GetLightBoneIndex(), -1);
    EXPECT_EQ(pMesh->GetCollisionBoneIndex(), -1);
    EXPECT_EQ(pMesh->GetPos(), xCVec3(1.0f, 2.0f, 3.0f));
    // The mesh is moved after its registration, which shows that the collision keeps following the
    // initial transform and does not just copy it once.
    pMesh->SetInitialPos(xCVec3(-1.0f, 0.0f, 0.5f));
    xCMatrix4 const& rCollision = pMesh->GrabCollision().GetTransform();
    EXPECT_EQ(rCollision.GetTranslation(), xCVec3(-1.0f, 0.0f, 0.5f));
    EXPECT_EQ(rCollision.GetRow(0), xCVec3(1.0f, 0.0f, 0.0f)) << "no scale";
    pScene->RemoveLevel(*pLevel);
}

namespace
{
// A box geometry of the test's archive with a skeleton: "Root" at the origin,
// "Col" 1 m above it and "Lamp" 0.5 m along x, placed in a level of a game
// scene.
class xCKmMeshGoBonesTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        MakeRootFile("Geo/readme.txt");
        // A still animation of 3 s: 73 keys 1/24 s apart.
        std::string sKeys;
        // 73 keys have 72 gaps of 1/24 s between them, which makes 3 s. Each line is an identity
        // matrix, so the pose looks the same at any time and the tests have to ask the blend node
        // for the time instead of looking at the bones.
        for (int i = 0; i < 73; ++i)
            sKeys += "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n";
        MakeRootFile("Anim/lid.anm.bak", sKeys);
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
        // Cooked from its source, as a default request reads it.
        {
            // The request without cooking reads the source file itself, and the result is saved
            // under the cooked name, where later default requests find it. The inner block ends
            // the test's hold on this animation before any mesh asks for it.
            xCTResourcePtr<xCAnimation> pAnim =
                xCAnimation::Request(Anim(), xCRscRequest(xCRscRequest::eNoCooking));
            std::filesystem::create_directories(m_sRoot + "_Cooking/Anim");
            ASSERT_TRUE(xISerializable::SaveContentToFile(
                *pAnim, xCTStr<char>((m_sRoot + "_Cooking/Anim/lid.anm.bak.Animation.gen").c_str()), true));
        }
        // Nothing here writes skin.geo to disk. The geometry is requested under that name,
        // unloaded and then filled with a box in memory. The mesh component is given the same
        // reference, which is how it comes to use this geometry, and m_pGeometry holds on to it
        // for the length of the test.
        xCResourceRef const oRef("Geo"_xs, "skin.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
        m_pGeometry = xCGeometry::Request(oRef, xCRscRequest::Default);
        m_pGeometry->Unload();
        m_pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(-0.5f, 0.0f, -0.5f), xCVec3(0.5f, 1.0f, 0.5f)));
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        // The bones are numbered in the order in which they are added: Root is 0, Col is 1 and
        // Lamp is 2, and the tests expect these indices. Root has to come first because the other
        // two name it as their parent by index, while -1 marks a bone without a parent. The
        // matrices are set between BeginModification and EndModification, and the geometry gets
        // the skeleton once it is complete.
        m_pSkeleton->BeginModification();
        m_pSkeleton->_AddBone("Root"_xs, -1);
        xCMatrix4 oCol = xCMatrix4::Identity, oLamp = xCMatrix4::Identity;
        oCol.SetTranslation(xCVec3(0.0f, 1.0f, 0.0f));
        oLamp.SetTranslation(xCVec3(0.5f, 0.0f, 0.0f));
        m_pSkeleton->_GrabBone(unsigned(m_pSkeleton->_AddBone("Col"_xs, 0)))._SetWorldBindPoseMatrix(oCol);
        m_pSkeleton->_GrabBone(unsigned(m_pSkeleton->_AddBone("Lamp"_xs, 0)))._SetWorldBindPoseMatrix(oLamp);
        m_pSkeleton->EndModification();
        m_pGeometry->SetSkeleton(m_pSkeleton);
        m_pMesh = new xCKmMeshGo;
        m_pMesh->SetGoName("Chest"_xs);
        m_pMesh->Ui_GetGeoCpt().SetGeometryRef(oRef);
        // The mesh joins the level here but the level does not yet join the scene. That leaves a
        // test room to set bone names, the light and the position before it calls Register, at
        // which point they take effect.
        m_pLevel->AddGameObject(*m_pMesh);
    }
    void TearDown() override
    {
        // Taken down from the outside in. The level leaves the scene before either is destroyed,
        // and the test's holds on the geometry and the skeleton are released before the libraries
        // are flushed. The library manager gets the global archive manager back last, just before
        // the base class ends its own part.
        if (m_pScene && m_pLevel)
            m_pScene->RemoveLevel(*m_pLevel);
        m_pLevel.reset();
        m_pScene.reset();
        m_pGeometry.Release();
        m_pSkeleton.Release();
        xGetAnimationLibrary().FlushFileResources();
        xGetAnimationLibrary().FlushPendingResources();
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.FlushFileResources();
        g_oLibraryManager.FlushPendingResources(true);
        xGetSkeletonLibrary().FlushPendingResources();
        g_oLibraryManager.Init(g_oArchiveManager);
        xCArchiveTestFixture::TearDown();
    }
    void Register() { m_pScene->AddLevel(*m_pLevel, true); }
    static xCResourceRef Anim()
    {
        return xCResourceRef("Anim"_xs, "lid.anm.bak"_xs, xCTRegisterClass<xCAnimation>::MetaClass());
    }
    // Usable only after Register, when the geometry component has an animation object to hand out;
    // before that there may be no object behind the pointer. Several tests assert IsAnimated first
    // for this reason.
    xCAnimBlendNode& Node() { return m_pMesh->GetGeometryCpt().GetAnimObject()->GrabBlendNode(); }
    // Steps the blend node directly and not through a scene update, so a test decides exactly how
    // much time passes. The loop count that Update reports is not used.
    void Advance(float seconds)
    {
        int iLoops = 0;
        Node().Update(seconds, iLoops);
    }
    // Needs a current animation, since it asks the node for the time of whatever its current play
    // refers to.
    float AnimTime() { return Node().GetAnimationTime(Node().GetCurrentPlay().m_pAnimation); }

    std::unique_ptr<xCKmGameScene> m_pScene = std::make_unique<xCKmGameScene>();
    std::unique_ptr<xCGameLevel> m_pLevel = std::make_unique<xCGameLevel>();
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCKmMeshGo* m_pMesh = nullptr;
};
} // namespace

// The bones found by name: the collision stands on its bone's world matrix
// and the position is that bone's origin; the light, resolved after the
// registration, goes onto its bone with the offset when the mesh moves.
TEST_F(xCKmMeshGoBonesTest, TheCollisionAndTheLightFollowTheirBones)
{
    // The light object and the bone share the name Lamp without getting in each other's way: the
    // light is looked up as a game object and the bone in the skeleton.
    auto* const pLamp = new xCOmniLightGo;
    pLamp->SetGoName("Lamp"_xs);
    m_pLevel->AddGameObject(*pLamp);
    m_pMesh->m_sCollisionBoneName = "Col"_xs;
    m_pMesh->m_sLightBoneName = "Lamp"_xs;
    m_pMesh->m_v3LightBoneOffset = xCVec3(0.0f, 0.25f, 0.0f);
    m_pMesh->m_pAttachedLight.SetTargetName("Lamp"_xs);
    m_pMesh->SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    Register();
    ASSERT_TRUE(m_pMesh->GetGeometryCpt().IsAnimated());
    EXPECT_EQ(m_pMesh->GetCollisionBoneIndex(), 1);
    EXPECT_EQ(m_pMesh->GetLightBoneIndex(), 2);
    // The initial position (1, 2, 3) plus the bone's place (0, 1, 0) gives (1, 3, 3), so with a
    // collision bone GetPos returns that bone's origin and not the position that was set.
    EXPECT_EQ(m_pMesh->GetPos(), xCVec3(1.0f, 3.0f, 3.0f));
    EXPECT_EQ(m_pMesh->GrabCollision().GetTransform().GetTranslation(), xCVec3(1.0f, 3.0f, 3.0f));
    ASSERT_EQ(m_pMesh->m_pAttachedLight.GetResolved(), pLamp);
    // The move is what takes the light along. The new position (-2, 0, 1), the bone Lamp at (0.5,
    // 0, 0) and the light offset (0, 0.25, 0) add up to (-1.5, 0.25, 1), while the collision bone
    // ends at (-2, 1, 1).
    m_pMesh->SetInitialPos(xCVec3(-2.0f, 0.0f, 1.0f));
    EXPECT_EQ(pLamp->GetInitialPos(), xCVec3(-1.5f, 0.25f, 1.0f));
    EXPECT_EQ(m_pMesh->GetPos(), xCVec3(-2.0f, 1.0f, 1.0f));
    EXPECT_EQ(m_pMesh->GrabCollision().GetTransform().GetTranslation(), xCVec3(-2.0f, 1.0f, 1.0f));
}

// A bone name the skeleton lacks: its index stays -1, the light is not moved
// and the collision stands on the initial transform.
TEST_F(xCKmMeshGoBonesTest, AMissingBoneLeavesTheLightAndTheCollisionOnTheMesh)
{
    auto* const pLamp = new xCOmniLightGo;
    pLamp->SetGoName("Lamp"_xs);
    // A position far from the mesh, so that any move would show. A light of the right name is in
    // the level, so it is the unknown bone name that has to keep it in place.
    pLamp->SetInitialPos(xCVec3(7.0f, 7.0f, 7.0f));
    m_pLevel->AddGameObject(*pLamp);
    m_pMesh->m_sCollisionBoneName = "Lid"_xs;
    m_pMesh->m_sLightBoneName = "Candle"_xs;
    m_pMesh->m_pAttachedLight.SetTargetName("Lamp"_xs);
    Register();
    ASSERT_TRUE(m_pMesh->GetGeometryCpt().IsAnimated());
    EXPECT_EQ(m_pMesh->GetCollisionBoneIndex(), -1);
    EXPECT_EQ(m_pMesh->GetLightBoneIndex(), -1);
    // Without a collision bone nothing is added to the position. The mesh and its collision stand
    // at (1, 2, 3), where the bone Col would have given (1, 3, 3).
    m_pMesh->SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(pLamp->GetInitialPos(), xCVec3(7.0f, 7.0f, 7.0f));
    EXPECT_EQ(m_pMesh->GetPos(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m_pMesh->GrabCollision().GetTransform().GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));
}

// A save taken mid-animation keeps the animation and its time; the load puts
// the pose back frozen at that time, which later steps do not move.
TEST_F(xCKmMeshGoBonesTest, ASaveMidAnimationComesBackFrozenAtItsTime)
{
    Register();
    ASSERT_TRUE(m_pMesh->GetGeometryCpt().IsAnimated());
    xCKmMeshGoState oState;
    // Saved once with nothing playing, which leaves the animation reference empty. The same state
    // object is used for the second save, so that save has to fill in both the reference and the
    // time.
    m_pMesh->SaveGoState(oState);
    EXPECT_TRUE(oState.m_rrAnim.IsEmpty()) << "nothing plays";
    ASSERT_TRUE(m_pMesh->PlayAnim(Anim(), 0.0f, 0.0f, true, 1.0f));
    Advance(1.25f);
    m_pMesh->SaveGoState(oState);
    EXPECT_EQ(oState.m_rrAnim, Anim());
    EXPECT_NEAR(oState.m_fAnimTime, 1.25f, 1e-4f);

    // The save on its way through a file.
    xCTestRecordSerializer oData(true);
    ASSERT_TRUE(oState.Serialize(oData));
    oData.StartLoading();
    xTestLoadEveryClassWithOneAtMinor(oData, xCKmMeshGoState::c_u32MetaClassId, xCKmMeshGoState::c_uCurrentMinor);
    xCKmMeshGoState oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oData));

    // The reset comes first so that the animation found after the load can only have come from the
    // state and not from the play started above.
    m_pMesh->UiResetObjectToInitState();
    EXPECT_FALSE(Node().HasCurrentAnimation()) << "the reset clears the animation";
    m_pMesh->LoadGoState(oLoaded);
    ASSERT_TRUE(Node().HasCurrentAnimation());
    EXPECT_EQ(Node().GetCurrentPlay().m_pAnimation->ComputeResourceRef(), Anim());
    EXPECT_NEAR(AnimTime(), 1.25f, 1e-4f);
    Advance(0.5f);
    EXPECT_NEAR(AnimTime(), 1.25f, 1e-4f) << "frozen";

    // A damaged time is logged and the pose frozen at the start.
    oLoaded.m_fAnimTime = std::numeric_limits<float>::quiet_NaN();
    // Made just before the load, so lines logged earlier do not count. The load may log other
    // lines as well, so the loop looks for one that contains the words and does not count lines.
    // The time that is not a number must leave the animation at 0.
    xCLogCapture oLog;
    m_pMesh->LoadGoState(oLoaded);
    EXPECT_EQ(AnimTime(), 0.0f);
    bool bLogged = false;
    for (xSLogLine const& rLine : oLog.GetLines())
        bLogged = bLogged || rLine.m_sText.find("not finite") != std::string::npos;
    EXPECT_TRUE(bLogged);
}

// The stop holds the pose shown when it came; a play after it moves again.
TEST_F(xCKmMeshGoBonesTest, TheStopFreezesThePoseWhereItIs)
{
    Register();
    ASSERT_TRUE(m_pMesh->PlayAnim(Anim(), 0.0f, 0.0f, true, 1.0f));
    Advance(0.5f);
    // Half a second has been played when the stop comes. The full second stepped after it must
    // leave the time at 0.5, or the pose would only have been paused for one step.
    m_pMesh->StopAnim();
    Advance(1.0f);
    EXPECT_NEAR(AnimTime(), 0.5f, 1e-4f);
    // A new play has to lift the freeze left by the stop. It starts at 0.5 s with speed 2, so
    // stepping 0.25 s adds 0.5 s and the time ends at 1.0 s.
    ASSERT_TRUE(m_pMesh->PlayAnim(Anim(), 0.5f, 0.0f, true, 2.0f));
    Advance(0.25f);
    EXPECT_NEAR(AnimTime(), 1.0f, 1e-4f);
}
