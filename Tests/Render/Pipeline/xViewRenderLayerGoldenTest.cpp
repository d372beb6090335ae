// The golden draw list: a "scene" layer with the default passes draws six
// boxes of their own materials lit by one omni light, seen through a camera,
// and the recording render module's calls are compared line by line: the
// clear, one bound variant per batch, each material applied once per run,
// the variant keys, the per-draw parameters and the light uniforms.
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Tests/Render/Pipeline/xRenderPassTestSupport.h"
#include "Tests/Support/xTestSceneLayer.h"
#include "Tests/Support/xRecordedParams.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

namespace
{
constexpr unsigned c_uBoxes = 6;

class xViewRenderLayerGoldenTest : public xRenderTest::xCSceneFixture
{
protected:
    void SetUp() override
    {
        SetUpScene(xCVec3(0, 0, 20));

        for (unsigned i = 0; i < c_uBoxes; ++i)
            m_apNodes[i] = &xTestAddBoxNode(m_pGraph->GrabRootNode(), xCVec3(float(i) * 2.0f - 5.0f, 0.0f, 0.0f),
                                            xCVec3(-0.5f, -0.5f, -0.5f), xCVec3(0.5f, 0.5f, 0.5f), "u_Lit.px.xt"_xs,
                                            &m_apMaterials[i]);
        xC3dOmniLight* const pLight = new xC3dOmniLight();
        pLight->SetTranslation(xCVec3(0.0f, 4.0f, 0.0f));
        pLight->m_cColor = xCColor(1.0f, 0.5f, 0.25f, 1.0f);
        pLight->m_fDistMin = 2.0f;
        pLight->m_fDistMax = 50.0f;
        m_pGraph->GrabRootNode().AttachChild(*pLight);
    }
    // One frame, as text: a line per call, objects named by what they are.
    std::string Frame()
    {
        m_pGraph->ForceUpdateAllNodes();
        m_pModule->ClearCalls();
        m_oPipeline.Render(m_oView);
        std::map<void const*, std::string> oNames;
        for (unsigned i = 0; i < c_uBoxes; ++i)
            oNames[m_apMaterials[i]] = "M" + std::to_string(i);
        std::ostringstream oOut;
        for (xRenderTest::xSRenderCall const& oCall : m_pModule->m_aCalls)
        {
            if (oCall.m_sName == "ApplyRenderStates" || oCall.m_sName == "PrepareRender" ||
                oCall.m_sName == "EndRender" || oCall.m_sName == "SetModelView" || oCall.m_sName == "SetProjection")
            {
                oOut << oCall.m_sName << "\n";
                continue;
            }
            oOut << oCall.m_sName;
            if (oCall.m_sName == "BindShaderVariant" || oCall.m_sName == "UnBindShaderVariant" ||
                oCall.m_sName == "ApplyParamsToShaderVariant")
            {
                char szKey[32];
                std::snprintf(szKey, sizeof(szKey), " %011llx", oCall.m_u64Key);
                oOut << szKey;
            }
            if (oCall.m_sName == "ApplyMaterial" || oCall.m_sName == "UnApplyMaterial")
                oOut << " " << (oNames.count(oCall.m_apObjects[0]) ? oNames[oCall.m_apObjects[0]] : "?");
            if (oCall.m_sName == "Clear")
                for (float fValue : oCall.m_afValues)
                    oOut << " " << fValue;
            for (xRenderTest::xSParamUpload const& oParam : oCall.m_aParams)
            {
                oOut << "\n  " << oParam.m_sName << " =";
                for (float fValue : oParam.m_afValues)
                    oOut << " " << fValue;
            }
            oOut << "\n";
        }
        return oOut.str();
    }

    xCMaterial* m_apMaterials[c_uBoxes] = {};
    xCBasic3dGraphNode* m_apNodes[c_uBoxes] = {};
};
} // namespace

// Cleared to the camera's clear colour, then one batch for the one variant
// (lights field 1, light 0 an omni, specular, normal map, shadow quality 1):
// each box applies its material, its transforms, the light's uniforms and
// the eye; the debug pass applies its states last.
char const* const c_szGoldenFrame = R"(BeginRenderingOnView
PrepareRender
Clear 0 0 0 0 1 1 0
SetProjection
SetModelView
ApplyRenderStates
BindShaderVariant 00008200210
ApplyMaterial M0
ApplyParamsToShaderVariant 00008200210
ApplyPrimitiveParams
ApplyParamsToShaderVariant 00008200210
  world = 1 0 0 0 0 1 0 0 0 0 1 0 -5 0 0 1
  normalWorld = 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
  modelViewProj = 1.07111 0 0 0 0 1.42815 0 0 0 0 -1.00004 -1 -5.35555 0 19.8008 20
ApplyParamsToShaderVariant 00008200210
  lightsPosArray = 0 4 0
  lightsColorArray = 1 0.5 0.25 1
  lightsConfigArray = 2 50 0 1
  lightsConfig2Array = 1 1 0 0
ApplyParamsToShaderVariant 00008200210
  viewPos = 0 0 20
DrawPrimitive
UnApplyPrimitiveParams
UnApplyMaterial M0
ApplyMaterial M1
ApplyParamsToShaderVariant 00008200210
ApplyPrimitiveParams
ApplyParamsToShaderVariant 00008200210
  world = 1 0 0 0 0 1 0 0 0 0 1 0 -3 0 0 1
  normalWorld = 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
  modelViewProj = 1.07111 0 0 0 0 1.42815 0 0 0 0 -1.00004 -1 -3.21333 0 19.8008 20
