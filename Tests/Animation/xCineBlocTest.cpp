// The cinematic bloc bases: the stored form by minor (cooked data of minors
// 2 and 3 holds no name), references resolved in the cinematic's context, and
// the shadow-mask bloc switching its mask on entry and exit.
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Animation/Blocs/xSpotLightShadowMaskCineBloc.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Lights/xSpotLightShadowMaskGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// One stored form to try: the minor and which optional fields its record holds. The same flags
// decide what ReadBloc queues and what the test expects afterwards, so a row needs changing in one
// place only.
struct xSBlocForm
{
    xUInt32 m_uMinor;
    bool m_bCooked;
    bool m_bHasEnabled;
    // In the rows below, a name is stored from minor 2 on, but cooked data has it only from minor
    // 4.
    bool m_bHasName;
    bool m_bHasLine;
};

// Reads a duration bloc of the given minor from start 2.5, disabled, "Open", line 7 and duration 4.
bool ReadBloc(xSBlocForm const& form, xCSpotLightShadowMaskCineBloc& bloc)
{
    xCTestRecordSerializer oLoader(false);
    if (!oLoader.PushLoadInfo())
        return false;
    // The minor is registered for the base class xICineBloc, since the optional fields of the form
    // depend on that class's version.
    oLoader.AddLoadedClassInfo(0x01391CFCu, "xICineBloc"_xs, xSClassInfo(1, form.m_uMinor));
    if (form.m_bCooked)
        oLoader.ProcessFlag("Cooked"_xs, "1"_xs);
    // The values are queued in stored order. Cooked minor 3, for example, gives 2.5, false, 7,
    // 4.0, 2, "Mask": the name is left out and the line follows the enabled flag directly.
    oLoader.AddFloat(2.5f);
    if (form.m_bHasEnabled)
        oLoader.AddBool(false);
    if (form.m_bHasName)
        oLoader.AddString("Open");
    if (form.m_bHasLine)
        oLoader.AddUInt(7);
    oLoader.AddFloat(4.0f);
    oLoader.AddInt(2);
    oLoader.AddString("Mask");
    return bloc.Serialize(oLoader);
}
} // namespace

TEST(xCineBlocTest, StoredFormByMinor)
{
    xStartReflectionForTests();
    xSBlocForm const aForms[] = {
        {0, false, false, false, false}, {1, false, true, false, false}, {2, false, true, true, false},
        {2, true, true, false, false},   {3, false, true, true, true},   {3, true, true, false, true},
        {4, false, true, true, true},    {4, true, true, true, true},
    };
    for (xSBlocForm const& rForm : aForms)
    {
        // A new bloc for each row, so a field missing from the record shows its constructed
        // default and not a value left by the row before.
        xCSpotLightShadowMaskCineBloc oBloc;
        ASSERT_TRUE(ReadBloc(rForm, oBloc)) << rForm.m_uMinor << rForm.m_bCooked;
        EXPECT_EQ(oBloc.m_fStartTime, 2.5f);
        // The stored flag is false, so true is expected only where the field is missing, which is
        // minor 0.
        EXPECT_EQ(oBloc.m_bEnabled, !rForm.m_bHasEnabled);
        EXPECT_STREQ(oBloc.m_sBlocName.Sz(), rForm.m_bHasName ? "Open" : "");
        EXPECT_EQ(oBloc.m_uLine, rForm.m_bHasLine ? 7u : 0u);
        EXPECT_EQ(oBloc.GetDuration(), 4.0f);
        EXPECT_STREQ(oBloc.m_pShadowMask.GetTargetName().Sz(), "Mask");
    }
    // A bloc that was never loaded has duration 1, and its name is built from the target name of
    // its mask reference.
    xCSpotLightShadowMaskCineBloc oBloc;
    EXPECT_EQ(oBloc.GetDuration(), 1.0f);
    EXPECT_TRUE(oBloc.CanSetDuration());
    xCTString<char> sName;
    oBloc.m_pShadowMask.SetTargetName("Crypt mask"_xs);
    oBloc.BuildBlocName(sName);
    EXPECT_STREQ(sName.Sz(), "Crypt mask");
}

TEST(xCineBlocTest, TheShadowMaskBlocHoldsItsMaskForItsSpan)
{
    xStartReflectionForTests();
    auto pScene = std::make_unique<xCGameScene>();
    auto pLevel = std::make_unique<xCGameLevel>();
    xCOmniLightGo* const pLight = new xCOmniLightGo();
    pLight->SetGoName("Lamp"_xs);
    pLevel->AddGameObject(*pLight);
    xCSpotLightShadowMaskGo* const pMask = new xCSpotLightShadowMaskGo();
    pMask->SetGoName("Mask"_xs);
    pMask->SetInitialPos(xCVec3(0.0f, 0.0f, 10.0f));
    // The mask finds its light by name, so this must stay equal to the name given to the light
    // above.
    pMask->m_oTargetLight.SetTargetName("Lamp"_xs);
    pLevel->AddGameObject(*pMask);
    pScene->AddLevel(*pLevel, true);
    pScene->GameStart();

    xCCinematic oCinematic;
    // Target names are looked up in this scene and level.
    oCinematic.m_oContext.m_pScene = pScene.get();
    oCinematic.m_oContext.m_pLevel = pLevel.get();
    xCSpotLightShadowMaskCineBloc oBloc;
    oBloc.m_pShadowMask.SetTargetName("Mask"_xs);
    // Without a cinematic nothing resolves.
    oBloc._LoadData();
    EXPECT_EQ(oBloc.m_pShadowMask.GetResolved(), nullptr);
    // The failed attempt above does not block a later one: with the cinematic set, the same call
    // resolves the mask.
    oBloc.SetCinematic(&oCinematic);
    oBloc._LoadData();
    EXPECT_TRUE(oBloc.IsDataLoaded());
    ASSERT_EQ(oBloc.m_pShadowMask.GetResolved(), pMask);

    xSTime oTime;
    oBloc._Entering(oTime);
    EXPECT_TRUE(oBloc.IsActive());
    EXPECT_TRUE(pMask->IsActive());
    // Entering puts one shadow override on the light and exiting takes it away again, so the count
    // goes 0, 1, 0.
    EXPECT_EQ(pLight->GetLightCpt().GetShadowOverrides().GetCount(), 1u);
    oBloc._Exiting(oTime);
    EXPECT_FALSE(oBloc.IsActive());
    EXPECT_FALSE(pMask->IsActive());
    EXPECT_EQ(pLight->GetLightCpt().GetShadowOverrides().GetCount(), 0u);
    oBloc._UnloadData();
    EXPECT_FALSE(oBloc.IsDataLoaded());
    EXPECT_EQ(oBloc.m_pShadowMask.GetResolved(), nullptr);

    // The level is declared after the scene and so destroyed before it; it has to be removed from
    // the scene while both still exist.
    pScene->GameStop();
    pScene->RemoveLevel(*pLevel);
}
