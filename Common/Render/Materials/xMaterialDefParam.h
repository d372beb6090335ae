// Material definition parameters: the editing face of one shader user
// parameter, a name, the comment of the graph plug it came from and a typed
// value. A parameter tells its owner (a list) of every edited value.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Values/xVec4.h"

class xCCubeMapTexture;
class xCRecSubject;
class xCTexture;

// What a parameter or a list tells its owner after a change.
class xIMaterialDefNotifiable
{
public:
    virtual void NotifyParamListChange() = 0;

protected:
    ~xIMaterialDefNotifiable() = default;
};

class xCMaterialDefParam : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xCMaterialDefParam, xISerializable, 0x04180BDA);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMaterialDefParam() = default;
    // Owned by one list, never copied.
    xCMaterialDefParam(xCMaterialDefParam const&) = delete;
    xCMaterialDefParam& operator=(xCMaterialDefParam const&) = delete;

    // Name, comment and override flag, unnamed.
    bool Serialize(xISerializer& serializer) override;

    void Ui_SetName(xCTString<char> const& name);
    void Ui_SetOverride(bool value) { m_bOverride = value; }
    void _NotifyParamValueChange();

    xCTString<char> const& GetName() const { return m_sName; }
    // Without notification.
    void SetName(xCTString<char> const& name) { m_sName = name; }
    xCTString<char> const& GetComment() const { return m_sComment; }
    void SetComment(xCTString<char> const& comment) { m_sComment = comment; }
    bool GetOverride() const { return m_bOverride; }
    xIMaterialDefNotifiable* GetOwner() const { return m_pOwner; }
    void SetOwner(xIMaterialDefNotifiable* owner) { m_pOwner = owner; }

    static bool _xCMaterialDefParam_Ui_EditionEnabled(xCRecSubject const&) { return true; }
    static bool _xCMaterialDefParam_Ui_NameEditionEnabled(xCRecSubject const&) { return false; }
    static bool _xCMaterialDefParam_Ui_OverrideVisible(xCRecSubject const&) { return false; }

protected:
    xCTString<char> m_sName;
    xCTString<char> m_sComment;
    bool m_bOverride = false;
    // Not owned.
    xIMaterialDefNotifiable* m_pOwner = nullptr;
};

// One value of T; setting it through the editor notifies the owner.
template <class T>
class xCTMaterialDefParam : public xCMaterialDefParam
{
public:
    bool Serialize(xISerializer& serializer) override;

    T const& UiGetValue() const { return m_tValue; }
    void UiSetValue(T const& value)
    {
        m_tValue = value;
        _NotifyParamValueChange();
    }
    // Without notification.
    void SetValue(T const& value) { m_tValue = value; }

protected:
    T m_tValue{};
};

// A resource reference with the handle it was last loaded into.
template <class TResource>
class xCTMaterialDefParamRef : public xCMaterialDefParam
{
public:
    ~xCTMaterialDefParamRef() override { m_pHandle.Release(); }

    bool Serialize(xISerializer& serializer) override;

    xCTResourceRef<TResource> const& UiGetValue() const { return m_oValue; }
    // The reference's texts and empty flag; it keeps its own resource class.
    void UiSetValue(xCResourceRef const& value)
    {
        _SetReference(value);
        _NotifyParamValueChange();
    }
    // Loaded first while the reference is not empty.
    xCTResourcePtr<TResource> const& GetValue() const;
    // The reference of the resource, without notification.
    void SetValue(xCTResourcePtr<TResource> const& resource);

protected:
    void _SetReference(xCResourceRef const& value);

    xCTResourceRef<TResource> m_oValue;
    mutable xCTResourcePtr<TResource> m_pHandle;
};

#define _xMATERIAL_DEF_PARAM_CLASS(xClass, xBase, u32ClassId)                                                          \
    class xClass : public xBase                                                                                        \
    {                                                                                                                  \
        xMETA_CLASS(xClass, xCMaterialDefParam, u32ClassId);                                                           \
                                                                                                                       \
    public:                                                                                                            \
        static void StaticConstructor(xCMetaClass& meta);                                                              \
        xClass();                                                                                                      \
    }

_xMATERIAL_DEF_PARAM_CLASS(xCMaterialDefParamFloat, xCTMaterialDefParam<float>, 0x0418A240);
_xMATERIAL_DEF_PARAM_CLASS(xCMaterialDefParamFloat2, xCTMaterialDefParam<xCVec2>, 0x0418A536);
_xMATERIAL_DEF_PARAM_CLASS(xCMaterialDefParamFloat3, xCTMaterialDefParam<xCVec3>, 0x041880E3);
_xMATERIAL_DEF_PARAM_CLASS(xCMaterialDefParamMatrix4, xCTMaterialDefParam<xCMatrix4>, 0x0C8ED5D5);
_xMATERIAL_DEF_PARAM_CLASS(xCMaterialDefParamTexture, xCTMaterialDefParamRef<xCTexture>, 0x04838D03);
_xMATERIAL_DEF_PARAM_CLASS(xCMaterialDefParamCubeMapTexture, xCTMaterialDefParamRef<xCCubeMapTexture>, 0x0CB8FE47);
#undef _xMATERIAL_DEF_PARAM_CLASS

class xCMaterialDefParamColor : public xCTMaterialDefParam<xCColor>
{
    xMETA_CLASS(xCMaterialDefParamColor, xCMaterialDefParam, 0x0518C620);

public:
    static void StaticConstructor(xCMetaClass& meta);
    xCMaterialDefParamColor();

    xCColor const& GetValue() const { return m_tValue; }
    using xCTMaterialDefParam<xCColor>::SetValue;
    // Red, green, blue, alpha from x, y, z, w; without notification.
    void SetValue(xCVec4 const& value) { m_tValue = xCColor(value.m_fX, value.m_fY, value.m_fZ, value.m_fW); }
};
