// The follow-path component's travel, reflection and stored form.
#include "Common/Game/Objects/xGoCptFollowPath.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGoSceneServices.h"
#include "Common/Kernel/Locale/xUnit.h"

// Moves a point along a polyline by distance travelled. OnGameRegister measures the path and
// resets the travel, then each GameUpdate passes the scene's step to Step, which advances the
// distance, handles the ends and looks up the point. The length is measured only at registration,
// so a path edited later keeps its old length until the next one.
xREGISTER_CLASS(xCGoCptFollowPath);

void xCGoCptFollowPath::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Follow path component"_xs);
    xMETA_ATTRIBUTE(oClass, 3948945u, m_oPath);
    auto& rSpeed = xMETA_PROPERTY(oClass, 20174461u, GetSpeed, SetSpeed);
    rSpeed.SetLabel("Speed"_xs);
    rSpeed.SetUnit(xCUnit::M_S);
    rSpeed.SetMin(0.0f);
    rSpeed.SetMax(100.0f);
    xMETA_PROPERTY(oClass, 20174466u, GetLoop, SetLoop).SetLabel("Loop"_xs);
    xMETA_PROPERTY(oClass, 20174468u, GetPingPong, SetPingPong).SetLabel("Ping-pong"_xs);
}

xCGoCptFollowPath::xCGoCptFollowPath()
{
    m_oPath.AddPoint(xCVec3(0.0f, 0.0f, 0.0f));
    m_oPath.AddPoint(xCVec3(1.0f, 0.0f, 0.0f));
    m_oPath.AddPoint(xCVec3(0.0f, 1.0f, 0.0f));
}

bool xCGoCptFollowPath::Serialize(xISerializer& serializer)
{
    return xCGoComponent::Serialize(serializer) && m_oPath.Serialize(serializer) &&
           serializer.Serialize(m_bPingPong, nullptr) && serializer.Serialize(m_fSpeed, nullptr) &&
           serializer.Serialize(m_bLoop, nullptr);
}

void xCGoCptFollowPath::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    m_fPathLength = m_oPath.ComputeTotalLength();
    m_fDistance = 0.0f;
    m_iDirection = 1;
}

void xCGoCptFollowPath::GameUpdate(xSTime const&)
{
    xIGoSceneServices const* const pServices = xIGoSceneServices::Get();
    // Without services or a scene the delta is 0: the point is recomputed but does not advance.
    Step(pServices && GetScene() ? pServices->GetStepDelta(*GetScene()) : 0.0f);
}

void xCGoCptFollowPath::Step(float delta)
{
    m_fDistance += delta * m_fSpeed * float(m_iDirection);
    if (m_bLoop)
    {
        // Each end counts only when moving towards it, so a turn made at the end is not undone by
        // the next step.
        bool const bAtStart = m_iDirection < 0 && m_fDistance <= 0.0f;
        bool const bAtEnd = m_iDirection > 0 && m_fDistance >= m_fPathLength;
        if (bAtStart || bAtEnd)
        {
            // With length 10 and distance 10.5, ping-pong turns back, while wrapping goes on at
            // 0.5. Backward wrapping restarts exactly at the end.
            if (m_bPingPong)
                m_iDirection = -m_iDirection;
            else if (m_fDistance >= m_fPathLength)
                m_fDistance -= m_fPathLength;
            else
                m_fDistance = m_fPathLength;
        }
    }
    // The clamp stops travel without loop and drops the overshoot of a turn. It also limits a step
    // longer than the path: 25 on length 10 wraps once to 15, then becomes 10.
    m_fDistance = m_fDistance <= 0.0f ? 0.0f : (m_fDistance < m_fPathLength ? m_fDistance : m_fPathLength);
    m_v3Current = m_oPath.ComputePositionAtLength(m_fDistance);
}
