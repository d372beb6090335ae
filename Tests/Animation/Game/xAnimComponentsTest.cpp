// The animation components in a scene: the animated geometry component's
// bone queries and animation, the track component's stored form and loop
// flag, the dictionary component's loading; old camera files that embed a track.
#include "Common/Animation/Game/xBoneAttachGo.h"
#include "Common/Animation/Game/xGoCptAnimDic.h"
#include "Common/Animation/Game/xGoCptAnimTrack.h"
#include "Common/Animation/Game/xGoCptGeometryAnim.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xDynPosRotGo.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Runs animation components inside a real scene and level, and checks their stored forms apart
// from any scene. The scene tests fill the level first, then start it, which loads what the
// components refer to; bone queries, debug drawing and attachments are read after that. A skinned
// box with a two-bone skeleton, built in memory, stands in for a geometry file. The bone
// attachment tests extend the same fixture with a body, a prop and an attachment that finds both
// by name, and step the scene frame by frame. The storage tests edit text or assemble records by
// hand to imitate older data.
class xCAnimTestGame : public xIGame
{
};

// An object carrying an animated geometry component, placed at a position.
class xCAnimHolderGo : public xCGameObject
{
public:
    explicit xCAnimHolderGo(xCVec3 const& pos, xCQuaternion const& rot = xCQuaternion::Identity) : m_vPos(pos), m_qRot(rot)
    {
        // The components are members of the holder, so they are registered as existing ones and
        // live exactly as long as it does.
        AddExistingComponent(m_oBody, "Body"_xs);
        AddExistingComponent(m_oTrack, "Track"_xs);
        AddExistingComponent(m_oDictionary, "Dictionary"_xs);
    }
    // Read from the field at each call, so a test can move the holder later by writing m_vPos.
    xCVec3 GetInitialPos() const override { return m_vPos; }
    xCQuaternion GetInitialRot() const override { return m_qRot; }

    xCVec3 m_vPos;
    xCQuaternion m_qRot;
    xCGoCptGeometryAnim m_oBody;
    xCGoCptAnimTrack m_oTrack;
    xCGoCptAnimDic m_oDictionary;
};

class xCAnimComponentsTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        // The file's content does not matter; it gives the scan a "Geo" folder, the archive name
        // that the references below use.
        MakeRootFile("Geo/readme.txt");
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
    }
    void TearDown() override
    {
        // The order matters: the game stops, the levels leave the scene, and then the level is
        // destroyed, so the scene does not keep a pointer to a dead level.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // Each pass removes the first level, which is what ends the loop.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pLevel.reset();
        m_pScene->_ClearGame();
        m_pScene.reset();
        // The fixture's own references go before the libraries are flushed, so that they do not
        // keep the two resources in use.
        m_pGeometry.Release();
        m_pSkeleton.Release();
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.FlushFileResources();
        xGetAnimationLibrary().FlushFileResources();
        g_oLibraryManager.FlushPendingResources(true);
        // Points the global manager back at the global archives, because the fixture's own archive
        // manager is about to go with the base teardown.
        g_oLibraryManager.Init(g_oArchiveManager);
        xCArchiveTestFixture::TearDown();
    }

    // A box geometry of the "Geo" archive skinned to Root and, 1 up, Arm.
    xCResourceRef NewSkinnedGeometry()
    {
        // No file of this name is written. The geometry is requested by the reference and held in
        // m_pGeometry, so a component given the same reference gets the one built here.
        xCResourceRef const oRef("Geo"_xs, "body.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
        m_pGeometry = xCGeometry::Request(oRef, xCRscRequest::Default);
        m_pGeometry->Unload();
        m_pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f)));
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSkeleton->BeginModification();
        // Bones are numbered in the order they are added: Root is 0 and has no parent (-1), Arm is
        // 1 with parent 0.
        m_pSkeleton->_AddBone("Rig:Root"_xs)._SetParentIndex(-1);
        xCBone& rArm = m_pSkeleton->_AddBone("Rig:Arm"_xs);
        rArm._SetParentIndex(0);
        xCMatrix4 oUp;
        oUp.SetTranslation(xCVec3(0.0f, 1.0f, 0.0f));
        rArm._SetLocalBindPoseMatrix(oUp);
        m_pSkeleton->EndModification();
        // Runs once the local matrices are set, and in index order, so that Root's world matrix is
        // ready before Arm's is built on it. Arm ends at (0, 1, 0).
        for (unsigned i = 0; i < m_pSkeleton->GetBoneCount(); ++i)
            m_pSkeleton->_GrabBone(i)._CalcWorldBindPoseMatrixFromLocal();
        m_pGeometry->SetSkeleton(m_pSkeleton);
        return oRef;
    }
    void Start()
    {
        // Objects and their references must be in the level before this call, as the tests expect
        // everything loaded when it returns.
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }

    xCAnimTestGame m_oGame;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
};
} // namespace

