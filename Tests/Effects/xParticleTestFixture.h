// What the particle tests share: a graph with its own scheduler and a node
// holding an emitter object bound to a setting, a handler that keeps the
// primitives it is given, and a renderer and emitter that count their calls.
#pragma once

#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveHandler.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xParticleTest
{
class xCRecordingHandler : public xIDrawPrimitiveHandler
{
public:
    bool _InsertPrimitive(xCDrawPrimitive const& primitive) override
    {
        m_aPrimitives.push_back(primitive);
        return m_bAccept;
    }
    xCRenderLightConfig const* GetLightConfig() const override { return &m_oConfig; }
    xCMaterial* GetErrorMaterial() const override { return nullptr; }

    xCRenderLightConfig m_oConfig;
    std::vector<xCDrawPrimitive> m_aPrimitives;
    bool m_bAccept = true;
};

// Counts what the effect and the object ask of it; draws nothing.
class xCCountingRenderer : public xI3dParticleRenderer
{
public:
    bool Render(xIDrawPrimitiveHandler&, xI3dGraphNode&, xCParticlesEmitter3dObject&) override
    {
        ++m_uRenders;
        return m_bDraws;
    }
    void Update(xCParticleTank const& tank, xSTime const&) override { m_vLiving.push_back(tank.m_uLivingCount); }
    void OnActivated() override { ++m_uActivated; }
    void OnDeactivated() override { ++m_uDeactivated; }

    unsigned m_uRenders = 0;
    unsigned m_uActivated = 0;
    unsigned m_uDeactivated = 0;
    bool m_bDraws = true;
    // The living count at every Update.
    std::vector<unsigned> m_vLiving;
};

// The tank's records, one line each, to compare two runs.
inline std::string DumpTank(xCParticleTank const& tank)
{
    std::string sDump;
    for (unsigned i = 0; i < tank.m_uLivingCount; ++i)
    {
        xCParticleTankSprite const& r = tank.GetParticles()[i];
        char szLine[256];
        std::snprintf(szLine, sizeof(szLine), "%a %a %a / %a %a %a / %a %a %a %a %u\n", double(r.m_v3Pos.m_fX),
                      double(r.m_v3Pos.m_fY), double(r.m_v3Pos.m_fZ), double(r.m_v3Speed.m_fX),
                      double(r.m_v3Speed.m_fY), double(r.m_v3Speed.m_fZ), double(r.m_fLife),
                      double(r.m_v2HalfSize.m_fX), double(r.m_fRotAngle), double(r.m_fRotSpeed), r.m_uRandom);
        sDump += szLine;
    }
    return sDump;
}

// A graph whose scheduler the test runs, and an emitter object on a node.
class xCEmitterFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_oGraph.SetScheduler(&m_oScheduler);
        m_pNode = new xCBasic3dGraphNode();
        m_pObject = new xCParticlesEmitter3dObject();
    }
    void TearDown() override
    {
        if (!m_pObject->GetNode())
            delete m_pObject;
        if (!m_pNode->GetParent())
            delete m_pNode;
    }
    void Attach()
    {
        m_oGraph.GrabRootNode().AttachChild(*m_pNode);
        m_pNode->AttachObject(*m_pObject);
        m_oGraph.ForceUpdateAllNodes();
    }
    void Bind() { m_oSetting.SynchronizeRuntimePool(m_pObject->GrabEffect()); }
    void Step(float delta = 1.0f / 30.0f)
    {
        m_oTime.Increment(delta);
        m_oScheduler.Run(m_oTime);
    }
    xIScheduleStep* FindStep() const
    {
        return m_oScheduler.FindSingleStepByPriorityAndId(xCParticlesEmitter3dObject::c_iUpdatePriority,
                                                          xCParticlesEmitter3dObject::c_u32UpdateStepId);
    }

    xCScheduler m_oScheduler;
    xCSceneGraph m_oGraph;
    xCBasic3dGraphNode* m_pNode = nullptr;
    xCParticlesEmitter3dObject* m_pObject = nullptr;
    xC3dParticleEffectSetting m_oSetting;
    xSTime m_oTime;
};
} // namespace xParticleTest
