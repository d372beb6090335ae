// Skeletal animation against plain code: one frame of 10 characters of 40
// bones, half of them cross-fading, through blend nodes and world poses,
// beside a plain GLM loop that samples the same keys (binary search, slerp,
// matrix products); and loading 50 animations of 40 tracks and 100 keys
// quantised against plain, in time and bytes. Counters report the engine's
// allocations per frame after warm-up (both should stay 0).
#include "Common/Animation/Skeletal/xAnimBlendNode.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Support/xAllocationCount.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Ten characters of 40 bones are advanced one frame per iteration, once through blend nodes and
// world poses and once by a hand-written sampler; a third benchmark times loading animations from
// memory. xSCharacters builds the engine side, and xSPlain copies its keys out of those same
// animations, so both sides sample identical data. In both, odd-numbered characters mix two
// animations and even ones play a single one. FillAnimation supplies the keys for the frame and
// the load benchmarks alike.
constexpr unsigned c_uBones = 40;
constexpr unsigned c_uCharacters = 10;
constexpr unsigned c_uKeys = 100;

// Skeleton and tracks both take their names from here, so a track and its bone carry the same
// name.
std::string BoneName(unsigned i) { return "Rig:Bone" + std::to_string(i); }

xCTResourcePtr<xCSkeleton> MakeSkeleton()
{
    xCTResourcePtr<xCSkeleton> p = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    p->BeginModification();
    // Each bone hangs off the one before it, and bone 0 gets -1 for no parent. The result is a
    // chain, which xSPlain::Frame relies on.
    for (unsigned i = 0; i < c_uBones; ++i)
        p->_AddBone(xCTStr<char>(BoneName(i).c_str()))._SetParentIndex(int(i) - 1);
    p->EndModification();
    return p;
}

void FillAnimation(xCAnimation& animation, float phase)
{
    // Tracks are added in bone order; xSPlain reads track b as bone b.
    for (unsigned b = 0; b < c_uBones; ++b)
    {
        xCAnimationTrack& rTrack = animation._AddTrack(xCTStr<char>(BoneName(b).c_str()));
        for (unsigned k = 0; k < c_uKeys; ++k)
        {
            // 30 keys per second: the last of the 100 lies at 99 / 30 = 3.3 s. Times do not depend
            // on the phase, so all animations share the same length.
            float const t = float(k) / 30.0f;
            // a serves as half the turn around X, within 0.5 either way, and also as the Z
            // position. The phase shifts the curve so that two animations differ in their values.
            float const a = 0.5f * std::sin(t * 3.0f + phase + float(b));
            rTrack.AddEndKey(t, xCAnimKeyTr(xCQuaternion(std::sin(a), 0.0f, 0.0f, std::cos(a)), xCVec3(0.0f, 0.1f, a)),
                             false);
        }
    }
    animation.RecomputeDuration();
}

xCTResourcePtr<xCAnimation> MakeAnimation(float phase)
{
    xCTResourcePtr<xCAnimation> p = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    FillAnimation(*p, phase);
    return p;
}

struct xSCharacters
{
    xSCharacters()
    {
        // Must come before the skeleton and animations are requested.
        xStartReflectionForTests();
        m_pSkeleton = MakeSkeleton();
        m_apAnimations[0] = MakeAnimation(0.0f);
        m_apAnimations[1] = MakeAnimation(1.0f);
        m_vNodes.resize(c_uCharacters);
        m_vPoses.resize(c_uCharacters);
        for (unsigned c = 0; c < c_uCharacters; ++c)
        {
            m_vNodes[c].SetSkeleton(m_pSkeleton);
            m_vNodes[c].BlendAnimation(xCAnimationPlay(m_apAnimations[0], xCAnimPlayParam::Loop), 0.0f);
            // Half of them fade to the other animation over a long blend.
            if (c % 2)
            {
                int iLoops = 0;
                m_vNodes[c].Update(0.1f, iLoops);
                // At 1/30 s per frame a blend of 1e6 s would take 30 million frames, so these
                // characters stay in the cross-fade while they are measured.
                m_vNodes[c].BlendAnimation(xCAnimationPlay(m_apAnimations[1], xCAnimPlayParam::Loop), 1e6f);
            }
        }
    }
    void Frame()
    {
        for (unsigned c = 0; c < c_uCharacters; ++c)
        {
            int iLoops = 0;
            m_vNodes[c].Update(1.0f / 30.0f, iLoops);
            // The world poses are members kept from frame to frame, so their storage can be reused
            // after the first one.
            m_vNodes[c].GetOutputPose().ComputeWorldPose(m_vPoses[c], *m_pSkeleton);
        }
    }

    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCTResourcePtr<xCAnimation> m_apAnimations[2];
    std::vector<xCAnimBlendNode> m_vNodes;
    std::vector<xCWorldAnimPose> m_vPoses;
};

