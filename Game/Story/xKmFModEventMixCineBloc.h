// The bloc that applies one of the game's sound mixes for its span.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Game/App/xKmClassTable.h"

class xCKmFModEventMixGo;

class xCKmFModEventMixCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCKmFModEventMixCineBloc, xIDurationCineBloc, xKmClassId("xCKmFModEventMixCineBloc"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 0;

    // One second, no mix.
    xCKmFModEventMixCineBloc();
    xCKmFModEventMixCineBloc(xCKmFModEventMixCineBloc const&) = delete;
    xCKmFModEventMixCineBloc& operator=(xCKmFModEventMixCineBloc const&) = delete;
    // A mix still applied goes with the bloc.
    ~xCKmFModEventMixCineBloc() override;

    // The duration bloc, then the mix.
    bool Serialize(xISerializer& serializer) override;
    void LoadData() override;
    // Removes a mix still applied, then forgets the object.
    void UnloadData() override;
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    bool IsApplied() const { return m_bApplied; }

    xCTGoPtrImpl<xCKmFModEventMixGo> m_pMixGo;

private:
    void _Unapply();
    bool m_bApplied = false;
};
