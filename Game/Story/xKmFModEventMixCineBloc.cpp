// The sound-mix bloc.
#include "Game/Story/xKmFModEventMixCineBloc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Game/App/xKmIcons.h"

// Keeps a sound mix applied while a duration bloc of a cinematic runs. LoadData resolves the mix
// object, Entering applies it, and Exiting, UnloadData or the destructor takes it off again
// through _Unapply. They share m_bApplied, which pairs an Apply with at most one Unapply,
// whichever ending comes first.
xREGISTER_CLASS(xCKmFModEventMixCineBloc);

void xCKmFModEventMixCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM FMod event mix"_xs).Icon(xIcons::FModMix).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 0x072D6A03u, m_pMixGo);
}

xCKmFModEventMixCineBloc::xCKmFModEventMixCineBloc()
    : xIDurationCineBloc(1.0f), m_pMixGo(*this, xSGoPtrContext::eDefault)
{
}

xCKmFModEventMixCineBloc::~xCKmFModEventMixCineBloc() { _Unapply(); }

bool xCKmFModEventMixCineBloc::Serialize(xISerializer& serializer)
{
    return xIDurationCineBloc::Serialize(serializer) && m_pMixGo.Serialize(serializer, nullptr);
}

void xCKmFModEventMixCineBloc::LoadData()
{
    xIDurationCineBloc::LoadData();
    m_pMixGo.Get();
}

void xCKmFModEventMixCineBloc::UnloadData()
{
    // Has to come before Unresolve, because _Unapply reaches the mix through the resolved pointer.
    _Unapply();
    m_pMixGo.Unresolve();
    xIDurationCineBloc::UnloadData();
}

void xCKmFModEventMixCineBloc::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    // A bloc entered again without leaving keeps its one application.
    if (m_bApplied)
        return;
    // Without a mix object the flag stays false, so leaving the bloc removes nothing.
    if (xCKmFModEventMixGo* const pMix = m_pMixGo.Get())
    {
        pMix->Apply();
        m_bApplied = true;
    }
}

void xCKmFModEventMixCineBloc::Exiting(xSTime const& time)
{
    _Unapply();
    xIDurationCineBloc::Exiting(time);
}

void xCKmFModEventMixCineBloc::_Unapply()
{
    if (!m_bApplied)
        return;
    // Cleared before the call, so of the exit, the unload and the destructor only the first to
    // find it set removes the mix.
    m_bApplied = false;
    if (xCKmFModEventMixGo* const pMix = m_pMixGo.GetResolved())
        pMix->Unapply();
}