// The same keys in plain arrays, sampled by hand.
struct xSPlain
{
    // Three parallel arrays: the same index in each belongs to the same key.
    struct xSTrack
    {
        std::vector<float> m_vTimes;
        std::vector<glm::quat> m_vRotations;
        std::vector<glm::vec3> m_vPositions;
    };

    explicit xSPlain(xSCharacters const& characters)
    {
        for (unsigned a = 0; a < 2; ++a)
            for (unsigned b = 0; b < c_uBones; ++b)
            {
                xCAnimationTrack const& rTrack = characters.m_apAnimations[a]->GetTrack(b);
                xSTrack& rOut = m_aTracks[a][b];
                for (unsigned k = 0; k < rTrack.GetKeyCount(); ++k)
                {
                    xCAnimKeyTr const& rKey = rTrack.GetKeys()[k];
                    rOut.m_vTimes.push_back(rTrack.GetTimes()[k]);
                    // The GLM constructor takes w first, then x, y and z.
                    rOut.m_vRotations.push_back(
                        glm::quat(rKey.m_qRotation.m_fW, rKey.m_qRotation.m_fX, rKey.m_qRotation.m_fY, rKey.m_qRotation.m_fZ));
                    rOut.m_vPositions.emplace_back(rKey.m_v3Position.m_fX, rKey.m_v3Position.m_fY, rKey.m_v3Position.m_fZ);
                }
            }
        m_vTimes.assign(c_uCharacters, 0.1f);
        // One flat array: bone b of character c is at c * c_uBones + b.
        m_vPoses.assign(c_uCharacters * c_uBones, glm::mat4(1.0f));
    }
    // Needs at least two keys with rising times, and t between the first and the last. For t =
    // 1.05 s with keys every 1/30 s, the search ends at keys 31 and 32 and f is 0.5.
    static void Sample(xSTrack const& track, float t, glm::quat& rotation, glm::vec3& position)
    {
        std::size_t lo = 0;
        std::size_t hi = track.m_vTimes.size() - 1;
        // Keeps the time at lo at or below t and the time at hi above it, and stops when they are
        // neighbours. For 100 keys that is at most seven halvings.
        while (hi - lo > 1)
        {
            std::size_t const mid = (lo + hi) / 2;
            (t < track.m_vTimes[mid] ? hi : lo) = mid;
        }
        float const f = (t - track.m_vTimes[lo]) / (track.m_vTimes[hi] - track.m_vTimes[lo]);
        rotation = glm::slerp(track.m_vRotations[lo], track.m_vRotations[hi], f);
        position = glm::mix(track.m_vPositions[lo], track.m_vPositions[hi], f);
    }
    void Frame()
    {
        // The first track can stand for all of them because every track has the same key times.
        float const fDuration = m_aTracks[0][0].m_vTimes.back();
        for (unsigned c = 0; c < c_uCharacters; ++c)
        {
            // The remainder stays below the last key's time, which Sample needs to find a key on
            // either side.
            m_vTimes[c] = std::fmod(m_vTimes[c] + 1.0f / 30.0f, fDuration);
            // Reset for each character so that its first bone has no parent. Afterwards the
            // previous bone is the parent, and pointing into m_vPoses is sound because the vector
            // is not resized here.
            glm::mat4 const* pParent = nullptr;
            for (unsigned b = 0; b < c_uBones; ++b)
            {
                glm::quat q;
                glm::vec3 p;
                Sample(m_aTracks[0][b], m_vTimes[c], q, p);
                // The same odd characters that cross-fade on the engine side; here the mix is
                // fixed at one half, sampled at the same time in both animations.
                if (c % 2)
                {
                    glm::quat q2;
                    glm::vec3 p2;
                    Sample(m_aTracks[1][b], m_vTimes[c], q2, p2);
                    q = glm::slerp(q, q2, 0.5f);
                    p = glm::mix(p, p2, 0.5f);
                }
                glm::mat4 m = glm::mat4_cast(q);
                m[3] = glm::vec4(p, 1.0f);
                glm::mat4& rOut = m_vPoses[c * c_uBones + b];
                rOut = pParent ? *pParent * m : m;
                pParent = &rOut;
            }
        }
    }

