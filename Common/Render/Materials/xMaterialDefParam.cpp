// Material definition parameters: registration, stored forms, values and
// the owner notification.
#include "Common/Render/Materials/xMaterialDefParam.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Render/Resources/xCubeMapTexture.h"
#include "Common/Render/Resources/xTexture.h"

// Implements typed shader parameters that store a value, save it behind a common header and report
// edits to an owner. Edits through the Ui setters store first and then notify, while the plain
// setters stay silent so that a list can be filled without a push for each value. Resource
// parameters keep a reference as the real value and a handle as a cache: changing the reference
// drops the handle, and GetValue loads it again. The template bodies are here and are instantiated
// explicitly for the value and resource types in use.
xREGISTER_CLASS(xCMaterialDefParam);
xREGISTER_CLASS(xCMaterialDefParamFloat);
xREGISTER_CLASS(xCMaterialDefParamFloat2);
xREGISTER_CLASS(xCMaterialDefParamFloat3);
xREGISTER_CLASS(xCMaterialDefParamMatrix4);
xREGISTER_CLASS(xCMaterialDefParamTexture);
xREGISTER_CLASS(xCMaterialDefParamCubeMapTexture);
xREGISTER_CLASS(xCMaterialDefParamColor);

namespace
{
// These overloads let one template body store every value type, each in its own way. A new value
// type needs an overload here, or its instantiation does not compile.
bool SerializeValue(xISerializer& serializer, float& value) { return serializer.Serialize(value, ""); }
bool SerializeValue(xISerializer& serializer, xCVec2& value) { return value.Serialize(serializer, ""); }
bool SerializeValue(xISerializer& serializer, xCVec3& value) { return value.Serialize(serializer, ""); }
bool SerializeValue(xISerializer& serializer, xCMatrix4& value) { return value.Serialize(serializer, ""); }
bool SerializeValue(xISerializer& serializer, xCColor& value)
{
    return xSTSerialize<xCColor>::Serialize(serializer, value, "");
}
} // namespace

void xCMaterialDefParam::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Material parameter"_xs).Icon(xIcons::Material);
}

// The common part that both templates store ahead of their value; a failure here keeps the value
// from being read or written.
bool xCMaterialDefParam::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_sName, "") &&
           serializer.Serialize(m_sComment, "") && serializer.Serialize(m_bOverride, "");
}

void xCMaterialDefParam::Ui_SetName(xCTString<char> const& name)
{
    m_sName = name;
    _NotifyParamValueChange();
}

// Without an owner, the state a parameter is constructed in, an edit changes only the parameter.
// The value must be stored before this call, as the owner may read it at once.
void xCMaterialDefParam::_NotifyParamValueChange()
{
    if (m_pOwner)
        m_pOwner->NotifyParamListChange();
}

template <class T>
bool xCTMaterialDefParam<T>::Serialize(xISerializer& serializer)
{
    return xCMaterialDefParam::Serialize(serializer) && SerializeValue(serializer, m_tValue);
}

template <class TResource>
bool xCTMaterialDefParamRef<TResource>::Serialize(xISerializer& serializer)
{
    if (!xCMaterialDefParam::Serialize(serializer))
        return false;
    // The cached resource belongs to the reference about to be replaced. Saving changes nothing,
    // so the handle is kept then.
    if (!serializer.IsSaving())
        m_pHandle.Release();
    return m_oValue.Serialize(serializer, "");
}

template <class TResource>
void xCTMaterialDefParamRef<TResource>::_SetReference(xCResourceRef const& value)
{
    // GetValue returns the handle as it stands when the reference is empty. Without this release,
    // a cleared reference would still yield the former resource.
    m_pHandle.Release();
    m_oValue.Set(value.GetArchiveName(), value.GetPath());
}

// Const for the caller, though it may fill the mutable handle. The result refers to that member
// and is emptied by the next change of the reference, so a caller that keeps the resource must
// copy the handle.
template <class TResource>
xCTResourcePtr<TResource> const& xCTMaterialDefParamRef<TResource>::GetValue() const
{
    if (!m_oValue.IsEmpty())
        _xLoadResourceByType(m_oValue, *xTGetMetaClassOf<TResource>(), m_pHandle.GrabBaseHandle(),
                             &xCRscRequest::Default, nullptr);
    return m_pHandle;
}

