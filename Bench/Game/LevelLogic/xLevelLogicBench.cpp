// The detector step of a scene against hand-written loops over a
// std::vector doing the same frame transform and extent test (over compact
// records, and over the detectors themselves), and the
// spatialised broadcast over a scene's objects against the same delivery
// over a plain list of its receivers.
#include "Common/Game/LevelLogic/xDetectorGo.h"
#include "Common/Game/LevelLogic/xSpatiatializedEventGameCall.h"
#include "Common/Game/LevelLogic/xSpatiatializedEventReceiverGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// Outside an unnamed namespace, so that its position stays a virtual call.
class xCBenchTargetGo : public xCGameObject
{
public:
    xCVec3 GetPos() const override { return m_v3Pos; }
    void SetPos(xCVec3 const& pos) override { m_v3Pos = pos; }

    xCVec3 m_v3Pos;
};

namespace
{
constexpr unsigned c_uDetectors = 1000;

// Each target moves along x through its detector's box: inside two frames of four.
float TargetX(unsigned target, unsigned frame) { return float((target + frame) % 4) * 0.75f - 0.5f; }

// A started scene of one level: the detectors and one target for each.
struct xSDetectorScene
{
    xSDetectorScene()
    {
        xQuaternionTurn.SetFromEuler(xCVec3(0.0f, 0.3f, 0.0f));
        for (unsigned i = 0; i < c_uDetectors; ++i)
        {
            std::string const sTarget = "t" + std::to_string(i);
            xCBenchTargetGo* const pTarget = new xCBenchTargetGo();
            pTarget->SetGoName(xCTStr<char>(sTarget.c_str()));
            xCDetectorGo* const pDetector = new xCDetectorGo();
            pDetector->SetInitialRot(xQuaternionTurn);
            pDetector->SetTargetPtrName(xCTStr<char>(("level:" + sTarget).c_str()));
            m_oLevel.AddGameObject(*pTarget);
            m_oLevel.AddGameObject(*pDetector);
            m_vpTargets.push_back(pTarget);
            m_vpDetectors.push_back(pDetector);
        }
        m_oScene.AddLevel(m_oLevel, false);
        m_oScene.GameStart();
    }
    ~xSDetectorScene()
    {
        m_oScene.GameStop();
        m_oScene.RemoveLevel(m_oLevel);
    }
    void MoveTargets(unsigned frame)
    {
        for (unsigned i = 0; i < c_uDetectors; ++i)
            m_vpTargets[i]->m_v3Pos = xCVec3(TargetX(i, frame), 0.0f, 0.0f);
    }