TEST_F(xCAnimComponentsTest, BoneQueriesReadThePoseInUse)
{
    // A quarter turn about +z: the arm's +y becomes -x in the world.
    float const fHalf = std::sqrt(0.5f);
    // The quaternion is given as x, y, z, w. A quarter turn has a half angle of 45 degrees, whose
    // sine and cosine are both the square root of 0.5.
    auto* const pHolder = new xCAnimHolderGo(xCVec3(5.0f, 0.0f, 0.0f), xCQuaternion(0.0f, 0.0f, fHalf, fHalf));
    m_pLevel->AddGameObject(*pHolder);
    xCGoCptGeometryAnim& rBody = pHolder->m_oBody;
    rBody.SetGeometryRef(NewSkinnedGeometry());
    rBody.m_rrAnim.Set("Geo"_xs, "walk.xanm"_xs);
    // A scale of 2 and a translation of 7 match no bone here, so a failed query that wrote to its
    // output would show.
    xCMatrix4 const oMarker(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 7, 7, 7, 1);
    xCMatrix4 oOut = oMarker;
    // Before the geometry loads, nothing is known.
    EXPECT_FALSE(rBody.ComputeBoneMatrixLocal("Arm"_xs, oOut));
    EXPECT_FALSE(rBody.ComputeBoneMatrixInWorld("Arm"_xs, oOut));
    EXPECT_EQ(oOut, oMarker);

    Start();
    ASSERT_NE(rBody.GetAnim3dObject(), nullptr);
    EXPECT_EQ(rBody.GrabAnim3dObject(), rBody.GetAnim3dObject());
    EXPECT_FALSE(rBody.GetAnimation().IsNull()) << "the named animation is loaded";
    EXPECT_FALSE(rBody.ComputeBoneMatrixLocal("Leg"_xs, oOut));
    EXPECT_EQ(oOut, oMarker) << "an unknown bone leaves the output";

    ASSERT_TRUE(rBody.ComputeBoneMatrixLocal("Arm"_xs, oOut));
    EXPECT_EQ(oOut.GetTranslation(), xCVec3(0.0f, 1.0f, 0.0f)) << "the bind pose, no animation playing";
    // The name works with or without the "Rig:" prefix. The bone's (0, 1, 0) turns to (-1, 0, 0),
    // and the node at x = 5 brings it to x = 4.
    ASSERT_TRUE(rBody.ComputeBoneMatrixInWorld("Rig:Arm"_xs, oOut));
    // The bone's matrix, then the node's: turned, then moved.
    EXPECT_NEAR(oOut.GetTranslation().m_fX, 4.0f, 1e-5f);
    EXPECT_NEAR(oOut.GetTranslation().m_fY, 0.0f, 1e-5f);

    // A manual pose is the pose in use.
    xCWorldAnimPose oManual;
    // One matrix for each bone: index 1 is Arm.
    oManual.m_vm4Matrices.SetLength(2, true);
    oManual.m_vm4Matrices[1].SetTranslation(xCVec3(0.0f, 0.0f, 3.0f));
    rBody.GrabAnim3dObject()->UpdateManualWorldPose(oManual);
    ASSERT_TRUE(rBody.ComputeBoneMatrixLocal("Arm"_xs, oOut));
    EXPECT_EQ(oOut.GetTranslation(), xCVec3(0.0f, 0.0f, 3.0f));
    // The pose is shortened without handing it over again and the query already fails, so the 3D
    // object reads oManual in place instead of a copy. Index 1 is now past the end, and the query
    // reports false.
    oManual.m_vm4Matrices.SetLength(1, true);
    EXPECT_FALSE(rBody.ComputeBoneMatrixLocal("Arm"_xs, oOut)) << "a pose without the bone";
    // oManual is a local of this test, while the 3D object lives on until teardown, so the object
    // must let go of the pose here.
    rBody.GrabAnim3dObject()->ClearManualPose();
}

