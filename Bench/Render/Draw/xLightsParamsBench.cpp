// The lights of a draw and its per-draw parameters: the selection of a
// draw's lights against the number of omni lights in the view, and the
// application of a draw's transform, light, eye and fog parameters by the
// 3-D render module base. Each loop handles an array of draws, so the
// figures are per draw.
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xLightsParams.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Module/x3dRenderModule.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int c_iDraws = 1024;

// A back end that draws nothing: what remains is the base's work.
class xCNullRenderModule : public xI3dRenderModule
{
public:
    xCTStr<char> GetName() const override { return "Null render module"_xs; }
};

// Boxes of 2 m on a 32 x 32 grid 4 m apart.
std::vector<xCBox3> SomeBoxes()
{
    std::vector<xCBox3> aBoxes;
    for (int i = 0; i < c_iDraws; ++i)
    {
        float const fX = float(i % 32) * 4.0f;
        float const fZ = float(i / 32) * 4.0f;
        aBoxes.emplace_back(xCVec3(fX, 0.0f, fZ), xCVec3(fX + 2.0f, 2.0f, fZ + 2.0f));
    }
    return aBoxes;
}

// count omni lights of range 6 spread over the grid.
struct xSLights
{
    explicit xSLights(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto& rLight = m_aLights.emplace_back(std::make_unique<xC3dOmniLight>());
            rLight->SetTranslation(xCVec3(float((i * 37) % 128), 1.0f, float((i * 61) % 128)));
            rLight->ComputeWorldTransform();
            rLight->m_fDistMax = 6.0f;
            m_pConfig->AddLight(*rLight);
        }
    }
    std::vector<std::unique_ptr<xC3dOmniLight>> m_aLights;
    std::unique_ptr<xCRenderLightConfig> m_pConfig = std::make_unique<xCRenderLightConfig>();
};

void BM_FindLights(benchmark::State& state)
{
    xStartReflectionForTests();
    xSLights const oLights(int(state.range(0)));
    std::vector<xCBox3> const aBoxes = SomeBoxes();
    xCTResourcePtr<xCMaterial> pMaterial = xTestNewMaterial();
    xCRenderContext const oContext;
    std::vector<xCShaderCompileParam> aKeys(c_iDraws);
    std::vector<xCLightsParams> aParams(c_iDraws);
    for (auto _ : state)
    {
        for (int i = 0; i < c_iDraws; ++i)
        {
            aParams[i].Init(aKeys[i], true, oContext);
            aParams[i].FindLights(*oLights.m_pConfig, *pMaterial, aBoxes[i]);
        }
        benchmark::DoNotOptimize(aKeys.data());
    }
    state.SetItemsProcessed(state.iterations() * c_iDraws);
}
BENCHMARK(BM_FindLights)->Arg(0)->Arg(1)->Arg(8)->Arg(64)->Arg(128);

// The per-draw parameters of draws lit by lights lights (0 to 4).
void BM_ApplyPrimitiveParams(benchmark::State& state)
{
    xStartReflectionForTests();
    xCNullRenderModule oModule;
    oModule.LoadModuleResources();
    {
        xCMaterial& rMaterial = *oModule.GetErrorMaterial();
        xSLights oLights(0);
        std::vector<xC3dOmniLight> aLights(size_t(state.range(0)));
        for (xC3dOmniLight& rLight : aLights)
        {
            rLight.m_fDistMax = 1000.0f;
            oLights.m_pConfig->AddLight(rLight);
        }
        xCMatrix4 oView;
        oView.SetTranslation(xCVec3(0.0f, 0.0f, -10.0f));
        xCRenderContext oContext(oView, xCMatrix4());
        xCFogSettings oFog;
        oFog.m_bEnabled = true;
        oContext.m_pFogSettings = &oFog;
        std::vector<xCBox3> const aBoxes = SomeBoxes();
        std::vector<xCMatrix4> aWorlds(c_iDraws);
        std::vector<xCShaderCompileParam> aKeys(c_iDraws);
        std::vector<xCDrawPrimitiveEx> aPrimitives(c_iDraws);
        for (int i = 0; i < c_iDraws; ++i)
        {
            aWorlds[i].SetTranslation(aBoxes[i].m_v3Min);
            xCDrawPrimitiveEx& rPrimitive = aPrimitives[i];
            rPrimitive.m_pMaterial = &rMaterial;
            rPrimitive.m_pWorldMatrix = &aWorlds[i];
            rPrimitive.m_pWorldBounds = &aBoxes[i];
            rPrimitive.m_oLightsParams.Init(aKeys[i], true, oContext);
            rPrimitive.m_oLightsParams.FindLights(*oLights.m_pConfig, rMaterial, rPrimitive);
        }
        xCShaderVariant oVariant;
        xCRenderEffect oEffect;
        oEffect._SetVariant(&oVariant);
        for (auto _ : state)
            for (xCDrawPrimitiveEx const& rPrimitive : aPrimitives)
                oModule.ApplyPrimitiveParams(rMaterial, rPrimitive, oContext, oEffect);
        state.SetItemsProcessed(state.iterations() * c_iDraws);
    }
    oModule.FreeModuleResources();
}
BENCHMARK(BM_ApplyPrimitiveParams)->Arg(0)->Arg(1)->Arg(4);
} // namespace
