// The memory-layout document of a meta class: one table line per byte of an
// object, naming the class, attribute and type the byte belongs to.
#include "Common/Basis/Documentation/xDocWriter.h"
#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"

namespace
{
constexpr xCTStr<char> c_sPadding = "--padding--"_xs;

struct xSLayoutByte
{
    xCTStr<char> m_sClass;
    xCTString<char> m_sAttribute;
    xIMetaType const* m_pType = nullptr;
    xUInt32 m_u32Id = 0;
};
} // namespace

void xIMetaClass::WriteMemoryLayout(xIDocWriter& writer) const
{
    xUInt32 const u32Size = GetObjectSizeAndAlign().m_uSize;
    xCTVector<xSLayoutByte> vBytes;
    vBytes.SetLength(u32Size, true);
    for (xSLayoutByte& rByte : vBytes)
        rByte.m_sAttribute = c_sPadding;

    // The walk goes from the class itself up to its root. Where attributes overlap, the one
    // written last wins, so a base class's attribute replaces a derived one on the same byte.
    for (xIMetaClass const* pClass = this; pClass; pClass = pClass->GetSuperClass())
    {
        xIMetaClass const* const pSuper = pClass->GetSuperClass();
        xUInt32 const u32End = pClass->GetObjectSizeAndAlign().m_uSize < u32Size ? pClass->GetObjectSizeAndAlign().m_uSize : u32Size;
        // A class is named on the bytes between its super class's size and its own: with a super
        // class of 16 bytes and a class of 24, bytes 16 to 23 carry the class's name.
        xUInt32 const u32Begin = pSuper ? pSuper->GetObjectSizeAndAlign().m_uSize : 0;
        // The table pointer is marked at the root, where the object begins. This comes before the
        // root's attributes, so an attribute at offset 0 overwrites the mark.
        if (!pSuper && !pClass->IsNative())
            for (xUInt32 i = 0; i < sizeof(void*) && i < u32Size; ++i)
                vBytes[i].m_sAttribute = "vftp"_xs;
        for (xUInt32 i = u32Begin; i < u32End; ++i)
            vBytes[i].m_sClass = pClass->GetName();
        for (xIMetaAttribute const* pAttribute : pClass->GetAttributes())
        {
            xIMetaType const* const pType = pAttribute->GetValueType();
            // The bytes of an attribute without a value type keep their earlier text, so they may
            // be counted as padding below.
            if (!pType)
                continue;
            xCTString<char> sText(pAttribute->GetName());
            sText._AddStr(" : "_xs);
            pType->AppendName(sText);
            // An attribute reaching past the object marks only the bytes the object has.
            xUInt32 const u32First = pAttribute->GetOffset();
            xUInt32 const u32Count = pType->GetObjectSizeAndAlign().m_uSize;
            // The size is compared with a difference, not with offset plus size, so a large offset
            // cannot wrap the sum round.
            for (xUInt32 i = u32First; i < u32Size && i - u32First < u32Count; ++i)
            {
                vBytes[i].m_sAttribute = sText;
                vBytes[i].m_pType = pType;
                vBytes[i].m_u32Id = pAttribute->GetId();
            }
        }
    }

    unsigned uPadding = 0;
    // Padding is recognised by its text. Attribute texts contain " : ", so they cannot be mistaken
    // for it.
    for (xSLayoutByte const& rByte : vBytes)
        if (rByte.m_sAttribute.Equals(c_sPadding))
            ++uPadding;

    writer.H2(GetName());
    xCTString<char> sLine;
    sLine.Print("Size : %d", int(u32Size));
    writer.Line(sLine);
    sLine.Print("Align : %d", int(GetObjectSizeAndAlign().m_uAlignment));
    writer.Line(sLine);
    sLine.Print("Padding : %d", int(uPadding));
    writer.Line(sLine);
    writer.ArrayBegin("Address"_xs, "Class"_xs, "Attribute"_xs, "Type"_xs, "Id"_xs);
    for (xUInt32 i = 0; i < u32Size; ++i)
    {
        xSLayoutByte const& rByte = vBytes[i];
        xCTString<char> sAddress;
        sAddress.Print("%03d", int(i));
        xCTString<char> sType;
        if (rByte.m_pType)
            rByte.m_pType->AppendName(sType);
        xCTString<char> sId;
        // Id 0 means no attribute was recorded for the byte and leaves the cell empty.
        if (rByte.m_u32Id)
            sId.Print("%u", rByte.m_u32Id);
        writer.ArrayLine(sAddress, rByte.m_sClass, rByte.m_sAttribute, sType, sId);
    }
    writer.ArrayEnd();
}
