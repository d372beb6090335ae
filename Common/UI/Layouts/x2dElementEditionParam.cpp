// The layout editing parameters.
#include "Common/UI/Layouts/x2dElementEditionParam.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Reads and writes two screen sizes, a flag and a ratio in one fixed order, the last two depending
// on the stored minor version.
xREGISTER_CLASS(xC2dElementEditionParam);

xC2dElementEditionParam const xC2dElementEditionParam::Default;

void xC2dElementEditionParam::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Edition Params"_xs).Version(1, 2);
}

bool xC2dElementEditionParam::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving writes the newest form, so this 2 has to move together with the minor given in
    // StaticConstructor.
    xUInt32 const uMinor = bSaving ? 2u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_u2FirstScreenSize.Serialize(serializer, "") || !m_u2SecondScreenSize.Serialize(serializer, ""))
        return false;
    if (uMinor >= 1 && !serializer.Serialize(m_bFlag, ""))
        return false;
    // Minor 1 data ends after the flag: loading succeeds and m_fRatio keeps its value, 0.95 in a
    // fresh object.
    return uMinor < 2 || serializer.Serialize(m_fRatio, "");
}
