// The shadow-mask bloc: activates its mask on entry, deactivates it on exit.
#include "Common/Animation/Blocs/xSpotLightShadowMaskCineBloc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Lights/xSpotLightShadowMaskGo.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"

// Switches a referenced shadow mask on for as long as the time line is inside the bloc. LoadData
// resolves the stored reference, Entering and Exiting act on the resolved object, and UnloadData
// drops it again. With no resolved mask, entering and exiting do just the base's work.
xREGISTER_CLASS(xCSpotLightShadowMaskCineBloc);

void xCSpotLightShadowMaskCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Activate light shadow mask"_xs).Version(1, 0).Icon("Editor/Icon/shadowmask.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x07FB009Au, m_pShadowMask);
}

xCSpotLightShadowMaskCineBloc::xCSpotLightShadowMaskCineBloc()
    : xIDurationCineBloc(1.0f), m_pShadowMask(*this, xSGoPtrContext::eDefault)
{
}

xCSpotLightShadowMaskCineBloc::~xCSpotLightShadowMaskCineBloc() = default;

bool xCSpotLightShadowMaskCineBloc::Serialize(xISerializer& serializer)
{
    // The && fixes the stream order, base first, and leaves the mask unread once the base has
    // failed.
    return xIDurationCineBloc::Serialize(serializer) && m_pShadowMask.Serialize(serializer, nullptr);
}

void xCSpotLightShadowMaskCineBloc::BuildShortName(xCTString<char>& name) const
{
    name = m_pShadowMask.GetTargetName();
}

void xCSpotLightShadowMaskCineBloc::LoadData()
{
    xIDurationCineBloc::LoadData();
    m_pShadowMask._TryToResolve();
}

void xCSpotLightShadowMaskCineBloc::UnloadData()
{
    xIDurationCineBloc::UnloadData();
    m_pShadowMask.Unresolve();
}

void xCSpotLightShadowMaskCineBloc::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    if (xCSpotLightShadowMaskGo* const pMask = m_pShadowMask.GetResolved())
        pMask->Activate();
}

void xCSpotLightShadowMaskCineBloc::Exiting(xSTime const& time)
{
    // The mask goes off before the base handles the exit, the reverse of the order in Entering.
    if (xCSpotLightShadowMaskGo* const pMask = m_pShadowMask.GetResolved())
        pMask->Deactivate();
    xIDurationCineBloc::Exiting(time);
}
