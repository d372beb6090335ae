// The method reference: resolution, invocation, level check and stored form.
#include "Common/Game/Logic/xGoDelegate.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaArgument.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGoPtrCheck.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xVec3.h"

// Resolves a stored method id, and optionally a sub-object id, against a game object found by
// name, and calls the method through reflection. The delegate is itself the owner that its target
// reference asks, and it forwards each look-up to the holder given to Initialize. _FindMember
// fills the cached sub-object and method that CanInvoke and Invoke rely on, and GoPtrUnresolving
// drops them when a new target may no longer fit. The argument class keeps a typed value for each
// method argument, for editing.
xREGISTER_CLASS(xCGoDelegateArgument);
xREGISTER_CLASS(xCGoDelegate);

namespace
{
// Formats up to 1.8 wrote a method reference without its version word.
constexpr xUInt16 c_u16LastFormatWithoutVersion = 8;
constexpr xUInt32 c_u32DelegateVersion = 3;

// Null goes in and comes out as null, and so does a meta class of another kind, so callers need a
// single test.
xCMetaClass const* _AsClass(xIMetaClass const* metaClass) { return dynamic_cast<xCMetaClass const*>(metaClass); }

// Compares type id and item type and not the type pointers; an empty value matches no type.
template <class T>
bool _IsOfType(xCVariant const& value)
{
    xIMetaType const* const pType = xTGetValueMetaTypeOf<T>();
    return !value.IsEmpty() && pType && value.GetType() && value.GetType()->GetId() == pType->GetId() &&
           value.GetType()->GetItemType() == pType->GetItemType();
}
} // namespace

// ---------------------------------------------------------------------------
// The argument.

void xCGoDelegateArgument::StaticConstructor(xCMetaClass&) {}

void xCGoDelegateArgument::Setup(xCGoDelegate& delegate, xCMetaArgument const& argument)
{
    if (m_pArgument == &argument)
        return;
    m_pDelegate = &delegate;
    m_pArgument = &argument;
    xIMetaType const* const pType = argument.GetValueType();
    // A value that already has the argument's type is kept, so an edited float survives a change
    // to another method whose argument is a float. Otherwise a newly created object of the type
    // replaces it; if none can be created, the old value stays.
    if (!pType || m_oValue.GetType() == pType)
        return;
    if (void* const pData = pType->CreateObject())
        m_oValue.Construct(pData, *pType, true);
}

bool xCGoDelegateArgument::IsValidType(xIMetaType const& type)
{
    // Held against the type by id and item type, as in _IsOfType; an entry without a meta type is
    // skipped.
    xIMetaType const* const aTypes[] = {xTGetValueMetaTypeOf<unsigned char>(), xTGetValueMetaTypeOf<unsigned short>(),
                                        xTGetValueMetaTypeOf<short>(),         xTGetValueMetaTypeOf<unsigned int>(),
                                        xTGetValueMetaTypeOf<int>(),           xTGetValueMetaTypeOf<bool>(),
                                        xTGetValueMetaTypeOf<float>(),         xTGetValueMetaTypeOf<xCVec3>()};
    for (xIMetaType const* pType : aTypes)
        if (pType && pType->GetId() == type.GetId() && pType->GetItemType() == type.GetItemType())
            return true;
    return false;
}

void xCGoDelegateArgument::Ui_SetVec3(xCVec3 const& value) { m_oValue.ConstructCopy(value); }
bool xCGoDelegateArgument::IsBool() const { return _IsOfType<bool>(m_oValue); }
bool xCGoDelegateArgument::IsInt() const { return _IsOfType<int>(m_oValue); }
bool xCGoDelegateArgument::IsUInt() const { return _IsOfType<unsigned>(m_oValue); }
bool xCGoDelegateArgument::IsFloat() const { return _IsOfType<float>(m_oValue); }
bool xCGoDelegateArgument::IsVec3() const { return _IsOfType<xCVec3>(m_oValue); }
xCVec3 xCGoDelegateArgument::GetVec3() const { return IsVec3() ? *m_oValue.GetPtr<xCVec3>() : xCVec3::Null; }

bool xCGoDelegateArgument::Serialize(xISerializer& serializer, char const* name)
{
    xUInt32 u32Version = 0;
    // The word comes before the value in the data, and the value is not touched when the word
    // fails.
    return serializer.Serialize(u32Version, "") && xSTSerialize<xCVariant>::Serialize(serializer, m_oValue, name);
}

// ---------------------------------------------------------------------------
// The method reference.

void xCGoDelegate::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Method"_xs).Icon(xIcons::Text); }

// xIGoPtrOwner is the first base and therefore already built when it is handed to xCGoMemberTarget
// as the owner.
xCGoDelegate::xCGoDelegate() : xCGoMemberTarget(static_cast<xIGoPtrOwner&>(*this)) {}