TEST_F(xCAnimComponentsTest, TheTrackAndDictionaryComponentsLoadWhileRegistered)
{
    auto* const pHolder = new xCAnimHolderGo(xCVec3(0.0f, 0.0f, 0.0f));
    m_pLevel->AddGameObject(*pHolder);
    pHolder->m_oTrack.m_rrAnim.Set("Geo"_xs, "path.xanm"_xs);
    pHolder->m_oDictionary.m_oAnimDic.AddEntry("Walk"_xs).m_rrAnim.Set("Geo"_xs, "walk.xanm"_xs);
    // An entry without a reference is legal; it resolves to null even while the component is
    // loaded.
    pHolder->m_oDictionary.AddEntry("Nothing"_xs);
    Start();
    EXPECT_FALSE(pHolder->m_oTrack.GetAnimation().IsNull());
    EXPECT_FALSE(pHolder->m_oDictionary.ResolveEntry("Walk"_xs).IsNull());
    EXPECT_TRUE(pHolder->m_oDictionary.ResolveEntry("Nothing"_xs).IsNull());
    // The track draws the positions of its animation's first track as points.
    xCAnimationTrack& rPath = pHolder->m_oTrack.GetAnimation()->_AddTrack("Root"_xs);
    // The two keys share x = 1 and differ in y and z, so the second point can be told from the
    // first.
    rPath.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(1.0f, 0.0f, 0.0f)), false);
    rPath.AddEndKey(1.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(1.0f, 2.0f, 3.0f)), false);
    xRenderTest::xCRecordingImRenderer oDrawn;
    pHolder->m_oTrack.DebugDraw(oDrawn, xCDebugDrawInfo());
    ASSERT_EQ(oDrawn.m_aCalls.size(), 1u);
    EXPECT_EQ(oDrawn.m_aCalls[0].m_sName, "DrawPoints");
    // Two keys with three coordinates each give six values; point 1 is the second key, (1, 2, 3).
    ASSERT_EQ(oDrawn.m_aCalls[0].m_afValues.size(), 6u);
    EXPECT_EQ(oDrawn.m_aCalls[0].GetPoint(1).m_fZ, 3.0f);
    m_pScene->GameStop();
    // Removal from the scene drops the animations but does not destroy the level, so pHolder can
    // still be questioned until m_pLevel is reset at the end.
    m_pScene->RemoveLevel(*m_pLevel);
    EXPECT_TRUE(pHolder->m_oTrack.GetAnimation().IsNull());
    oDrawn.Clear();
    pHolder->m_oTrack.DebugDraw(oDrawn, xCDebugDrawInfo());
    EXPECT_TRUE(oDrawn.m_aCalls.empty()) << "no animation, nothing drawn";
    EXPECT_TRUE(pHolder->m_oDictionary.ResolveEntry("Walk"_xs).IsNull());
    m_pLevel.reset();
}

