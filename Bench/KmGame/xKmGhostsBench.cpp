// One frame of 20 ghosts among 20 light zones (10 repelling): their
// updates (containment walk, light push in sub-steps, zone tests, heading)
// and the scene's gathering of their feedback, beside plain code doing the
// same arithmetic on plain arrays; and the halt choice over 32 waypoints.
// The ghost frame must allocate nothing once warmed up.
#include "Common/Game/Graphics/xDummyGo.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Curves/xSmooth.h"
#include "Game/Ghosts/xKmGhostGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/Support/xAllocationCountValue.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr unsigned c_uGhosts = 20;
constexpr unsigned c_uLights = 20;
constexpr float c_fDelta = 1.0f / 30.0f;

// Both sides share these tests: the light zone adapter below calls the same Holds and Push as the
// plain loop, so a mismatch between the sides cannot come from the box arithmetic.
struct xSPlainBox
{
    float m_fMinX, m_fMaxX, m_fMinZ, m_fMaxZ;
    bool m_bRepels;
    // The four bounds are inclusive and the height is ignored.
    bool Holds(xCVec3 const& p) const
    {
        return p.m_fX >= m_fMinX && p.m_fX <= m_fMaxX && p.m_fZ >= m_fMinZ && p.m_fZ <= m_fMaxZ;
    }
    // Out through the right side, plus the margin.
    xCVec3 Push(xCVec3 const& p, float margin) const
    {
        // A point at x = -29.5 in the first box, -30 to -29, goes to -28.8 with a margin of 0.2.
        // The boxes stand 2 m apart, so such a push lands in the gap and not in the next box.
        return Holds(p) ? xCVec3(m_fMaxX + margin, p.m_fY, p.m_fZ) : p;
    }
};

// Lights in a row of narrow boxes beyond the ghosts' paths, every other one repelling.
std::vector<xSPlainBox> Lights()
{
    std::vector<xSPlainBox> v;
    // Box 0 spans x from -30 to -29 and box 19 from 27 to 28. The even ones repel, which makes 10
    // of the 20.
    for (unsigned i = 0; i < c_uLights; ++i)
        v.push_back({-30.0f + 3.0f * float(i), -29.0f + 3.0f * float(i), 14.0f, 16.0f, i % 2 == 0});
    return v;
}

// Start i shares its x with target i, so each path runs straight along z: ghost 7 goes from (-5,
// 0, -3) to (-5, 0, 15). The wanted heading is therefore angle 0, which is also where the plain
// side's angles start.
xCVec3 GhostAt(unsigned i) { return xCVec3(-19.0f + 2.0f * float(i), 0.0f, -5.0f + float(i % 5)); }
xCVec3 TargetOf(unsigned i) { return xCVec3(-19.0f + 2.0f * float(i), 0.0f, 15.0f); }

// A hero who never blocks the ghosts' updates and stands still at z = -40. The ghosts start at
// least 35 m away and walk further off, so none comes within the 7 m that would lower the plain
// side's feedback ratio.
class xCBenchHero : public xIKmSceneHero
{
public:
    float GetMaxSanity() const override { return 100.0f; }
    bool CanUseInputs() const override { return true; }
    int GetJournalInputLockCount() const override { return 0; }
    int GetTextPanelLockCount() const override { return 0; }
    int GetMashLockCount() const override { return 0; }
    int GetDetailsCameraLockCount() const override { return 0; }
    bool IsDead() const override { return false; }
    bool IsDeathCinematicEnded() const override { return false; }
    // As the game's hero: from its own values, in one call.
    bool AllowsGhostUpdate(bool) const override { return true; }
    void InstantGameOver() override {}
    xCVec3 GetScenePosition() const override { return xCVec3(0.0f, 0.0f, -40.0f); }
    int GetStashCount() const override { return 0; }
    bool IsMatchBurning(float) const override { return true; }
    float GetCurrentMatchSanityFlow() const override { return 0.0f; }
    void BlowMatch() override {}
};