xCGoDelegate::~xCGoDelegate()
{
    // Released while the delegate that it tells is whole.
    m_oTarget.Unresolve();
    // Cleared only after the release, because GoPtrUnresolving reads both pointers.
    m_pOwner = nullptr;
    m_pMethod = nullptr;
}

void xCGoDelegate::Initialize(xIGoPtrOwner& owner)
{
    m_pOwner = &owner;
    // The target gets this delegate as its owner and not the holder. That lets GoPtrUnresolving
    // see target changes, while the look-ups still reach the holder through m_pOwner.
    m_oTarget._SetOwner(this);
}

void xCGoDelegate::Terminate()
{
    // The target goes first, while the holder can still be reached through m_pOwner.
    _TerminateTarget();
    m_pOwner = nullptr;
}

void xCGoDelegate::_FindMember()
{
    xCGameObject* const pTarget = m_oTarget.GetTarget();
    // The sub-object is looked up before the method, since its class decides where the method is
    // searched. If it is missing, the search falls back to the target's class and may still find a
    // method there.
    m_pSubObject = pTarget ? FindSubObject(pTarget, m_iSubObjectId) : nullptr;
    m_pMethod = pTarget && m_u32MethodId != 0 ? FindMethod(pTarget, m_pSubObject, m_u32MethodId) : nullptr;
}

void xCGoDelegate::_ForgetMember()
{
    m_pSubObject = nullptr;
    m_pMethod = nullptr;
}

bool xCGoDelegate::CanInvoke() const
{
    // A missing sub-object needs its own test: with id 4 and no such sub-object, m_pMethod may
    // still have been found on the target, and calling it there would use the wrong object.
    return m_oTarget.GetTarget() && (m_iSubObjectId == c_iNoSubObject || m_pSubObject) && m_pMethod;
}

bool xCGoDelegate::TryInvoke(xCTBuffer<xCVariant> const& arguments, xCVariant* result) const
{
    if (!CanInvoke())
        return false;
    Invoke(arguments, result);
    return true;
}

void xCGoDelegate::Invoke(xCTBuffer<xCVariant> const& arguments, xCVariant* result) const
{
    // The object is chosen in the same order as in FindMethod, sub-object before target. The
    // address is passed untyped, so it has to belong to the object on whose class the method was
    // found.
    void* const pObject = m_pSubObject ? static_cast<void*>(m_pSubObject) : static_cast<void*>(m_oTarget.GetTarget());
    m_pMethod->Invoke(pObject, arguments, result);
}

xIMetaMethod const* xCGoDelegate::FindMethod(xCGameObject const* target, xISerializable const* subObject,
                                             xUInt32 methodId)
{
    // With a sub-object only its class is searched, not the target's as well. Without either
    // object the result is null.
    xIMetaClass const* const pClass = subObject ? subObject->GetMetaClass() : (target ? target->GetMetaClass() : nullptr);
    xCMetaClass const* const pSearched = _AsClass(pClass);
    return pSearched ? pSearched->FindMethod(methodId, true) : nullptr;
}

xISerializable* xCGoDelegate::FindSubObject(xCGameObject* target, int id)
{
    return target && id != c_iNoSubObject ? target->GetSubOjectFromId(id) : nullptr;
}

void xCGoDelegate::GameCheck(xSGameCheck::EType, xCGameReport& report, xIGameAtom const* source,
                             xCTStr<char> const& prefix) const
{
    xCTString<char> sLabel;
    BuildLabel(sLabel);
    xCGoMemberCheck const oCheck(report, prefix, sLabel, source);
    if (!oCheck.CheckTarget(m_oTarget))
        return;
    // Looks the target up afresh and ignores the cached pointers, so the check also works before
    // anything is resolved. The sub-object and method tests do not stop each other: one reference
    // can report both.
    xCGameObject* const pNow = m_oTarget.TestResolve();
    if (m_iSubObjectId != c_iNoSubObject && (!pNow || !FindSubObject(pNow, m_iSubObjectId)))
        oCheck.Error("{0} {1} Sub Object Invalid");
    if (m_u32MethodId == 0)
        oCheck.Error("{0} {1} method not set");
    // A reference with a sub-object calls the sub-object's method, so one of
    // the sub-object's class is found as well: reporting it would be false.
    else if (pNow && !FindMethod(pNow, nullptr, m_u32MethodId) &&
             !FindMethod(pNow, FindSubObject(pNow, m_iSubObjectId), m_u32MethodId))
        oCheck.Error("{0} {1} method not found");
}

