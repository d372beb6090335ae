// The cinematic bloc that keeps a spot-light shadow mask active while the
// cinematic is inside it.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"

class xCSpotLightShadowMaskGo;

class xCSpotLightShadowMaskCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCSpotLightShadowMaskCineBloc, xIDurationCineBloc, 0x07FB0039u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCSpotLightShadowMaskCineBloc();
    ~xCSpotLightShadowMaskCineBloc() override;

    // The duration bloc, then the mask.
    bool Serialize(xISerializer& serializer) override;
    // The mask's target name.
    void BuildShortName(xCTString<char>& name) const override;
    // Resolves the mask; UnloadData forgets it.
    void LoadData() override;
    void UnloadData() override;
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    xCTGoPtrImpl<xCSpotLightShadowMaskGo> m_pShadowMask;
};
