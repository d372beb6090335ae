// The velocity-obstacle test scene object.
#include "Common/Samples/xRVOTestSceneGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Samples/xSamples.h"

// Holds what a group of agents has in common and does no stepping of its own. Agents find this
// object at their start, hang their nodes under its root, and read its settings as they move. The
// settings are edited and saved here; the tree is not saved, since it is filled anew by the
// agents.
void xCRVOTestSceneGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("RVO Test Scene"_xs).Version(1, c_uMinor);
    xSamplesSetTestCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0x0E41DEABu, m_oRVOSettings);
    oClass.Category("Agent Settings"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E41DEA6u, m_fRadius);
    xMETA_ATTRIBUTE(oClass, 0x0E41DEA7u, m_fVelocityMax);
    xMETA_ATTRIBUTE(oClass, 0x0E41DEA5u, m_oTargetSteering);
    xMETA_ATTRIBUTE(oClass, 0x0E41DEA4u, m_fMinSteeringToMove);
    xMETA_ATTRIBUTE(oClass, 0x0E41DEA8u, m_fMinSpeedToMove);
    xMETA_ATTRIBUTE(oClass, 0x0E41DEA9u, m_fMaxSteeringToStop);
    xMETA_ATTRIBUTE(oClass, 0x0E41DEAAu, m_fMaxSpeedToStop);
    oClass.Category(xCTStr<char>());
}

bool xCRVOTestSceneGo::Serialize(xISerializer& serializer)
{
    xUInt16 const m = xSamplesMinor(serializer, c_u32MetaClassId, c_uMinor);
    if (!xCPosRotGo::Serialize(serializer) || !serializer.Serialize(m_oRVOSettings, "m_oRVOSettings"))
        return false;
    // Fields missing from older data keep the values they have. Newer fields were put between
    // older ones, so the order of these checks is the format: minor 1 holds the solver settings,
    // then m_fMinSteeringToMove and the two stop limits, while minor 2 has radius, top speed and
    // steering in front of those three.
    if (m >= 2 && (!serializer.Serialize(m_fRadius, "m_fRadius") ||
                   !serializer.Serialize(m_fVelocityMax, "m_fVelocityMax") ||
                   !serializer.Serialize(m_oTargetSteering, "m_oTargetSteering")))
        return false;
    if (m >= 1 && !serializer.Serialize(m_fMinSteeringToMove, "m_fMinSteeringToMove"))
        return false;
    if (m >= 3 && !serializer.Serialize(m_fMinSpeedToMove, "m_fMinSpeedToMove"))
        return false;
    return m < 1 || (serializer.Serialize(m_fMaxSteeringToStop, "m_fMaxSteeringToStop") &&
                     serializer.Serialize(m_fMaxSpeedToStop, "m_fMaxSpeedToStop"));
}

void xCRVOTestSceneGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    m_oRoot.DebugDraw(renderer, info, xColors::White, true);
}