TEST(xAnimComponentsFormsTest, StoredForms)
{
    xStartReflectionForTests();
    // The loop flag is neither written nor read.
    xCGoCptAnimTrack oTrack;
    oTrack.m_rrAnim.Set("Cams"_xs, "fly.xanm"_xs);
    oTrack.m_bLoop = true;
    xCGoCptAnimTrack oRead;
    // The target starts as true. The first copy cannot tell a kept flag from a copied one; the
    // second, from a source set to false, can.
    oRead.m_bLoop = true;
    ASSERT_TRUE(xISerializable::CopyValues(oRead, oTrack));
    EXPECT_EQ(oRead.m_rrAnim, oTrack.m_rrAnim);
    EXPECT_TRUE(oRead.m_bLoop);
    oTrack.m_bLoop = false;
    ASSERT_TRUE(xISerializable::CopyValues(oRead, oTrack));
    EXPECT_TRUE(oRead.m_bLoop);

    xCGoCptAnimDic oDictionary;
    oDictionary.AddEntry("Idle"_xs);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oDictionary);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    // Both copies must hold the entry, so that the text and the binary path are each checked.
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const pDictionary = dynamic_cast<xCGoCptAnimDic const*>(pCopy);
        ASSERT_NE(pDictionary, nullptr);
        ASSERT_EQ(pDictionary->m_oAnimDic.m_voEntries.GetCount(), 1u);
        EXPECT_EQ(pDictionary->m_oAnimDic.m_voEntries[0].m_sName, "Idle"_xs);
    }
    // The round trip leaves its two copies to the caller, who has to destroy them.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    // Data before 1.1 of the animated geometry component has no flag.
    xCGoCptGeometryAnim oBody;
    oBody.m_rrAnim.Set("Hero"_xs, "walk.xanm"_xs);
    // Set to true so that the last check means something: false after loading can then come only
    // from the missing value.
    oBody.m_bFlag = true;
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oBody, sText));
    std::string sOld = sText.Sz();
    // The search for the version starts at the class name, so the version of something stored
    // earlier in the text is not picked up.
    std::size_t const uVersion = sOld.find("(1.1)", sOld.find("xCGoCptGeometryAnim["));
    ASSERT_NE(uVersion, std::string::npos) << sOld;
    // Old and new version are both five characters long, so the rest of the text does not shift.
    sOld.replace(uVersion, 5, "(1.0)");
    // Searched from the end to take the last true flag in the text. The five characters erased are
    // the four of "b|=1" and the line break, so the whole line goes.
    std::size_t const uFlag = sOld.rfind("b|=1\n");
    ASSERT_NE(uFlag, std::string::npos) << sOld;
    sOld.erase(uFlag, 5);
    xISerializable* pLoaded = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(sOld.c_str()), pLoaded)) << sOld;
    auto const* const pBody = dynamic_cast<xCGoCptGeometryAnim const*>(pLoaded);
    ASSERT_NE(pBody, nullptr);
    EXPECT_EQ(pBody->m_rrAnim.GetPath(), "walk.xanm"_xs);
    EXPECT_FALSE(pBody->m_bFlag);
    xTestDestroyObjects({pLoaded});
}

TEST(xAnimComponentsFormsTest, AnOldCameraFileWithItsTrackLoads)
{
    xStartReflectionForTests();
    xCVec3 vPos(1.0f, 2.0f, 3.0f), vTarget(4.0f, 5.0f, 6.0f), vOffset(0.0f, 1.0f, 0.0f);
    xCTGoPtrImpl<xCGameObject> oTargetName;
    xCColor cColor(0.5f, 0.25f, 0.125f, 1.0f);
    // Minor 3 embeds a track component; the camera keeps it until it goes.
    xCTestRecordSerializer oData(false);
    ASSERT_TRUE(oData.PushLoadInfo());
    oData.AddLoadedClassInfo(0x164Eu, "xCCameraGameObject", xSClassInfo(1, 3));
    xCTestRecordSerializer oHead(true);
    vPos.Serialize(oHead, nullptr);
    vTarget.Serialize(oHead, nullptr);
    // Tokens are read back in the order they are added, so this sequence has to match the camera's
    // reading for minor 3: position and target first, then the track.
    for (auto const& rToken : oHead.GetValues())
        oData.Add(rToken);
    auto* const pTrack = new xCGoCptAnimTrack();
    pTrack->m_rrAnim.Set("Cams"_xs, "fly.xanm"_xs);
    // The track passes to the camera through the loaded pointer, so the test does not delete it.
    oData.AddPointer(pTrack);
    xCTestRecordSerializer oTail(true);
    oTargetName.Serialize(oTail, nullptr);
    vOffset.Serialize(oTail, nullptr);
    for (auto const& rToken : oTail.GetValues())
        oData.Add(rToken);
    oData.AddFloat(50.0f);
    oData.AddBool(true);
    oData.AddFloat(2.0f);
    oData.AddFloat(30.0f);
    xCTestRecordSerializer oColor(true);
    xSTSerialize<xCColor>::Serialize(oColor, cColor, nullptr);
    for (auto const& rToken : oColor.GetValues())
        oData.Add(rToken);
    xCCameraGameObject oCamera;
    // If the camera read one value too few, tokens would be left over and the check for the end
    // would fail.
    ASSERT_TRUE(oCamera.Serialize(oData));
    EXPECT_TRUE(oData.IsAtEnd());
    EXPECT_EQ(oCamera.m_vTargetPoint, vTarget);
}