class xCBenchLightZone : public xIKmSceneLightZone
{
public:
    explicit xCBenchLightZone(xSPlainBox const& box) : m_oBox(box) {}
    bool IsActive() const override { return true; }
    bool ContainsPosition(xCVec3 const& p) const override { return m_oBox.Holds(p); }
    bool GetRepelActive(float) const override { return m_oBox.m_bRepels; }
    xCVec3 RepelPosition(xCVec3 const& p, float margin) const override { return m_oBox.Push(p, margin); }
    float GetSanityFlow() const override { return 1.0f; }
    // The box as 10 m tall around the floor the ghosts walk on, as a zone
    // in a pure-turn frame gives it.
    bool GetBoundingBox(xCBox3& box) const override
    {
        box = xCBox3(xCVec3(m_oBox.m_fMinX, -5.0f, m_oBox.m_fMinZ), xCVec3(m_oBox.m_fMaxX, 5.0f, m_oBox.m_fMaxZ));
        return true;
    }
    xSPlainBox m_oBox;
};

class xCBenchGhost : public xCKmGhostGo
{
protected:
    bool _HasAnimatedMesh() const override { return true; }
};

// The scene, its zones and ghosts walking each to its own far target.
struct xSGhostScene
{
    xSGhostScene()
    {
        xStartReflectionForTests();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->SetHero(&m_oHero);
        m_oSettings._SetScene(m_pScene.get());
        m_oZone._SetScene(m_pScene.get());
        // The plain frame tests the same zone as x and z within 40 of the origin, so the two
        // numbers have to change together.
        m_oZone.GrabExtent().SetBox(xCVec3(40.0f, 5.0f, 40.0f));
        for (xSPlainBox const& rBox : Lights())
        {
            m_vpLights.push_back(std::make_unique<xCBenchLightZone>(rBox));
            m_pScene->RegisterLightZone(*m_vpLights.back());
        }
        // Equal bounds leave one possible halt length. It is far longer than the 200 frames, under
        // 7 s, between two resets.
        m_oSettings.m_fRoamingHaltDurationMin = m_oSettings.m_fRoamingHaltDurationMax = 1000.0f;
        for (unsigned i = 0; i < c_uGhosts; ++i)
        {
            m_vpGhosts.push_back(std::make_unique<xCBenchGhost>());
            xCKmGhostGo& rGhost = *m_vpGhosts.back();
            rGhost._SetScene(m_pScene.get());
            // The links are set directly on the objects, and before GameStart, so the ghost starts
            // with its settings and its zone in place.
            rGhost.m_oSettings._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oSettings);
            rGhost.m_oDarkZone._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oZone);
            rGhost.m_eInitialRoaming = xSKmGhostRoaming::ZoneRandom;
            rGhost.SetInitialPos(GhostAt(i));
            rGhost.GameStart();
        }
        // This comes after the GameStart calls so that the fixed targets replace whatever halt a
        // ghost holds by then. Without it the two sides could walk to different places.
        Reset();
    }
    // The ghosts stop and go while the scene, the zone and the settings still exist. The scene is
    // declared first and so destroyed last, after m_oHero, hence it has to let go of the hero
    // here.
    ~xSGhostScene()
    {
        for (auto& pGhost : m_vpGhosts)
            pGhost->GameStop();
        m_vpGhosts.clear();
        m_pScene->SetHero(nullptr);
    }
    // Sets position and target alone. The heading and turn speed are not written, and the plain
    // side's Reset leaves its own alone too.
    void Reset()
    {
        for (unsigned i = 0; i < c_uGhosts; ++i)
        {
            m_vpGhosts[i]->SetPos(GhostAt(i));
            m_vpGhosts[i]->m_v3HaltTarget = TargetOf(i);
        }
    }
    // All ghosts move before the scene gathers, so the ratio reflects this frame's positions. The
    // result comes back through the reference.
    void Frame(xSTime const& time, float& ratio)
    {
        for (auto& pGhost : m_vpGhosts)
            pGhost->_GameUpdate(time);
        m_pScene->_ComputeWorstGhostForHero(ratio);
    }

    std::unique_ptr<xCKmGameScene> m_pScene;
    xCBenchHero m_oHero;
    xCKmGhostSettingsGo m_oSettings;
    xCKmDarkZoneGo m_oZone;
    std::vector<std::unique_ptr<xCBenchLightZone>> m_vpLights;
    std::vector<std::unique_ptr<xCBenchGhost>> m_vpGhosts;
};

