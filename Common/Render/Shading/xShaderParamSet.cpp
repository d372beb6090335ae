// The parameter set: adding, setting by id, the sorted index and the stored form.
#include "Common/Render/Shading/xShaderParamSet.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Render/Resources/xTexture.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

// Owns a list of parameters and sets their values by identifier. The list keeps the order of
// adding and is what gets stored; beside it lies an index of id and pointer pairs sorted by id,
// built on the first search after a change. Whatever alters the list must therefore mark the index
// stale. The typed setters share one path: find the parameter, check its exact class, then hand it
// the value, which raises its modified flag.
xREGISTER_CLASS(xCShaderParamSet);

void xCShaderParamSet::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Shaders params"_xs);
    xMETA_GETTER_PROPERTY(oClass, 0x02645D71, UiGetParams).SetLabel("Params"_xs);
}

xCShaderParamSet::~xCShaderParamSet() { Clear(); }

// ---------------------------------------------------------------------------
// Adding.

template <class TParam>
TParam* xCShaderParamSet::_Add(xCGfxId const& id, TParam* param)
{
    // The identifier goes in before the parameter joins the list, because the index copies ids
    // when it is built. Changing an id later does not mark the index stale.
    param->SetGfxId(id);
    _AddParam(*param);
    return param;
}

xCFloatShaderParam* xCShaderParamSet::AddParamFloat(xCGfxId const& id) { return _Add(id, new xCFloatShaderParam()); }
xCIntShaderParam* xCShaderParamSet::AddParamInt(xCGfxId const& id) { return _Add(id, new xCIntShaderParam()); }
xCVec2ShaderParam* xCShaderParamSet::AddParamVec2(xCGfxId const& id) { return _Add(id, new xCVec2ShaderParam()); }
xCVec3ShaderParam* xCShaderParamSet::AddParamVec3(xCGfxId const& id) { return _Add(id, new xCVec3ShaderParam()); }
xCVec4ShaderParam* xCShaderParamSet::AddParamVec4(xCGfxId const& id) { return _Add(id, new xCVec4ShaderParam()); }
xCMatrix4ShaderParam* xCShaderParamSet::AddParamMatrix4(xCGfxId const& id)
{
    return _Add(id, new xCMatrix4ShaderParam());
}
xCTextureShaderParam* xCShaderParamSet::AddParamTexture(xCGfxId const& id)
{
    return _Add(id, new xCTextureShaderParam());
}
xCCubeMapTextureShaderParam* xCShaderParamSet::AddParamCubeMapTexture(xCGfxId const& id)
{
    return _Add(id, new xCCubeMapTextureShaderParam());
}
xCFloatArrayShaderParam* xCShaderParamSet::AddParamFloatArray(xCGfxId const& id, unsigned int size)
{
    // The size given here is the array's capacity; setting values later does not enlarge it.
    return _Add(id, new xCFloatArrayShaderParam(size));
}
xCIntArrayShaderParam* xCShaderParamSet::AddParamIntArray(xCGfxId const& id, unsigned int size)
{
    return _Add(id, new xCIntArrayShaderParam(size));
}
xCVec2ArrayShaderParam* xCShaderParamSet::AddParamVec2Array(xCGfxId const& id, unsigned int size)
{
    return _Add(id, new xCVec2ArrayShaderParam(size));
}
xCVec3ArrayShaderParam* xCShaderParamSet::AddParamVec3Array(xCGfxId const& id, unsigned int size)
{
    return _Add(id, new xCVec3ArrayShaderParam(size));
}
xCVec4ArrayShaderParam* xCShaderParamSet::AddParamVec4Array(xCGfxId const& id, unsigned int size)
{
    return _Add(id, new xCVec4ArrayShaderParam(size));
}
xCMatrix4ArrayShaderParam* xCShaderParamSet::AddParamMatrix4Array(xCGfxId const& id, unsigned int size)
{
    return _Add(id, new xCMatrix4ArrayShaderParam(size));
}
xCTextureArrayShaderParam* xCShaderParamSet::AddParamTextureArray(xCGfxId const& id, unsigned int size)
{
    return _Add(id, new xCTextureArrayShaderParam(size));
}

