// The camera-light bloc: forces a light's camera-enabled state for the span
// of the bloc; at its end the active camera applies its own light settings.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Math/Values/xTriBool.h"

class xCBaseLightGo;

class xCCameraActiveLightCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCCameraActiveLightCineBloc, xIDurationCineBloc, 0x086D74E8u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCameraActiveLightCineBloc();
    ~xCCameraActiveLightCineBloc() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    // The light reference, for the pre-start check.
    void GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const override;
    void LoadData() override;
    void OnPostGameRegister() override;
    void UnloadData() override;
    // Default leaves the light alone.
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    xCTGoPtrImpl<xCBaseLightGo> m_pLight;
    xCTriBool m_bEnable = xCTriBool::True;

private:
    void _ForceLight() const;
};
