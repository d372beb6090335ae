// The reflected identities of the pivots, prefabs, shadow masks, lens
// flares, occluders and external values: class ids, versions, labels, the
// item flags level data reads, and the member ids game calls invoke.
#include "Common/Animation/Blocs/xSpotLightShadowMaskCineBloc.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Graphics/xOcclusionSceneContext.h"
#include "Common/Game/Graphics/xQuadOccluderGo.h"
#include "Common/Game/Levels/xMultiGameObject.h"
#include "Common/Game/Lights/xLightLensFlareGo.h"
#include "Common/Game/Lights/xSpotLightShadowMaskGo.h"
#include "Common/Game/Objects/xExternalValuesGo.h"
#include "Common/Game/Objects/xLocalTransformGo.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

// Pins the reflected identity of the level building classes by table, as level data and game calls
// find classes and members by number. A row names a metaclass and what it must report; the loop
// checks id, minor version and members for each row, and label and item flags where the row gives
// them. Reflection is started first because filling the table already asks for the metaclasses. At
// the end one class is also used to create and destroy an object, which shows that its entry can
// do more than describe.
TEST(xLevelStructClassesTest, IdentitiesVersionsFlagsAndMembers)
{
    xStartReflectionForTests();
    struct
    {
        xIMetaClass const* m_pClass;
        xUInt32 m_u32Id;
        xUInt16 m_uMinor;
        // Null leaves the label unchecked.
        char const* m_szLabel;
        // Kept as a plain integer so that 0 can stand for "not checked". Such a row does not claim
        // that the class has no flags.
        xUInt32 m_u32Flags;
        std::initializer_list<xUInt32> m_au32Members;
    } const aClasses[] = {
        {xCTRegisterClass<xCLocalTransformGo>::MetaClass(), 120071812u, 0, "Local transform", xSMetaItemFlag::eSecond,
         {120078280u, 120078281u, 120078282u, 120078283u, 120078284u, 120078285u, 120078286u, 120078287u, 120078288u,
          120078289u, 120078290u, 120078291u, 120078292u, 120078293u, 120078294u}},
        {xCTRegisterClass<xCMultiGameObject>::MetaClass(), 5720u, 7, "Prefab", xSMetaItemFlag::eSecond,
         {42546643u, 104008509u, 104008518u, 244648643u}},
        {xCTRegisterClass<xCMultiGameObjectState>::MetaClass(), 137627945u, 1, "Prefab state", 0,
         {137628521u, 137628045u}},
        {xCTRegisterClass<xCSpotLightShadowMaskGo>::MetaClass(), 27108611u, 0, "Spot shadow mask",
         xSMetaItemFlag::eSecond, {107641297u, 107641298u}},
        {xCTRegisterClass<xCSpotLightShadowMaskCineBloc>::MetaClass(), 133890105u, 0, "Activate light shadow mask", 0,
         {133890202u}},
        {xCTRegisterClass<xICineBloc>::MetaClass(), 0x01391CFCu, 4, "Cinematic bloc", 0,
         {0x0139C447u, 0x069D8B34u, 0x069C22CDu, 0x0139C448u}},
        {xCTRegisterClass<xIDurationCineBloc>::MetaClass(), 0x01391CFDu, 0, "Duration cinematic bloc", 0, {}},
        {xCTRegisterClass<xCLightLensFlareGo>::MetaClass(), 876545u, 0, "Light lens flare", xSMetaItemFlag::eObsolete,
         {}},
        {xCTRegisterClass<xCLensFlareSettingsGo>::MetaClass(), 876547u, 0, "Lens flare settings", 0, {876548u}},
        {xCTRegisterClass<xCGoCptLensFlare>::MetaClass(), 0x000155FAu, 4, "Lens flare component", 0, {}},
        {xCTRegisterClass<xCLensRenderLayer>::MetaClass(), 0x04827A9Au, 0, nullptr, 0, {}},
        {xCTRegisterClass<xCQuadOccluderGo>::MetaClass(), 199702632u, 1, "Quad occluder", 0, {199716896u, 36002770u}},
        {xCTRegisterClass<xCOcclusionSceneContext>::MetaClass(), 199702224u, 0, nullptr, 0, {}},
        {xCTRegisterClass<xCExternalValuesGo>::MetaClass(), 140872333u, 1, "External values", xSMetaItemFlag::eSecond,
         {140872334u, 140872335u, 140872336u, 140872337u, 140872338u, 140872339u}},
    };
    for (auto const& rRow : aClasses)
    {
        // Ends the test for the remaining rows too, since a null class cannot be asked anything.
        // The id in the message tells which row it was.
        ASSERT_NE(rRow.m_pClass, nullptr) << rRow.m_u32Id;
        EXPECT_EQ(rRow.m_pClass->GetId(), rRow.m_u32Id);
        EXPECT_EQ(rRow.m_pClass->GetVersion().GetMinor(), rRow.m_uMinor) << rRow.m_u32Id;
        if (rRow.m_szLabel)
        {
            EXPECT_STREQ(rRow.m_pClass->GetLabel().Sz(), rRow.m_szLabel) << rRow.m_u32Id;
        }
        if (rRow.m_u32Flags)
        {
            // The integer from the table is turned back into the flag type here. The check asks
            // whether the named flag is present, so further flags on the class do not make it
            // fail.
            EXPECT_TRUE(rRow.m_pClass->HasItemFlags(xSMetaItemFlag::EType(rRow.m_u32Flags))) << rRow.m_u32Id;
        }
        // The table holds the interface, while members are looked up on xCMetaClass, so the
        // pointer is narrowed first. A metaclass of another kind gives null and stops the test
        // before the lookup.
        xCMetaClass const* const pClass = dynamic_cast<xCMetaClass const*>(rRow.m_pClass);
        ASSERT_NE(pClass, nullptr) << rRow.m_u32Id;
        // An id that is renumbered or dropped fails here with both class and member in the
        // message. Members missing from the row go unnoticed, so a new id that data relies on
        // needs adding to its row.
        for (xUInt32 u32Member : rRow.m_au32Members)
            EXPECT_NE(pClass->FindMember(u32Member, false), nullptr) << rRow.m_u32Id << " member " << u32Member;
    }
    // The occlusion context is made through its class, as a scene would.
    xIMetaClass* const pContextClass = xCTRegisterClass<xCOcclusionSceneContext>::MetaClass();
    // The object comes back as a void pointer, without its type. It must go back to the same
    // metaclass to be destroyed, because delete on a void pointer would not run a destructor.
    void* const pContext = pContextClass->CreateObject();
    ASSERT_NE(pContext, nullptr);
    pContextClass->DestroyObject(pContext);
}
