// The animation dictionary: registration and stored form.
#include "Common/Animation/Skeletal/xAnimDictionnary.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"

xREGISTER_CLASS(xCAnimDictionnary);

void xCAnimDictionnary::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Animation dictionary"_xs); }

bool xCAnimDictionnary::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    if (serializer.IsSaving())
        return xSTSerialize<xCTVector<xCAnimDictionnaryEntry>>::Serialize(serializer, m_voEntries, "") &&
               m_rrAnimSet.Serialize(serializer, "");
    xCTVector<xCAnimDictionnaryEntry> voRead;
    if (!xSTSerialize<xCTVector<xCAnimDictionnaryEntry>>::Serialize(serializer, voRead, ""))
        return false;
    m_voEntries.TransferFrom(voRead);
    return m_rrAnimSet.Serialize(serializer, "");
}

bool xCAnimDictionnary::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    if (xISerializable::OnLoadingChangedClassHierarchy(info))
        return true;
    if (!(info.m_rsRecordedName == xCTStr<char>("xISerializable")))
        return false;
    info.m_rsRecordedName = "xISerializable";
    return true;
}
