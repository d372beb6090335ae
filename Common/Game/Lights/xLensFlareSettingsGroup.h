// The settings group of one lens flare: the flare's elements, in drawing order.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xRsTypedGroup.h"
#include "Common/Game/Lights/xLensFlareRsRuntime.h"
#include "Common/Kernel/Application/xCall.h"

class xCAdvancedLensRenderQuadParam;

class xCLensFlareSettingsGroup : public xCTRsSettingsGroup<xILensFlareRsSettings>
{
    xMETA_CLASS(xCLensFlareSettingsGroup, xIRsSettingsGroup, 0x04BEBF29u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCLensFlareSettingsGroup() = default;

    // The quad parameters of every advanced element, in list order.
    void IterateQuadParams(xCTCall1<xCAdvancedLensRenderQuadParam&> const& callback) const;
};