xIShaderParam& xCShaderParamSet::_AddParam(xIShaderParam& param)
{
    // From here on the set owns the parameter and deletes it in Clear, so it must come from the
    // heap and belong to no other set.
    m_vpParams.AddCopy(&param);
    m_bFastKeysValid = false;
    return param;
}

xIShaderParam* xCShaderParamSet::AddCloneParameter(xIShaderParam const& param)
{
    xISerializable* pCopy = nullptr;
    if (!xISerializable::CloneObject(param, pCopy))
        return nullptr;
    xIShaderParam* const pParam = dynamic_cast<xIShaderParam*>(pCopy);
    if (!pParam)
    {
        // A copy that is no shader parameter cannot join the list, so it is destroyed through its
        // own meta-class rather than leaked.
        pCopy->GetMetaClass()->DestroyObject(pCopy);
        return nullptr;
    }
    return &_AddParam(*pParam);
}

void xCShaderParamSet::CloneAllParametersFrom(xCShaderParamSet const& other)
{
    // The held parameters go first, so the other set must not be this one: its list would be empty
    // before the loop. A parameter that cannot be cloned is left out and the rest still follow.
    Clear();
    for (xIShaderParam const* pParam : other.m_vpParams)
        AddCloneParameter(*pParam);
}

// ---------------------------------------------------------------------------
// Setting by id.

template <class TParam>
TParam* xCShaderParamSet::_FindOfClass(xUInt32 id) const
{
    xIShaderParam* const pParam = _FindParam(id);
    if (!pParam)
        return nullptr;
    // The class must match exactly; even a class derived from TParam is refused. That match is
    // also what makes the static_cast below valid.
    if (typeid(*pParam) != typeid(TParam))
    {
        xASSERT_UINT_EQ(pParam->GetClassId(), TParam::c_u32MetaClassId);
        return nullptr;
    }
    return static_cast<TParam*>(pParam);
}

template <class TParam, class TValue>
void xCShaderParamSet::_Set(xUInt32 id, TValue const& value)
{
    // An unknown id or a parameter of another class leaves the set unchanged, and the caller gets
    // no result to test.
    if (TParam* const pParam = _FindOfClass<TParam>(id))
        pParam->SetValue(value);
}

template <class TParam, class TElement>
void xCShaderParamSet::_SetArray(xUInt32 id, xCTBuffer<TElement const> const& values)
{
    // With the array template's SetValues, 3 values given to an array of 8 set the count to 3 and
    // leave elements 3 to 7 as they were; 10 values are cut to 8.
    if (TParam* const pParam = _FindOfClass<TParam>(id))
        pParam->SetValues(values);
}

void xCShaderParamSet::SetParamFloat(xUInt32 id, float value) { _Set<xCFloatShaderParam>(id, value); }
void xCShaderParamSet::SetParamInt(xUInt32 id, int value) { _Set<xCIntShaderParam>(id, value); }
void xCShaderParamSet::SetParamVec2(xUInt32 id, xCVec2 const& value) { _Set<xCVec2ShaderParam>(id, value); }
void xCShaderParamSet::SetParamVec3(xUInt32 id, xCVec3 const& value) { _Set<xCVec3ShaderParam>(id, value); }
void xCShaderParamSet::SetParamVec4(xUInt32 id, xCVec4 const& value) { _Set<xCVec4ShaderParam>(id, value); }
void xCShaderParamSet::SetParamVec4(xUInt32 id, xCColor const& color)
{
    // Colours are converted first, so they land in the same parameter class as plain vectors.
    _Set<xCVec4ShaderParam>(id, xColorToVec4(color));
}
void xCShaderParamSet::SetParamMatrix4(xUInt32 id, xCMatrix4 const& value) { _Set<xCMatrix4ShaderParam>(id, value); }
// Assigning a handle releases the replaced texture and takes the new one.
void xCShaderParamSet::SetParamTexture(xUInt32 id, xCTResourcePtr<xCTexture> const& texture)
{
    _Set<xCTextureShaderParam>(id, texture);
}

