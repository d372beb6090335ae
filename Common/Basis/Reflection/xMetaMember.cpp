// The base of class members.
#include "Common/Basis/Reflection/xMetaMember.h"

xCTStr<char> g_sCurrentCategory;
xCTStr<char> const xIMetaMember::mc_sDefaultCategory;

xIMetaMember::xIMetaMember(bool first, bool second, xUInt32 id)
    : xIMetaItem(first, second, id), m_pClass(nullptr), m_pValueType(nullptr), m_sCategory(mc_sDefaultCategory)
{
}

void xIMetaMember::Clear()
{
    xIMetaItem::Clear();
    m_sCategory = xCTStr<char>();
}
