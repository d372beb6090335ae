// The user profile's stored form.
#include "Common/Game/Saves/xUserProfile.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Saves and loads a user profile with one table-driven loop, so both directions visit the fields
// in the same order.
xREGISTER_CLASS(xCUserProfile);

void xCUserProfile::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 4); }

bool xCUserProfile::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    // The minor version each field first appeared in.
    struct
    {
        xCTString<char>* m_pText;
        xUInt32* m_pValue;
        xUInt32 m_u32FromMinor;
    } const aFields[] = {{&m_sText1, nullptr, 0}, {&m_sText2, nullptr, 0}, {&m_sText3, nullptr, 1},
                         {&m_sText4, nullptr, 2}, {&m_sText5, nullptr, 2}, {nullptr, &m_uValue1, 3},
                         {nullptr, &m_uValue2, 4}};
    // Saving uses 4, the highest minor in the table, so no row is left out; it has to agree with
    // the 4 given to Version in StaticConstructor.
    xUInt32 const u32Minor =
        serializer.IsSaving() ? xUInt32(4) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    for (auto const& oField : aFields)
    {
        // Rows stand in ascending minor order, so the first one that is too new ends the walk. A
        // profile of minor 2 reads the five texts, and both numbers keep what the object already
        // held.
        if (u32Minor < oField.m_u32FromMinor)
            break;
        bool const bDone =
            oField.m_pText ? serializer.Serialize(*oField.m_pText, "") : serializer.Serialize(*oField.m_pValue, "");
        if (!bDone)
            return false;
    }
    return true;
}