    xCQuaternion xQuaternionTurn;
    xCGameScene m_oScene;
    xCGameLevel m_oLevel;
    std::vector<xCBenchTargetGo*> m_vpTargets;
    std::vector<xCDetectorGo*> m_vpDetectors;
};

void BM_DetectorStep(benchmark::State& state)
{
    xStartReflectionForTests();
    xSDetectorScene oScene;
    xSTime oTime{0.016f, 1.0f};
    unsigned uFrame = 0;
    for (auto _ : state)
    {
        oScene.MoveTargets(uFrame++);
        oTime.Increment(0.016f);
        oScene.m_oScene.GrabScheduler().Run(oTime);
    }
    benchmark::DoNotOptimize(oScene.m_vpDetectors.front()->IsInside());
    state.SetItemsProcessed(state.iterations() * c_uDetectors);
}
BENCHMARK(BM_DetectorStep);

// The yardstick: the same transform, test and flag over a vector of plain records.
void BM_DetectorPlainLoop(benchmark::State& state)
{
    xStartReflectionForTests();
    xSDetectorScene oScene;
    struct xSRecord
    {
        xCVec3 m_v3Pos, m_v3X, m_v3Y, m_v3Z;
        xCExtentUnion m_oExtent;
        xCGameObject const* m_pTarget;
        bool m_bInside;
        unsigned m_uEvents;
    };
    std::vector<xSRecord> vRecords;
    for (unsigned i = 0; i < c_uDetectors; ++i)
    {
        xCDetectorGo const& rDetector = *oScene.m_vpDetectors[i];
        vRecords.push_back({rDetector.GetPos(), rDetector.GetAxisX(), rDetector.GetAxisY(), rDetector.GetAxisZ(),
                            rDetector.m_oExtent, oScene.m_vpTargets[i], false, 0});
    }
    unsigned uFrame = 0;
    for (auto _ : state)
    {
        oScene.MoveTargets(uFrame++);
        for (xSRecord& rRecord : vRecords)
        {
            xCVec3 const vOffset = rRecord.m_pTarget->GetPos() - rRecord.m_v3Pos;
            xCVec3 const vLocal(vOffset.Dot(rRecord.m_v3X), vOffset.Dot(rRecord.m_v3Y), vOffset.Dot(rRecord.m_v3Z));
            bool const bInside = rRecord.m_oExtent.ContainsPoint(vLocal);
            rRecord.m_uEvents += (bInside ? 1u : 0u) + (bInside != rRecord.m_bInside ? 1u : 0u);
            rRecord.m_bInside = bInside;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(vRecords.front().m_uEvents);
    state.SetItemsProcessed(state.iterations() * c_uDetectors);
}
BENCHMARK(BM_DetectorPlainLoop);

// The same test over a vector of the detectors themselves: what the step
// and the signals add, their objects' memory left as it is.
void BM_DetectorPointerLoop(benchmark::State& state)
{
    xStartReflectionForTests();
    xSDetectorScene oScene;
    std::vector<xCDetectorGo const*> const vpDetectors(oScene.m_vpDetectors.begin(), oScene.m_vpDetectors.end());
    std::vector<unsigned char> vInside(vpDetectors.size(), 0);
    unsigned uFrame = 0;
    unsigned uEvents = 0;
    for (auto _ : state)
    {
        oScene.MoveTargets(uFrame++);
        for (size_t i = 0; i < vpDetectors.size(); ++i)
        {
            xCDetectorGo const& rDetector = *vpDetectors[i];
            xCGameObject const* const pTarget = rDetector.GetTarget();
            xCVec3 const vOffset = pTarget->GetPos() - rDetector.GetPos();
            xCVec3 const vLocal(vOffset.Dot(rDetector.GetAxisX()), vOffset.Dot(rDetector.GetAxisY()),
                                vOffset.Dot(rDetector.GetAxisZ()));
            bool const bInside = rDetector.GetExtent().ContainsPoint(vLocal);
            uEvents += (bInside ? 1u : 0u) + (bInside != (vInside[i] != 0) ? 1u : 0u);
            vInside[i] = bInside ? 1 : 0;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(uEvents);
    state.SetItemsProcessed(state.iterations() * c_uDetectors);
}
BENCHMARK(BM_DetectorPointerLoop);

constexpr unsigned c_uSceneObjects = 5000;
constexpr unsigned c_uReceivers = 100;

// A scene of 5,000 objects, one in 50 a receiver, spread on a line.
struct xSBroadcastScene
{
    xSBroadcastScene()
    {
        for (unsigned i = 0; i < c_uSceneObjects; ++i)
        {
            if (i % (c_uSceneObjects / c_uReceivers) == 0)
            {
                xCSpatiatializedEventReceiverGo* const pReceiver = new xCSpatiatializedEventReceiverGo();
                pReceiver->SetInitialPos(xCVec3(float(i) * 0.01f, 0.0f, 0.0f));
                m_oLevel.AddGameObject(*pReceiver);
                m_vpReceivers.push_back(pReceiver);
            }
            else
                m_oLevel.AddGameObject(*new xCBenchTargetGo());
        }
        m_oScene.AddLevel(m_oLevel, false);
        m_oScene.GameStart();
    }
    ~xSBroadcastScene()
    {
        m_oScene.GameStop();
        m_oScene.RemoveLevel(m_oLevel);
    }

    xCGameScene m_oScene;
    xCGameLevel m_oLevel;
    std::vector<xCSpatiatializedEventReceiverGo*> m_vpReceivers;
};

void BM_SpatialisedBroadcast(benchmark::State& state)
{
    xStartReflectionForTests();
    xSBroadcastScene oScene;
    xCTStr<char> const sMessage = "bell"_xs;
    for (auto _ : state)
        xCSpatiatializedEventGameCall::Broadcast(oScene.m_oScene, xCVec3(25.0f, 0.0f, 0.0f), 10.0f, sMessage);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpatialisedBroadcast);

// What a registry of receivers would save: the same delivery over their list alone.
void BM_SpatialisedReceiverList(benchmark::State& state)
{
    xStartReflectionForTests();
    xSBroadcastScene oScene;
    xCTStr<char> const sMessage = "bell"_xs;
    for (auto _ : state)
        for (xCSpatiatializedEventReceiverGo* pReceiver : oScene.m_vpReceivers)
            pReceiver->OnMessage(xCVec3(25.0f, 0.0f, 0.0f), 10.0f, sMessage);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpatialisedReceiverList);
} // namespace
