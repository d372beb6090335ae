// The controller bloc.
#include "Common/Animation/Blocs/xCineControlerCineBloc.h"

#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Time/xTime.h"

#include <algorithm>
#include <cmath>

// Drives another cinematic from this bloc's own time line. Each update turns the local time into a
// time for the controlled cinematic and sets it on the resolved object; leaving the bloc stops
// that cinematic. LoadData tries to resolve the reference and UnloadData drops it. Update and
// Exiting read only the pointer already resolved, so an unresolved target makes them skip it.
xREGISTER_CLASS(xCCineControlerCineBloc);

void xCCineControlerCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Cine controller"_xs).Version(1, 4);
    xMETA_ATTRIBUTE(oClass, 0x079D2C47u, m_pCineGo);
    xMETA_ATTRIBUTE(oClass, 0x0D930D47u, m_bLoop);
    xMETA_ATTRIBUTE(oClass, 0x079D298Bu, m_bStretch).SetHelp("If not stretched, cinematic is cut at the end of the bloc"_xs);
}

xCCineControlerCineBloc::xCCineControlerCineBloc() : xIDurationCineBloc(1.0f), m_pCineGo(*this, xSGoPtrContext::eDefault)
{
}

xCCineControlerCineBloc::~xCCineControlerCineBloc() = default;

bool xCCineControlerCineBloc::Serialize(xISerializer& serializer)
{
    // The same chain reads and writes, so the order of the fields is the stored layout; the first
    // failure ends it.
    return xIDurationCineBloc::Serialize(serializer) && m_pCineGo.Serialize(serializer, "m_pCineGo") &&
           serializer.Serialize(m_bLoop, "m_bLoop") && serializer.Serialize(m_bStretch, "m_bStretch");
}

void xCCineControlerCineBloc::BuildShortName(xCTString<char>& name) const { name = m_pCineGo.GetTargetName(); }

void xCCineControlerCineBloc::LoadData()
{
    xIDurationCineBloc::LoadData();
    m_pCineGo._TryToResolve();
}

void xCCineControlerCineBloc::OnPostGameRegister() { m_pCineGo.SceneChanged(); }

void xCCineControlerCineBloc::UnloadData()
{
    // The reference goes before the base unloads, the reverse of LoadData.
    m_pCineGo.Unresolve();
    xIDurationCineBloc::UnloadData();
}

// Stretching wins over looping when both are set. With a 4 s bloc and a 10 s cinematic, local time
// 1 stretches to 2.5; looping over a 3 s cinematic, local time 7 wraps to 1; with neither flag, 7
// stays 7.
float xCCineControlerCineBloc::ComputeTargetTime(float localTime, float controlledDuration) const
{
    if (m_bStretch)
        return std::clamp(localTime / GetDuration(), 0.0f, 1.0f) * controlledDuration;
    // An empty cinematic skips the wrap, since fmod by zero gives NaN.
    if (m_bLoop && controlledDuration > 0.0f)
        return std::fmod(localTime, controlledDuration);
    return localTime;
}

void xCCineControlerCineBloc::Update(xSTime const& time)
{
    xCCinematicGo* const pGo = m_pCineGo.GetResolved();
    if (!pGo)
        return;
    pGo->SetCinematicTime(ComputeTargetTime(time.m_fTotal, pGo->GetCinematicCpt().GetCinematicDuration()));
}

void xCCineControlerCineBloc::Exiting(xSTime const& time)
{
    if (xCCinematicGo* const pGo = m_pCineGo.GetResolved())
        pGo->StopCinematic();
    xIDurationCineBloc::Exiting(time);
}