// Declared ahead because both frame benchmarks call it, while its body needs xSPlainGhosts, which
// is defined further down.
bool SidesAgree(benchmark::State& state);

void BM_KmGhostsFrame(benchmark::State& state)
{
    // The check runs on objects of its own before any timing. When it fails it has already marked
    // the state as skipped, so returning is enough.
    if (!SidesAgree(state))
        return;
    xSGhostScene oScene;
    xSTime oTime;
    float fRatio = 0.0f;
    // Warm-up: every lazily grown store has its size.
    for (int i = 0; i < 30; ++i)
    {
        oTime.Increment(c_fDelta);
        oScene.Frame(oTime, fRatio);
    }
    long lAllocations = 0;
    unsigned uFrames = 0;
    for (auto _ : state)
    {
        // A ghost covers at most 1/30 m per frame, so 200 frames take it under 7 m of its 16 to 20
        // m path. Resetting here keeps it walking, never arriving. The reset is timed on both
        // sides, but it sits before the counter is read, so its allocations are not counted.
        if (++uFrames % 200 == 0)
            oScene.Reset();
        oTime.Increment(c_fDelta);
        // The counter is read right around Frame, so the difference holds what the ghosts and the
        // gathering allocated and nothing of the loop itself.
        long const lBefore = g_lBenchAllocations.load();
        oScene.Frame(oTime, fRatio);
        lAllocations += g_lBenchAllocations.load() - lBefore;
        benchmark::DoNotOptimize(fRatio);
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(lAllocations) / double(uFrames ? uFrames : 1));
}
BENCHMARK(BM_KmGhostsFrame);

