// The VFX event bloc.
#include "Common/Animation/Blocs/xVfxEventCineBloc.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameNamedEvent.h"

// Sends its own bloc name as a named event at the moment of entry, to up to two receivers. The
// first is set through ResolveNotified, the second comes from the cinematic's context; either may
// be absent without stopping the other.
xREGISTER_CLASS(xCVfxEventCineBloc);

void xCVfxEventCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("VFX Event"_xs).Icon(xIcons::Lightning).Version(1, 1);
}

bool xCVfxEventCineBloc::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer))
        return false;
    // Minor 1 ends with the base data. Minor 0 has one more string, which must be read to keep the
    // stream in step and becomes the bloc name.
    if (serializer.IsSaving() || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1)
        return true;
    return serializer.Serialize(m_sBlocName, nullptr);
}

void xCVfxEventCineBloc::Entering(xSTime const& time)
{
    xIInstantCineBloc::Entering(time);
    xCGameNamedEvent const oEvent(m_sBlocName);
    if (m_pNotified)
        m_pNotified->OnGameNamedEvent(oEvent);
    if (m_pCinematic && m_pCinematic->m_oContext.m_pEventReceiver)
        m_pCinematic->m_oContext.m_pEventReceiver->OnGameNamedEvent(oEvent);
}
