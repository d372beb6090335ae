// The spatialised-event receiver: stored form, delivery and drawing.
#include "Common/Game/LevelLogic/xSpatiatializedEventReceiverGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/LevelLogic/xLogicSignals.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <cmath>

// Turns a broadcast event into a signal fired by a placed object. The object stores, registers and
// checks its one signal through the xLogicSignals helpers, beside the base class's own steps. It
// acts only when OnMessage is called, which tests the event's radius, then the distance, then the
// message, and fires once all three pass.
xREGISTER_CLASS(xCSpatiatializedEventReceiverGo);

void xCSpatiatializedEventReceiverGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic spatialized event receiver"_xs).Version(1, 0).Icon("Editor/Icon/icon_signal_go_32.png"_xs);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
    xMETA_ATTRIBUTE(oClass, 0x0E41DC8Du, m_sMessageFilter);
    xMETA_ATTRIBUTE(oClass, 0x0E41DC8Eu, m_oSignal);
    xMETA_ATTRIBUTE(oClass, 0x0E41DC8Fu, m_fRadius).SetUnit(xCUnit::M);
}

// Game updates are off: nothing here changes with time, the work is done when an event arrives.
xCSpatiatializedEventReceiverGo::xCSpatiatializedEventReceiverGo() : m_oSignal(*this) { SetGameUpdatable(false); }

bool xCSpatiatializedEventReceiverGo::Serialize(xISerializer& serializer)
{
    return xCGameObject::Serialize(serializer) && serializer.Serialize(m_sMessageFilter, "") &&
           xLogicSignals::Serialize(serializer, m_oSignal) && m_v3Position.Serialize(serializer, nullptr) &&
           serializer.Serialize(m_fRadius, "");
}

void xCSpatiatializedEventReceiverGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    xLogicSignals::Register(*this, {&m_oSignal});
}

void xCSpatiatializedEventReceiverGo::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    xLogicSignals::PostRegister({&m_oSignal});
}

void xCSpatiatializedEventReceiverGo::OnGameUnregister()
{
    // The reverse order of OnGameRegister: the signal goes while the base class is still
    // registered.
    xLogicSignals::Unregister({&m_oSignal});
    xCGameObject::OnGameUnregister();
}

void xCSpatiatializedEventReceiverGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject::GameCheck(kind, report);
    xLogicSignals::Check(*this, kind, report, {&m_oSignal});
}

void xCSpatiatializedEventReceiverGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGameObject::DebugDraw(renderer, info);
    renderer.DrawSphere(m_v3Position, m_fRadius, info.m_oDrawOpt);
}

void xCSpatiatializedEventReceiverGo::OnMessage(xCVec3 const& position, float radius, xCTStr<char> const& message)
{
    // Written so that a radius that is not a number fails too.
    if (!(radius >= 0.0f))
        return;
    xCVec3 const vOffset = m_v3Position - position;
    // A cheap box test before the sphere: with radius 5, an offset of 6 along one axis ends here.
    if (std::fabs(vOffset.m_fX) > radius || std::fabs(vOffset.m_fY) > radius || std::fabs(vOffset.m_fZ) > radius)
        return;
    // Squares are compared to spare the root. Radius 5 and offset (3, 4, 0) give 25 < 25, which is
    // false, so the border counts as reached; (4, 4, 0) passes the box but gives 25 < 32 and is
    // out of reach.
    if (radius * radius < vOffset.GetSquareNorm())
        return;
    // An empty text on either side matches everything: the event is refused only when both are set
    // and differ.
    if (!message.IsEmpty() && !m_sMessageFilter.IsEmpty() && !m_sMessageFilter.Equals(message))
        return;
    m_oSignal.Call(*this, position);
}
