// The show/hide bloc.
#include "Common/Animation/Blocs/xShowHideCineBloc.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"

// Sets a game object's visibility for the span of the bloc. The target is looked up by LoadData
// and again by OnPostGameRegister, and it is let go by UnloadData; Entering, Update and Exiting do
// nothing to it while it is unresolved. For a light with m_bForceLightVisibility set, Entering
// also saves the camera-enabled state and turns it on, Update keeps it on and Exiting puts the
// saved state back.
xREGISTER_CLASS(xCShowHideCineBloc);

void xCShowHideCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Show/hide object"_xs).Icon(xIcons::Eye).Version(1, 4);
    xMETA_ATTRIBUTE(oClass, 0x079D2C47u, m_pGo).SetLabel("Target"_xs);
    xMETA_ATTRIBUTE(oClass, 0x079D298Bu, m_bShow).SetLabel("Show during bloc"_xs);
    xMETA_ATTRIBUTE(oClass, 0x079D2C48u, m_bWarnIfNotFound);
    xMETA_ATTRIBUTE(oClass, 0x082FCD0Eu, m_bForceLightVisibility)
        .SetHelp("Ensures light is visible for the duration of the bloc\neven if camera said it is not visible"_xs);
}

xCShowHideCineBloc::xCShowHideCineBloc() : xIDurationCineBloc(1.0f), m_pGo(*this, xSGoPtrContext::eDefault) {}

// Delegates to the default constructor so that m_pGo is built with this bloc and not the other
// one. The base copy constructor does not run, so base fields are copied by hand as well, and a
// new field must be added here.
xCShowHideCineBloc::xCShowHideCineBloc(xCShowHideCineBloc const& other) : xCShowHideCineBloc()
{
    m_fDuration = other.m_fDuration;
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
    m_uLine = other.m_uLine;
    m_pGo = other.m_pGo;
    m_bShow = other.m_bShow;
    m_bWarnIfNotFound = other.m_bWarnIfNotFound;
    m_bForceLightVisibility = other.m_bForceLightVisibility;
    m_oSavedCameraEnabled = other.m_oSavedCameraEnabled;
}

xCShowHideCineBloc::~xCShowHideCineBloc() = default;

bool xCShowHideCineBloc::Serialize(xISerializer& serializer)
{
    if (!xIDurationCineBloc::Serialize(serializer) || !m_pGo.Serialize(serializer, "m_pGo"))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt32 const m = bSaving ? 4u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Stream order is not version order: the show flag needs minor 4 but comes before the fields
    // of minors 1 and 2. Data of minor 2 skips it and reads the other two; minor 3 reads the same
    // as 2.
    if ((bSaving || m >= 4) && !serializer.Serialize(m_bShow, "m_bShow"))
        return false;
    if ((bSaving || m >= 1) && !serializer.Serialize(m_bWarnIfNotFound, "m_bWarnIfNotFound"))
        return false;
    return !(bSaving || m >= 2) || serializer.Serialize(m_bForceLightVisibility, "m_bForceLightVisibility");
}

void xCShowHideCineBloc::BuildShortName(xCTString<char>& name) const { name = m_pGo.GetTargetName(); }

void xCShowHideCineBloc::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const
{
    // Other check types report nothing.
    if (type == xSGameCheck::ePreStart)
        xWarnIfGoPtrNotFound(report, m_pGo, "Unknown Go in show/hide"_xs, 0, atom);
}

void xCShowHideCineBloc::LoadData()
{
    xIDurationCineBloc::LoadData();
    m_pGo._TryToResolve();
}

// Looks for the target again once the game has registered, as it may not have been there at
// LoadData.
void xCShowHideCineBloc::OnPostGameRegister() { m_pGo.SceneChanged(); }

void xCShowHideCineBloc::UnloadData()
{
    m_pGo.Unresolve();
    xIDurationCineBloc::UnloadData();
}

void xCShowHideCineBloc::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    xCGameObject* const pObject = m_pGo.GetResolved();
    if (!pObject)
        return;
    auto* const pLight = dynamic_cast<xCBaseLightGo*>(pObject);
    if (m_bForceLightVisibility && pLight)
    {
        // Must be read before the next line overwrites it; Exiting restores from this value.
        m_oSavedCameraEnabled = xCTriBool(pLight->IsCameraEnabled());
        pLight->SetCameraEnabled(true);
    }
    pObject->SetVisible(m_bShow);
}

void xCShowHideCineBloc::Update(xSTime const& time)
{
    xIDurationCineBloc::Update(time);
    if (!m_bForceLightVisibility)
        return;
    // Repeated on every update, because the camera may switch the light off again during the span.
    // The cast gives null for an unresolved target or one that is not a light.
    if (auto* const pLight = dynamic_cast<xCBaseLightGo*>(m_pGo.GetResolved()))
        pLight->SetCameraEnabled(true);
}

void xCShowHideCineBloc::Exiting(xSTime const& time)
{
    if (xCGameObject* const pObject = m_pGo.GetResolved())
    {
        // The opposite of m_bShow, not the state before the bloc: an object already hidden when a
        // hiding bloc starts is visible afterwards.
        pObject->SetVisible(!m_bShow);
        auto* const pLight = dynamic_cast<xCBaseLightGo*>(pObject);
        // Default counts as nothing saved, and the light's camera state is then left alone.
        if (pLight && m_oSavedCameraEnabled.GetValue() != xCTriBool::Default)
            pLight->SetCameraEnabled(m_oSavedCameraEnabled.GetValue() == xCTriBool::True);
    }
    xIDurationCineBloc::Exiting(time);
}