    xSTrack m_aTracks[2][c_uBones];
    std::vector<float> m_vTimes;
    std::vector<glm::mat4> m_vPoses;
};

void BM_BlendNodesFrame(benchmark::State& state)
{
    xSCharacters oCharacters;
    for (int i = 0; i < 10; ++i)
        oCharacters.Frame();
    // Both totals are read after ten untimed frames, so what the nodes and poses allocate on first
    // use is left out.
    long const lNew = g_lBenchAllocations.load();
    xUInt32 const u32Bytes = g_sTotalAlloc;
    for (auto _ : state)
    {
        oCharacters.Frame();
        benchmark::DoNotOptimize(oCharacters.m_vPoses[0].m_vm4Matrices.GetData());
    }
    state.counters["allocations"] = double(g_lBenchAllocations.load() - lNew);
    state.counters["allocated_bytes"] = double(g_sTotalAlloc - u32Bytes);
}
BENCHMARK(BM_BlendNodesFrame);

void BM_PlainGlmFrame(benchmark::State& state)
{
    // Only a source of keys here: its Frame is not called.
    xSCharacters const oCharacters;
    xSPlain oPlain(oCharacters);
    for (auto _ : state)
    {
        oPlain.Frame();
        benchmark::DoNotOptimize(oPlain.m_vPoses.data());
    }
}
BENCHMARK(BM_PlainGlmFrame);

// 50 animations of 40 tracks and 100 keys: load time, bytes in the counters.
void BM_LoadAnimations(benchmark::State& state)
{
    xStartReflectionForTests();
    // Argument 0 saves the plain key format, argument 1 the quantised one.
    bool const bQuantised = state.range(0) != 0;
    std::vector<xCMemoryBinaryStream> vFiles(50);
    double dBytes = 0.0;
    // All files are written before the timed loop, so saving costs nothing in the result. The size
    // is summed over the fifty of them.
    for (unsigned i = 0; i < vFiles.size(); ++i)
    {
        xCAnimation oAnimation;
        FillAnimation(oAnimation, float(i));
        oAnimation.SetSerializationFormat(bQuantised ? xSAnimationKeyFormat::eF2A2 : xSAnimationKeyFormat::ePlain);
        xISerializable::SaveContentToBinaryStream(oAnimation, vFiles[i]);
        dBytes += double(vFiles[i].GetContent().GetCount());
    }
    for (auto _ : state)
        for (xCMemoryBinaryStream& rFile : vFiles)
        {
            // Each iteration reads the same streams again, so each must go back to its start
            // first.
            rFile.SeekToBeginning();
            // A fresh animation per load: its construction and destruction are part of the
            // measured time.
            xCAnimation oAnimation;
            benchmark::DoNotOptimize(xISerializable::LoadContentFromBinaryStream(oAnimation, rFile));
        }
    state.counters["bytes"] = dBytes;
}
BENCHMARK(BM_LoadAnimations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