void xCShaderParamSet::SetParamFloatArray(xUInt32 id, xCTBuffer<float const> const& values)
{
    _SetArray<xCFloatArrayShaderParam>(id, values);
}
void xCShaderParamSet::SetParamIntArray(xUInt32 id, xCTBuffer<int const> const& values)
{
    _SetArray<xCIntArrayShaderParam>(id, values);
}
void xCShaderParamSet::SetParamVec2Array(xUInt32 id, xCTBuffer<xCVec2 const> const& values)
{
    _SetArray<xCVec2ArrayShaderParam>(id, values);
}
void xCShaderParamSet::SetParamVec3Array(xUInt32 id, xCTBuffer<xCVec3 const> const& values)
{
    _SetArray<xCVec3ArrayShaderParam>(id, values);
}
void xCShaderParamSet::SetParamVec4Array(xUInt32 id, xCTBuffer<xCVec4 const> const& values)
{
    _SetArray<xCVec4ArrayShaderParam>(id, values);
}
void xCShaderParamSet::SetParamVec4Array(xUInt32 id, xCTBuffer<xCColor const> const& colors)
{
    // This does not go through _SetArray, since the colours need the parameter's own SetValueColor
    // instead of SetValues.
    if (xCVec4ArrayShaderParam* const pParam = _FindOfClass<xCVec4ArrayShaderParam>(id))
        pParam->SetValueColor(colors);
}
void xCShaderParamSet::SetParamMatrix4Array(xUInt32 id, xCTBuffer<xCMatrix4 const> const& values)
{
    _SetArray<xCMatrix4ArrayShaderParam>(id, values);
}
void xCShaderParamSet::SetParamTextureArray(xUInt32 id, xCTBuffer<xCTResourcePtr<xCTexture> const> const& textures)
{
    _SetArray<xCTextureArrayShaderParam>(id, textures);
}

// ---------------------------------------------------------------------------
// Finding.

void xCShaderParamSet::_RebuildFastKeys() const
{
    // An insertion sort over the list. It is const yet writes the index, so a search on a stale
    // index must not run alongside another search.
    unsigned int const uCount = m_vpParams.GetCount();
    // Every key is written below: the storage is reused as it is.
    m_voFastKeys.SetLength(uCount, false);
    xCFastKey* const pKeys = m_voFastKeys.GetData();
    // Each parameter after every key that is not greater, so equal ids keep
    // their list order.
    for (unsigned int i = 0; i < uCount; ++i)
    {
        xCFastKey const oKey(m_vpParams[i]->GetId(), m_vpParams[i]);
        // Only the first i keys are sorted so far, so the search stops there. Ids 7, 3, 7 give 7,
        // then 3, 7, then 3, 7, 7 with the two sevens in list order.
        xCFastKey const* const pAt = std::upper_bound(
            pKeys, pKeys + i, oKey, [](xCFastKey const& a, xCFastKey const& b) { return a.m_tKey < b.m_tKey; });
        unsigned int const uAt = unsigned(pAt - pKeys);
        // The keys from uAt on move up one slot to make room, the last of them into slot i. The
        // ranges overlap, hence memmove; it copies raw bytes, so the key must stay a plain id and
        // pointer.
        std::memmove(static_cast<void*>(pKeys + uAt + 1), pKeys + uAt, (i - uAt) * sizeof(xCFastKey));
        pKeys[uAt] = oKey;
    }
    m_bFastKeysValid = true;
}