namespace
{
// A prop placed by the attachment: its own current and initial transforms.
class xCAttachedPropGo : public xCDynPosRotGo
{
public:
    explicit xCAttachedPropGo(xCVec3 const& pos)
    {
        // Both places start out equal. An attachment moves just the current one, so the initial
        // one shows later whether it was left alone.
        SetInitialPos(pos);
        SetPos(pos);
    }
};

class xCBoneAttachTest : public xCAnimComponentsTest
{
protected:
    // The body at (5, 0, 0) turned a quarter about +z, its arm 1 up the
    // rig; the prop at (9, 9, 9); an attachment of the prop to the arm.
    void SetUpAttachment(char const* bone = "Arm")
    {
        float const fHalf = std::sqrt(0.5f);
        m_pBody = new xCAnimHolderGo(xCVec3(5.0f, 0.0f, 0.0f), xCQuaternion(0.0f, 0.0f, fHalf, fHalf));
        m_pBody->SetGoName("Body"_xs);
        m_pBody->m_oBody.SetGeometryRef(NewSkinnedGeometry());
        // The level takes the objects; the fixture's pointers only look at them and are good until
        // the level is destroyed in teardown.
        m_pLevel->AddGameObject(*m_pBody);
        m_pProp = new xCAttachedPropGo(xCVec3(9.0f, 9.0f, 9.0f));
        m_pProp->SetGoName("Prop"_xs);
        m_pLevel->AddGameObject(*m_pProp);
        m_pAttach = new xCBoneAttachGo();
        // The owner and the prop are found by object name, so these strings have to equal the
        // names set above. All of it must be in place before Start, when the attachment is made.
        m_pAttach->m_oBoneAttach.m_pBoneOwner.SetTargetName("Body"_xs);
        m_pAttach->m_oBoneAttach.m_sBoneName = bone;
        m_pAttach->m_oBoneAttach.m_pAttached.SetTargetName("Prop"_xs);
        m_pLevel->AddGameObject(*m_pAttach);
    }
    void Frame()
    {
        // The time accumulates across calls, so each frame continues from the one before.
        m_oTime.Increment(0.016f);
        m_pScene->_GameUpdate(m_oTime);
    }
    xCVec3 ArmInWorld() const
    {
        // Asks the body afresh at each call, which gives a value that does not pass through the
        // attachment code.
        xCMatrix4 oArm;
        EXPECT_TRUE(m_pBody->m_oBody.ComputeBoneMatrixInWorld("Arm"_xs, oArm));
        return oArm.GetTranslation();
    }

    xCAnimHolderGo* m_pBody = nullptr;
    xCAttachedPropGo* m_pProp = nullptr;
    xCBoneAttachGo* m_pAttach = nullptr;
    xSTime m_oTime;
};

void ExpectNear(xCVec3 const& a, xCVec3 const& b, char const* what)
{
    // The components are compared one by one with a tolerance, because the quarter turn passes
    // through rounded square roots.
    EXPECT_NEAR(a.m_fX, b.m_fX, 1e-4f) << what;
    EXPECT_NEAR(a.m_fY, b.m_fY, 1e-4f) << what;
    EXPECT_NEAR(a.m_fZ, b.m_fZ, 1e-4f) << what;
}
} // namespace

