// The animation-dictionary component: a dictionary of logical animation
// names that its owner resolves; loaded while the owner is registered.
#pragma once

#include "Common/Animation/Skeletal/xAnimDictionnary.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoComponent.h"

class xCGoCptAnimDic : public xCGoComponent
{
    xMETA_CLASS(xCGoCptAnimDic, xCGoComponent, 0x02D2F952u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptAnimDic() = default;
    xCGoCptAnimDic(xCGoCptAnimDic const& other) = default;
    ~xCGoCptAnimDic() override = default;

    // The component's form, then the dictionary as an embedded object.
    bool Serialize(xISerializer& serializer) override;
    // The atom's registration, then the dictionary's animations.
    void OnGameRegister() override;
    void OnGameUnregister() override;

    void AddEntry(xCTStr<char> const& name) { m_oAnimDic.AddEntry(name); }
    xCTResourcePtr<xCAnimation> ResolveEntry(xCTStr<char> const& name) const { return m_oAnimDic.ResolveEntry(name); }

    xCAnimDictionnary m_oAnimDic;
};
