// The FMOD event stop bloc.
#include "Common/Animation/Blocs/xStopFModEventCineBloc.h"

#include "Common/Animation/Blocs/xPlayFModEventCineBloc.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Does its work once, on entry: it walks the blocs of its own cinematic, picks the play blocs by
// class id and asks those with an equal instance identifier to stop. The sound instances stay with
// the play blocs; this bloc keeps just the identifier and the force flag, and passes the flag on.
xREGISTER_CLASS(xCStopFModEventCineBloc);

void xCStopFModEventCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Stop FMod event"_xs).Icon(xIcons::FMod).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x06DCE984u, m_sInstanceIdentifier);
    xMETA_ATTRIBUTE(oClass, 0x06DCE983u, m_bForceStop);
}

bool xCStopFModEventCineBloc::Serialize(xISerializer& serializer)
{
    return xICineBloc::Serialize(serializer) && serializer.Serialize(m_sInstanceIdentifier, "m_sInstanceIdentifier") &&
           serializer.Serialize(m_bForceStop, "m_bForceStop");
}

bool xCStopFModEventCineBloc::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // The rename is tried first; the base is asked only if it did not apply.
    return info.HandleClassNameChange("xCCineBlocStopFModEvent"_xs, "xCStopFModEventCineBloc"_xs) ||
           xICineBloc::OnLoadingChangedClassHierarchy(info);
}

void xCStopFModEventCineBloc::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    if (!m_pCinematic)
        return;
    // The blocs are kept sorted by line, then start: their order is line order.
    for (xICineBloc* pBloc : m_pCinematic->m_vpBlocs)
    {
        // The exact class id is compared, which makes the static_cast below valid; a bloc that
        // reports another id is passed over.
        if (pBloc->GetClassId() != xCPlayFModEventCineBloc::c_u32MetaClassId)
            continue;
        xCPlayFModEventCineBloc* const pPlay = static_cast<xCPlayFModEventCineBloc*>(pBloc);
        // The loop goes on after a match, since several play blocs may share one identifier.
        if (pPlay->m_sInstanceIdentifier.Equals(m_sInstanceIdentifier))
            pPlay->StopInstance(m_bForceStop);
    }
}
