// The game scene's hot paths, each against plain code over the same data:
// the sanity frame with 200 zones and 10 ghosts (and its allocations, which
// must be none), the view culler's Setup with 50 occluders followed by 3,000
// box tests on each of three layers, and the outline pass over 5,000
// objects with its class filters.
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Curves/xSmooth.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Math/Volumes/xPlane.h"
#include "Game/Render/xKmOutlineBlit.h"
#include "Game/Render/xKmViewRenderCuller.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/Support/xAllocationCountValue.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Faces count as inside. The bench zones and the plain loop both use this test, so they agree on
// which zones hold the hero.
bool BoxHolds(xCBox3 const& box, xCVec3 const& p)
{
    return p.m_fX >= box.m_v3Min.m_fX && p.m_fX <= box.m_v3Max.m_fX && p.m_fY >= box.m_v3Min.m_fY &&
           p.m_fY <= box.m_v3Max.m_fY && p.m_fZ >= box.m_v3Min.m_fZ && p.m_fZ <= box.m_v3Max.m_fZ;
}

// The box is 2 wide in x and z and runs from -1 to 3 in y, so a hero walking at y = 0 is always
// within its height. At x = 1.5 it covers 0.5 to 2.5.
xCBox3 UnitBoxAt(float x, float z) { return xCBox3(xCVec3(x - 1.0f, -1.0f, z - 1.0f), xCVec3(x + 1.0f, 3.0f, z + 1.0f)); }

// --- sanity ---------------------------------------------------------------

class xCBenchHero : public xIKmSceneHero
{
public:
    // The stub answers with constants: alive, free to act, nothing locked and no match burning.
    // That leaves the position as the only thing about the hero that changes between frames.
    float GetMaxSanity() const override { return 100.0f; }
    bool CanUseInputs() const override { return true; }
    int GetJournalInputLockCount() const override { return 0; }
    int GetTextPanelLockCount() const override { return 0; }
    int GetMashLockCount() const override { return 0; }
    int GetDetailsCameraLockCount() const override { return 0; }
    bool IsDead() const override { return false; }
    bool IsDeathCinematicEnded() const override { return false; }
    void InstantGameOver() override {}
    xCVec3 GetScenePosition() const override { return m_vPosition; }
    int GetStashCount() const override { return 0; }
    bool IsMatchBurning(float) const override { return false; }
    float GetCurrentMatchSanityFlow() const override { return 0.0f; }
    void BlowMatch() override {}
    xCVec3 m_vPosition;
};

// One dark zone as plain data, shared by the bench zone and the plain loop. The flow is negative
// and drains sanity; the limit caps the sanity ratio while the hero is inside.
struct xSPlainDark
{
    xCBox3 m_b3Box;
    float m_fFlow, m_fLimit;
    bool m_bBlows;
};
// The extent is in the light's own axes and the transform places it in the scene, so a scene point
// has to be taken back through the transform before the box test.
struct xSPlainLight
{
    xCMatrix4 m_m4Transform;
    xCBox3 m_b3Extent;
    float m_fFlow;
};

class xCBenchDarkZone : public xIKmSceneDarkZone
{
public:
    // Copies the data, so the zone does not depend on the vector it was made from.
    explicit xCBenchDarkZone(xSPlainDark const& data, unsigned type) : m_oData(data), m_uType(type) {}
    unsigned GetDangerType() const override { return m_uType; }
    bool CurrentContainsPoint(xCVec3 const& p) const override { return BoxHolds(m_oData.m_b3Box, p); }
    float GetSanityFlow() const override { return m_oData.m_fFlow; }
    bool GetBlowsMatches() const override { return m_oData.m_bBlows; }
    float GetSanityRatioLimitator() const override { return m_oData.m_fLimit; }
    // As the game's dark zones bound themselves: their box in the scene.
    bool GetBoundingBox(xCBox3& box) const override
    {
        // The very box that CurrentContainsPoint tests, so rejecting a point by this bound can
        // never lose a point the zone holds.
        box = m_oData.m_b3Box;
        return true;
    }
    xSPlainDark m_oData;
    unsigned m_uType;
};

