// The bloc that writes a bool into a reflected field of a game object when
// entered. It spans a fixed tenth of a second.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"

class xCCineBlocObjectValueSet : public xICineBloc
{
    xMETA_CLASS(xCCineBlocObjectValueSet, xICineBloc, 0x02780008u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr float c_fDuration = 0.1f;

    xCCineBlocObjectValueSet();
    ~xCCineBlocObjectValueSet() override;

    bool Serialize(xISerializer& serializer) override;
    // The target's name.
    void BuildShortName(xCTString<char>& name) const override;
    float GetDuration() const override { return c_fDuration; }
    void LoadData() override;
    // Only a field the target's own class declares; a refused write changes nothing.
    void Entering(xSTime const& time) override;

    xCTGoPtrImpl<xCGameObject> m_pTargetGoPtr;
    bool m_bBoolValue = false;
    xUInt32 m_uMetaMemberId = 0;

private:
    xCGameObject* m_pResolvedTarget = nullptr;
};
