// The property reader: a serialised reference to a field or an
// argument-less method of a named game object, read into a variant.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Game/Logic/xGoMemberTarget.h"
#include "Common/Game/Objects/xGoPtr.h"

class xCGameObject;
class xCGameReport;
class xIGameAtom;
class xIMetaMember;
class xIMetaType;
class xISerializer;

class xCGoReader : private xCGoPtrOwnerRelay, public xCGoMemberTarget
{
    xMETA_CLASS(xCGoReader, xCNullClass, 0x00002093);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoReader();
    xCGoReader(xCGoReader const&) = delete;
    xCGoReader& operator=(xCGoReader const&) = delete;
    // Releases the target while the reader it tells is whole.
    ~xCGoReader() override { m_oTarget.Unresolve(); }

    void Initialize(xIGoPtrOwner& owner, xIMetaType const& type);
    void Terminate();
    bool CanRead() const { return m_oTarget.GetTarget() && m_pMember; }
    // A method's result or a field's value; false without target or member.
    bool TryRead(xCVariant& value) const;
    void Read(xCVariant& value) const;
    bool HasValidMemberId() const { return m_u32MemberId != 0; }
    static xIMetaMember const* FindMember(xCGameObject const& target, xUInt32 memberId);
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source,
                   xCTStr<char> const& prefix) const;
    void BuildLabel(xCTString<char>& label) const;
    // The target's text, ".", then "<None>", "<not found>" or the member's clean name.
    void Format(xCTString<char>& out) const;
    // A version word (0), the expected type's composite id, the member id, the target.
    bool Serialize(xISerializer& serializer, char const* name);

    xUInt32 GetMemberId() const { return m_u32MemberId; }
    void SetMemberId(xUInt32 id) { m_u32MemberId = id; }
    xIMetaType const* GetExpectedType() const { return m_pType; }

private:
    void GoPtrUnresolving(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& reference) override;
    // A method of the id first, else a field.
    void _FindMember() override;
    void _ForgetMember() override { m_pMember = nullptr; }

    xUInt32 m_u32MemberId = 0;
    xIMetaMember const* m_pMember = nullptr;
    xIMetaType const* m_pType = nullptr;
};

template <class TChar>
struct xSTStringFormat<xCGoReader, TChar>
{
    static void Format(xCGoReader const& value, xCTString<TChar>& out, xITypeFormatParam&)
    {
        xCTString<char> sText;
        value.Format(sText);
        out._AddStr(xCTStr<char>(sText));
    }
};