class xCBenchLightZone : public xIKmSceneLightZone
{
public:
    explicit xCBenchLightZone(xSPlainLight const& data) : m_oData(data) {}
    bool IsActive() const override { return true; }
    bool ContainsPosition(xCVec3 const& p) const override
    {
        return BoxHolds(m_oData.m_b3Extent, m_oData.m_m4Transform.OrthoInvTransformPoint(p));
    }
    // The light never repels, and RepelPosition returns the point unchanged.
    bool GetRepelActive(float) const override { return false; }
    xCVec3 RepelPosition(xCVec3 const& p, float) const override { return p; }
    float GetSanityFlow() const override { return m_oData.m_fFlow; }
    // As the game's light zones bound themselves: the extent's centre and half diagonal.
    float GetBoundingSphere(xCVec3& center) const override
    {
        center = m_oData.m_m4Transform.TransformPoint((m_oData.m_b3Extent.m_v3Min + m_oData.m_b3Extent.m_v3Max) * 0.5f);
        // For the bench extent the half sizes are 0.5, 2 and 0.5, so the radius is the square root
        // of 4.5, about 2.12.
        return ((m_oData.m_b3Extent.m_v3Max - m_oData.m_b3Extent.m_v3Min) * 0.5f).GetNorm();
    }
    // As the game's light zones bound themselves now: the extent's box turned into the scene's axes.
    bool GetBoundingBox(xCBox3& box) const override
    {
        xCVec3 const vCenter =
            m_oData.m_m4Transform.TransformPoint((m_oData.m_b3Extent.m_v3Min + m_oData.m_b3Extent.m_v3Max) * 0.5f);
        xCVec3 const vHalf = (m_oData.m_b3Extent.m_v3Max - m_oData.m_b3Extent.m_v3Min) * 0.5f;
        float const afHalf[3] = {vHalf.m_fX, vHalf.m_fY, vHalf.m_fZ};
        // Gathers how far the turned box reaches from its centre along each scene axis, by adding
        // the contributions of the light's three axes.
        xCVec3 vReach = xCVec3::Null;
        for (xUInt uRow = 0; uRow < 3; ++uRow)
        {
            // Each row is one of the light's axes in the scene. Absolute values are needed because
            // a negative component would otherwise shrink the box. With the extent turned 45
            // degrees about y, x and z each add 0.5 * 0.707, so the reach in x is about 0.71
            // instead of 0.5.
            xCVec3 const vRow = m_oData.m_m4Transform.GetRow(uRow);
            vReach = vReach + xCVec3(std::fabs(vRow.m_fX), std::fabs(vRow.m_fY), std::fabs(vRow.m_fZ)) * afHalf[uRow];
        }
        box = xCBox3(vCenter - vReach, vCenter + vReach);
        return true;
    }
    xSPlainLight m_oData;
};

class xCBenchGhost : public xIKmSceneGhost
{
public:
    explicit xCBenchGhost(xCVec3 const& at) : m_vAt(at) {}
    // Gives 0 at the ghost, 1 at 20 units and more beyond, without a clamp. The plain loop uses
    // the same formula.
    float ComputeFeedbackDistanceRatio(xCVec3 const& p) const override { return (p - m_vAt).GetNorm() / 20.0f; }
    xCVec3 m_vAt;
};

class xCBenchSettings : public xIKmSceneGameSettings
{
public:
    // BM_PlainSanityFrame passes the same 0.5 and 1.0 to xSmoothFloat as literals; change both
    // places together or the two no longer compare.
    float GetSanityRatioIncreaseSpeed() const override { return 0.5f; }
    float GetSanityRatioDecreaseSpeed() const override { return 1.0f; }
    float GetPadVibrationMagnitude(float ratio) const override { return 1.0f - ratio; }
};