// The same frame on plain arrays: containment, the sub-stepped push, the
// hero's zone tests, the heading's turn and its quaternion, and the feedback minimum.
struct xSPlainGhosts
{
    xSPlainGhosts() { Reset(); }
    void Reset()
    {
        for (unsigned i = 0; i < c_uGhosts; ++i)
        {
            vPos[i] = GhostAt(i);
            vTarget[i] = TargetOf(i);
        }
    }
    // Advances every ghost by one fixed step and returns the smallest feedback ratio. Each ghost
    // moves first and turns afterwards, so its speed depends on the heading left by the frame
    // before.
    float Frame()
    {
        xCVec3 const vHero(0.0f, 0.0f, -40.0f);
        // The largest float means that no ghost is near. SidesAgree compares ratios exactly, so
        // the scene has to report this same value when nobody is within range.
        float fRatio = 3.4028235e38f;
        for (unsigned i = 0; i < c_uGhosts; ++i)
        {
            xCVec3& p = vPos[i];
            bool bLit = false;
            for (xSPlainBox const& rBox : vLights)
                bLit = bLit || rBox.Holds(p);
            // Neither this flag nor bAttack below is used further, so without these calls the
            // compiler could drop the tests and the plain side would look too fast.
            benchmark::DoNotOptimize(bLit);
            // Zone tests of the hero: height band, box, circle, dark zone.
            float const fDx = vHero.m_fX - p.m_fX, fDz = vHero.m_fZ - p.m_fZ;
            bool const bAttack = std::fabs(p.m_fY - vHero.m_fY) <= 2.0f && std::fabs(fDx) <= 5.0f &&
                                 std::fabs(fDz) <= 5.0f && fDx * fDx + fDz * fDz <= 25.0f &&
                                 std::fabs(vHero.m_fX) <= 40.0f && std::fabs(vHero.m_fZ) <= 40.0f;
            benchmark::DoNotOptimize(bAttack);
            xCVec3 const d = vTarget[i] - p;
            float const fD2 = d.m_fX * d.m_fX + d.m_fZ * d.m_fZ;
            xCVec3 vNew = vTarget[i];
            float const fTargetAngle = std::atan2(d.m_fX, d.m_fZ);
            // Closer than about 1.4 mm the ghost lands on its target, which also keeps the
            // division by fDist away from zero.
            if (fD2 >= 2e-6f)
            {
                float const fDist = std::sqrt(fD2);
                float fError = std::fabs(vAngle[i] - fTargetAngle);
                // Folds the heading error into 0 to half a turn, whichever way round it lies: 6.0
                // becomes about 0.28.
                fError = std::fmod(fError, 6.2831853f);
                fError = fError > 3.14159265f ? 6.2831853f - fError : fError;
                // Speed falls with the heading error: at 0 the step is 1/30 m, at 0.785 half of
                // that, at 1.571 nothing. Beyond that the clamp holds the ghost in place while it
                // turns, where it would otherwise walk backwards.
                float const fStep = std::fmax(0.0f, 1.0f * c_fDelta * (1.0f - 0.63661977f * fError));
                // When the step would pass the target, vNew keeps the target itself, so there is
                // no overshoot.
                if (fStep <= fDist)
                    vNew = p + xCVec3(d.m_fX, 0.0f, d.m_fZ) * (fStep / fDist);
            }
            xCVec3 const vMove = vNew - p;
            float const fLength = vMove.GetNorm();
            // Sub-steps are at most 0.1 m, so a fast move cannot jump over a narrow box: 0.25 m
            // gives 3 of them. At the bench's 1/30 m per frame the count is 1.
            unsigned const uSteps = fLength > 1e-7f ? unsigned(std::ceil(fLength / 0.1f)) : 1u;
            xCVec3 v = p;
            for (unsigned s = 1; s <= uSteps; ++s)
            {
                // A single step takes vNew as it is, free of the rounding of p + vMove. With
                // several, each adds its share to the position already pushed, so a push carries
                // over into the next one.
                v = uSteps == 1 ? vNew : v + vMove * (1.0f / float(uSteps));
                for (xSPlainBox const& rBox : vLights)
                    if (rBox.m_bRepels)
                        v = rBox.Push(v, 0.2f);
            }
            p = v;
            xCSmoothAngleAccelAlgo oTurn(3.0f, 1.0f);
            // The turn object is rebuilt for each ghost, so its speed has to be loaded before
            // Update and stored after it. Otherwise each frame would start turning from rest.
            oTurn.SetSpeed(vSpeed[i]);
            vAngle[i] = oTurn.Update(fTargetAngle, vAngle[i], c_fDelta);
            vSpeed[i] = oTurn.GetSpeed();
            // The heading as a turn about y (the bench's ghosts have no mesh
            // node and no effect runtime, so nothing builds a matrix from it).
            float const fHalf = 0.5f * vAngle[i];
            vHeading[i] = xCQuaternion(0.0f, std::sin(fHalf), 0.0f, std::cos(fHalf));
            float const fHx = p.m_fX - vHero.m_fX, fHz = p.m_fZ - vHero.m_fZ;
            float const fH2 = fHx * fHx + fHz * fHz;
            // Within 5 m the ratio is 0, at 6 m it is 0.5, and it nears 1 at 7 m. The closest
            // ghost decides.
            if (fH2 < 49.0f)
                fRatio = std::fmin(fRatio, std::fmax(0.0f, (std::sqrt(fH2) - 5.0f) / 2.0f));
        }
        return fRatio;
    }

    std::vector<xSPlainBox> const vLights = Lights();
    // The initialisers give the arrays their full size before the constructor's Reset writes into
    // them by index.
    std::vector<xCVec3> vPos = std::vector<xCVec3>(c_uGhosts), vTarget = std::vector<xCVec3>(c_uGhosts);
    std::vector<float> vAngle = std::vector<float>(c_uGhosts, 0.0f), vSpeed = std::vector<float>(c_uGhosts, 0.0f);
    std::vector<xCQuaternion> vHeading = std::vector<xCQuaternion>(c_uGhosts, xCQuaternion::Identity);
};