ApplyParamsToShaderVariant 00008200210
  lightsPosArray = 0 4 0
  lightsColorArray = 1 0.5 0.25 1
  lightsConfigArray = 2 50 0 1
  lightsConfig2Array = 1 1 0 0
ApplyParamsToShaderVariant 00008200210
  viewPos = 0 0 20
DrawPrimitive
UnApplyPrimitiveParams
UnApplyMaterial M1
ApplyMaterial M2
ApplyParamsToShaderVariant 00008200210
ApplyPrimitiveParams
ApplyParamsToShaderVariant 00008200210
  world = 1 0 0 0 0 1 0 0 0 0 1 0 -1 0 0 1
  normalWorld = 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
  modelViewProj = 1.07111 0 0 0 0 1.42815 0 0 0 0 -1.00004 -1 -1.07111 0 19.8008 20
ApplyParamsToShaderVariant 00008200210
  lightsPosArray = 0 4 0
  lightsColorArray = 1 0.5 0.25 1
  lightsConfigArray = 2 50 0 1
  lightsConfig2Array = 1 1 0 0
ApplyParamsToShaderVariant 00008200210
  viewPos = 0 0 20
DrawPrimitive
UnApplyPrimitiveParams
UnApplyMaterial M2
ApplyMaterial M3
ApplyParamsToShaderVariant 00008200210
ApplyPrimitiveParams
ApplyParamsToShaderVariant 00008200210
  world = 1 0 0 0 0 1 0 0 0 0 1 0 1 0 0 1
  normalWorld = 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
  modelViewProj = 1.07111 0 0 0 0 1.42815 0 0 0 0 -1.00004 -1 1.07111 0 19.8008 20
ApplyParamsToShaderVariant 00008200210
  lightsPosArray = 0 4 0
  lightsColorArray = 1 0.5 0.25 1
  lightsConfigArray = 2 50 0 1
  lightsConfig2Array = 1 1 0 0
ApplyParamsToShaderVariant 00008200210
  viewPos = 0 0 20
DrawPrimitive
UnApplyPrimitiveParams
UnApplyMaterial M3
ApplyMaterial M4
ApplyParamsToShaderVariant 00008200210
ApplyPrimitiveParams
ApplyParamsToShaderVariant 00008200210
  world = 1 0 0 0 0 1 0 0 0 0 1 0 3 0 0 1
  normalWorld = 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
  modelViewProj = 1.07111 0 0 0 0 1.42815 0 0 0 0 -1.00004 -1 3.21333 0 19.8008 20
ApplyParamsToShaderVariant 00008200210
  lightsPosArray = 0 4 0
  lightsColorArray = 1 0.5 0.25 1
  lightsConfigArray = 2 50 0 1
  lightsConfig2Array = 1 1 0 0
ApplyParamsToShaderVariant 00008200210
  viewPos = 0 0 20
DrawPrimitive
UnApplyPrimitiveParams
UnApplyMaterial M4
ApplyMaterial M5
ApplyParamsToShaderVariant 00008200210
ApplyPrimitiveParams
ApplyParamsToShaderVariant 00008200210
  world = 1 0 0 0 0 1 0 0 0 0 1 0 5 0 0 1
  normalWorld = 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
  modelViewProj = 1.07111 0 0 0 0 1.42815 0 0 0 0 -1.00004 -1 5.35555 0 19.8008 20
ApplyParamsToShaderVariant 00008200210
  lightsPosArray = 0 4 0
  lightsColorArray = 1 0.5 0.25 1
  lightsConfigArray = 2 50 0 1
  lightsConfig2Array = 1 1 0 0
ApplyParamsToShaderVariant 00008200210
  viewPos = 0 0 20
DrawPrimitive
UnApplyPrimitiveParams
UnApplyMaterial M5
UnBindShaderVariant 00008200210
ApplyRenderStates
EndRender
EndRenderingOnView
)";

// The materials a frame applies, in order, and the keys of the variants it binds.
std::vector<std::string> Applied(std::string const& frame, char const* prefix)
{
    std::vector<std::string> asOut;
    std::istringstream oIn(frame);
    std::string sLine;
    while (std::getline(oIn, sLine))
        if (sLine.rfind(prefix, 0) == 0)
            asOut.push_back(sLine.substr(std::string(prefix).size()));
    return asOut;
}

TEST_F(xViewRenderLayerGoldenTest, SixLitBoxesGiveTheirDrawList)
{
    // The first frame compiles the variant; a warm frame draws alone.
    Frame();
    EXPECT_EQ(Frame(), c_szGoldenFrame);
}

TEST_F(xViewRenderLayerGoldenTest, ABoxOutOfViewDisappearsAndTransparentBoxesDrawFarthestFirst)
{
    Frame();
    // Behind the camera: culled before any pass.
    m_apNodes[5]->SetTranslation(xCVec3(0.0f, 0.0f, 100.0f));
    EXPECT_EQ(Applied(Frame(), "ApplyMaterial "), (std::vector<std::string>{"M0", "M1", "M2", "M3", "M4"}));

    // Blended materials move to "Transparent", drawn after the opaque pass,
    // the farther box first, with a variant that discards.
    m_apMaterials[3]->SetAlphaMode(xCMaterial::AlphaMode::Blend);
    m_apMaterials[0]->SetAlphaMode(xCMaterial::AlphaMode::Blend);
    std::string const sFrame = Frame();
    EXPECT_EQ(Applied(sFrame, "ApplyMaterial "), (std::vector<std::string>{"M1", "M2", "M4", "M0", "M3"}));
    EXPECT_EQ(Applied(sFrame, "BindShaderVariant "), (std::vector<std::string>{"00008200210", "10008200210"}));
}
