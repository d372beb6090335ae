// The camera-light bloc.
#include "Common/Animation/CameraBlocs/xCameraActiveLightCineBloc.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"

// Drives one light's camera-enabled state from a span on the timeline. Loading tries to resolve
// the light reference, Entering writes the state, and Exiting writes it again before the current
// camera applies its own light settings. The tri-state m_bEnable decides the outcome: True
// switches on, False switches off, and Default makes both ends skip the light.
xREGISTER_CLASS(xCCameraActiveLightCineBloc);

void xCCameraActiveLightCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Force light activation"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x086D74F2u, m_pLight);
    xMETA_ATTRIBUTE(oClass, 0x086D7526u, m_bEnable);
}

xCCameraActiveLightCineBloc::xCCameraActiveLightCineBloc()
    : xIDurationCineBloc(1.0f), m_pLight(*this, xSGoPtrContext::eDefault)
{
}

xCCameraActiveLightCineBloc::~xCCameraActiveLightCineBloc() = default;

bool xCCameraActiveLightCineBloc::Serialize(xISerializer& serializer)
{
    return xIDurationCineBloc::Serialize(serializer) && m_pLight.Serialize(serializer, "m_pLight") &&
           m_bEnable.Serialize(serializer, "m_bEnable");
}

void xCCameraActiveLightCineBloc::BuildShortName(xCTString<char>& name) const { name = m_pLight.GetTargetName(); }

void xCCameraActiveLightCineBloc::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const
{
    if (type == xSGameCheck::ePreStart)
        xWarnIfGoPtrNotFound(report, m_pLight, "CameraActiveLightCineBloc : Light"_xs, 0, atom);
}

void xCCameraActiveLightCineBloc::LoadData()
{
    xIDurationCineBloc::LoadData();
    m_pLight._TryToResolve();
}

void xCCameraActiveLightCineBloc::OnPostGameRegister() { m_pLight.SceneChanged(); }

void xCCameraActiveLightCineBloc::UnloadData()
{
    // The light is let go before the base unloads, the reverse of the order in LoadData.
    m_pLight.Unresolve();
    xIDurationCineBloc::UnloadData();
}

void xCCameraActiveLightCineBloc::_ForceLight() const
{
    // An unresolved light is skipped. The comparison turns every value but True into off, so
    // callers have to filter out Default first, or it would switch the light off.
    if (xCBaseLightGo* const pLight = m_pLight.GetResolved())
        pLight->SetCameraEnabled(m_bEnable.GetValue() == xCTriBool::True);
}

void xCCameraActiveLightCineBloc::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    if (m_bEnable.GetValue() != xCTriBool::Default)
        _ForceLight();
}

void xCCameraActiveLightCineBloc::Exiting(xSTime const& time)
{
    if (m_pLight.GetResolved() && m_bEnable.GetValue() != xCTriBool::Default)
    {
        // The forced state goes in before the camera's own settings, because writing it afterwards
        // would overwrite what the camera applied. If the cinematic, scene, context or current
        // camera is null, this method leaves the light in the forced state.
        _ForceLight();
        xCGameScene const* const pScene = m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr;
        xCCameraSceneContext const* const pContext = pScene ? xCCameraSceneContext::Find(pScene) : nullptr;
        if (xCCameraGameObject* const pCamera = pContext ? pContext->GetCurrentCamera() : nullptr)
            pCamera->_ApplyLightSettings();
    }
    xIDurationCineBloc::Exiting(time);
}
