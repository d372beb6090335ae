// The view culler's occluder work: the plane sets of 50 quad occluders built
// from one eye, then 2,000 boxes tested against every kept set (a box inside
// one is hidden), beside plain code doing the same plane building and box
// tests on plain arrays. Neither allocates. And the apparition's choice of
// the bones that emit her body particles on a 60-bone skeleton, each picked
// bone's matrix combined with her object's.
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Volumes/xPlaneSet.h"
#include "Game/Apparition/xKmGirlGo.h"
#include "Game/Apparition/xKmOccluderGo.h"
#include "Game/Hero/xKmHeroMath.h"
#include "Tests/Support/xAllocationCountValue.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr unsigned c_uOccluders = 50;
constexpr unsigned c_uBoxes = 2000;
xCVec3 const c_v3Eye(0.0f, 1.6f, 0.0f);

// Walls of 2 x 1.5 m half size on a ring 10 to 20 m around the eye, each
// facing it; boxes of 0.2 to 1 m between 5 and 40 m, some behind walls.
struct xSOccluderScene
{
    xSOccluderScene()
    {
        xStartReflectionForTests();
        xCRandom oRandom(11);
        for (unsigned i = 0; i < c_uOccluders; ++i)
        {
            float const fAngle = 6.2831853f * float(i) / float(c_uOccluders);
            float const fDistance = oRandom.GetFloat(10.0f, 20.0f);
            auto pOccluder = std::make_unique<xCKmOccluderGo>();
            pOccluder->m_v2HalfSize = xCVec2(2.0f, 1.5f);
            pOccluder->SetInitialRot(xKmYawRotation(fAngle));
            pOccluder->SetInitialPos(xCVec3(std::sin(fAngle) * fDistance, 1.5f, std::cos(fAngle) * fDistance));
            m_vpOccluders.push_back(std::move(pOccluder));
        }
        for (unsigned i = 0; i < c_uBoxes; ++i)
        {
            float const fAngle = oRandom.GetFloat(0.0f, 6.2831853f);
            float const fDistance = oRandom.GetFloat(5.0f, 40.0f);
            xCVec3 const vCentre(std::sin(fAngle) * fDistance, oRandom.GetFloat(0.2f, 2.5f), std::cos(fAngle) * fDistance);
            xCVec3 const vHalf(oRandom.GetFloat(0.1f, 0.5f), oRandom.GetFloat(0.1f, 0.5f), oRandom.GetFloat(0.1f, 0.5f));
            m_vBoxes.push_back(xCBox3(vCentre - vHalf, vCentre + vHalf));
        }
        m_vSets.resize(c_uOccluders);
    }
    // Sets built, boxes culled: the count hidden.
    unsigned Frame()
    {
        unsigned uKept = 0;
        for (unsigned i = 0; i < c_uOccluders; ++i)
            if (m_vpOccluders[i]->BuildOccluder(m_vSets[uKept], c_v3Eye))
                ++uKept;
        unsigned uHidden = 0;
        for (xCBox3 const& rBox : m_vBoxes)
            for (unsigned i = 0; i < uKept; ++i)
                if (m_vSets[i].IsBoxInside(rBox))
                {
                    ++uHidden;
                    break;
                }
        return uHidden;
    }

    std::vector<std::unique_ptr<xCKmOccluderGo>> m_vpOccluders;
    std::vector<xCBox3> m_vBoxes;
    std::vector<xCPlaneSet> m_vSets;
};

void BM_KmOccludersCull(benchmark::State& state)
{
    xSOccluderScene oScene;
    unsigned uHidden = oScene.Frame();
    long lAllocations = 0;
    long lFrames = 0;
    for (auto _ : state)
    {
        long const lBefore = g_lBenchAllocations.load();
        uHidden = oScene.Frame();
        lAllocations += g_lBenchAllocations.load() - lBefore;
        ++lFrames;
        benchmark::DoNotOptimize(uHidden);
    }
    state.counters["hidden"] = double(uHidden);
    state.counters["allocs/frame"] = benchmark::Counter(double(lAllocations) / double(lFrames ? lFrames : 1));
}
BENCHMARK(BM_KmOccludersCull);

// The same on plain arrays: the quad's corners from its matrix, the front
// plane and the planes through the eye and each side edge, flipped as the
// eye's side asks, then each box's farthest corner along each normal.
struct xSPlainPlane
{
    float m_fX, m_fY, m_fZ, m_fD;
};

bool PlainEdge(xCVec3 const& eye, xCVec3 const& a, xCVec3 const& b, xSPlainPlane& out)
{
    xCVec3 const u = a - eye, v = b - eye;
    float const x = u.m_fY * v.m_fZ - u.m_fZ * v.m_fY, y = u.m_fZ * v.m_fX - u.m_fX * v.m_fZ,
                z = u.m_fX * v.m_fY - u.m_fY * v.m_fX;
    float const n2 = x * x + y * y + z * z;
    if (n2 <= 3e-6f)
        return false;
    float const k = 1.0f / std::sqrt(n2);
    out = {x * k, y * k, z * k, (x * a.m_fX + y * a.m_fY + z * a.m_fZ) * k};
    return true;
}

