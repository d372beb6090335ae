// Method references: a serialised reference to a method of a named game
// object (or of one of its sub-objects), resolved at registration and
// invoked through reflection with variant arguments and result.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Game/Logic/xGoMemberTarget.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"

class xCGameObject;
class xCGameReport;
class xCGoDelegate;
class xCMetaArgument;
class xCVec3;
class xIGameAtom;
class xIMetaClass;
class xIMetaMethod;
class xISerializable;
class xISerializer;

// One editable argument value of a method reference (editor side: neither
// stored with the reference nor passed to its invocations).
class xCGoDelegateArgument
{
    xMETA_CLASS(xCGoDelegateArgument, xCNullClass, 0x00001FC1);

public:
    static void StaticConstructor(xCMetaClass& meta);

    void Setup(xCGoDelegate& delegate, xCMetaArgument const& argument);
    // unsigned char, unsigned short, short, unsigned int, int, bool, float, xCVec3.
    static bool IsValidType(xIMetaType const& type);

    void Ui_SetBool(bool value) { m_oValue.ConstructCopy(value); }
    void Ui_SetInt(int value) { m_oValue.ConstructCopy(value); }
    void Ui_SetUInt(unsigned value) { m_oValue.ConstructCopy(value); }
    void Ui_SetFloat(float value) { m_oValue.ConstructCopy(value); }
    void Ui_SetVec3(xCVec3 const& value);
    bool IsBool() const;
    bool IsInt() const;
    bool IsUInt() const;
    bool IsFloat() const;
    bool IsVec3() const;
    bool GetBool() const { return IsBool() ? *m_oValue.GetPtr<bool>() : false; }
    int GetInt() const { return IsInt() ? *m_oValue.GetPtr<int>() : 0; }
    unsigned GetUInt() const { return IsUInt() ? *m_oValue.GetPtr<unsigned>() : 0u; }
    float GetFloat() const { return IsFloat() ? *m_oValue.GetPtr<float>() : 0.0f; }
    xCVec3 GetVec3() const;
    xCVariant const& GetValue() const { return m_oValue; }
    xCGoDelegate* GetDelegate() const { return m_pDelegate; }

    // A version word (0, ignored when read), then the value.
    bool Serialize(xISerializer& serializer, char const* name);

private:
    xCGoDelegate* m_pDelegate = nullptr;
    xCMetaArgument const* m_pArgument = nullptr;
    xCVariant m_oValue;
};

class xCGoDelegate : private xIGoPtrOwner, public xCGoMemberTarget
{
    xMETA_CLASS(xCGoDelegate, xCNullClass, 0x0000208B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr int c_iNoSubObject = -1;

    xCGoDelegate();
    xCGoDelegate(xCGoDelegate const&) = delete;
    xCGoDelegate& operator=(xCGoDelegate const&) = delete;
    ~xCGoDelegate() override;

    // The holder's owner side answers the target's look-ups.
    void Initialize(xIGoPtrOwner& owner);
    void Terminate();
    bool CanInvoke() const;
    // False, calling nothing, without a target, its sub-object or the method.
    bool TryInvoke(xCTBuffer<xCVariant> const& arguments, xCVariant* result) const;
    // Unchecked: the holder made sure that CanInvoke holds.
    void Invoke(xCTBuffer<xCVariant> const& arguments, xCVariant* result) const;
    // Pre-start check: the target, the sub-object and the method.
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source,
                   xCTStr<char> const& prefix) const;
    // Appends "<target>[.<sub-object>].<method>"; "<not found>" first when the
    // target cannot be found now.
    void BuildLabel(xCTString<char>& label) const;
    // A version word (3; absent before format 1.9), the method id, from
    // version 3 the sub-object id, the target, and one ignored bool.
    bool Serialize(xISerializer& serializer, char const* name);
    bool HasValidMethodId() const { return m_u32MethodId != 0; }
    void SetupArguments();

    static xIMetaMethod const* FindMethod(xCGameObject const* target, xISerializable const* subObject, xUInt32 methodId);
    static xISerializable* FindSubObject(xCGameObject* target, int id);

    xUInt32 GetMethodId() const { return m_u32MethodId; }
    void SetMethodId(xUInt32 id) { m_u32MethodId = id; }
    int GetSubObjectId() const { return m_iSubObjectId; }
    void SetSubObjectId(int id) { m_iSubObjectId = id; }
    xIMetaMethod const* GetResolvedMethod() const { return m_pMethod; }
    xISerializable* GetResolvedSubObject() const { return m_pSubObject; }
    xCTVector<xCGoDelegateArgument> const& GetArguments() const { return m_voArguments; }
    // The text form: "<target>.<method>", "<None>" or "<not found>" for the method.
    void Format(xCTString<char>& out) const;

private:
    xCTBuffer<xCGameObject* const> GetSelectableGoList(xCTStr<char> const& context) const override;
    xCGameObject* ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const override;
    void GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const override;
    void GoPtrUnresolving(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& reference) override;
    // The sub-object (when an id is set) and the method.
    void _FindMember() override;
    void _ForgetMember() override;

    xUInt32 m_u32MethodId = 0;
    xIMetaMethod const* m_pMethod = nullptr;
    xIGoPtrOwner* m_pOwner = nullptr;
    xISerializable* m_pSubObject = nullptr;
    int m_iSubObjectId = c_iNoSubObject;
    xCTVector<xCGoDelegateArgument> m_voArguments;
};

template <class TChar>
struct xSTStringFormat<xCGoDelegate, TChar>
{
    static void Format(xCGoDelegate const& value, xCTString<TChar>& out, xITypeFormatParam&)
    {
        xCTString<char> sText;
        value.Format(sText);
        out._AddStr(xCTStr<char>(sText));
    }
};
