// The base of every member of a reflected class (attribute, property, method,
// function, aspect, adapter): the owning class, the type of its value and the
// editor category it is shown under.
#pragma once

#include "Common/Basis/Reflection/xMetaItem.h"
#include "Common/Kernel/Strings/xString.h"

class xCMetaClass;
class xIMetaType;

// The category that the running static constructor gives its members. Reset
// to the empty text before each static constructor and after the last.
extern xCTStr<char> g_sCurrentCategory;

class xIMetaMember : public xIMetaItem
{
public:
    // The empty text, every member's category at construction.
    static xCTStr<char> const mc_sDefaultCategory;

    xIMetaMember(bool first, bool second, xUInt32 id);

    // Empties name, label, user data and category.
    void Clear() override;
    virtual void SetClass(xCMetaClass* metaClass) { m_pClass = metaClass; }

    xCMetaClass* GetClass() const { return m_pClass; }
    xIMetaType const* GetValueType() const { return m_pValueType; }
    void SetValueType(xIMetaType const* type) { m_pValueType = type; }
    xCTString<char> const& GetCategory() const { return m_sCategory; }
    void SetCategory(xCTStr<char> const& category) { m_sCategory = category; }

protected:
    xCMetaClass* m_pClass;
    xIMetaType const* m_pValueType;
    xCTString<char> m_sCategory;
};
