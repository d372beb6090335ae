// The reflected identities of the scene objects: class ids, versions,
// labels, and the member ids that level data and game calls invoke.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Cameras/xCameraStagingGO.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>

// Compares the registered meta classes of cameras, static meshes and lights with a table of
// expected values. Reflection is started first, because building the table already asks for the
// meta classes. One loop then checks each row's id, minor version, label and members, so a change
// to one of these in a class needs the same change in its row: the camera, for instance, is id
// 5710 at minor 19.
TEST(xSceneObjectClassesTest, IdentitiesVersionsAndMembers)
{
    xStartReflectionForTests();
    struct
    {
        xIMetaClass const* m_pClass;
        xUInt32 m_u32Id;
        xUInt16 m_uMinor;
        // Null leaves the label unchecked; it does not mean an empty label.
        char const* m_szLabel;
        // The rows are brace-initialised in place, so the array behind each list lives as long as
        // aClasses; a row copied out to a longer life would point at dead storage. An empty list
        // checks no member.
        std::initializer_list<xUInt32> m_au32Members;
    } const aClasses[] = {
        {xCTRegisterClass<xCCameraGameObject>::MetaClass(), 5710u, 19, "Camera", {47314138u}},
        {xCTRegisterClass<xCCameraStagingGO>::MetaClass(), 42242567u, 7, "Camera staging",
         {47314139u, 47314140u, 47314141u, 105286685u, 105286711u}},
        {xCTRegisterClass<xCCameraStagingGoState>::MetaClass(), 5638u, 0, "Camera staging state", {5639u}},
        {xCTRegisterClass<xCCameraSceneContext>::MetaClass(), 56892339u, 0, nullptr, {}},
        {xCTRegisterClass<xCCameraSceneContextDebugObject>::MetaClass(), 134830117u, 0, nullptr,
         {239197781u, 134830118u}},
        {xCTRegisterClass<xCGoCptGeometry>::MetaClass(), 3862826u, 12, "Geometry component", {}},
        {xCTRegisterClass<xCStaticMeshGO>::MetaClass(), 5722u, 12, "Static mesh",
         {44146327u, 137238694u, 137238700u, 245680563u, 61484805u, 61484806u, 61484807u, 107621205u, 107621206u,
          107621207u, 107621208u, 107621209u, 107621210u, 107621211u, 107621212u}},
        {xCTRegisterClass<xCGoStateStaticMesh>::MetaClass(), 112459609u, 2, "Static Mesh State",
         {112034429u, 239197295u, 137238915u, 137238916u, 137238917u, 137238918u}},
        {xCTRegisterClass<xCGoCptLightBase>::MetaClass(), 22074866u, 15, "Base light component", {}},
        {xCTRegisterClass<xCGoCptSpotLight>::MetaClass(), 22083622u, 3, "Spot light component",
         {22083940u, 22083941u, 22083942u, 22084022u, 110213903u, 239197257u}},
        {xCTRegisterClass<xCGoCptOmniLight>::MetaClass(), 4277193u, 2, "Omni light component",
         {4233283u, 4233212u, 4233214u, 20174675u}},
        {xCTRegisterClass<xCGoCptDirectionnalLight>::MetaClass(), 23906462u, 2, "Directionnal light component", {}},
        {xCTRegisterClass<xCBaseLightGo>::MetaClass(), 27108610u, 6, "Light base",
         {107621295u, 107621296u, 107621297u, 107621298u, 107621299u, 119979730u, 119979731u, 119979732u,
          119979733u}},
        {xCTRegisterClass<xCDirectionnalLightGo>::MetaClass(), 27108432u, 0, "Directional light",
         {119979736u, 119979737u}},
        {xCTRegisterClass<xCSpotLightGo>::MetaClass(), 27108416u, 0, "Spot light",
         {134399046u, 119974736u, 119979740u, 119979741u}},
        {xCTRegisterClass<xCOmniLightGo>::MetaClass(), 27108298u, 0, "Omni light", {119979735u, 127733961u}},
        {xCTRegisterClass<xCGoStateBaseLight>::MetaClass(), 112034394u, 1, "Base Light State",
         {112034428u, 112034429u}},
        {xCTRegisterClass<xCLightControllerGo>::MetaClass(), 142081560u, 0, nullptr, {}},
    };
    for (auto const& rRow : aClasses)
    {
        // ASSERT ends the whole test, since the pointer is dereferenced next. The EXPECT checks
        // let the remaining rows run, and the streamed id tells which row failed.
        ASSERT_NE(rRow.m_pClass, nullptr) << rRow.m_u32Id;
        EXPECT_EQ(rRow.m_pClass->GetId(), rRow.m_u32Id);
        EXPECT_EQ(rRow.m_pClass->GetVersion().GetMinor(), rRow.m_uMinor) << rRow.m_u32Id;
        if (rRow.m_szLabel)
        {
            EXPECT_STREQ(rRow.m_pClass->GetLabel().Sz(), rRow.m_szLabel) << rRow.m_u32Id;
        }
        // The table holds the xIMetaClass interface while the member lookup goes through
        // xCMetaClass. A meta class of another kind gives null and fails here.
        xCMetaClass const* const pClass = dynamic_cast<xCMetaClass const*>(rRow.m_pClass);
        ASSERT_NE(pClass, nullptr) << rRow.m_u32Id;
        // Ids are looked up in the class of their own row. One id may stand in two rows, as
        // 112034429 does for the static mesh state and the base light state.
        for (xUInt32 u32Member : rRow.m_au32Members)
            EXPECT_NE(pClass->FindMember(u32Member, false), nullptr) << rRow.m_u32Id << " member " << u32Member;
    }
}
