// The named-event bloc.
#include "Common/Animation/Blocs/xGoNamedEventCineBloc.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameNamedEvent.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"

// Sends one named event to a game object at the moment the time line enters the bloc. The target
// reference is bound to the bloc at construction and looked up on entering, so no load step is
// needed here. Without a target nothing is sent.
xREGISTER_CLASS(xCGoNamedEventCineBloc);

void xCGoNamedEventCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Game named event"_xs).Icon(xIcons::Lightning).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0691562Cu, m_pTarget);
    xMETA_ATTRIBUTE(oClass, 0x0691562Bu, m_sEventName);
}

xCGoNamedEventCineBloc::xCGoNamedEventCineBloc() : m_pTarget(*this, xSGoPtrContext::eDefault) {}

xCGoNamedEventCineBloc::~xCGoNamedEventCineBloc() = default;

bool xCGoNamedEventCineBloc::Serialize(xISerializer& serializer)
{
    // The target is stored before the event name, and reading depends on that same order.
    return xICineBloc::Serialize(serializer) && m_pTarget.Serialize(serializer, "m_pTarget") &&
           serializer.Serialize(m_sEventName, "m_sEventName");
}

void xCGoNamedEventCineBloc::Entering(xSTime const& time)
{
    xIInstantCineBloc::Entering(time);
    xCGameObject* const pTarget = m_pTarget.Get();
    if (!pTarget)
        return;
    // The event is a local passed straight to the target, so a receiver must not keep its address
    // after the call returns.
    xCGameNamedEvent const oEvent(m_sEventName);
    pTarget->OnGameNamedEvent(oEvent);
}
