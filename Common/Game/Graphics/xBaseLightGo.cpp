// The placed light's base: camera switch and visibility.
#include "Common/Game/Graphics/xBaseLightGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Remembers whether the active camera lights this object and, after each accepted change, calls a
// virtual update that is empty here and left for derived lights to fill.
xREGISTER_CLASS(xCBaseLightGo);

void xCBaseLightGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Light base"_xs).Version(1, 6);
}

xCBaseLightGo::xCBaseLightGo() = default;

xCBaseLightGo::~xCBaseLightGo() = default;

void xCBaseLightGo::SetCameraEnabled(bool enabled)
{
    // The earlier flag stays as it was, and no update runs.
    if (m_bCameraIndependent)
        return;
    m_bCameraEnabled = enabled;
    UpdateLightVisibility();
}

void xCBaseLightGo::UpdateLightVisibility() {}