void BM_PlainOccludersCull(benchmark::State& state)
{
    xSOccluderScene oScene;
    struct xSQuad
    {
        xCVec3 m_vR, m_vU, m_vZ, m_vP;
        bool m_bNegativeArea;
    };
    std::vector<xSQuad> vQuads;
    for (auto const& pOccluder : oScene.m_vpOccluders)
    {
        xCMatrix4 const& m = pOccluder->GetInitialMatrix();
        xCVec2 const h = pOccluder->m_v2HalfSize;
        vQuads.push_back({m.GetRow(0) * h.m_fX, m.GetRow(1) * h.m_fY, m.GetRow(2), m.GetTranslation(),
                          (h.m_fX < 0.0f) != (h.m_fY < 0.0f)});
    }
    std::vector<xSPlainPlane> vPlanes(3 * c_uOccluders);
    unsigned uHidden = 0;
    for (auto _ : state)
    {
        unsigned uKept = 0;
        for (xSQuad const& q : vQuads)
        {
            xSPlainPlane* const p = &vPlanes[3 * uKept];
            if (!PlainEdge(c_v3Eye, q.m_vP - q.m_vR + q.m_vU, q.m_vP - q.m_vR - q.m_vU, p[1]) ||
                !PlainEdge(c_v3Eye, q.m_vP + q.m_vR - q.m_vU, q.m_vP + q.m_vR + q.m_vU, p[2]))
                continue;
            float const fFront = q.m_vZ.Dot(q.m_vP);
            bool const bBehind = q.m_vZ.Dot(c_v3Eye) < fFront;
            p[0] = bBehind ? xSPlainPlane{-q.m_vZ.m_fX, -q.m_vZ.m_fY, -q.m_vZ.m_fZ, -fFront}
                           : xSPlainPlane{q.m_vZ.m_fX, q.m_vZ.m_fY, q.m_vZ.m_fZ, fFront};
            if (bBehind != q.m_bNegativeArea)
                for (unsigned s = 1; s < 3; ++s)
                    p[s] = {-p[s].m_fX, -p[s].m_fY, -p[s].m_fZ, -p[s].m_fD};
            ++uKept;
        }
        uHidden = 0;
        for (xCBox3 const& b : oScene.m_vBoxes)
        {
            xCVec3 const c = (b.m_v3Min + b.m_v3Max) * 0.5f, e = (b.m_v3Max - b.m_v3Min) * 0.5f;
            for (unsigned i = 0; i < uKept; ++i)
            {
                bool bInside = true;
                for (unsigned s = 0; s < 3 && bInside; ++s)
                {
                    xSPlainPlane const& p = vPlanes[3 * i + s];
                    float const fFar = p.m_fX * c.m_fX + p.m_fY * c.m_fY + p.m_fZ * c.m_fZ + std::fabs(p.m_fX) * e.m_fX +
                                       std::fabs(p.m_fY) * e.m_fY + std::fabs(p.m_fZ) * e.m_fZ;
                    bInside = fFar <= p.m_fD;
                }
                if (bInside)
                {
                    ++uHidden;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(uHidden);
        benchmark::DoNotOptimize(vPlanes.data());
    }
    state.counters["hidden"] = double(uHidden);
}
BENCHMARK(BM_PlainOccludersCull);

// Sixty bones in a chain of uneven links; the picked bones' matrices are
// combined with her object's, as her update places the emitter.
void BM_KmGirlBoneEmission60(benchmark::State& state)
{
    xStartReflectionForTests();
    xCTResourcePtr<xCSkeleton> pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    pSkeleton->BeginModification();
    for (int i = 0; i < 60; ++i)
        pSkeleton->_AddBone(xCTStr<char>(("Bone" + std::to_string(i)).c_str()), i - 1);
    pSkeleton->EndModification();
    xCWorldAnimPose oPose;
    float fHeight = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        xCMatrix4 oBone = xCMatrix4::Identity;
        oBone.SetTranslation(xCVec3(0.01f * float(i % 7), fHeight, 0.0f));
        oPose.m_vm4Matrices.AddCopy(oBone);
        fHeight += 0.02f + 0.01f * float(i % 5);
    }
    xCMatrix4 oObject;
    oObject.SetOrientation(xKmYawRotation(0.7f));
    oObject.SetTranslation(xCVec3(6.0f, 0.0f, 1.6f));
    xCRandom oRandom(1);
    xCMatrix4 oAt;
    long lPicked = 0, lUpdates = 0, lAllocations = 0;
    for (auto _ : state)
    {
        long const lBefore = g_lBenchAllocations.load();
        lPicked += xKmPickBonesByLength(oPose, *pSkeleton, oRandom, [&](unsigned bone) {
            oAt.Mul(oPose.m_vm4Matrices[bone], oObject);
            benchmark::DoNotOptimize(oAt);
        });
        lAllocations += g_lBenchAllocations.load() - lBefore;
        ++lUpdates;
    }
    state.counters["bones/update"] = double(lPicked) / double(lUpdates ? lUpdates : 1);
    state.counters["allocs/update"] = double(lAllocations) / double(lUpdates ? lUpdates : 1);
}
BENCHMARK(BM_KmGirlBoneEmission60);
} // namespace
