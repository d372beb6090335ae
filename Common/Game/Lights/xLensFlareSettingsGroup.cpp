// The lens-flare settings group.
#include "Common/Game/Lights/xLensFlareSettingsGroup.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Lights/xAdvancedLensFlare.h"

// Registers the settings group and hands the quad parameters of its advanced elements to a
// callback.
xREGISTER_CLASS(xCLensFlareSettingsGroup);

void xCLensFlareSettingsGroup::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Lens flare settings"_xs).Version(1, 0);
}

void xCLensFlareSettingsGroup::IterateQuadParams(xCTCall1<xCAdvancedLensRenderQuadParam&> const& callback) const
{
    for (xIRsSettings* const pSettings : GetSettings())
        if (auto* const pAdvanced = dynamic_cast<xCAdvancedLensFlareSettings*>(pSettings))
            callback(pAdvanced->m_oParam);
}