// 200 zones: 150 dark ones over the three types and 50 light ones, on a
// grid the hero walks across; 10 ghosts.
struct xSSanityData
{
    std::vector<xSPlainDark> m_voDark;
    std::vector<xSPlainLight> m_voLight;
    std::vector<xCVec3> m_vGhosts;
    xSSanityData()
    {
        // Rows of 15 centres 1.5 apart, with boxes 2 wide, so neighbours overlap and the hero can
        // stand in several zones at once. Zone 16 is centred at x = 1.5, z = 1.5, with flow -2.5,
        // limit 0.7 and no match blowing.
        for (unsigned u = 0; u < 150; ++u)
            m_voDark.push_back({UnitBoxAt(float(u % 15) * 1.5f, float(u / 15) * 1.5f), -float(u % 7) - 0.5f,
                                0.3f + 0.1f * float(u % 6), u % 11 == 0});
        for (unsigned u = 0; u < 50; ++u)
        {
            // Ten by five narrow lights with gaps between them, so the hero goes in and out of
            // light. One in four has a flow of 0: it can hold the hero but adds nothing.
            xSPlainLight oLight;
            oLight.m_m4Transform = xCMatrix4::Identity;
            oLight.m_m4Transform.SetTranslation(xCVec3(float(u % 10) * 2.0f, 0.0f, float(u / 10) * 3.0f));
            oLight.m_b3Extent = xCBox3(xCVec3(-0.5f, -1.0f, -0.5f), xCVec3(0.5f, 3.0f, 0.5f));
            oLight.m_fFlow = 0.25f * float(u % 4);
            m_voLight.push_back(oLight);
        }
        for (unsigned u = 0; u < 10; ++u)
            m_vGhosts.push_back(xCVec3(float(u) * 2.0f, 0.0f, float(u % 3) * 4.0f));
    }
    // The x and z walks have periods of 200 and 70 frames, so the path repeats only after 1,400
    // frames. It depends on the frame number alone, so the scene and the plain loop see the same
    // positions.
    static xCVec3 HeroAt(unsigned frame) { return xCVec3(float(frame % 200) * 0.1f, 0.0f, float(frame % 70) * 0.2f); }
};

// The whole frame, or the sanity step alone (what the plain loop does).
void RunSanity(benchmark::State& state, bool stepOnly)
{
    xStartReflectionForTests();
    xSSanityData const oData;
    // Each zone and ghost is allocated on its own, so its address stays the same when the vector
    // grows and the reference given to the scene remains good.
    std::vector<std::unique_ptr<xCBenchDarkZone>> vDark;
    std::vector<std::unique_ptr<xCBenchLightZone>> vLight;
    std::vector<std::unique_ptr<xCBenchGhost>> vGhosts;
    auto pScene = std::make_unique<xCKmGameScene>();
    for (unsigned u = 0; u < oData.m_voDark.size(); ++u)
    {
        // The danger types go round 0, 1, 2, which gives 50 zones of each.
        vDark.push_back(std::make_unique<xCBenchDarkZone>(oData.m_voDark[u], u % 3));
        pScene->RegisterDarkZone(*vDark.back());
    }
    for (xSPlainLight const& rLight : oData.m_voLight)
    {
        vLight.push_back(std::make_unique<xCBenchLightZone>(rLight));
        pScene->RegisterLightZone(*vLight.back());
    }
    for (xCVec3 const& rAt : oData.m_vGhosts)
    {
        vGhosts.push_back(std::make_unique<xCBenchGhost>(rAt));
        pScene->RegisterGhost(*vGhosts.back());
    }
    xCBenchSettings oSettings;
    xCBenchHero oHero;
    pScene->RegisterGameSettings(oSettings);
    pScene->SetHero(&oHero);
    pScene->ResetSanityFeedback();
    xSTime oTime;
    unsigned uFrame = 0;
    long lAllocations = 0;
    for (auto _ : state)
    {
        oHero.m_vPosition = xSSanityData::HeroAt(++uFrame);
        oTime.Increment(1.0f / 60.0f);
        // The count is read just before and just after the scene call, so allocations by the
        // benchmark itself stay out of it.
        long const lBefore = g_lBenchAllocations.load();
        if (stepOnly)
            benchmark::DoNotOptimize(pScene->_UpdateSanity(oTime, oTime));
        else
            pScene->GameUpdate(oTime);
        lAllocations += g_lBenchAllocations.load() - lBefore;
        benchmark::DoNotOptimize(pScene->GetPadFeedbackSanityRatio());
    }
    // An average over all frames, so a few allocations in the first frames fade with a long run: 3
    // in 1,000 frames show as 0.003. The test on uFrame avoids dividing by zero when no frame ran.
    state.counters["allocs/frame"] = benchmark::Counter(double(lAllocations) / double(uFrame ? uFrame : 1));
    // The settings and the hero are declared after the scene and would be destroyed before it.
    // Detaching the hero and deleting the scene here lets the scene go while both still exist.
    pScene->SetHero(nullptr);
    pScene.reset();
}
void BM_KmSanityFrame(benchmark::State& state) { RunSanity(state, false); }
BENCHMARK(BM_KmSanityFrame);
void BM_KmSanityStep(benchmark::State& state) { RunSanity(state, true); }
BENCHMARK(BM_KmSanityStep);

