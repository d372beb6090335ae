// Costs of the editor's per-frame work on poly-lines and height maps: a ray
// tested against every point of a line through its adapters (hovering), and
// the grid of a height map drawn to a renderer that keeps nothing.
#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Math/HeightMaps/xHeightMap.h"
#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Editing/xPick3dAccess.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

namespace
{
// The draw calls overridden here do no drawing, so a benchmark that draws to this class measures
// the work of the code that issues the calls. Overriding one overload hides the base's others of
// the same name, and the using lines bring those back into view.
class xCNullImRenderer : public xCImRenderer
{
public:
    using xCImRenderer::DrawAABox;
    using xCImRenderer::DrawAABoxCorners;
    using xCImRenderer::DrawCircle;
    using xCImRenderer::DrawCylinder;
    using xCImRenderer::DrawIcon;
    using xCImRenderer::DrawLine3d;
    using xCImRenderer::DrawMeshBuffer;
    using xCImRenderer::DrawOBox;
    using xCImRenderer::DrawQuad;
    using xCImRenderer::DrawSphere;
    using xCImRenderer::DrawTriangle;
    using xCImRenderer::DrawTriangleMesh;
    void DrawSphere(xCMatrix4 const&, float, xCImDrawOpt const&) const override {}
    void DrawTriangleMesh(xSTriangleMesh const&, xCMatrix4 const&, xCImDrawOpt const&) const override {}
    void DrawMeshBuffer(xCTResourcePtr<xCMeshBuffer> const&, xCMatrix4 const&, xCImDrawOpt const&) const override {}
    void DrawCircle(xCVec3 const&, float, xCVec3 const&, xCVec3 const&, xCImDrawOpt const&) const override {}
    // Arcs and pies share one argument type, but each has its own override.
    void DrawArc(xSImDrawArc const&) const override {}
    void DrawPie(xSImDrawArc const&) const override {}
    void DrawCylinder(xCCylinder const&, xCMatrix4 const&, xCImDrawOpt const&) const override {}
    void DrawQuad(xCImVx const&, xCImVx const&, xCImVx const&, xCImVx const&, xCImDrawOpt const&) const override {}
    void DrawTriangle(xCImVx const&, xCImVx const&, xCImVx const&, xCImDrawOpt const&) const override {}
    void DrawPolygon(xCTBuffer<xCVec3 const> const&, xCImDrawOpt const&) const override {}
    void DrawIcon(xCTStr<char> const&, xCVec3 const&, float, xCColor const&) const override {}
    void DrawLine(xCVec3 const&, xCVec3 const&, float, xCColor const&, xCImDrawOpt const&) const override {}
    void DrawLine(xCVec3 const&, xCVec3 const&, xCImDrawOpt const&) const override {}
    void DrawPoints(xCTBuffer<xCVec3 const> const&, xCImDrawOpt const&) const override {}
    void DrawOBox(xCVec3 const&, xCVec3 const&, xCMatrix4 const&, xCImDrawOpt const&) const override {}
    void DrawAABox(xCVec3 const&, xCVec3 const&, xCImDrawOpt const&) const override {}
    void DrawAABoxCorners(xCVec3 const&, xCVec3 const&, float, xCImDrawOpt const&) const override {}
    void DrawFacing3dText(xCTStr<char> const&, xCFont const&, xCVec3 const&, float, xCColor const&) const override {}
    // Both forms of the font argument, the plain reference and the resource pointer, need their
    // own empty override; the same goes for Draw3dTextInBox.
    void DrawFacing3dText(xCTStr<char> const&, xCTResourcePtr<xCFont> const&, xCVec3 const&, float,
                          xCColor const&) const override
    {
    }
    void Draw3dTextInBox(xCTStr<char> const&, xCVec3 const&, xCVec3 const&, xEGfxAlign::Type, xEGfxAlign::Type, bool,
                         xCTResourcePtr<xCFont> const&, float, bool, xCImDrawOpt const&) const override
    {
    }
    void Draw3dTextInBox(xCTStr<char> const&, xCVec3 const&, xCVec3 const&, xEGfxAlign::Type, xEGfxAlign::Type, bool,
                         xCFont const&, float, bool, xCImDrawOpt const&) const override
    {
    }
    // A back end's own poly-line, which keeps only the last point.
    void DrawLine3d(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const&) const override
    {
        // Reading a point and handing it to DoNotOptimize keeps the point list from being
        // optimized away. An empty list has no last point, and gives 0.
        benchmark::DoNotOptimize(points.GetCount() ? points[points.GetCount() - 1].m_fY : 0.0f);
    }
};

// One ray against each point subject of a circle of range(0) points.
void BM_Line3dHoverPoints(benchmark::State& state)
{
    // Comes first, because the aspect, the meta classes and the API lookups below all go through
    // reflection.
    xStartReflectionForTests();
    xCLine3d oLine;
    oLine.SetAsCircle(20.0f, xUInt(state.range(0)), xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 1.0f, 0.0f), false);
    xCTVector<xCSubject> vSubjects;
    // Asks the points aspect for the line's subjects. They are reached through a typed pointer to
    // oLine, so the line must outlive them; declared before vSubjects, it is destroyed after it.
    xCLine3d::GetPointsAspect()->GetAdapters(xCVariant(xCTypedPtr(&oLine, oLine.GetMetaClass())), vSubjects);
    // Looked up once, outside the loop, while FindApi is called for each subject on each pass and
    // so is part of the measured cost.
    xIMetaClass const& rPick = *xCTRegisterClass<xIPick3dAccess>::MetaClass();
    // A vertical segment at distance 20 from the Y axis, the circle's radius, so it passes through
    // the curve itself and not through the empty middle.
    xCVec3 const v3Start(0.0f, 50.0f, 20.0f);
    xCVec3 const v3End(0.0f, -50.0f, 20.0f);
    for (auto _ : state)
    {
        int iHits = 0;
        for (xCSubject const& rSubject : vSubjects)
        {
            // The cast is right only because rPick is the meta class of this same interface;
            // change both together.
            auto const* pPick = static_cast<xIPick3dAccess const*>(rSubject.FindApi(rPick, true));
            xFloat t = 0.0f;
            // A subject without the interface counts as no hit, and the && keeps the null pointer
            // from being used. The comparison gives 0 or 1, so iHits counts the points that
            // answered exactly c_iHit.
            iHits += pPick && pPick->IntersectsRay(rSubject, v3Start, v3End, t) == xIPick3dAccess::c_iHit;
        }
        // Without this the hit count would be unused, and the compiler could drop work from the
        // loop.
        benchmark::DoNotOptimize(iHits);
    }
    // One item is one point tested, so the rates for 64 and 1,024 points can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Line3dHoverPoints)->Arg(64)->Arg(1024);

// The grid lines of a range(0) x range(0) height map.
void BM_HeightMapDrawGrid(benchmark::State& state)
{
    xStartReflectionForTests();
    xUInt const uTiles = xUInt(state.range(0));
    xCHeightMap oMap(xCVec2(1.0f, 1.0f), xCUInt2(uTiles, uTiles));
    // The subject refers to oMap by pointer, so the map has to stay alive and in place for the
    // whole loop.
    xCSubject const oSubject(xCVariant(xCTypedPtr(&oMap, xCTRegisterClass<xCHeightMap>::MetaClass())), nullptr, 0);
    // Found once before the timing, unlike in the hover benchmark, so the loop measures Draw
    // alone.
    auto const* pDraw =
        static_cast<xIDraw3dAccess const*>(oSubject.FindApi(*xCTRegisterClass<xIDraw3dAccess>::MetaClass(), true));
    xCNullImRenderer const oRenderer;
    xCDebugDrawInfo const oInfo;
    for (auto _ : state)
        pDraw->Draw(oSubject, oRenderer, oInfo);
    // Counts grid points over both line directions: n tiles a side make n + 1 lines each way with
    // n + 1 points each. For n = 16 that is 2 * 17 * 17 = 578 items per draw, and for 128 it is
    // 33,282.
    state.SetItemsProcessed(state.iterations() * 2 * (uTiles + 1) * (uTiles + 1));
}
BENCHMARK(BM_HeightMapDrawGrid)->Arg(16)->Arg(128);
} // namespace
