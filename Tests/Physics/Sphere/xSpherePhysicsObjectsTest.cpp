// Sphere-physics objects and emitters: the defaults they are built with,
// speed and position, enabling, copying, the emitter's stored form and its
// spheres.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Physics/xGraphicDynamicSphere.h"
#include "Common/Physics/xObjectEmitter.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Physics/xPooledSphere.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

TEST(xSpherePhysicsObjectsTest, DefaultsOfEachClass)
{
    xCDynamicSphere oSphere;
    EXPECT_EQ(oSphere.GetAgentKind(), 0);
    EXPECT_EQ(oSphere.GetRadius(), 0.5f);
    EXPECT_TRUE(oSphere.IsEnabled());
    EXPECT_EQ(oSphere.m_oSurface.GetBounce(), 0.4f);
    EXPECT_EQ(oSphere.m_oSurface.GetAdhesion(), 1.0f);
    EXPECT_EQ(oSphere.m_fSleepCountdown, -1.0f);

    xCObjectEmitter oEmitter;
    EXPECT_EQ(oEmitter.GetAgentKind(), 6);
    EXPECT_EQ(oEmitter.m_fLifeTime, 2.0f);
    EXPECT_EQ(oEmitter.m_fRadius, 0.1f);
    EXPECT_EQ(oEmitter.m_u32Count, 10u);

    xCPhysicEngine oEngine;
    EXPECT_EQ(oEngine.m_v3Gravity.GetY(), -9.8f);
    EXPECT_TRUE(oEngine.HasStateImRDraw());
    EXPECT_FALSE(oEngine.GetPartitioningImRDraw());
}

TEST(xSpherePhysicsObjectsTest, SpeedAndPositionAreStored)
{
    xCPooledSphere oSphere;
    xIDynamicObject& rObject = oSphere;
    rObject.SetSpeed(xCVec3(1.0f, 2.0f, 3.0f));
    rObject.SetPosition(xCVec3(-4.0f, 5.0f, 6.0f));
    rObject.UpdatePartitioningAgentBounding();
    EXPECT_EQ(oSphere.m_v3Speed.GetZ(), 3.0f);
    EXPECT_EQ(rObject.GetPosition().GetX(), -4.0f);
    EXPECT_EQ(&rObject.GetPosition(), &oSphere.GetPosition());
}

TEST(xSpherePhysicsObjectsTest, EnablingRestartsTheSleepCountdown)
{
    xCDynamicSphere oSphere;
    oSphere.m_fSleepDelay = 7.0f;
    oSphere.SetEnabled(true);
    EXPECT_EQ(oSphere.m_fSleepCountdown, 7.0f);
    oSphere.m_fSleepCountdown = 1.0f;
    oSphere.SetEnabled(false);
    EXPECT_FALSE(oSphere.IsEnabled());
    EXPECT_EQ(oSphere.m_fSleepCountdown, 1.0f);
}

TEST(xSpherePhysicsObjectsTest, CopyFromKeepsTheAgentKind)
{
    xCPhysicEmitter oSource;
    oSource.m_oSurface.SetBounce(0.0f);
    oSource.m_u32UserValue = 12;
    oSource.m_pOwner = &oSource;
    oSource.SetEnabled(false);
    oSource.m_cDebugColor = xCColor(0.0f, 1.0f, 0.0f, 1.0f);
    xCDynamicSphere oTarget;
    oTarget.CopyFrom(oSource);
    EXPECT_EQ(oTarget.m_oSurface.GetBounce(), 0.0f);
    EXPECT_EQ(oTarget.m_u32UserValue, 12u);
    EXPECT_EQ(oTarget.m_pOwner, &oSource);
    EXPECT_FALSE(oTarget.IsEnabled());
    EXPECT_EQ(oTarget.m_cDebugColor.m_fR, 0.0f);
    EXPECT_EQ(oTarget.GetAgentKind(), 0);
}

TEST(xSpherePhysicsObjectsTest, AwakeningTakesTheEmittersLifetime)
{
    xCPhysicEmitter oEmitter;
    oEmitter.m_fLifeTime = 5.0f;
    xCPooledSphere oSphere;
    oSphere.OnAwake(oEmitter);
    oSphere.OnAsleep(oEmitter);
    EXPECT_EQ(oSphere.m_fLifeTime, 5.0f);
}

TEST(xSpherePhysicsObjectsTest, EmitterStoresLifetimeRadiusAndCount)
{
    xStartReflectionForTests();
    xCObjectEmitter oEmitter;
    oEmitter.m_fLifeTime = 4.0f;
    oEmitter.m_fRadius = 0.25f;
    oEmitter.m_u32Count = 3;
    xSTestRoundTrip const oCopies = xTestRoundTrip(oEmitter);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        xCObjectEmitter const* const pRead = dynamic_cast<xCObjectEmitter const*>(pCopy);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(pRead->m_fLifeTime, 4.0f);
        EXPECT_EQ(pRead->m_fRadius, 0.25f);
        EXPECT_EQ(pRead->m_u32Count, 3u);
        pCopy->GetMetaClass()->DestroyObject(pCopy);
    }
}

TEST(xSpherePhysicsObjectsTest, EmittersCreateTheSpheresOfTheirKind)
{
    xCPhysicEmitter oPlain;
    xCObjectEmitter oObjects;
    xCPhysicEmitter& rObjects = oObjects;
    xCPooledSphere* const pPooled = oPlain.CreateSphere();
    xCPooledSphere* const pGraphic = rObjects.CreateSphere();
    EXPECT_EQ(typeid(*pPooled), typeid(xCPooledSphere));
    ASSERT_EQ(typeid(*pGraphic), typeid(xCGraphicDynamicSphere));
    EXPECT_EQ(static_cast<xCGraphicDynamicSphere*>(pGraphic)->GetNode(), nullptr);
    EXPECT_EQ(pGraphic->GetRadius(), 0.5f);
    oPlain.DestroySphere(*pPooled);
    rObjects.DestroySphere(*pGraphic);
}