// The frame around the rule: the base scene update with its four contexts,
// the pad, the ambience and the countdown, with no zone and no ghost.
void BM_KmEmptySceneFrame(benchmark::State& state)
{
    xStartReflectionForTests();
    // Subtracting this time from that of BM_KmSanityFrame gives roughly what the zones and ghosts
    // cost.
    auto pScene = std::make_unique<xCKmGameScene>();
    xCBenchSettings oSettings;
    xCBenchHero oHero;
    pScene->RegisterGameSettings(oSettings);
    pScene->SetHero(&oHero);
    xSTime oTime;
    for (auto _ : state)
    {
        oTime.Increment(1.0f / 60.0f);
        pScene->GameUpdate(oTime);
        benchmark::DoNotOptimize(pScene->GetPadFeedbackSanityRatio());
    }
    // The hero and settings are again declared after the scene, so the scene is taken down first
    // by hand.
    pScene->SetHero(nullptr);
    pScene.reset();
}
BENCHMARK(BM_KmEmptySceneFrame);

// The same rule as plain loops over the same arrays.
void BM_PlainSanityFrame(benchmark::State& state)
{
    xSSanityData const oData;
    // Starts at full sanity; 100 is the maximum that xCBenchHero reports.
    float fSanity = 100.0f, fRatio = 1.0f;
    bool bInLight = false;
    unsigned uFrame = 0;
    float const fDelta = 1.0f / 60.0f;
    for (auto _ : state)
    {
        xCVec3 const vHero = xSSanityData::HeroAt(++uFrame);
        // These starting values stand when no dark zone holds the hero: no drain and no cap.
        float fWorst = 0.0f, fLimit = 1.0f;
        bool bBlows = false;
        for (xSPlainDark const& rDark : oData.m_voDark)
            if (BoxHolds(rDark.m_b3Box, vHero))
            {
                // Dark zones do not add up. The strongest drain and the lowest limit win, each on
                // its own, so flows of -2.5 and -0.5 drain 2.5, and the limit may come from the
                // other zone.
                bBlows = bBlows || rDark.m_bBlows;
                fWorst = rDark.m_fFlow < fWorst ? rDark.m_fFlow : fWorst;
                fLimit = rDark.m_fLimit < fLimit ? rDark.m_fLimit : fLimit;
            }
        // The largest float, so that the minimum below ignores ghosts when none were looked at.
        float fGhost = 3.4028235e38f;
        // The lights are tested further down, so this is the result of the previous frame: ghosts
        // stop counting one frame after the hero enters a light.
        if (!bInLight)
            for (xCVec3 const& rGhost : oData.m_vGhosts)
            {
                float const f = (vHero - rGhost).GetNorm() / 20.0f;
                fGhost = f < fGhost ? f : fGhost;
            }
        // Unlike the dark zones, overlapping lights add their flows.
        float fLight = 0.0f;
        for (xSPlainLight const& rLight : oData.m_voLight)
            if (BoxHolds(rLight.m_b3Extent, rLight.m_m4Transform.OrthoInvTransformPoint(vHero)))
                fLight += rLight.m_fFlow;
        // Decided by the flow and not by the box tests, so standing only in lights of flow 0 does
        // not count as being in light.
        bInLight = fLight > 0.0f;
        float const fFlow = fWorst + fLight;
        // A drain of 2.5 with a light of 0.75 gives a flow of -1.75, which takes 100 down to about
        // 99.97 in one frame. The clamp keeps sanity between 0 and the maximum.
        fSanity = std::fmin(100.0f, std::fmax(0.0f, fSanity + fFlow * fDelta));
        // The lowest of the three wins: sanity 80, a limit of 0.7 and a ghost 5 units away give
        // 0.8, 0.7 and 0.25, so the target is 0.25.
        float const fTarget = std::fmin(std::fmin(fSanity / 100.0f, fLimit), fGhost);
        fRatio = xSmoothFloat(fRatio, fTarget, fDelta, 0.5f, 1.0f);
        // Nothing else reads this flag, so without this line the compiler could remove the work
        // that finds it.
        benchmark::DoNotOptimize(bBlows);
        benchmark::DoNotOptimize(fRatio);
    }
}
BENCHMARK(BM_PlainSanityFrame);

// --- culler ---------------------------------------------------------------

