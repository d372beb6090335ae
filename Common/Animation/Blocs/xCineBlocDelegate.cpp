// The delegate blocs.
#include "Common/Animation/Blocs/xCineBlocDelegate.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Both blocs hold a reflected method call and fire it without arguments when entered; the second
// can also fire it on its updates. The delegate is bound to its bloc in the constructor and
// released in the destructor. In between, LoadData resolves it, OnPostGameRegister notifies it of
// the scene and UnloadData unresolves it. Both blocs call through one helper, which refreshes a
// delegate that is not ready.
xREGISTER_CLASS(xCCineBlocDelegate);
xREGISTER_CLASS(xCCineBlocDelegateDuration);

void xCineBlocDelegateTryCall(xCGoDelegate& delegate, bool)
{
    // Tested first so that a ready delegate skips the refresh. TryInvoke runs even if the refresh
    // did not help, and the caller gets no result back.
    if (!delegate.CanInvoke())
        delegate.SceneChanged();
    delegate.TryInvoke(xCTBuffer<xCVariant>(), nullptr);
}

void xCCineBlocDelegate::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Invoke GO method"_xs).Icon(xIcons::Script).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x069E1CBEu, m_oDelegate);
}

xCCineBlocDelegate::xCCineBlocDelegate() { m_oDelegate.Initialize(*this); }

xCCineBlocDelegate::~xCCineBlocDelegate() { m_oDelegate.Terminate(); }

bool xCCineBlocDelegate::Serialize(xISerializer& serializer)
{
    return xICineBloc::Serialize(serializer) && m_oDelegate.Serialize(serializer, "m_oDelegate");
}

void xCCineBlocDelegate::BuildShortName(xCTString<char>& name) const
{
    // Emptied first, so no text the caller left in the string can end up in the label.
    name = xCTStr<char>();
    m_oDelegate.BuildLabel(name);
}

void xCCineBlocDelegate::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const
{
    if (type == xSGameCheck::ePreStart)
        m_oDelegate.GameCheck(type, report, atom, "CineBlocDelegate"_xs);
}

void xCCineBlocDelegate::LoadData()
{
    xIInstantCineBloc::LoadData();
    m_oDelegate.Resolve();
}

void xCCineBlocDelegate::OnPostGameRegister() { m_oDelegate.SceneChanged(); }

void xCCineBlocDelegate::UnloadData()
{
    // Reverse order of LoadData: the delegate lets go before the base unloads.
    m_oDelegate.Unresolve();
    xIInstantCineBloc::UnloadData();
}

void xCCineBlocDelegate::Entering(xSTime const& time)
{
    xIInstantCineBloc::Entering(time);
    xCineBlocDelegateTryCall(m_oDelegate, false);
}

void xCCineBlocDelegateDuration::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Invoke GO method on duration"_xs).Icon(xIcons::Script).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0864377Au, m_oDelegate);
    xMETA_ATTRIBUTE(oClass, 0x08643779u, m_bCallAtEveryFrame);
}

xCCineBlocDelegateDuration::xCCineBlocDelegateDuration() : xIDurationCineBloc(1.0f) { m_oDelegate.Initialize(*this); }

xCCineBlocDelegateDuration::~xCCineBlocDelegateDuration() { m_oDelegate.Terminate(); }

bool xCCineBlocDelegateDuration::Serialize(xISerializer& serializer)
{
    // The && chain fixes the stored order and stops at the first failure, so the fields after it
    // keep their values.
    return xIDurationCineBloc::Serialize(serializer) && m_oDelegate.Serialize(serializer, "m_oDelegate") &&
           serializer.Serialize(m_bCallAtEveryFrame, "m_bCallAtEveryFrame");
}

void xCCineBlocDelegateDuration::BuildShortName(xCTString<char>& name) const
{
    name = xCTStr<char>();
    m_oDelegate.BuildLabel(name);
}

void xCCineBlocDelegateDuration::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const
{
    if (type == xSGameCheck::ePreStart)
        m_oDelegate.GameCheck(type, report, atom, "CineBlocDelegateDuration"_xs);
}

void xCCineBlocDelegateDuration::LoadData()
{
    xIDurationCineBloc::LoadData();
    m_oDelegate.Resolve();
}

void xCCineBlocDelegateDuration::OnPostGameRegister() { m_oDelegate.SceneChanged(); }

void xCCineBlocDelegateDuration::UnloadData()
{
    m_oDelegate.Unresolve();
    xIDurationCineBloc::UnloadData();
}

void xCCineBlocDelegateDuration::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    xCineBlocDelegateTryCall(m_oDelegate, false);
}

void xCCineBlocDelegateDuration::Update(xSTime const&)
{
    // Adds to the call made in Entering rather than replacing it; with the flag off, the entry
    // call is the only one.
    if (m_bCallAtEveryFrame)
        xCineBlocDelegateTryCall(m_oDelegate, false);
}
