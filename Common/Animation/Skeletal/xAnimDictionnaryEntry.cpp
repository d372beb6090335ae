// The animation dictionary entry: registration and stored form.
#include "Common/Animation/Skeletal/xAnimDictionnaryEntry.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Saves and loads one entry as the base's data, its name, its set name and its animation
// reference, in that order; the loaded animation and the obsolete flag stay out of the stored
// form.
xREGISTER_CLASS(xCAnimDictionnaryEntry);

void xCAnimDictionnaryEntry::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Animation dictionary entry"_xs).Icon(xIcons::Animation);
}

bool xCAnimDictionnaryEntry::Serialize(xISerializer& serializer)
{
    // Stops at the first failure, leaving the later members unread.
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_sName, "") &&
           serializer.Serialize(m_sSetName, "") && m_rrAnim.Serialize(serializer, "");
}

void xCAnimDictionnaryEntry::BuildShortName(xCTString<char>& name) const { name = m_sName; }