template <class TResource>
void xCTMaterialDefParamRef<TResource>::SetValue(xCTResourcePtr<TResource> const& resource)
{
    // Computed before the release, because the argument may be this parameter's own handle, as in
    // SetValue(GetValue()), and would be empty afterwards. A null resource gives the empty
    // reference.
    xCResourceRef const oReference = resource ? resource->ComputeResourceRef() : xCResourceRef::Empty;
    m_pHandle.Release();
    m_oValue.Set(oReference.GetArchiveName(), oReference.GetPath());
}

// Other source files see only the declarations of these members, so a type missing from this list
// fails at link time.
template class xCTMaterialDefParam<float>;
template class xCTMaterialDefParam<xCVec2>;
template class xCTMaterialDefParam<xCVec3>;
template class xCTMaterialDefParam<xCMatrix4>;
template class xCTMaterialDefParam<xCColor>;
template class xCTMaterialDefParamRef<xCTexture>;
template class xCTMaterialDefParamRef<xCCubeMapTexture>;

// The registered names replace the class names once the classes are built.
xCMaterialDefParamFloat::xCMaterialDefParamFloat() = default;
void xCMaterialDefParamFloat::StaticConstructor(xCMetaClass& meta) { meta.SetName("Float material parameter"_xs); }

xCMaterialDefParamFloat2::xCMaterialDefParamFloat2() = default;
void xCMaterialDefParamFloat2::StaticConstructor(xCMetaClass& meta)
{
    meta.SetName("Float2 material parameter"_xs);
    xCMetaClassBuilder oClass(meta);
    // The property writes through UiSetValue, not SetValue, so an edit made with it reaches the
    // owner.
    xMETA_PROPERTY(oClass, 0x0418A61F, UiGetValue, UiSetValue).SetLabel("#"_xs);
}

xCMaterialDefParamFloat3::xCMaterialDefParamFloat3() = default;
void xCMaterialDefParamFloat3::StaticConstructor(xCMetaClass& meta)
{
    meta.SetName("Float3 material parameter"_xs);
    xCMetaClassBuilder oClass(meta);
    xMETA_PROPERTY(oClass, 0x0418A61F, UiGetValue, UiSetValue).SetLabel("#"_xs);
}

// A new matrix parameter transforms nothing until it is given a value.
xCMaterialDefParamMatrix4::xCMaterialDefParamMatrix4() { m_tValue = xCMatrix4::Identity; }
void xCMaterialDefParamMatrix4::StaticConstructor(xCMetaClass& meta)
{
    meta.SetName("Matrix material parameter"_xs);
    xCMetaClassBuilder oClass(meta);
    xMETA_PROPERTY(oClass, 0x0418A61F, UiGetValue, UiSetValue).SetLabel("#"_xs);
}

// The class is set once here; later changes replace only the archive name and path of the
// reference.
xCMaterialDefParamTexture::xCMaterialDefParamTexture() { m_oValue.SetResourceClass(xTGetMetaClassOf<xCTexture>()); }
void xCMaterialDefParamTexture::StaticConstructor(xCMetaClass& meta)
{
    meta.SetName("Texture material parameter"_xs);
    xCMetaClassBuilder oClass(meta);
    xMETA_PROPERTY(oClass, 0x0E41D5A8, UiGetValue, UiSetValue).SetLabel("#"_xs);
}

xCMaterialDefParamCubeMapTexture::xCMaterialDefParamCubeMapTexture()
{
    m_oValue.SetResourceClass(xTGetMetaClassOf<xCCubeMapTexture>());
}
void xCMaterialDefParamCubeMapTexture::StaticConstructor(xCMetaClass& meta)
{
    meta.SetName("CubeMapTexture material parameter"_xs);
    xCMetaClassBuilder oClass(meta);
    xMETA_PROPERTY(oClass, 0x0E41D5A9, UiGetValue, UiSetValue).SetLabel("#"_xs);
}

// Starts as opaque white instead of the value that T{} gives in the base.
xCMaterialDefParamColor::xCMaterialDefParamColor() { m_tValue = xCColor(1.0f, 1.0f, 1.0f, 1.0f); }
void xCMaterialDefParamColor::StaticConstructor(xCMetaClass& meta)
{
    meta.SetName("Color material parameter"_xs);
    xCMetaClassBuilder oClass(meta);
    xMETA_PROPERTY(oClass, 0x0518C72E, UiGetValue, UiSetValue).SetLabel("#"_xs);
}