// A wall across x at x0: it hides the slab behind it up to hiddenTo.
class xCBenchOccluder : public xIKmSceneOccluder
{
public:
    // The wall is 0.5 thick, 4 wide in z and runs from -1 to 3 in y, the same height as the boxes
    // from UnitBoxAt.
    xCBenchOccluder(float x0, float z, float hiddenTo)
        : m_b3Box(xCVec3(x0, -1.0f, z - 2.0f), xCVec3(x0 + 0.5f, 3.0f, z + 2.0f)), m_fHiddenTo(hiddenTo), m_fZ(z)
    {
    }
    xCBox3 GetOccluderBox() const override { return m_b3Box; }
    // Fills six planes with outward normals that enclose the hidden slab, from the back face of
    // the wall to m_fHiddenTo. The eye position is ignored, so the slab does not widen with
    // distance. A wall at x0 = 10, z = 5 hiding up to 30 covers x from 10.5 to 30, y from -1 to 3
    // and z from 3 to 7.
    bool BuildOccluder(xCPlaneSet& planes, xCVec3 const&) const override
    {
        planes.SetCount(6);
        planes.SetPlane(0, xCPlane(xCVec3(1, 0, 0), m_fHiddenTo));
        // With the normal reversed the distance changes sign too: -x <= -10.5 means x >= 10.5.
        // Planes 3 and 5 follow the same pattern.
        planes.SetPlane(1, xCPlane(xCVec3(-1, 0, 0), -m_b3Box.m_v3Max.m_fX));
        planes.SetPlane(2, xCPlane(xCVec3(0, 1, 0), 3.0f));
        planes.SetPlane(3, xCPlane(xCVec3(0, -1, 0), 1.0f));
        planes.SetPlane(4, xCPlane(xCVec3(0, 0, 1), m_fZ + 2.0f));
        planes.SetPlane(5, xCPlane(xCVec3(0, 0, -1), -(m_fZ - 2.0f)));
        return true;
    }
    xCBox3 m_b3Box;
    float m_fHiddenTo, m_fZ;
};

struct xSCullData
{
    xCFrustum m_oFrustum;
    std::vector<std::unique_ptr<xCBenchOccluder>> m_vpOccluders;
    std::vector<xCBox3> m_vBoxes;
    xSCullData()
    {
        // Two planes are enough here: the view keeps x from 0 to 100 and has no bound in y or z.
        m_oFrustum.SetCount(2);
        m_oFrustum.SetPlane(0, xCPlane(xCVec3(1, 0, 0), 100.0f));
        m_oFrustum.SetPlane(1, xCPlane(xCVec3(-1, 0, 0), 0.0f));
        // Walls stand every 10 units in x and each hides 20 units from its front, so the slabs of
        // one row overlap and a box may be hidden by more than one.
        for (unsigned u = 0; u < 50; ++u)
            m_vpOccluders.push_back(std::make_unique<xCBenchOccluder>(float(u % 10) * 10.0f, float(u / 10) * 5.0f,
                                                                      float(u % 10) * 10.0f + 20.0f));
        // The two remainders repeat together every 600 boxes, so the 3,000 boxes take 600 places,
        // five at each. Those centred from x = 102 up lie wholly beyond the view.
        for (unsigned u = 0; u < 3000; ++u)
            m_vBoxes.push_back(UnitBoxAt(float(u % 120), float(u % 25)));
    }
};

void BM_KmCullerSetupAndTests(benchmark::State& state)
{
    xStartReflectionForTests();
    xSCullData oData;
    auto pScene = std::make_unique<xCKmGameScene>();
    for (auto const& pOccluder : oData.m_vpOccluders)
        pScene->RegisterOccluder(*pOccluder);
    xCKmViewRenderCuller oCuller(*pScene);
    for (auto _ : state)
    {
        unsigned uCulled = 0;
        for (unsigned uLayer = 0; uLayer < 3; ++uLayer)
        {
            // Setup runs again for each layer, although the view is the same, so one iteration
            // times three setups and 9,000 box tests.
            oCuller.Setup(xCMatrix4::Identity, oData.m_oFrustum, xCVec3::Null, 0.1f, 100.0f);
            for (xCBox3 const& rBox : oData.m_vBoxes)
                uCulled += oCuller.IsBoxCulled(rBox);
        }
        benchmark::DoNotOptimize(uCulled);
    }
    pScene.reset();
}
BENCHMARK(BM_KmCullerSetupAndTests);

