// The VFX control bloc.
#include "Common/Animation/Blocs/xVfxControlCineBloc.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Vfx/xVisualEffect.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Drives one sub-effect of a visual effect from the time line: ResolveVfx turns the stored name
// into a runtime pointer, then Entering starts that runtime and Exiting stops it. ResolveVfx has
// to run before Entering, as a bloc with no runtime starts nothing.
xREGISTER_CLASS(xCVfxControlCineBloc);

void xCVfxControlCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("VFX Schedule"_xs).Icon(xIcons::VFx).Version(1, 0);
}

bool xCVfxControlCineBloc::Serialize(xISerializer& serializer)
{
    return xIDurationCineBloc::Serialize(serializer) && serializer.Serialize(m_sVfxName, nullptr);
}

void xCVfxControlCineBloc::ResolveVfx(xCVisualEffectSettings const& settings, xCVisualEffectRtPool& pool)
{
    // Cleared first, so a failed lookup cannot leave a runtime of an earlier pool behind.
    m_pVfx = nullptr;
    if (m_sVfxName.IsEmpty())
        return;
    xCTVector<xIRsSettings*> const& rSettings = settings.GetSettings();
    for (unsigned i = 0; i < rSettings.GetCount(); ++i)
    {
        if (!static_cast<xIVisualEffectSetting const*>(rSettings[i])->GetName().Equals(m_sVfxName))
            continue;
        // Setting and runtime share one index: a name found at setting 2 takes runtime 2 of the
        // pool. The search ends at the first match even if that runtime is null.
        m_pVfx = pool.GetRuntime(i);
        if (!m_pVfx)
            xLog(xSLogLevel::Error, "xVfxControlCineBloc", "sub-effect '%s' has no runtime in its pool", m_sVfxName.Sz());
        return;
    }
}

void xCVfxControlCineBloc::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    if (m_pVfx)
        m_pVfx->Start(time);
}

void xCVfxControlCineBloc::Exiting(xSTime const& time)
{
    xIDurationCineBloc::Exiting(time);
    if (m_pVfx)
        m_pVfx->Stop(false);
}