TEST_F(xCBoneAttachTest, ThePropFollowsTheBoneEveryFrameInBothModes)
{
    SetUpAttachment();
    Start();
    ASSERT_TRUE(m_pAttach->Sc_IsAttached());
    Frame();
    // Orientation mode: the bone's matrix then the owner's transform; the
    // arm, 1 up the rig, turned onto -x and moved to x = 5.
    ExpectNear(m_pProp->GetPos(), xCVec3(4.0f, 0.0f, 0.0f), "orientation mode");
    ExpectNear(m_pProp->GetPos(), ArmInWorld(), "on the arm");
    // The absolute value is taken because a quaternion and its negative describe the same
    // rotation.
    EXPECT_NEAR(std::fabs(m_pProp->GetRot().m_fZ), std::sqrt(0.5f), 1e-4f) << "the owner's turn";
    ExpectNear(m_pProp->GetInitialPos(), xCVec3(9.0f, 9.0f, 9.0f), "the initial place is left");
    // The debug view: a line from the prop to the bone.
    xRenderTest::xCRecordingImRenderer oDrawn;
    m_pAttach->m_oBoneAttach.DebugDraw(oDrawn, xCDebugDrawInfo());
    ASSERT_EQ(oDrawn.m_aCalls.size(), 1u);
    ExpectNear(oDrawn.m_aCalls[0].GetPoint(0), m_pProp->GetPos(), "from the prop");
    ExpectNear(oDrawn.m_aCalls[0].GetPoint(1), ArmInWorld(), "to the bone");

    // A local offset along the bone's own y, in orientation mode.
    xCGoBoneAttach& rAttach = m_pAttach->m_oBoneAttach;
    // The bone's y points along -x in the world, so one unit takes the prop from x = 4 to x = 3.
    rAttach.m_v3LocalOffset = xCVec3(0.0f, 1.0f, 0.0f);
    Frame();
    ExpectNear(m_pProp->GetPos(), xCVec3(3.0f, 0.0f, 0.0f), "one unit along the turned bone");
    // Position mode: the offset in the skeleton's model space, through the node.
    rAttach.m_bApplyRotation = false;
    // The same point by another route: Arm's (0, 1, 0) plus the offset is (0, 2, 0) in model
    // space, which the node turns to (-2, 0, 0) and moves to x = 3.
    Frame();
    ExpectNear(m_pProp->GetPos(), xCVec3(3.0f, 0.0f, 0.0f), "the node turns the model-space offset too");
    // Only y applied: x and z stay the prop's own.
    m_pProp->SetPos(xCVec3(7.0f, 8.0f, 9.0f));
    rAttach.m_bApplyX = rAttach.m_bApplyZ = false;
    // The world offset is added after the node's transform, so it is not turned: (3, 0, 0) becomes
    // (3, 2, 0). Only y = 2 reaches the prop, which keeps its own 7 and 9.
    rAttach.m_v3WorldOffset = xCVec3(0.0f, 2.0f, 0.0f);
    Frame();
    ExpectNear(m_pProp->GetPos(), xCVec3(7.0f, 2.0f, 9.0f), "only y");

    // A non-identity world rotation offset, even unnormalised, is combined.
    rAttach.m_bApplyX = rAttach.m_bApplyZ = rAttach.m_bApplyRotation = true;
    rAttach.m_v3LocalOffset = rAttach.m_v3WorldOffset = xCVec3::Null;
    // A half turn about z with length 2. Added to the owner's quarter turn it makes w negative,
    // far from the square root of 0.5 that w has without the offset.
    rAttach.m_qWorldRotOffset = xCQuaternion(0.0f, 0.0f, 2.0f, 0.0f);
    Frame();
    EXPECT_GT(std::fabs(m_pProp->GetRot().m_fW - std::sqrt(0.5f)), 0.1f) << "the offset changed the rotation";

    // Detached, the prop stays where it was last put.
    m_pAttach->Sc_Detach();
    xCVec3 const vLast = m_pProp->GetPos();
    // The owner is sent far away, so a prop that still followed it would show a clear jump.
    m_pBody->m_vPos = xCVec3(50.0f, 0.0f, 0.0f);
    Frame();
    ExpectNear(m_pProp->GetPos(), vLast, "detached");
    m_pAttach->Sc_SetAttached(true);
    // Attaching twice must leave the attachment on; a call that merely flipped the state would
    // turn it off here.
    m_pAttach->Sc_SetAttached(true);
    EXPECT_TRUE(m_pAttach->Sc_IsAttached());
    m_pAttach->Sc_ToggleAttachement();
    EXPECT_FALSE(m_pAttach->Sc_IsAttached());
}