// Plain plane-set tests: every occluder in view kept, no pruning.
void BM_PlainPlaneSetTests(benchmark::State& state)
{
    xSCullData oData;
    // Kept between iterations: clear() leaves the vector's capacity in place, so its own storage
    // stops growing after the first round.
    std::vector<xCPlaneSet> vSets;
    for (auto _ : state)
    {
        unsigned uCulled = 0;
        for (unsigned uLayer = 0; uLayer < 3; ++uLayer)
        {
            vSets.clear();
            for (auto const& pOccluder : oData.m_vpOccluders)
                if (!oData.m_oFrustum.IsBoxOutside(pOccluder->GetOccluderBox()))
                {
                    // The set is added first and filled in place, which saves copying a finished
                    // one.
                    vSets.emplace_back();
                    pOccluder->BuildOccluder(vSets.back(), xCVec3::Null);
                }
            for (xCBox3 const& rBox : oData.m_vBoxes)
            {
                // The frustum test comes first and spares the occluder loop for boxes out of view.
                // Otherwise the loop stops at the first set that wholly contains the box; a box
                // covered only by two sets together is not culled.
                bool bCulled = oData.m_oFrustum.IsBoxOutside(rBox);
                for (unsigned u = 0; !bCulled && u < vSets.size(); ++u)
                    bCulled = vSets[u].IsBoxInside(rBox);
                uCulled += bCulled;
            }
        }
        benchmark::DoNotOptimize(uCulled);
    }
}
BENCHMARK(BM_PlainPlaneSetTests);

// --- outline --------------------------------------------------------------

// 5,000 objects: directional lights (another class), hidden omni lights,
// camera-disabled spots, and 20 qualifying omni lights spread among them.
struct xSOutlineData
{
    // This vector owns the objects, while m_vpObjects holds the same objects as the plain pointer
    // array that Process is given. The pointers stay valid because each object has its own
    // allocation.
    std::vector<std::unique_ptr<xCGameObject>> m_vpOwned;
    std::vector<xCGameObject*> m_vpObjects;
    xSOutlineData()
    {
        for (unsigned u = 0; u < 5000; ++u)
        {
            std::unique_ptr<xCGameObject> pObject;
            // Has to be tested first: 750, for example, is also a multiple of 3 and would
            // otherwise become a hidden light. Multiples of 250 below 5,000 give the 20 that
            // qualify.
            if (u % 250 == 0)
            {
                auto pOmni = std::make_unique<xCOmniLightGo>();
                pOmni->SetPos(xCVec3(float(u), 0.0f, 0.0f));
                pObject = std::move(pOmni);
            }
            else if (u % 3 == 0)
            {
                auto pHidden = std::make_unique<xCOmniLightGo>();
                // Right class but hidden, so a filter on the class alone would let it through.
                pHidden->SetVisible(false);
                pObject = std::move(pHidden);
            }
            else if (u % 3 == 1)
            {
                auto pSpot = std::make_unique<xCSpotLightGo>();
                pSpot->SetCameraEnabled(false);
                pObject = std::move(pSpot);
            }
            else
                pObject = std::make_unique<xCDirectionnalLightGo>();
            // The plain pointer is taken before the move, which leaves pObject empty.
            m_vpObjects.push_back(pObject.get());
            m_vpOwned.push_back(std::move(pObject));
        }
    }
};

