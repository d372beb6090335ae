// The variant key of one draw: the setters a light selection calls, then the
// define list and the display text a variant's compilation builds, and the
// search of a shader's variant table with the key. Each loop handles an
// array of draws so that the figures are per draw.
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <set>
#include <vector>

namespace
{
constexpr int c_iDraws = 1024;

// What a draw brings to its key: its lights and its material's features.
struct xSDraw
{
    unsigned m_uLights;
    unsigned m_auKinds[4];
    bool m_abSpecular[4];
    bool m_abShadow[4];
    bool m_bSkinning;
    bool m_bFog;
};

std::vector<xSDraw> SomeDraws()
{
    std::vector<xSDraw> aDraws(c_iDraws);
    for (int i = 0; i < c_iDraws; ++i)
    {
        xSDraw& oDraw = aDraws[i];
        oDraw.m_uLights = unsigned(i % 7);
        for (unsigned uLight = 0; uLight < 4; ++uLight)
        {
            oDraw.m_auKinds[uLight] = unsigned(i + uLight) % 6;
            oDraw.m_abSpecular[uLight] = (i >> uLight) & 1;
            oDraw.m_abShadow[uLight] = (i >> (uLight + 2)) & 1;
        }
        oDraw.m_bSkinning = i % 3 == 0;
        oDraw.m_bFog = i % 5 != 0;
    }
    return aDraws;
}

xCShaderCompileParam BuildKey(xSDraw const& draw)
{
    xCShaderCompileParam oKey;
    oKey.SetShadowQuality(xCRenderSettings::Get().m_uShadowQuality);
    oKey.SetLights(draw.m_uLights);
    for (unsigned uLight = 0; uLight < 4; ++uLight)
    {
        oKey.SetLightType(uLight, draw.m_auKinds[uLight]);
        oKey.SetLightSpecular(uLight, draw.m_abSpecular[uLight]);
        oKey.SetShadow(uLight, draw.m_abShadow[uLight]);
    }
    oKey.SetFlags(xCShaderCompileParam::eSkinning, draw.m_bSkinning);
    oKey.SetFlags(xCShaderCompileParam::eLinearFog, draw.m_bFog && xCRenderSettings::Get().m_bFog);
    return oKey;
}

void BM_KeyPerDraw(benchmark::State& state)
{
    std::vector<xSDraw> const aDraws = SomeDraws();
    for (auto _ : state)
        for (xSDraw const& oDraw : aDraws)
        {
            xCShaderCompileParam oKey = BuildKey(oDraw);
            benchmark::DoNotOptimize(oKey);
        }
    state.SetItemsProcessed(state.iterations() * c_iDraws);
}
BENCHMARK(BM_KeyPerDraw);

void BM_KeyAndDefinesPerDraw(benchmark::State& state)
{
    std::vector<xSDraw> const aDraws = SomeDraws();
    for (auto _ : state)
        for (xSDraw const& oDraw : aDraws)
        {
            xCShaderCompileParamOut oDefines;
            BuildKey(oDraw).BuildCompileParams(oDefines);
            benchmark::DoNotOptimize(oDefines);
        }
    state.SetItemsProcessed(state.iterations() * c_iDraws);
}
BENCHMARK(BM_KeyAndDefinesPerDraw);

void BM_DebugStringPerDraw(benchmark::State& state)
{
    std::vector<xSDraw> const aDraws = SomeDraws();
    xCTString<char> sText;
    for (auto _ : state)
        for (xSDraw const& oDraw : aDraws)
        {
            BuildKey(oDraw).BuildParamsDebugString(sText);
            benchmark::DoNotOptimize(sText.Sz());
        }
    state.SetItemsProcessed(state.iterations() * c_iDraws);
}
BENCHMARK(BM_DebugStringPerDraw);

// A shader of 200 variants, the keys of the first 200 distinct draws; the
// draws then cycle over those, as a frame's draws find their variants.
void BM_VariantLookupPerDraw(benchmark::State& state)
{
    constexpr unsigned c_uVariants = 200;
    xStartReflectionForTests();
    xRenderTest::xCRecordingRenderModule oModule;
    std::vector<xSDraw> aDraws;
    std::set<unsigned long long> oKeys;
    int iSeed = 0;
    while (oKeys.size() < c_uVariants)
    {
        std::vector<xSDraw> const aMore = SomeDraws();
        for (xSDraw oDraw : aMore)
        {
            oDraw.m_uLights = unsigned(iSeed++ % 8);
            if (oKeys.size() < c_uVariants && oKeys.insert(BuildKey(oDraw).GetProgramUid()).second)
                aDraws.push_back(oDraw);
        }
    }
    xCTResourcePtr<xCShader> pShader = xCShader::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    for (xSDraw const& oDraw : aDraws)
        pShader->GetVariant(BuildKey(oDraw));
    std::vector<xSDraw> aFrame;
    for (int i = 0; i < c_iDraws; ++i)
        aFrame.push_back(aDraws[(unsigned(i) * 37u) % aDraws.size()]);
    for (auto _ : state)
        for (xSDraw const& oDraw : aFrame)
        {
            xCShaderVariant* const pVariant = pShader->FindVariant(BuildKey(oDraw));
            benchmark::DoNotOptimize(pVariant);
        }
    state.SetItemsProcessed(state.iterations() * c_iDraws);
    state.counters["variants"] = double(pShader->GetVariants().GetCount());
    pShader.Release();
    g_oShaderLibrary.FlushPendingResources();
    g_oShaderVariantLibrary.FlushPendingResources();
}
BENCHMARK(BM_VariantLookupPerDraw);
} // namespace
