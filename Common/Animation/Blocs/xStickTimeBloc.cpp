// The stick-time bloc.
#include "Common/Animation/Blocs/xStickTimeBloc.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Holds the cinematic's player at this bloc until an event arrives, using two flags: one says that
// this bloc stuck the player, the other that an event has been seen. Entering and OnEvent may come
// in either order; whichever is second finds the other's flag and acts on it. LoadData and Exiting
// clear both flags.
xREGISTER_CLASS(xCStickTimeBloc);

void xCStickTimeBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Stick time bloc"_xs).Icon(xIcons::Clock).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0E41E673u, m_sUnstickEventName);
}

bool xCStickTimeBloc::Serialize(xISerializer& serializer)
{
    return xICineBloc::Serialize(serializer) && serializer.Serialize(m_sUnstickEventName, "m_sUnstickEventName");
}

void xCStickTimeBloc::BuildShortName(xCTString<char>& name) const { name = m_sUnstickEventName; }

void xCStickTimeBloc::LoadData()
{
    xIInstantCineBloc::LoadData();
    m_bHasStuck = false;
    m_bEventReceived = false;
}

void xCStickTimeBloc::Entering(xSTime const& time)
{
    xIInstantCineBloc::Entering(time);
    if (m_bEventReceived || !m_pCinematic)
        return;
    m_bHasStuck = true;
    m_pCinematic->m_oPlayer.Stick();
}

void xCStickTimeBloc::OnEvent(xCGameNamedEvent const&)
{
    // Only a hold set by this bloc is released, and only if the player is still stuck, so a hold
    // ended elsewhere is not released again.
    if (m_bHasStuck && m_pCinematic && m_pCinematic->m_oPlayer.IsStuck())
    {
        m_pCinematic->m_oPlayer.Unstick();
        m_bHasStuck = false;
    }
    m_bEventReceived = true;
}

void xCStickTimeBloc::Exiting(xSTime const& time)
{
    xIInstantCineBloc::Exiting(time);
    m_bHasStuck = false;
    m_bEventReceived = false;
}
