// The classes of the render-resource group, row by row in load order: a
// class that exists is queued once at load, waits behind the pending marker
// until the reflection starts and then carries its id, name and base; a
// class still to come must stay unknown, so that one landing without its
// row here fails. Then the unit's own globals.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Animation/Blocs/xSpotLightShadowMaskCineBloc.h"
#include "Common/Game/Graphics/xAnimatedMeshGo.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Lights/xGoCptLensFlare.h"
#include "Common/Game/Lights/xLensFlareRsRuntime.h"
#include "Common/Game/Lights/xLensFlareRuntimeHelper.h"
#include "Common/Game/Lights/xLensFlareSettingsGroup.h"
#include "Common/Game/Lights/xLightLensFlareGo.h"
#include "Common/Game/Graphics/xOcclusionSceneContext.h"
#include "Common/Game/Graphics/xQuadOccluderGo.h"
#include "Common/Game/Lights/xSpotLightShadowMaskGo.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Lights/xGoCptLensFlareRuntime.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Render/Geometry/xManualMesh.h"
#include "Common/Render/Geometry/xManualMeshSettings.h"
#include "Common/Render/Lightmap/xLmSettings.h"
#include "Common/Render/Pipeline/xDeferredLightsRenderLayer.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xQueryRenderLayer.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Resources/xImageProcessor.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Common/Render/xRenderResourceUnit.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
struct xSRow
{
    char const* m_szName;
    // 0 when the class's id is not known here.
    xUInt32 m_u32Id;
    // Null for a root class.
    char const* m_szBase;
    // Null for a class without a header (found by name only) and for a
    // class to come.
    xCMetaClass* const* m_ppMetaClass = nullptr;
    xCMetaClassLister::xTInitFunction m_pfInit = nullptr;
    // What a class to come is; null for a live row.
    char const* m_szLater = nullptr;
};

template <class T>
xSRow Live(char const* base)
{
    return {T::_GetMetaClassName().Sz(), T::c_u32MetaClassId, base, &xCTRegisterClass<T>::ms_pMetaClass,
            &xCTRegisterClass<T>::InitializeMetaClass};
}
xSRow ByName(char const* name, xUInt32 id, char const* base)
{
    return {name, id, base};
}
// For a row of a class to come; none is listed now.
[[maybe_unused]] xSRow Later(char const* name, xUInt32 id, char const* what)
{
    return {name, id, nullptr, nullptr, nullptr, what};
}

std::vector<xSRow> Rows()
{
    return {
        // Lens flares, lights and occlusion.
        Live<xILensFlareRsSettings>("xIRsSettings"),
        Live<xILensFlareRsRuntime>("xIRsRuntime"),
        Live<xCGoCptLensFlare>("xCGoComponent"),
        Live<xCLensRenderLayer>("xCDependantRenderLayer"),
        Live<xCLightLensFlareGo>("xIImmaterialGo"),
        Live<xCLensFlareSettingsGo>("xIImmaterialGo"),
        Live<xCQueryRenderLayer>("xIRenderLayer"),
        Live<xCGoStateBaseLight>("xIGoState"),
        Live<xCDirectionnalLightGo>("xCBaseLightGo"),
        Live<xCSpotLightGo>("xCBaseLightGo"),
        Live<xCSpotLightShadowMaskGo>("xCMatrixGo"),
        Live<xCSpotLightShadowMaskCineBloc>("xIDurationCineBloc"),
        ByName("xCTGoPtr<xCSpotLightShadowMaskGo>", 0, "xIGoPtr"),
        Live<xCOmniLightGo>("xCBaseLightGo"),
        Live<xCLensFlareSettingsGroup>("xIRsSettingsGroup"),
        Live<xCQuadOccluderGo>("xCMatrixGo"),
        Live<xCOcclusionSceneContext>("xIGameSceneContext"),
        // Animation nodes and procedural meshes.
        ByName("xCAnimLerpNode", 0x02F5A7FC, "xIAnimNode"),
        ByName("xCAnimAutoLerpNode", 0x030F9959, "xCAnimLerpNode"),
        Live<xCArcMeshWithBorderSettings>("xISerializable"),
        Live<xCFlatCircleMeshSettings>("xISerializable"),
        Live<xCWidthColorMeshSettings>("xISerializable"),
        Live<xCManualMesh>(nullptr),
        // The classes these units initialise.
        Live<xCBaseLightGo>("xCGameObject"),
        Live<xCLightControllerGo>("xIImmaterialGo"),
        Live<xCGoCptLensFlareRuntime>("xCGoComponent"),
        Live<xCLensFlareRuntimeHelper>(nullptr),
        Live<xCStaticMeshGO>("xCGameObject"),
        Live<xCAnimatedMeshGo>("xCStaticMeshGO"),
        Live<xCGoStateStaticMesh>("xIGoState"),
        Live<xCLmSettings>(nullptr),
        Live<xCGoCptGeometry>("xCGoComponent"),
        Live<xCMaterialOverride>(nullptr),
        Live<xCMaterial>("xIResource"),
        Live<xIImageProcessor>(nullptr),
        ByName("xCBlitSqPow2ImageProcessor", 0, "xIImageProcessor"),
        ByName("xCStretchSqPow2ImageProcessor", 0, "xIImageProcessor"),
        ByName("xCSplitAlphaChannelYImageProcessor", 0, "xIImageProcessor"),
        ByName("xCOpacifyImageProcessor", 0, "xIImageProcessor"),
        ByName("xCMaxSizeImageProcessor", 0, "xIImageProcessor"),
        ByName("xCLogImageProcessor", 0, "xIImageProcessor"),
        // The two layers of the group before the effects unit.
        Live<xCPostFxRenderLayer>("xCDependantRenderLayer"),
        Live<xCDeferredLightsRenderLayer>("xCDependantRenderLayer"),
    };
}