TEST_F(xCBoneAttachTest, AMissingBoneAttachesNothingAndSaysSo)
{
    SetUpAttachment("Leg");
    // The capture has to exist before Start, because the first message is logged while the game
    // starts.
    xCLogCapture oLog;
    Start();
    EXPECT_FALSE(m_pAttach->Sc_IsAttached());
    // Toggling tries to attach again and fails for the same reason, which produces the second
    // message.
    m_pAttach->Sc_ToggleAttachement();
    EXPECT_FALSE(m_pAttach->Sc_IsAttached());
    Frame();
    ExpectNear(m_pProp->GetPos(), xCVec3(9.0f, 9.0f, 9.0f), "untouched");
    std::vector<std::string> const vTexts = oLog.GetTexts();
    // Two different messages are looked for: the one from the start ends in "on start", while the
    // one from the toggle stops right after the bone name.
    EXPECT_NE(std::find_if(vTexts.begin(), vTexts.end(),
                           [](std::string const& text) { return text.find("Cannot attach to ") == 0 &&
                                                                text.find("/Leg on start") != std::string::npos; }),
              vTexts.end());
    EXPECT_NE(std::find_if(vTexts.begin(), vTexts.end(),
                           [](std::string const& text) { return text.find("Cannot attach to ") == 0 &&
                                                                text.ends_with("/Leg"); }),
              vTexts.end());
    // The owner does have a skeleton, so the failure comes from the bone name alone. An object
    // without an animated body gives null.
    EXPECT_EQ(_xFindSkeleton(*m_pBody), m_pSkeleton.Get());
    EXPECT_EQ(_xFindSkeleton(*m_pProp), nullptr);
}

TEST_F(xCBoneAttachTest, WithVisibilitySyncTheBoneOwnerHidesTheProp)
{
    SetUpAttachment();
    // Set before Start, like the rest of the attachment's settings.
    m_pAttach->m_bSyncVisibility = true;
    Start();
    m_pBody->SetVisible(false);
    // The prop's visibility is checked after a frame has run, since the attachment follows its
    // owner in the scene's update.
    Frame();
    EXPECT_FALSE(m_pProp->IsVisible());
    xRenderTest::xCRecordingImRenderer oHidden;
    m_pAttach->m_oBoneAttach.DebugDraw(oHidden, xCDebugDrawInfo());
    EXPECT_TRUE(oHidden.m_aCalls.empty()) << "no line while either object is hidden";
    m_pBody->SetVisible(true);
    // The sync works both ways: showing the owner brings the prop back.
    Frame();
    EXPECT_TRUE(m_pProp->IsVisible());
}

