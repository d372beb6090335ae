// The controller bloc: drives the time of a placed cinematic from its own,
// one to one (optionally wrapped) or stretched over the bloc, and stops it
// when the bloc ends.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"

class xCCinematicGo;

class xCCineControlerCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCCineControlerCineBloc, xIDurationCineBloc, 0x0B70D5E2u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCineControlerCineBloc();
    ~xCCineControlerCineBloc() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void LoadData() override;
    void OnPostGameRegister() override;
    void UnloadData() override;
    void Update(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    // The controlled cinematic's time at the bloc's local time.
    float ComputeTargetTime(float localTime, float controlledDuration) const;

    xCTGoPtrImpl<xCCinematicGo> m_pCineGo;
    bool m_bLoop = false;
    bool m_bStretch = false;
};
