// Animatics players against plain code: 20 characters, each looping a group
// of three alternates of 40-bone animations with cinematics of 10 blocs, one
// frame of 1/30 s per iteration (re-picks included), beside the same blend
// nodes and cinematic players driven directly with the same weighted draw.
// After a warm-up, the counters report allocations per run (neither should
// make any).
#include "Common/Animation/Animatics/xAnimaticsPlayer.h"
#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xRandom48.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cmath>
#include <memory>
#include <vector>

// Counted by the operator new of xAllocationCount.h, defined in the program's other file.
inline std::atomic<long> g_lBenchAllocations{0};

namespace
{
// Two benchmarks step 20 characters by the same 1/30 s: one set runs through the animatics player,
// the other through a hand-written character that drives a blend node and three cinematics itself.
// Both take their skeleton and animations from Data(), which builds them on first use, and both
// fill their cinematics through the same Fill. RunFrames is common to the two, so warm-up, step
// and allocation count are taken in the same way. Each benchmark reseeds the random generator
// before it builds its characters, because the plain ones already draw a pick while they are being
// constructed.
constexpr unsigned c_uCharacters = 20;
constexpr unsigned c_uBones = 40;
constexpr unsigned c_uBlocs = 10;
// 300 frames of 1/30 s are 10 s of play, several times the longest animation (1.3 s), so loop ends
// and re-picks have occurred before counting starts.
constexpr unsigned c_uWarmUp = 300;
constexpr float c_fStep = 1.0f / 30.0f;
constexpr float c_fBlendIn = 0.2f;
float const c_afDurations[3] = {1.0f, 1.3f, 0.7f};
float const c_afWeights[3] = {1.0f, 2.0f, 1.0f};

class xCIdleCineBloc : public xIDurationCineBloc
{
public:
    xCIdleCineBloc() : xIDurationCineBloc(0.05f) {}
};

// What both sides share: a skeleton, three animations and their cinematics' shape.
struct xSAnimaticsBenchData
{
    xSAnimaticsBenchData()
    {
        xStartReflectionForTests();
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSkeleton->BeginModification();
        for (unsigned i = 0; i < c_uBones; ++i)
        {
            char acName[16];
            std::snprintf(acName, sizeof(acName), "b%u", i);
            m_pSkeleton->_AddBone(xCTStr<char>(acName))._SetParentIndex(i == 0 ? -1 : int(i - 1));
        }
        m_pSkeleton->EndModification();
        for (unsigned a = 0; a < 3; ++a)
        {
            m_apAnims[a] = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
            for (unsigned i = 0; i < c_uBones; ++i)
            {
                xCAnimationTrack& rTrack = m_apAnims[a]->_AddTrack(m_pSkeleton->GetBone(i).GetName());
                // Five keys spread evenly from 0 to the full duration: the 1.3 s animation gets 0,
                // 0.325, 0.65, 0.975 and 1.3. The last key is what puts the end of the track at
                // c_afDurations[a].
                for (unsigned k = 0; k <= 4; ++k)
                {
                    float const t = c_afDurations[a] * float(k) / 4.0f;
                    // h is half the turn around Y, so (0, sin h, 0, cos h) has unit length
                    // whatever h is.
                    float const h = 0.3f * std::sin(t + float(i));
                    rTrack.AddEndKey(t, xCAnimKeyTr(xCQuaternion(0.0f, std::sin(h), 0.0f, std::cos(h)), xCVec3(0.0f, 0.1f, 0.0f)),
                                     false);
                }
            }
            m_apAnims[a]->RecomputeDuration();
        }
    }
    static void Fill(xCCinematic& cinematic)
    {
        cinematic.m_fDuration = 0.0f;
        for (unsigned i = 0; i < c_uBlocs; ++i)
        {
            auto* const pBloc = new xCIdleCineBloc();
            // Starts are 0.07 s apart and a bloc is built with 0.05 s, so spans do not overlap.
            // The last one runs from 0.63 to 0.68 s, which still fits the shortest animation (0.7
            // s).
            pBloc->m_fStartTime = 0.07f * float(i);
            cinematic.AddBloc(*pBloc);
        }
    }

    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCTResourcePtr<xCAnimation> m_apAnims[3];
};

xSAnimaticsBenchData& Data()
{
    // Held through a pointer that is not deleted, so its resource pointers are not released during
    // static destruction at exit.
    static xSAnimaticsBenchData* const s_pData = new xSAnimaticsBenchData();
    return *s_pData;
}

// The plain character: the blend node, the three cinematics and the re-pick written out.
class xCPlainCharacter
{
public:
    xCPlainCharacter()
    {
        m_oNode.SetSkeleton(Data().m_pSkeleton);
        // The callback is bound to this address, so a character must stay where it was built. The
        // benchmark keeps each one behind a unique_ptr: growth of the vector moves only the
        // pointers.
        m_oNode.m_oNotifyCallback = xCAnimBlendNode::xTNotifyCallback(this, &xCPlainCharacter::OnNotify);
        for (auto& rCinematic : m_aoCinematics)
            xSAnimaticsBenchData::Fill(rCinematic);
        Play(_Pick(), 0.0f);
    }
    void Update(xSTime const& step)
    {
        // Taken before the node advances: its update can call OnNotify, and Play then changes
        // m_uCurrent.
        unsigned const uPlaying = m_uCurrent;
        xCTResourcePtr<xCAnimation> const& rAnim = Data().m_apAnims[uPlaying];
        float const D = rAnim->GetDuration();
        xCCinematicPlayer& rCine = m_aoCinematics[uPlaying].GetPlayer();
        float const c = rCine.GetCurTime();
        int iWraps = 0;
        m_oNode.Update(step, iWraps);
        // A re-pick happened inside the node's update. Play has already stopped the old cinematic
        // and restarted the new one, so there is nothing left to step. A re-pick of the same index
        // leaves m_uCurrent alone and goes on below.
        if (m_uCurrent != uPlaying)
            return;
        float a = m_oNode.GetAnimationTime(rAnim);
        a = a <= 0.0f ? 0.0f : (a >= D ? D : a);
        xSTime oCine;
        // On a wrap the cinematic first plays out its tail, then restarts and advances to the new
        // animation time. With D = 1.0, c = 0.98 and a step of 1/30, the animation lands near
        // 0.013: the cinematic gets 0.02, a restart, then 0.013.
        if (iWraps != 0)
        {
            oCine.m_fDelta = std::fmax(0.0f, D - c);
            rCine.Update(oCine);
            rCine.Restart(true, 0.0f, false);
            oCine.m_fDelta = a;
            rCine.Update(oCine);
            return;
        }
        // The step is the distance to the animation's time, not the frame's delta, so the
        // cinematic follows the animation; fmax keeps it from going backwards.
        oCine.m_fDelta = std::fmax(0.0f, a - c);
        rCine.Update(oCine);
    }

private:
    void OnNotify(xCTResourcePtr<xCAnimation> const&, float) { Play(_Pick(), c_fBlendIn); }
    unsigned _Pick() const
    {
        // Weighted draw by subtraction. The weights sum to 4 and the draw is a multiple of 0.001
        // below 1. A draw of 0.5 gives x = 2, then 1 after the first weight, then -1 after the
        // second: index 1. A draw of 0.9 gives 3.6, 2.6, 0.6: index 2.
        float fSum = c_afWeights[0] + c_afWeights[1] + c_afWeights[2];
        float x = fSum * (float(static_cast<unsigned long>(xRandom48()) % 1000u) * 0.001f);
        x -= c_afWeights[0];
        if (x <= 0.0f)
            return 0;
        x -= c_afWeights[1];
        return x <= 0.0f ? 1u : 2u;
    }
    void Play(unsigned index, float blendTime)
    {
        // Picking the playing alternate again changes nothing: the looping animation and its
        // cinematic carry on without a blend.
        if (index == m_uCurrent)
            return;
        if (m_uCurrent < 3)
            m_aoCinematics[m_uCurrent].GetPlayer().Stop();
        m_uCurrent = index;
        float const D = Data().m_apAnims[index]->GetDuration();
        float const fNotify = -(D < c_fBlendIn ? D : c_fBlendIn);
        m_oNode.BlendAnimation(
            xCAnimationPlay(Data().m_apAnims[index], true, xSRootMotion::eNone, 0.0f, 1.0f, fNotify), blendTime);
        m_aoCinematics[index].GetPlayer().Restart(true, 0.0f, false);
    }

