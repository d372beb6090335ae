// The animation components in a scene: the animated geometry component's
// bone queries and animation, the track component's stored form and loop
// flag, the dictionary component's loading; old camera files that embed a track.
#include "Common/Animation/Game/xGoCptAnimDic.h"
#include "Common/Animation/Game/xGoCptAnimTrack.h"
#include "Common/Animation/Game/xGoCptGeometryAnim.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Engine/xGame.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Render/Pipeline/xBasic3dGraphNode.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
class xCAnimTestGame : public xIGame
{
};

// An object carrying an animated geometry component, placed at a position.
class xCAnimHolderGo : public xCGameObject
{
public:
    explicit xCAnimHolderGo(xCVec3 const& pos, xCQuaternion const& rot = xCQuaternion::Identity) : m_vPos(pos), m_qRot(rot)
    {
        AddExistingComponent(m_oBody, "Body"_xs);
        AddExistingComponent(m_oTrack, "Track"_xs);
        AddExistingComponent(m_oDictionary, "Dictionary"_xs);
    }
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
        MakeRootFile("Geo/readme.txt");
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
    }
    void TearDown() override
    {
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pLevel.reset();
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_pGeometry.Release();
        m_pSkeleton.Release();
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.FlushFileResources();
        xGetAnimationLibrary().FlushFileResources();
        g_oLibraryManager.FlushPendingResources(true);
        g_oLibraryManager.Init(g_oArchiveManager);
        xCArchiveTestFixture::TearDown();
    }

    // A box geometry of the "Geo" archive skinned to Root and, 1 up, Arm.
    xCResourceRef NewSkinnedGeometry()
    {
        xCResourceRef const oRef("Geo"_xs, "body.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
        m_pGeometry = xCGeometry::Request(oRef, xCRscRequest::Default);
        m_pGeometry->Unload();
        m_pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f)));
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSkeleton->BeginModification();
        m_pSkeleton->_AddBone("Rig:Root"_xs)._SetParentIndex(-1);
        xCBone& rArm = m_pSkeleton->_AddBone("Rig:Arm"_xs);
        rArm._SetParentIndex(0);
        xCMatrix4 oUp;
        oUp.SetTranslation(xCVec3(0.0f, 1.0f, 0.0f));
        rArm._SetLocalBindPoseMatrix(oUp);
        m_pSkeleton->EndModification();
        for (unsigned i = 0; i < m_pSkeleton->GetBoneCount(); ++i)
            m_pSkeleton->_GrabBone(i)._CalcWorldBindPoseMatrixFromLocal();
        m_pGeometry->SetSkeleton(m_pSkeleton);
        return oRef;
    }
    void Start()
    {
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
    auto* const pHolder = new xCAnimHolderGo(xCVec3(5.0f, 0.0f, 0.0f), xCQuaternion(0.0f, 0.0f, fHalf, fHalf));
    m_pLevel->AddGameObject(*pHolder);
    xCGoCptGeometryAnim& rBody = pHolder->m_oBody;
    rBody.SetGeometryRef(NewSkinnedGeometry());
    rBody.m_rrAnim.Set("Geo"_xs, "walk.xanm"_xs);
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
    ASSERT_TRUE(rBody.ComputeBoneMatrixInWorld("Rig:Arm"_xs, oOut));
    // The bone's matrix, then the node's: turned, then moved.
    EXPECT_NEAR(oOut.GetTranslation().m_fX, 4.0f, 1e-5f);
    EXPECT_NEAR(oOut.GetTranslation().m_fY, 0.0f, 1e-5f);

    // A manual pose is the pose in use.
    xCWorldAnimPose oManual;
    oManual.m_vm4Matrices.SetLength(2, true);
    oManual.m_vm4Matrices[1].SetTranslation(xCVec3(0.0f, 0.0f, 3.0f));
    rBody.GrabAnim3dObject()->UpdateManualWorldPose(oManual);
    ASSERT_TRUE(rBody.ComputeBoneMatrixLocal("Arm"_xs, oOut));
    EXPECT_EQ(oOut.GetTranslation(), xCVec3(0.0f, 0.0f, 3.0f));
    oManual.m_vm4Matrices.SetLength(1, true);
    EXPECT_FALSE(rBody.ComputeBoneMatrixLocal("Arm"_xs, oOut)) << "a pose without the bone";
    rBody.GrabAnim3dObject()->ClearManualPose();
}

TEST_F(xCAnimComponentsTest, TheTrackAndDictionaryComponentsLoadWhileRegistered)
{
    auto* const pHolder = new xCAnimHolderGo(xCVec3(0.0f, 0.0f, 0.0f));
    m_pLevel->AddGameObject(*pHolder);
    pHolder->m_oTrack.m_rrAnim.Set("Geo"_xs, "path.xanm"_xs);
    pHolder->m_oDictionary.m_oAnimDic.AddEntry("Walk"_xs).m_rrAnim.Set("Geo"_xs, "walk.xanm"_xs);
    pHolder->m_oDictionary.AddEntry("Nothing"_xs);
    Start();
    EXPECT_FALSE(pHolder->m_oTrack.GetAnimation().IsNull());
    EXPECT_FALSE(pHolder->m_oDictionary.ResolveEntry("Walk"_xs).IsNull());
    EXPECT_TRUE(pHolder->m_oDictionary.ResolveEntry("Nothing"_xs).IsNull());
    m_pScene->GameStop();
    m_pScene->RemoveLevel(*m_pLevel);
    EXPECT_TRUE(pHolder->m_oTrack.GetAnimation().IsNull());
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
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const pDictionary = dynamic_cast<xCGoCptAnimDic const*>(pCopy);
        ASSERT_NE(pDictionary, nullptr);
        ASSERT_EQ(pDictionary->m_oAnimDic.m_voEntries.GetCount(), 1u);
        EXPECT_EQ(pDictionary->m_oAnimDic.m_voEntries[0].m_sName, "Idle"_xs);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    // Data before 1.1 of the animated geometry component has no flag.
    xCGoCptGeometryAnim oBody;
    oBody.m_rrAnim.Set("Hero"_xs, "walk.xanm"_xs);
    oBody.m_bFlag = true;
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oBody, sText));
    std::string sOld = sText.Sz();
    std::size_t const uVersion = sOld.find("(1.1)", sOld.find("xCGoCptGeometryAnim["));
    ASSERT_NE(uVersion, std::string::npos) << sOld;
    sOld.replace(uVersion, 5, "(1.0)");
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
    for (auto const& rToken : oHead.GetValues())
        oData.Add(rToken);
    auto* const pTrack = new xCGoCptAnimTrack();
    pTrack->m_rrAnim.Set("Cams"_xs, "fly.xanm"_xs);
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
    ASSERT_TRUE(oCamera.Serialize(oData));
    EXPECT_TRUE(oData.IsAtEnd());
    EXPECT_EQ(oCamera.m_vTargetPoint, vTarget);
}
