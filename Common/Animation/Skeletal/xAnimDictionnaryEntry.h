// An entry of an animation dictionary: a logical name mapped to an animation
// file or to an animation of the dictionary's animation set.
#pragma once

#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xString.h"

class xCAnimDictionnaryEntry : public xISerializable
{
    xMETA_CLASS(xCAnimDictionnaryEntry, xISerializable, 0x02D2FEBF);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Releases both texts, the animation reference and the animation.
    ~xCAnimDictionnaryEntry() override = default;

    // The name, the set name and the animation reference.
    bool Serialize(xISerializer& serializer) override;
    // The logical name.
    void BuildShortName(xCTString<char>& name) const override;

    // The animation's name inside the dictionary's animation set.
    xCTString<char> m_sSetName;
    xCTResourceRef<xCAnimation> m_rrAnim;
    // Loaded from the reference; not saved.
    xCTResourcePtr<xCAnimation> m_pAnim;
    bool m_bObsolete = false;
    // The logical name: the entry's key.
    xCTString<char> m_sName;
};
