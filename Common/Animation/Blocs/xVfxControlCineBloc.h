// The VFX control bloc: starts one sub-effect of a scheduled visual effect
// when the time line enters its span and stops it (without immediate end)
// when the time line leaves it. The sub-effect is found by name when the
// scheduled effect binds its copy of the time line.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Strings/xString.h"

class xCVisualEffectRtPool;
class xCVisualEffectSettings;
class xIVisualEffect;

class xCVfxControlCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCVfxControlCineBloc, xIDurationCineBloc, 0x079D2BB4u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCVfxControlCineBloc() : xIDurationCineBloc(1.0f) {}
    xCVfxControlCineBloc(xCVfxControlCineBloc const& other) = default;

    // The duration bloc's part, then the sub-effect name.
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override { name = m_sVfxName; }
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    // The runtime at the index of the first setting named as the bloc;
    // none for an empty name, no match or a pool too short.
    void ResolveVfx(xCVisualEffectSettings const& settings, xCVisualEffectRtPool& pool);

    xCTString<char> const& GetVfxName() const { return m_sVfxName; }
    void SetVfxName(xCTStr<char> const& name) { m_sVfxName = name; }
    xIVisualEffect* GetResolvedVfx() const { return m_pVfx; }

private:
    xCTString<char> m_sVfxName;
    xIVisualEffect* m_pVfx = nullptr;
};