// Both sides from the same start over a reset's worth of frames: the same
// positions and headings (to the rounding of their sub-step sums) and ratios.
bool SidesAgree(benchmark::State& state)
{
    xSGhostScene oScene;
    xSPlainGhosts oPlain;
    xSTime oTime;
    // The benchmarks reset on frame 200, so 199 frames cover one whole stretch between resets.
    for (unsigned uFrame = 0; uFrame < 199; ++uFrame)
    {
        oTime.Increment(c_fDelta);
        // Cleared each frame, so a gathering that left the ratio unwritten would show as a
        // difference from the plain side's largest float.
        float fRatio = 0.0f;
        oScene.Frame(oTime, fRatio);
        float const fPlainRatio = oPlain.Frame();
        bool bSame = fRatio == fPlainRatio;
        for (unsigned i = 0; i < c_uGhosts; ++i)
        {
            xCVec3 const d = oScene.m_vpGhosts[i]->GetPos() - oPlain.vPos[i];
            xCQuaternion const q = oScene.m_vpGhosts[i]->GetRot();
            // Only y and w are compared, since a turn about y leaves x and z at zero. The test is
            // on the numbers, so the same rotation with all signs flipped would count as
            // different.
            bSame = bSame && std::fabs(d.m_fX) + std::fabs(d.m_fY) + std::fabs(d.m_fZ) < 1e-4f &&
                    std::fabs(q.m_fY - oPlain.vHeading[i].m_fY) + std::fabs(q.m_fW - oPlain.vHeading[i].m_fW) < 1e-4f;
        }
        if (!bSame)
        {
            state.SkipWithError("the ghosts and the plain loop differ");
            return false;
        }
    }
    return true;
}

void BM_PlainGhostsFrame(benchmark::State& state)
{
    if (!SidesAgree(state))
        return;
    xSPlainGhosts oPlain;
    unsigned uFrames = 0;
    for (auto _ : state)
    {
        if (++uFrames % 200 == 0)
            oPlain.Reset();
        float const fRatio = oPlain.Frame();
        benchmark::DoNotOptimize(fRatio);
        // The arrays' addresses are handed out so that the writes into them count as used. The
        // headings are read nowhere else in this loop.
        benchmark::DoNotOptimize(oPlain.vPos.data());
        benchmark::DoNotOptimize(oPlain.vHeading.data());
    }
}
BENCHMARK(BM_PlainGhostsFrame);

// The next halt of a ghost with 32 waypoints among the 20 light zones.
void BM_KmGhostHaltOver32Waypoints(benchmark::State& state)
{
    xSGhostScene oScene;
    xCKmGhostGo& rGhost = *oScene.m_vpGhosts[0];
    rGhost.m_eCurrentRoaming = xSKmGhostRoaming::Waypoints;
    std::vector<std::unique_ptr<xCDummyGo>> vpDummies;
    for (unsigned i = 0; i < 32; ++i)
    {
        rGhost._Ui_AddWaypoint();
        vpDummies.push_back(std::make_unique<xCDummyGo>());
        // Every third waypoint lies at z = 13, outside all boxes. The others lie at 14 or 15 and
        // are lit when their x falls in a box, as -30 and -24 do, so the choice meets both lit and
        // dark candidates.
        vpDummies.back()->SetInitialPos(xCVec3(-30.0f + 2.0f * float(i), 0.0f, 15.0f - float(i % 3)));
        rGhost.m_vpWaypoints[i]->m_pDummy._SetResolved(xSGoPtrResolvingChangeReason::eOther, *vpDummies.back());
    }
    long lAllocations = 0;
    unsigned uCalls = 0;
    for (auto _ : state)
    {
        ++uCalls;
        long const lBefore = g_lBenchAllocations.load();
        // There is no warm-up here, so whatever the first call allocates is part of the average.
        rGhost._ComputeRandomRoamingNextHalt(false);
        lAllocations += g_lBenchAllocations.load() - lBefore;
        benchmark::DoNotOptimize(rGhost.m_v3HaltTarget);
    }
    state.counters["allocs/call"] = benchmark::Counter(double(lAllocations) / double(uCalls ? uCalls : 1));
    // The dummies are declared after the scene and so die before it, while the ghost still holds
    // its waypoints. The links have to be cut first or they would point at destroyed objects.
    for (xCKmGhostWaypoint* pWaypoint : rGhost.m_vpWaypoints)
        pWaypoint->m_pDummy.Unresolve();
}
BENCHMARK(BM_KmGhostHaltOver32Waypoints);
} // namespace
