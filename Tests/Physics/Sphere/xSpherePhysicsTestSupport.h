// Fixtures of the sphere-physics tests: an engine, run with a quad tree or
// without partitioning, and a recorder of the collision records an object
// receives.
#pragma once

#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Volumes/xQuadTree.h"
#include "Common/Physics/xCollisionInfo.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Physics/xPhysicalObject.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Keeps every record bound objects receive, and runs an optional reaction.
class xCCollisionRecorder
{
public:
    void Bind(xIPhysicalObject& object) { object.m_oCollisionCall = xIPhysicalObject::xTCollisionCall(this, &xCCollisionRecorder::OnCollide); }
    void OnCollide(xCCollisionInfo const& info)
    {
        m_voRecords.push_back(info);
        if (m_fReaction)
            m_fReaction(info);
    }
    std::vector<xCCollisionInfo> RecordsOf(xIPhysicalObject const& object) const
    {
        std::vector<xCCollisionInfo> vRecords;
        for (xCCollisionInfo const& rRecord : m_voRecords)
            if (rRecord.m_pObject == &object)
                vRecords.push_back(rRecord);
        return vRecords;
    }

    std::vector<xCCollisionInfo> m_voRecords;
    std::function<void(xCCollisionInfo const&)> m_fReaction;
};

// The engine, with a quad tree when the parameter is true.
class xCSphereEngineTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        if (GetParam())
        {
            m_pTree = std::make_unique<xCQuadTree3>(xCPhysicEngine::eAgentKindCount);
            m_pTree->SetRootBounding(xCBox2(-256.0f, -256.0f, 256.0f, 256.0f));
            m_oEngine.SetPartitioning(m_pTree.get());
        }
    }
    void TearDown() override { m_oEngine.SetPartitioning(nullptr); }

    void Frame(float dt)
    {
        m_oTime.Increment(dt);
        m_oEngine.Update(m_oTime);
    }

    // Declared first: it outlives the engine and the objects of the tests.
    std::unique_ptr<xCQuadTree3> m_pTree;
    xCPhysicEngine m_oEngine;
    xSTime m_oTime;
    xCCollisionRecorder m_oRecorder;
};

inline std::string xSphereEngineTestName(::testing::TestParamInfo<bool> const& info)
{
    return info.param ? "QuadTree" : "NoPartitioning";
}
