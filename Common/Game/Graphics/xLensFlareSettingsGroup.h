// The settings group of one lens flare: the flare's elements, in drawing order.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xRsSettingsGroup.h"

class xCLensFlareSettingsGroup : public xIRsSettingsGroup
{
    xMETA_CLASS(xCLensFlareSettingsGroup, xIRsSettingsGroup, 0x04BEBF29u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCLensFlareSettingsGroup() = default;

    // The elements' classes come with the effects: any runtime setting for now.
    xIMetaClass* GetSettingsBaseClass() const override;
};