xIMetaClass const* FindRow(xSRow const& row)
{
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    if (row.m_u32Id)
        if (xIMetaClass const* const pById = rLister.TryFindMetaClass(row.m_u32Id))
            return pById;
    return rLister.TryFindMetaClassByName(row.m_szName, true);
}
} // namespace

// In a process of its own: before any test starts the reflection.
TEST(xRenderResourceUnitDeathTest, EachLiveClassIsQueuedOncePendingThenBuilt)
{
    auto Run = [] {
        std::vector<xSRow> const aRows = Rows();
        xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
        for (xSRow const& rRow : aRows)
            if (rRow.m_ppMetaClass &&
                (*rRow.m_ppMetaClass != _xGetQueuedMetaClassMarker() || rLister.CountQueuedInitializer(rRow.m_pfInit) != 1))
            {
                std::fprintf(stderr, "not queued once: %s\n", rRow.m_szName);
                _exit(1);
            }
        xStartReflectionForTests();
        for (xSRow const& rRow : aRows)
            if (rRow.m_ppMetaClass &&
                (*rRow.m_ppMetaClass == nullptr || *rRow.m_ppMetaClass == _xGetQueuedMetaClassMarker()))
            {
                std::fprintf(stderr, "not built: %s\n", rRow.m_szName);
                _exit(2);
            }
        _exit(0);
    };
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}

TEST(xRenderResourceUnitTest, RowsCarryTheirIdNameAndBaseAndLaterOnesStayUnknown)
{
    xStartReflectionForTests();
    for (xSRow const& rRow : Rows())
    {
        xIMetaClass const* const pClass = FindRow(rRow);
        if (rRow.m_szLater)
        {
            EXPECT_EQ(pClass, nullptr) << rRow.m_szName << " is registered: its row (" << rRow.m_szLater
                                       << ") must go live";
            continue;
        }
        ASSERT_NE(pClass, nullptr) << rRow.m_szName;
        EXPECT_STREQ(pClass->GetName().Sz(), rRow.m_szName);
        if (rRow.m_u32Id)
        {
            EXPECT_EQ(pClass->GetId(), rRow.m_u32Id) << rRow.m_szName;
        }
        if (rRow.m_ppMetaClass)
        {
            EXPECT_EQ(*rRow.m_ppMetaClass, pClass) << rRow.m_szName;
        }
        xIMetaClass const* const pBase = pClass->GetSuperClass();
        if (!rRow.m_szBase)
        {
            EXPECT_EQ(pBase, nullptr) << rRow.m_szName;
        }
        else
        {
            ASSERT_NE(pBase, nullptr) << rRow.m_szName;
            EXPECT_STREQ(pBase->GetName().Sz(), rRow.m_szBase) << rRow.m_szName;
        }
    }
    // The layers are made by their meta classes, as pipelines loaded by reflection need.
    for (xUInt32 u32Id : {0x04827AA7u, 0x0D33A1B4u})
    {
        xIMetaClass const* const pLayer = xCMetaClassLister::GrabInstance().TryFindMetaClass(u32Id);
        ASSERT_NE(pLayer, nullptr);
        void* const pObject = pLayer->CreateObject();
        ASSERT_NE(pObject, nullptr);
        xIRenderLayer* const pRenderLayer = static_cast<xCDependantRenderLayer*>(pObject);
        EXPECT_EQ(pRenderLayer->GetClassId(), u32Id);
        EXPECT_EQ(pRenderLayer->GetName(), xCTStr<char>("Render layer"));
        delete pRenderLayer;
    }
}

TEST(xRenderResourceUnitTest, AnimationKeyFormatNames)
{
    EXPECT_EQ(c_asAnimationKeyFormatNames[0], xCTStr<char>("Plain"));
    EXPECT_EQ(c_asAnimationKeyFormatNames[1], xCTStr<char>("F2A2"));
}