// Format 0 (streams of format minor 6 or less) holds the references and the
// legacy bool; format 3 round-trips every field; a later format fails.
TEST(xGoBoneAttachFormTest, FormatsReadWhatTheyHold)
{
    xStartReflectionForTests();
    xCBoneAttachGo oSaved;
    xCGoBoneAttach& rSaved = oSaved.m_oBoneAttach;
    rSaved.m_pBoneOwner.SetTargetName("Body"_xs);
    rSaved.m_sBoneName = "Hand"_xs;
    rSaved.m_pAttached.SetTargetName("Prop"_xs);
    // Set to false because reading an old format turns this axis on; if the current format did the
    // same, the round trip would show it.
    rSaved.m_bApplyY = false;
    rSaved.m_v3LocalOffset = xCVec3(1.0f, 2.0f, 3.0f);
    rSaved.m_qWorldRotOffset = xCQuaternion(0.0f, 1.0f, 0.0f, 0.0f);
    oSaved.m_bSyncVisibility = true;
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSaved);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pObject : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const pRead = dynamic_cast<xCBoneAttachGo const*>(pObject);
        ASSERT_NE(pRead, nullptr);
        xCGoBoneAttach const& rRead = pRead->m_oBoneAttach;
        EXPECT_EQ(rRead.m_pBoneOwner.GetTargetName(), "Body"_xs);
        EXPECT_EQ(rRead.m_sBoneName, "Hand"_xs);
        EXPECT_EQ(rRead.m_pAttached.GetTargetName(), "Prop"_xs);
        EXPECT_FALSE(rRead.m_bApplyY);
        EXPECT_EQ(rRead.m_v3LocalOffset, xCVec3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(rRead.m_qWorldRotOffset, xCQuaternion(0.0f, 1.0f, 0.0f, 0.0f));
        EXPECT_TRUE(pRead->m_bSyncVisibility);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    struct xSCase
    {
        // A file minor above 6 means that the record begins with a format number; at 6 or below
        // there is none and the format counts as 0.
        xUInt16 m_u16FileMinor;
        xUInt32 m_u32Format;
        // The stored bool has the opposite sense of m_bApplyRotation: true loads as false, and
        // false as true.
        bool m_bLegacy;
        bool m_bLoads;
        bool m_bApplyRotation;
    } const aCases[] = {
        {6, 0, true, true, false},   // no format number: format 0
        {6, 0, false, true, true},
        {12, 1, true, true, false},  // format 1 reads the bool and the local offset
        {12, 4, false, false, true}, // newer than this code
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_u32Format);
        xCTestRecordSerializer oRecord(true);
        xUInt32 u32Format = rCase.m_u32Format;
        // The record is put together in the order of the reader: format number if present, owner,
        // bone name, attached object, and then what the format adds.
        if (rCase.m_u16FileMinor > 6)
            oRecord.Serialize(u32Format, "Format");
        xCGoBoneAttach oWritten;
        oWritten.m_pBoneOwner.SetTargetName("Body"_xs);
        oWritten.m_sBoneName = "Hand"_xs;
        oWritten.m_pAttached.SetTargetName("Prop"_xs);
        oWritten.m_pBoneOwner.Serialize(oRecord, "m_pBoneOwner");
        oRecord.Serialize(oWritten.m_sBoneName, "m_sBoneName");
        oWritten.m_pAttached.Serialize(oRecord, "m_pAttached");
        bool bLegacy = rCase.m_bLegacy;
        // Formats 0 to 2 carry the bool. For format 4 it is left out, as the load is expected to
        // fail anyway.
        if (rCase.m_u32Format <= 2)
            oRecord.Serialize(bLegacy, "bLegacy");
        xCVec3 vOffset(0.0f, 1.0f, 0.0f);
        // The local offset was stored from format 1 on, so a format 0 record ends with the bool.
        if (rCase.m_u32Format >= 1 && rCase.m_u32Format <= 2)
            vOffset.Serialize(oRecord, "m_v3LocalOffset");
        // Turns the same record round, so that the values just written are now read back from the
        // start.
        oRecord.StartLoading();
        oRecord.SetFileVersion(xCVersion(1, rCase.m_u16FileMinor));
        xCGoBoneAttach oAttach;
        // Starts out false so that the check below proves that loading an old format sets it.
        oAttach.m_bApplyY = false;
        EXPECT_EQ(oAttach.Serialize(oRecord, nullptr), rCase.m_bLoads);
        // After a refused load the fields are not checked, because nothing is promised about them.
        if (!rCase.m_bLoads)
            continue;
        EXPECT_TRUE(oAttach.m_bApplyY) << "every axis";
        EXPECT_EQ(oAttach.m_bApplyRotation, rCase.m_bApplyRotation);
        EXPECT_EQ(oAttach.m_sBoneName, "Hand"_xs);
    }
}

TEST(xGoBoneAttachFormTest, TheObjectIsMarkedAsAClassWithScriptMethodsAndItsRecordsAreNot)
{
    xStartReflectionForTests();
    // The Sc_ methods used in the tests above belong to this object, while xCGoBoneAttach is a
    // record stored inside it; only the first may carry the mark.
    EXPECT_TRUE(xCTRegisterClass<xCBoneAttachGo>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
    EXPECT_FALSE(xCTRegisterClass<xCGoBoneAttach>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
}