    xCAnimBlendNode m_oNode;
    xCCinematic m_aoCinematics[3];
    // 3 is one past the last index and means that nothing plays yet. It lets the first Play pass
    // its equality test for each possible pick and skip the stop.
    unsigned m_uCurrent = 3;
};

std::unique_ptr<xCAnimaticsPlayer> NewPlayer()
{
    auto pPlayer = std::make_unique<xCAnimaticsPlayer>();
    pPlayer->SetInternalGroupsCount(1);
    pPlayer->GrabAnimBlendNode().SetSkeleton(Data().m_pSkeleton);
    xCAnimaticsGroup& rGroup = *pPlayer->m_oAnimaticSet.m_vpInternalGroups[0];
    rGroup.SetBlendInDuration(c_fBlendIn);
    for (unsigned i = 0; i < 3; ++i)
    {
        // Alternate 0 is already there in the group, so only the other two are added.
        xCAlternateAnimatic& rAlt = i == 0 ? *rGroup.GetAlternate(0) : *rGroup.AddAlternate();
        rAlt.m_pAnimation = Data().m_apAnims[i];
        xSAnimaticsBenchData::Fill(rAlt.m_oCinematic);
        rGroup.SetDefaultProbability(i, c_afWeights[i]);
    }
    rGroup.ResetProbabilitiesToDefault();
    pPlayer->GrabAnimaticSet().Load(xCRscRequest::Default);
    pPlayer->BlendAnimatic(0, xCAnimPlayParam::Loop, xCAnimaticsPlayer::c_fGroupBlendTime);
    return pPlayer;
}

// Elements are used through ->, so the vector must hold pointers or smart pointers.
template <class TCharacter>
void RunFrames(benchmark::State& state, std::vector<TCharacter>& characters)
{
    xSTime oStep;
    oStep.m_fDelta = c_fStep;
    for (unsigned i = 0; i < c_uWarmUp; ++i)
        for (auto& rCharacter : characters)
            rCharacter->Update(oStep);
    // Read after the warm-up, so setup and first-use allocations stay out. The counter is the
    // total over all timed iterations, not a mean per frame.
    long const lBefore = g_lBenchAllocations.load();
    for (auto _ : state)
        for (auto& rCharacter : characters)
            rCharacter->Update(oStep);
    state.counters["allocations"] = double(g_lBenchAllocations.load() - lBefore);
}

void BM_AnimaticsPlayers(benchmark::State& state)
{
    xSeedRandom48(1);
    std::vector<std::unique_ptr<xCAnimaticsPlayer>> vPlayers;
    for (unsigned i = 0; i < c_uCharacters; ++i)
        vPlayers.push_back(NewPlayer());
    RunFrames(state, vPlayers);
    for (auto& pPlayer : vPlayers)
        pPlayer->ClearCurrentAnimaticsGroup();
}
BENCHMARK(BM_AnimaticsPlayers);

void BM_PlainAnimatics(benchmark::State& state)
{
    xSeedRandom48(1);
    std::vector<std::unique_ptr<xCPlainCharacter>> vCharacters;
    for (unsigned i = 0; i < c_uCharacters; ++i)
        vCharacters.push_back(std::make_unique<xCPlainCharacter>());
    RunFrames(state, vCharacters);
}
BENCHMARK(BM_PlainAnimatics);
} // namespace
