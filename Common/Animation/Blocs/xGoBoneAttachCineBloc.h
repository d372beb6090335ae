// The bone-attach bloc: keeps an object on a bone for the bloc's span, when
// the attachment could be applied as the span began.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Animation/Game/xGoBoneAttach.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"

class xCGoBoneAttachCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCGoBoneAttachCineBloc, xIDurationCineBloc, 0x0726AD79u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoBoneAttachCineBloc();
    xCGoBoneAttachCineBloc(xCGoBoneAttachCineBloc const& other);
    ~xCGoBoneAttachCineBloc() override;

    // The duration bloc's fields, then the attachment's form.
    bool Serialize(xISerializer& serializer) override;
    void LoadData() override;
    void OnPostGameRegister() override;
    void UnloadData() override;
    void Entering(xSTime const& time) override;
    void Update(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    bool IsActive() const { return m_bActive; }

    xCGoBoneAttach m_oAttach;

private:
    bool m_bActive = false;
};
