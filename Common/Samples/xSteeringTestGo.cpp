// The steering-angle test object.
#include "Common/Samples/xSteeringTestGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Samples/xSamples.h"

#include <cmath>

// Feeds the object's own heading to an angular controller and draws both angles as lines of unit
// length. GameStart sets the current angle from the rotation, GameUpdate sets the target from the
// rotation again and then advances the current angle, and DebugDraw only reads the two.
void xCSteeringTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Steering Test"_xs).Version(1, 0);
    xSamplesSetTestCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0x0016B97Eu, m_oSteeringAngleSettings);
}

xCSteeringTestGo::xCSteeringTestGo() { SetGameUpdatable(true); }

bool xCSteeringTestGo::Serialize(xISerializer& serializer)
{
    // The base data comes first in the stream, and a failure there skips the settings.
    return xCPosRotGo::Serialize(serializer) && serializer.Serialize(m_oSteeringAngleSettings, "m_oSteeringAngleSettings");
}

void xCSteeringTestGo::GameStart()
{
    xCPosRotGo::GameStart();
    // Starts at the present heading, so that the first update has no turn left over from a default
    // angle.
    m_oSteeringAngle.InitCurAngle(GetRot().ComputeAtXZAngle());
}

void xCSteeringTestGo::GameUpdate(xSTime const& time)
{
    xCPosRotGo::GameUpdate(time);
    // Set before the update, so that this step already turns towards the present heading.
    m_oSteeringAngle.SetTargetAngle(GetRot().ComputeAtXZAngle());
    m_oSteeringAngle.UpdateCurAngle(time);
}

void xCSteeringTestGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    xCVec3 const P = GetPos();
    float const t = m_oSteeringAngle.GetTargetAngle(), c = m_oSteeringAngle.GetCurAngle();
    // Sine goes to X and cosine to Z, so angle 0 points along +Z and a quarter turn along +X.
    // Green is the target, red the current angle.
    renderer.DrawLine(P, P + xCVec3(std::sin(t), 0.0f, std::cos(t)), xCImDrawOpt(xColors::Green));
    renderer.DrawLine(P, P + xCVec3(std::sin(c), 0.0f, std::cos(c)), xCImDrawOpt(xColors::Red));
}
