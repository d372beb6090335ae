// The particle renderer bases: registration, stored form, active mirror.
#include "Common/Effects/Renderers/x3dParticleRenderer.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Turns the stored active flag into state changes: setting the flag raises a modification notice,
// and OnSettingsChanged calls a hook only when the runtime's copy differs.
xREGISTER_CLASS(xI3dParticleRendererSetting);
xREGISTER_CLASS(xI3dParticleRenderer);

void xI3dParticleRendererSetting::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_PROPERTY(oClass, 0x04BF48B8, IsActive, UiSetActive).SetLabel("Active"_xs);
}

bool xI3dParticleRendererSetting::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bActive, "");
}

void xI3dParticleRendererSetting::UiSetActive(bool active)
{
    m_bActive = active;
    NotifyValueModified();
}

void xI3dParticleRenderer::OnSettingsChanged()
{
    auto const* const pSetting = static_cast<xI3dParticleRendererSetting const*>(m_pSettings);
    if (!pSetting || pSetting->m_bActive == m_bActive)
        return;
    // The new state is stored before the hook runs, so a hook that asks IsActive already sees it.
    // Both flags start true, so a first setting left active calls neither hook.
    m_bActive = pSetting->m_bActive;
    if (m_bActive)
        OnActivated();
    else
        OnDeactivated();
}
