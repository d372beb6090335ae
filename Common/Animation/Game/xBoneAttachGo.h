// The bone-attach object: keeps another object on a bone of an animated
// skeleton from game start or on demand, in one of the scene's last steps,
// and can copy the bone owner's visibility to it.
#pragma once

#include "Common/Animation/Game/xGoBoneAttach.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xImmaterialGo.h"

struct xSTime;

class xCBoneAttachGo : public xIImmaterialGo
{
    xMETA_CLASS(xCBoneAttachGo, xIImmaterialGo, 0x07282682u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBoneAttachGo();
    ~xCBoneAttachGo() override;

    // The object's form, the attachment, the start switch, then the
    // visibility switch from minor 1.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    bool Sc_IsAttached() const { return m_bAttached; }
    void Sc_ToggleAttachement();
    void Sc_SetAttached(bool attached);
    void Sc_Attach();
    void Sc_Detach();

    // Joins the step when the attachment can be applied; else the warning.
    bool _TryAttach(char const* warning);
    void _Attach();
    void _Detach();
    // The step's work: the attachment applied to the current transform.
    void _ApplyTransform(xSTime const& time);

    xCGoBoneAttach m_oBoneAttach;
    bool m_bAttachedOnStart = true;
    bool m_bSyncVisibility = false;

private:
    bool m_bAttached = false;
};
