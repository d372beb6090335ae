// What the visual-effect tests share: a sub-effect kind that records every
// call its runtimes get, a graph with its own scheduler and a node in it,
// particle sub-effects that emit at once, and a time line with control and
// event blocs.
#pragma once

#include "Common/Animation/Blocs/xVfxControlCineBloc.h"
#include "Common/Animation/Blocs/xVfxEventCineBloc.h"
#include "Common/Effects/Emitters/x3dParticleEmitterPoint.h"
#include "Common/Effects/Vfx/xScheduledVfx.h"
#include "Common/Effects/Vfx/xVisualEffect.h"
#include "Common/Effects/Vfx/xVisualEffectParticle.h"
#include "Common/Effects/Vfx/xVisualEffectSound.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xVfxTest
{
// Every call of every recording runtime, as "name:call", in order.
std::vector<std::string>& Log();

// Supplies the recording sub-effect, the builder helpers and the fixture that the visual-effect
// tests run on. A pool synchronised from a list with a recording setting gets its runtime class
// through GetRuntimeClass, and the runtime's calls land in the one shared Log() under the
// setting's name. The Add helpers allocate an object, fill it in, hand it to the list or cinematic
// and return a reference for further changes. SetUp empties the log and builds the graph, after
// which Step and Run move the clock and the scheduler together.
class xCRecordingVfxSetting : public xIVisualEffectSetting
{
    xMETA_CLASS(xCRecordingVfxSetting, xIVisualEffectSetting, 0x7E5F0101u);

public:
    xIMetaClass* GetRuntimeClass() const override;
    void DebugDrawAt(xCMatrix4 const&, xCImRenderer&, xCDebugDrawInfo const&) const override {}
    void ComputeWorldBoxAt(xCMatrix4 const&, xCOBox3&) const override {}
};

// Keeps the last node and scene it was given besides logging the calls, so a test can check the
// state as well as the order. Detach clears the node but leaves the scene.
class xCRecordingVfx : public xIVisualEffect
{
    xMETA_CLASS(xCRecordingVfx, xIVisualEffect, 0x7E5F0102u);

public:
    void Attach(xI3dGraphNode& node) override
    {
        m_pNode = &node;
        Record("Attach");
    }
    void Detach() override
    {
        m_pNode = nullptr;
        Record("Detach");
    }
    void SetTransform(xCMatrix4 const&) override { Record("SetTransform"); }
    void Start(xSTime const&) override { Record("Start"); }
    // The flag is part of the entry, so a search for plain "R:Stop" finds nothing.
    void Stop(bool immediate) override { Record(immediate ? "Stop(true)" : "Stop(false)"); }
    void SetContextScene(xCGameScene* scene) override
    {
        m_pScene = scene;
        Record("SetContextScene");
    }
    void Record(char const* call) const
    {
        // The name is read at each call, not stored; a runtime without settings logs "?:Attach"
        // instead of reading through null.
        xIVisualEffectSetting const* const pSetting = static_cast<xIVisualEffectSetting const*>(m_pSettings);
        Log().push_back(std::string(pSetting ? pSetting->GetName().Sz() : "?") + ":" + call);
    }

    xI3dGraphNode* m_pNode = nullptr;
    xCGameScene* m_pScene = nullptr;
};

// Matches whole entries only: "R:Attach" does not count "R2:Attach".
inline unsigned Count(char const* entry)
{
    unsigned uCount = 0;
    for (std::string const& rEntry : Log())
        uCount += rEntry == entry;
    return uCount;
}

inline xCRecordingVfxSetting& AddRecording(xCVisualEffectSettings& list, char const* name)
{
    auto* const pSetting = new xCRecordingVfxSetting();
    pSetting->SetName(xCTStr<char>(name));
    list.AddSetting(*pSetting);
    return *pSetting;
}

// A point emitter of short-lived particles (0.2 s), 60 a second, no renderer.
inline xCVisualEffectParticleSetting& AddParticle(xCVisualEffectSettings& list, char const* name)
{
    auto* const pSetting = new xCVisualEffectParticleSetting();
    pSetting->SetName(xCTStr<char>(name));
    auto* const pEmitter = new xC3dParticleEmitterPointSettings();
    // Equal bounds give every particle the same life, so at 60 a second about 12 are alive once
    // emission is steady, and all are gone 0.2 s after it ends.
    pEmitter->m_oLifeTime = xCFloatInterval(0.2f, 0.2f);
    pEmitter->m_fEmissionRate = 60.0f;
    pSetting->m_oEffectSetting.m_oEmitSettings.AddSetting(*pEmitter);
    list.AddSetting(*pSetting);
    return *pSetting;
}

inline xCVisualEffectSoundSetting& AddSound(xCVisualEffectSettings& list, char const* name, bool flat)
{
    auto* const pSetting = new xCVisualEffectSoundSetting();
    pSetting->SetName(xCTStr<char>(name));
    pSetting->m_oSoundDesc.m_b2d = flat;
    list.AddSetting(*pSetting);
    return *pSetting;
}

// The bloc covers start to start + duration: 0.25 and 0.5 give 0.25 to 0.75.
inline xCVfxControlCineBloc& AddControl(xCCinematic& cine, char const* name, float start, float duration)
{
    auto* const pBloc = new xCVfxControlCineBloc();
    pBloc->SetVfxName(xCTStr<char>(name));
    pBloc->m_fStartTime = start;
    pBloc->SetDuration(duration);
    cine.AddBloc(*pBloc);
    return *pBloc;
}

// Sets no duration, so the bloc keeps its own. The event's name is the bloc's name, where a
// control bloc has a separate VFX name.
inline xCVfxEventCineBloc& AddEvent(xCCinematic& cine, char const* name, float start)
{
    auto* const pBloc = new xCVfxEventCineBloc();
    pBloc->m_sBlocName = xCTStr<char>(name);
    pBloc->m_fStartTime = start;
    cine.AddBloc(*pBloc);
    return *pBloc;
}

// Counts the named events it is given.
class xCEventCounter : public xIGameNamedEventReceiver
{
public:
    void OnGameNamedEvent(xCGameNamedEvent const& event) override { m_vNames.push_back(event.GetName().Sz()); }
    void OnEndCall(xCScheduledVfx&) { ++m_uEnds; }

    std::vector<std::string> m_vNames;
    unsigned m_uEnds = 0;
};

// A graph whose scheduler the test runs, with one node under its root.
// The effects declared after the graph go first, leaving its nodes.
class xCVfxFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        Log().clear();
        m_oGraph.SetScheduler(&m_oScheduler);
        m_pNode = new xCBasic3dGraphNode();
        m_oGraph.GrabRootNode().AttachChild(*m_pNode);
        m_pOther = new xCBasic3dGraphNode();
        m_oGraph.GrabRootNode().AttachChild(*m_pOther);
        m_oGraph.ForceUpdateAllNodes();
    }
    void Step(float delta = 0.1f)
    {
        // Time moves first, so the first run of the scheduler sees delta and not zero.
        m_oTime.Increment(delta);
        m_oScheduler.Run(m_oTime);
    }
    void Run(float seconds, float delta = 0.1f)
    {
        // The small margin keeps rounding in the summed floats from adding a step: Run(0.3f,
        // 0.05f) takes six steps, the last one at f near 0.25.
        for (float f = 0.0f; f < seconds - 1e-4f; f += delta)
            Step(delta);
    }

    // Declared before the graph, so it is destroyed after the graph that points to it.
    xCScheduler m_oScheduler;
    xCSceneGraph m_oGraph;
    // Plain pointers to nodes attached in SetUp; the fixture itself never deletes them.
    xCBasic3dGraphNode* m_pNode = nullptr;
    xCBasic3dGraphNode* m_pOther = nullptr;
    xSTime m_oTime;
};
} // namespace xVfxTest
