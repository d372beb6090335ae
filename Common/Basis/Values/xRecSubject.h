// A record subject: a subject that knows the member (field or method) of its
// parent subject that produced it. Editors build trees of them to show nested
// values, read them, and write them back through the chain of parents: a
// change inside a copy (a value a property getter returned) reaches the
// object through every setter on the path.
#pragma once

#include "Common/Basis/Values/xSubject.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Containers/xVector.h"

class xIMetaField;
class xIMetaMember;
class xIMetaMethod;
class xIMetaItemUserData;

// What PreNotifyChange receives: an empty record, since PreNotifyChange does
// nothing and no caller reads a change before it is made.
struct xCRecSubjectChangeData
{
};

class xCRecSubject : public xCSubject
{
public:
    xCRecSubject();
    // Copies the subject part, member, field and index; no parent, siblings or
    // children.
    xCRecSubject(xCRecSubject const& other);
    xCRecSubject(xCSubject const& subject, xIMetaField const* field, xUInt32 index);
    xCRecSubject(xCVariant const& value, xIMetaAspect const* aspect, xUInt32 adapterIndex, xIMetaField const* field, xUInt32 index);
    // Copy, keeping this subject's place in its tree.
    xCRecSubject& operator=(xCRecSubject const& other)
    {
        Copy(other);
        return *this;
    }
    // Leaves the parent; the children lose their parent.
    ~xCRecSubject() override;

    // A non-owned reference to data (none when null); a null aspect becomes
    // the type's default aspect.
    void Set(void* data, xIMetaType const& type, xIMetaAspect const* aspect, xUInt32 adapterIndex, xIMetaField const* field,
             xUInt32 index);
    void Set(xCVariant const& value, xIMetaAspect const* aspect, xUInt32 adapterIndex, xIMetaField const* field, xUInt32 index);
    void SetAsMethod(xIMetaMethod const& method);
    // Subject part, member, field and index; the tree links stay.
    void Copy(xCRecSubject const& other);

    void* FindApi(xIMetaClass const& apiClass, bool searchSuper) const override;

    // Through the field from the parent's data, else a copy of the own value.
    void GetValue(xCVariant& out) const;
    // Writes through the field into the parent's data, then writes every
    // owned copy on the way up back through its own field. False when the
    // field refused the value, or the subject has no field or no parent.
    bool SetValue(xCVariant const& value) const;
    // SetValue when the field is writable; false, writing nothing, otherwise.
    bool TrySetValue(xCVariant const& value) const;
    void PreNotifyChange(xCRecSubjectChangeData&) const {}

    // The member's label, else the value type's, else the empty text.
    xCTStr<char> GetLabel() const;
    // The labels from the root down to this subject, separated.
    void ComputeLabelRec(xCTString<char>& out, xCTStr<char> const& separator) const;
    // Icon names are not kept.
    xCTStr<char> GetIcon() const { return c_sEmptyA; }
    xIMetaItemUserData* GetIconData() const;

    // Appends the child and reads its value from this subject's data through
    // the child's field; a child without field (a method) is only appended.
    void BuildFieldChild(xCRecSubject& child);
    // The units of the nearest field up the path that has one.
    xCUnitConvert const& FindFieldUnits() const;

    // "{root.parent.label}".
    void FormatTo(xCTString<char>& out) const;
    void FormatTo(xCTString<wchar_t>& out) const;

    // Invokes the method (SetAsMethod) on the parent's object; false, calling
    // nothing, without method or parent, or when Invoke refuses the arguments.
    bool InvokeMethod(xCTBuffer<xCVariant> const& arguments, xCVariant* result) const;

    xIMetaMember const* GetMember() const { return m_pMember; }
    xIMetaMethod const* GetMethod() const;
    xIMetaField const* GetField() const { return m_pField; }
    xUInt32 GetIndex() const { return m_uIndex; }
    xCRecSubject* GetParent() const { return m_pParent; }
    xCTVector<xCRecSubject*> const& GetChildren() const { return m_vpChildren; }

private:
    void _Detach();

    xCRecSubject* m_pParent;
    xCTVector<xCRecSubject*> m_vpChildren;
    xIMetaMember const* m_pMember;
    xIMetaField const* m_pField;
    xUInt32 m_uIndex;
};

template <class TChar>
struct xSTStringFormat<xCRecSubject, TChar>
{
    static void Format(xCRecSubject const& subject, xCTString<TChar>& out, xITypeFormatParam&) { subject.FormatTo(out); }
};
