// A placed cinematic holding a camera root, a point animation and a noise
// bloc, read from its text form and played in a scene with a camera context:
// the game camera's eye and target frame by frame, against a committed table.
#include "Common/Animation/CameraBlocs/xCamAnimPointsCineBloc.h"
#include "Common/Animation/CameraBlocs/xCamRootCineBloc.h"
#include "Common/Animation/CameraBlocs/xCineBlocCamNoise.h"
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Tests/Animation/Blocs/xCineBlocSceneTest.h"

#include <cstdio>

namespace
{
struct xSViewRow
{
    float m_afEye[3];
    float m_afTarget[3];
};

// Eye and target after each 0.25 s frame of the 4 s cinematic.
xSViewRow const c_aoExpected[] = {
#include "xCameraCineBlocsEndToEndTable.inc"
};
} // namespace

TEST_F(xCCineBlocSceneTest, APlacedCameraSequenceGivesTheCommittedViewEachFrame)
{
    xCCinematicGo oSource;
    xCCinematic& rCinematic = oSource.GetCinematicCpt().m_oCinematic;
    rCinematic.m_fDuration = 4.0f;
    auto* pRoot = new xCCamRootCineBloc();
    pRoot->SetDuration(4.0f);
    pRoot->m_eTransition = 4;
    pRoot->m_fTransitionTime = 1.0f;
    auto* pPoints = new xCCamAnimPointsCineBloc();
    pPoints->SetDuration(3.0f);
    pPoints->m_fStartTime = 0.5f;
    pPoints->m_v3StartPos = xCVec3(10.0f, 2.0f, 0.0f);
    pPoints->m_v3EndPos = xCVec3(0.0f, 2.0f, 10.0f);
    pPoints->m_fEndRoll = 0.3f;
    pPoints->m_fFadeOut = 0.5f;
    auto* pNoise = new xCCineBlocCamNoise();
    pNoise->m_fDuration = 4.0f;
    pNoise->m_fEaseInOut = 1.0f;
    pNoise->m_oCamModifier.m_v3MoveAmount = xCVec3(0.2f, 0.1f, 0.2f);
    pNoise->m_oCamModifier.m_v3MoveFrequency = xCVec3(2.0f, 3.0f, 2.0f);
    for (xICineBloc* pBloc : {static_cast<xICineBloc*>(pRoot), static_cast<xICineBloc*>(pPoints),
                              static_cast<xICineBloc*>(pNoise)})
        rCinematic.AddBloc(*pBloc);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oSource, sText));

    xISerializable* pObject = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(sText, pObject));
    xCCinematicGo* const pCine = dynamic_cast<xCCinematicGo*>(pObject);
    ASSERT_NE(pCine, nullptr);
    AddCameraContext();
    Place(pCine, "Cine");
    Start();
    MainCamera().SetPos(xCVec3(0.0f, 5.0f, -5.0f));
    MainCamera().SetLookAt(xCVec3(0.0f, 0.0f, 0.0f), true);
    pCine->Sc_PlayCinematic();
    bool const bPrint = sizeof(c_aoExpected) / sizeof(c_aoExpected[0]) < 16;
    for (unsigned uFrame = 0; uFrame < 16; ++uFrame)
    {
        Frame(0.25f);
        xCVec3 const& rEye = MainCamera().GetPos();
        xCVec3 const& rTarget = MainCamera().GetLookAt();
        if (bPrint)
        {
            std::printf("    {{%.6ff, %.6ff, %.6ff}, {%.6ff, %.6ff, %.6ff}},\n", rEye.m_fX, rEye.m_fY, rEye.m_fZ,
                        rTarget.m_fX, rTarget.m_fY, rTarget.m_fZ);
            continue;
        }
        xSViewRow const& rRow = c_aoExpected[uFrame];
        EXPECT_NEAR(rEye.m_fX, rRow.m_afEye[0], 1e-4f) << uFrame;
        EXPECT_NEAR(rEye.m_fY, rRow.m_afEye[1], 1e-4f) << uFrame;
        EXPECT_NEAR(rEye.m_fZ, rRow.m_afEye[2], 1e-4f) << uFrame;
        EXPECT_NEAR(rTarget.m_fX, rRow.m_afTarget[0], 1e-4f) << uFrame;
        EXPECT_NEAR(rTarget.m_fY, rRow.m_afTarget[1], 1e-4f) << uFrame;
        EXPECT_NEAR(rTarget.m_fZ, rRow.m_afTarget[2], 1e-4f) << uFrame;
    }
    EXPECT_FALSE(bPrint) << "the table is not filled";
    // Past the end every bloc leaves; the root's modifier fades out, then the context drops it.
    Frame(0.25f);
    EXPECT_FALSE(pCine->Sc_IsPlayingCinematic());
    EXPECT_FALSE(m_oCameraContext.GrabRootModifier().GetModifiers().IsEmpty()) << "still fading out";
    for (int i = 0; i < 5; ++i)
        Frame(0.25f);
    EXPECT_TRUE(m_oCameraContext.GrabRootModifier().GetModifiers().IsEmpty());
}