xIShaderParam* xCShaderParamSet::_FindParam(xUInt32 id) const
{
    if (!m_bFastKeysValid)
        _RebuildFastKeys();
    unsigned int const uCount = m_voFastKeys.GetCount();
    if (uCount == 0)
        return nullptr;
    xCFastKey const* const pKeys = m_voFastKeys.GetData();
    // Ids outside the stored range end here, so the loop can rely on the first key being at most
    // id and the last at least id. The empty case had to go first, or uCount - 1 would wrap.
    if (id < pKeys[0].m_tKey || id > pKeys[uCount - 1].m_tKey)
        return nullptr;
    unsigned int uLo = 0;
    unsigned int uHi = uCount - 1;
    // Narrows to two neighbouring slots; with a single key both bounds are 0 and the loop does not
    // run. Among equal ids the hit need not be the first: for 3, 7, 7, 9 and id 7, uLo goes 0, 1,
    // 2 and the second seven is returned.
    while (uHi - uLo > 1)
    {
        unsigned int const uMid = (uLo + uHi) / 2;
        if (id < pKeys[uMid].m_tKey)
            uHi = uMid;
        else
            uLo = uMid;
    }
    if (pKeys[uLo].m_tKey == id)
        return pKeys[uLo].m_tValue;
    // uHi only ever moves to keys above id, so this can match only while it still stands on the
    // last key, as for ids 3, 7 and id 7.
    if (pKeys[uHi].m_tKey == id)
        return pKeys[uHi].m_tValue;
    return nullptr;
}

xIShaderParam* xCShaderParamSet::_FindParamDirect(xUInt32 id) const
{
    // Scans the list without touching the index, so among equal ids the first one added is
    // returned.
    for (xIShaderParam* pParam : m_vpParams)
        if (pParam->GetId() == id)
            return pParam;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Bulk operations and the stored form.

bool xCShaderParamSet::RemoveParam(xIShaderParam const& param)
{
    // The parameter is found by its address, not by its id; the cast is needed because the list
    // holds non-const pointers.
    unsigned const uIndex = m_vpParams.Find(const_cast<xIShaderParam*>(&param));
    if (uIndex == xCt::uMax)
        return false;
    // The parameter is only taken out, not deleted, so the caller must now see to its destruction.
    m_vpParams.Remove(uIndex);
    m_bFastKeysValid = false;
    return true;
}

void xCShaderParamSet::Clear()
{
    for (xIShaderParam* pParam : m_vpParams)
        delete pParam;
    m_vpParams.Clear();
    // The keys point at the parameters just deleted and must go with them.
    m_voFastKeys.Clear();
    m_bFastKeysValid = false;
}

void xCShaderParamSet::SetAllClear()
{
    // Only the flags are lowered; values and enabled states stay.
    for (xIShaderParam* pParam : m_vpParams)
        pParam->SetModified(false);
}

void xCShaderParamSet::SetAllModified()
{
    // The flags are raised through ZeroValue, so every value is reset as well, and arrays lose
    // their set count.
    for (xIShaderParam* pParam : m_vpParams)
        pParam->ZeroValue();
}

bool xCShaderParamSet::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    if (serializer.IsSaving())
        return xSTSerialize<xCTVector<xIShaderParam*>>::Serialize(serializer, m_vpParams, "m_vpParams");
    // Loading replaces the contents, so the parameters held are destroyed before the list is read.
    if (!m_vpParams.IsEmpty())
        Clear();
    // Needed even when Clear did not run: a search on an empty set marks its empty index valid,
    // and the loaded parameters would then not be found.
    m_bFastKeysValid = false;
    // The result is kept instead of returned at once, so that a failed read still goes through the
    // steps below.
    bool const bRead = xSTSerialize<xCTVector<xIShaderParam*>>::Serialize(serializer, m_vpParams, "m_vpParams");
    // The set owns what it read, whole or in part; a null element (damaged
    // data, or the rest of a list cut short) is no parameter.
    xRemoveNullObjects(m_vpParams);
    // Nulls are gone by now, as the other loops use each pointer unchecked. The call stands on its
    // own line because inside bRead && it would be skipped after a failed read.
    bool const bTaken = xTakeLoadedObjects(serializer, m_vpParams);
    return bRead && bTaken;
}