void BM_KmOutlineProcess(benchmark::State& state)
{
    xStartReflectionForTests();
    xSOutlineData oData;
    auto pScene = std::make_unique<xCKmGameScene>();
    xCKmOutlineBlit& rBlit = pScene->GrabOutlineBlit();
    // The slots are made once, outside the timed loop. Shutdown is called after it, while the
    // scene that handed out the blit still exists.
    rBlit._InitializeSlots();
    xCTBuffer<xCGameObject* const> const oObjects(oData.m_vpObjects.data(), unsigned(oData.m_vpObjects.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(rBlit.Process(*pScene, oObjects));
    rBlit.Shutdown();
    pScene.reset();
}
BENCHMARK(BM_KmOutlineProcess);

void BM_PlainFilteredLightLoop(benchmark::State& state)
{
    xSOutlineData oData;
    // Room for 12 lights, fewer than the 20 that qualify, so the full case is measured too.
    struct xSSlot
    {
        xCVec3 m_vPosition, m_vScale;
    } aSlots[12];
    for (auto _ : state)
    {
        unsigned uUsed = 0;
        for (xCGameObject* pObject : oData.m_vpObjects)
        {
            // Compares the exact class, so an object of a derived class is skipped as well.
            // Passing this test is what makes the cast to xCOmniLightGo below valid.
            if (!pObject->IsVisible() || pObject->GetClassId() != xCOmniLightGo::c_u32MetaClassId)
                continue;
            xCOmniLightGo const& rOmni = static_cast<xCOmniLightGo const&>(*pObject);
            if (!rOmni.IsCameraEnabled() || !rOmni.GetLightCpt().GetForceRenderLayerName().IsEmpty())
                continue;
            // Once 12 slots are filled the remaining 8 lights are passed over, but the loop still
            // goes on to the last object, so the filters run on all 5,000.
            if (uUsed < 12)
            {
                float const fRadius = static_cast<xCGoCptOmniLight const&>(rOmni.GetLightCpt()).GetRadius();
                aSlots[uUsed++] = {rOmni.GetPos(), xCVec3(fRadius, fRadius, fRadius)};
            }
        }
        benchmark::DoNotOptimize(uUsed);
        // Keeps the slot writes alive; uUsed alone would not need the positions and radii.
        benchmark::DoNotOptimize(aSlots);
    }
}
BENCHMARK(BM_PlainFilteredLightLoop);
} // namespace

// --- tile triangles -------------------------------------------------------

#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Math/Volumes/xExtentUnion.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"
#include "Common/Physics/Game/xPhysicStaticExtentGo.h"
#include "Game/Scene/xKmMeshTileTriangleBuilder.h"

namespace
{
// 5,000 walkable boxes on a 100 m by 50 m floor, built for 100 tiles of 10 m by 5 m.
void BM_KmTileTriangles100Tiles(benchmark::State& state)
{
    xStartReflectionForTests();
    auto pScene = std::make_unique<xCKmGameScene>();
    auto pLevel = std::make_unique<xCGameLevel>();
    for (unsigned u = 0; u < 5000; ++u)
    {
        auto* const pGo = new xCPhysicStaticExtentGo();
        pGo->SetExtent(xCExtentUnion(xCVec3(0.4f, 0.4f, 0.4f)));
        pGo->SetGameFlags(1u);
        // One box in the middle of each 1 by 1 cell: u = 234 stands at x = 34.5, z = 2.5. No
        // centre lies on a tile border, so each tile has exactly 50 of them.
        pGo->SetInitialPos(xCVec3(float(u % 100) + 0.5f, 0.0f, float(u / 100) + 0.5f));
        pLevel->AddGameObject(*pGo);
    }
    pScene->AddLevel(*pLevel, false);
    xCKmMeshTileTriangleBuilder oBuilder(*pScene);
    xCDetourNavMeshByTiles oMesh;
    double dTriangles = 0.0;
    unsigned uBuilds = 0;
    for (auto _ : state)
        for (unsigned uTile = 0; uTile < 100; ++uTile)
        {
            // Ten tiles to a row: tile 37 starts at x = 70, z = 15.
            float const fX = float(uTile % 10) * 10.0f, fZ = float(uTile / 10) * 5.0f;
            xCParamInDetourTriangleBuilder oIn;
            oIn.m_pNavMesh = &oMesh;
            oIn.m_b3TileBounds = xCBox3(xCVec3(fX, -5.0f, fZ), xCVec3(fX + 10.0f, 5.0f, fZ + 5.0f));
            // Both parameter objects are new for each tile, so no triangles carry over and the
            // cost of filling an empty output is part of the time.
            xCParamOutDetourTriangleBuilder oOut;
            oBuilder.Build(oIn, oOut);
            dTriangles += double(oOut.GetTrianglesCount());
            ++uBuilds;
        }
    // The mean over all builds, 100 for each iteration. The test on uBuilds covers a run that
    // built nothing.
    state.counters["triangles/tile"] = benchmark::Counter(dTriangles / double(uBuilds ? uBuilds : 1));
    // The level is taken out of the scene before it is deleted, and the scene goes last, so it
    // never holds a deleted level.
    pScene->RemoveLevel(*pLevel);
    pLevel.reset();
    pScene.reset();
}
BENCHMARK(BM_KmTileTriangles100Tiles)->Unit(benchmark::kMillisecond);
} // namespace
