// The reflected collection types (buffers, vectors, fixed arrays, lists, maps,
// pairs): the class every collection class derives from, the meta class that
// keeps its own composed name and label, and the initialisers of the kinds
// whose classes are built by hand (arrays, node lists, maps, pairs).
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

// The root of the collection classes; it has no members.
class xICollectionBase
{
    xMETA_CLASS(xICollectionBase, xCNullClass, 17615494);
};

// The registered collection base, labelled "Collection"; registers it on first use.
xCMetaClass& _xGrabCollectionBaseMetaClass();

// A collection class that composes its name and label from its parts.
class xICollectionMetaClass : public xCMetaClass
{
public:
    // Releases the composed texts as well.
    void Clear() override;

    // Installs the composed texts with SetName and SetLabel.
    void _InstallNameAndLabel();

    xCTString<char> m_sNameText;
    xCTString<char> m_sLabelText;
};

// The class of a pair: its two types and composed texts. The name is
// "xCTPair<first, second>", the label "Pair of <first> and <second>".
class xIPairMetaClass : public xCMetaClass
{
public:
    static constexpr xUInt32 c_u32ClassId = 17615399;

    xIPairMetaClass(xIMetaType const& first, xIMetaType const& second);

    void Clear() override;
    void BuildFinalName() override;
    void CleanFinalName() override;

    xIMetaType const& GetFirstType() const { return *m_pFirstType; }
    xIMetaType const& GetSecondType() const { return *m_pSecondType; }

private:
    void _Compose();

    xCTString<char> m_sNameText;
    xCTString<char> m_sLabelText;
    xIMetaType const* m_pFirstType;
    xIMetaType const* m_pSecondType;
};

// "xCTArray<element, count>", "Array of <count> <element>", id 17615501.
void _xInitArrayMetaClass(xIMetaClass& metaClass, xIMetaType const& element, unsigned int count, unsigned int size,
                          unsigned int alignment);
// "xCTTinyNodeList<element, count>", "Tiny node list of <element>", id
// 17615497, size and alignment of one pointer.
void _xInitTinyNodeListMetaClass(xICollectionMetaClass& metaClass, xIMetaType const& element, unsigned int count);
// "xCTNodeList<>", "Node list", id 17615401, under the collection base.
void _xInitNodeListMetaClass(xICollectionMetaClass& metaClass, xIMetaType const& element);
// The entry type is a pair of key and value: "xCTMap<key, value>", "Map of
// <key> to <value>", id 17615400, under the collection base.
void _xInitMapMetaClass(xICollectionMetaClass& metaClass, xIMetaType const& entry);