void xCGoDelegate::BuildLabel(xCTString<char>& label) const
{
    xAppendGoPtrLabel(m_oTarget, label);
    if (m_iSubObjectId != c_iNoSubObject)
    {
        label.AddChar('.');
        // The name of a sub-object can only come from a live target. Without one the id stands in,
        // as in "Sub Object (3)".
        if (xCGameObject* const pNow = m_oTarget.TestResolve())
        {
            xCTStr<char> sName;
            pNow->GetSubObjectName(m_iSubObjectId, sName);
            label.AddStr(sName);
        }
        else
        {
            xCTString<char> sSub;
            xStringBlindFormat(sSub, "Sub Object ({0})", m_iSubObjectId);
            label.AddStr(sSub);
        }
    }
    label.AddChar('.');
    // Uses the cached method, so the label ends with the dot until _FindMember has found one.
    if (m_pMethod)
        label.AddStr(xIMetaItem::GetCleanName(m_pMethod->GetName()));
}

void xCGoDelegate::Format(xCTString<char>& out) const
{
    m_oTarget.Format(out);
    out.AddChar('.');
    // The text depends on the cached method as well as on the id: a set id that has not been
    // resolved yet also reads as not found. The sub-object does not appear in this form.
    if (m_u32MethodId == 0)
        out.AddStr("<None>"_xs);
    else if (!m_pMethod)
        out.AddStr("<not found>"_xs);
    else
        out.AddStr(xIMetaItem::GetCleanName(m_pMethod->GetName()));
}

bool xCGoDelegate::Serialize(xISerializer& serializer, char const*)
{
    xUInt32 u32Version = c_u32DelegateVersion;
    // Minor version 8 gives version 0, which holds just the method id and the target. From minor 9
    // on the word is read and decides the rest: words 1 and 2 add the final bool, and 3 also adds
    // the sub-object id.
    if (serializer.IsSaving() || serializer.GetFileVersion().GetMinor() > c_u16LastFormatWithoutVersion)
    {
        if (!serializer.Serialize(u32Version, ""))
            return false;
    }
    else
        u32Version = 0;
    if (!serializer.Serialize(m_u32MethodId, ""))
        return false;
    // Older data leaves the id as it was, which is c_iNoSubObject in a new delegate.
    if (u32Version >= 3 && !serializer.Serialize(m_iSubObjectId, ""))
        return false;
    if (!m_oTarget.Serialize(serializer, ""))
        return false;
    if (u32Version == 0)
        return true;
    bool bUnused = false;
    return serializer.Serialize(bUnused, "");
}

// Needs the resolved method, so it has to run after _FindMember; without a method the list becomes
// empty.
void xCGoDelegate::SetupArguments()
{
    if (!m_pMethod)
    {
        m_voArguments.Clear();
        return;
    }
    unsigned const uCount = m_pMethod->GetArgumentCount();
    m_voArguments.SetLength(uCount, true);
    // Setup returns at once for an entry that already belongs to the same argument, so a repeated
    // call keeps edited values.
    for (unsigned i = 0; i < uCount; ++i)
        if (xCMetaArgument const* const pArgument = m_pMethod->GetArgument(i))
            m_voArguments[i].Setup(*this, *pArgument);
}

xCTBuffer<xCGameObject* const> xCGoDelegate::GetSelectableGoList(xCTStr<char> const& context) const
{
    // Before Initialize and after Terminate there is no holder: the list is empty, names resolve
    // to null and no contexts are listed.
    return m_pOwner ? m_pOwner->GetSelectableGoList(context) : xCTBuffer<xCGameObject* const>();
}

xCGameObject* xCGoDelegate::ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const
{
    return m_pOwner ? m_pOwner->ResolveGo(name, context) : nullptr;
}

void xCGoDelegate::GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const
{
    if (m_pOwner)
        m_pOwner->GetAvaliableContexts(lister);
}

void xCGoDelegate::GoPtrUnresolving(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const&)
{
    // Only the assignment of another target can make the method unfit; for other reasons the
    // cached member stays.
    if (reason != xSGoPtrResolvingChangeReason::eAssigned || !m_pOwner || !m_pMethod)
        return;
    // A method of xCGameObject or its bases stays valid for any target.
    xIMetaClass const* const pGameObject = xCTRegisterClass<xCGameObject>::MetaClass();
    xCMetaClass const* const pDeclaring = m_pMethod->GetClass();
    // The test asks whether xCGameObject derives from the declaring class. A method declared in a
    // class derived from xCGameObject fails it, as the new target need not be of that class.
    if (pGameObject && pDeclaring && pGameObject->IsKindOf(*pDeclaring))
        return;
    // Only the cached pointers go. Both ids stay, so _FindMember can search again on the new
    // target.
    m_pMethod = nullptr;
    m_pSubObject = nullptr;
}
