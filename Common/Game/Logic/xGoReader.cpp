// The property reader: resolution, reading, level check and stored form.
#include "Common/Game/Logic/xGoReader.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGoPtrCheck.h"
#include "Common/Game/Objects/xGameObject.h"

// Reads a field, or the result of an argument-less method, from a named game object into a
// variant. Initialize supplies the owner and the expected type, and Resolve finds the object and
// then looks up the stored member id in its class. Reading needs both the object and the member,
// which CanRead tests. The id is what gets stored; the member pointer is only a cached look-up
// that is dropped when the target goes away.
xREGISTER_CLASS(xCGoReader);

void xCGoReader::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Reader"_xs).Icon(xIcons::Text); }

// The relay is the first base, so it is already constructed when the target receives it as owner.
xCGoReader::xCGoReader() : xCGoMemberTarget(static_cast<xCGoPtrOwnerRelay&>(*this)) {}

void xCGoReader::Initialize(xIGoPtrOwner& owner, xIMetaType const& type)
{
    SetActualOwner(&owner);
    // Only the address is kept, so the type must outlive its use by the reader.
    m_pType = &type;
    m_oTarget._SetOwner(this);
}

void xCGoReader::Terminate()
{
    // The target is terminated while the relay still has its actual owner; only then is the owner
    // cleared.
    _TerminateTarget();
    SetActualOwner(nullptr);
}

void xCGoReader::_FindMember()
{
    // A member id of 0 means that none was chosen, so no look-up is made.
    xCGameObject const* const pTarget = m_oTarget.GetTarget();
    m_pMember = pTarget && m_u32MemberId != 0 ? FindMember(*pTarget, m_u32MemberId) : nullptr;
}

// Gives null when the object's class is not an xCMetaClass, or when the id names neither a method
// nor a field there.
xIMetaMember const* xCGoReader::FindMember(xCGameObject const& target, xUInt32 memberId)
{
    xCMetaClass const* const pClass = dynamic_cast<xCMetaClass const*>(target.GetMetaClass());
    if (!pClass)
        return nullptr;
    if (xIMetaMethod const* const pMethod = pClass->FindMethod(memberId, true))
        return pMethod;
    return pClass->FindField(memberId, true);
}

bool xCGoReader::TryRead(xCVariant& value) const
{
    if (!CanRead())
        return false;
    Read(value);
    return true;
}

// Requires CanRead to hold, as the member is dereferenced unchecked; TryRead is the guarded way
// in.
void xCGoReader::Read(xCVariant& value) const
{
    void* const pObject = static_cast<void*>(m_oTarget.GetTarget());
    // The item type decides the cast. Everything other than a method is taken as a field, which
    // holds because FindMember returns only these two.
    if (m_pMember->GetItemType() == xSMetaItemType::eMethod)
        static_cast<xIMetaMethod const*>(m_pMember)->Invoke(pObject, xCTBuffer<xCVariant>(), &value);
    else
        static_cast<xIMetaField const*>(m_pMember)->_GetValue(pObject, value, xCt::uMax, 0);
}

void xCGoReader::GameCheck(xSGameCheck::EType, xCGameReport& report, xIGameAtom const* source,
                           xCTStr<char> const& prefix) const
{
    xCTString<char> sLabel;
    BuildLabel(sLabel);
    xCGoMemberCheck const oCheck(report, prefix, sLabel, source);
    if (!oCheck.CheckTarget(m_oTarget))
        return;
    // An empty target passes CheckTarget, so a reader with nothing set reports both the target
    // warning and this error.
    if (m_u32MemberId == 0)
    {
        oCheck.Error("{0} {1} method not set");
        return;
    }
    // Looks the object up afresh instead of relying on an earlier Resolve. If none is found now,
    // the member is not judged.
    xCGameObject const* const pNow = m_oTarget.TestResolve();
    xCMetaClass const* const pClass = pNow ? dynamic_cast<xCMetaClass const*>(pNow->GetMetaClass()) : nullptr;
    if (pClass && !pClass->FindMethod(m_u32MemberId, true))
        oCheck.Error("{0} {1} method not found");
}

// Appends to the label without clearing it. While no member is found, the text ends with the dot.
void xCGoReader::BuildLabel(xCTString<char>& label) const
{
    xAppendGoPtrLabel(m_oTarget, label);
    label.AddChar('.');
    if (m_pMember)
        label.AddStr(xIMetaItem::GetCleanName(m_pMember->GetName()));
}

// "<None>" means that no id was chosen. "<not found>" means that an id is set but no member is
// cached, which is also the case before Resolve has run.
void xCGoReader::Format(xCTString<char>& out) const
{
    m_oTarget.Format(out);
    out.AddChar('.');
    if (m_u32MemberId == 0)
        out.AddStr("<None>"_xs);
    else if (!m_pMember)
        out.AddStr("<not found>"_xs);
    else
        out.AddStr(xIMetaItem::GetCleanName(m_pMember->GetName()));
}

bool xCGoReader::Serialize(xISerializer& serializer, char const*)
{
    xUInt32 u32Version = 0;
    if (!serializer.Serialize(u32Version, ""))
        return false;
    xCMetaTypeFullId oTypeId;
    // An empty id is written when there is no expected type, and loading turns it back into null.
    if (serializer.IsSaving() && m_pType)
        m_pType->AppendId(oTypeId);
    if (!xSTSerialize<xCMetaTypeFullId>::Serialize(serializer, oTypeId, nullptr))
        return false;
    if (!serializer.IsSaving())
    {
        if (oTypeId.GetCount() == 0)
            m_pType = nullptr;
        else if (xIMetaClass* const pKnown = xCMetaClassLister::GrabInstance().FindMetaClassByFullId(oTypeId))
            m_pType = pKnown;
    }
    // Loading brings in only the id and the target; a later Resolve finds the member.
    return serializer.Serialize(m_u32MemberId, "") && m_oTarget.Serialize(serializer, "");
}

void xCGoReader::GoPtrUnresolving(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const&)
{
    // Only the assignment of another target matters here, and only while there is an owner and a
    // cached member.
    if (reason != xSGoPtrResolvingChangeReason::eAssigned || !GetActualOwner() || !m_pMember)
        return;
    xIMetaClass const* const pGameObject = xCTRegisterClass<xCGameObject>::MetaClass();
    xCMetaClass const* const pDeclaring = m_pMember->GetClass();
    // A member declared by xCGameObject or one of its bases exists in every game object, so it
    // stays valid for the new target. One declared by a more derived class is dropped, since the
    // new target may be of a different class.
    if (pGameObject && pDeclaring && pGameObject->IsKindOf(*pDeclaring))
        return;
    m_pMember = nullptr;
}
