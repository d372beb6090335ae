// The parameter set: an owned, ordered list of shader parameters with a
// lazily rebuilt index sorted by render identifier.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xPair.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

class xCMetaClass;

class xCShaderParamSet : public xISerializable
{
    xMETA_CLASS(xCShaderParamSet, xISerializable, 0x02630F82);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCShaderParamSet() = default;
    // A set owns its parameters: it is not copied (CloneAllParametersFrom is).
    xCShaderParamSet(xCShaderParamSet const&) = delete;
    xCShaderParamSet& operator=(xCShaderParamSet const&) = delete;
    ~xCShaderParamSet() override;

    // Adding: a new parameter with the identifier, at the end, its zero value
    // and its flag clear. A second parameter of an id already held is not
    // refused; owners keep ids unique.
    xCFloatShaderParam* AddParamFloat(xCGfxId const& id);
    xCIntShaderParam* AddParamInt(xCGfxId const& id);
    xCVec2ShaderParam* AddParamVec2(xCGfxId const& id);
    xCVec3ShaderParam* AddParamVec3(xCGfxId const& id);
    xCVec4ShaderParam* AddParamVec4(xCGfxId const& id);
    xCMatrix4ShaderParam* AddParamMatrix4(xCGfxId const& id);
    xCTextureShaderParam* AddParamTexture(xCGfxId const& id);
    xCCubeMapTextureShaderParam* AddParamCubeMapTexture(xCGfxId const& id);
    xCFloatArrayShaderParam* AddParamFloatArray(xCGfxId const& id, unsigned int size);
    xCIntArrayShaderParam* AddParamIntArray(xCGfxId const& id, unsigned int size);
    xCVec2ArrayShaderParam* AddParamVec2Array(xCGfxId const& id, unsigned int size);
    xCVec3ArrayShaderParam* AddParamVec3Array(xCGfxId const& id, unsigned int size);
    xCVec4ArrayShaderParam* AddParamVec4Array(xCGfxId const& id, unsigned int size);
    xCMatrix4ArrayShaderParam* AddParamMatrix4Array(xCGfxId const& id, unsigned int size);
    xCTextureArrayShaderParam* AddParamTextureArray(xCGfxId const& id, unsigned int size);
    // Appends a parameter, which the set owns from now on.
    xIShaderParam& _AddParam(xIShaderParam& param);
    // Appends a deep copy made through the reflection; null when it fails.
    xIShaderParam* AddCloneParameter(xIShaderParam const& param);
    // Clear, then deep copies of the other set's parameters in their order.
    void CloneAllParametersFrom(xCShaderParamSet const& other);

    // Setting by id: an id the set does not hold, or a parameter of another
    // kind than the operation's, changes nothing. A value sets the flag.
    void SetParamFloat(xUInt32 id, float value);
    void SetParamInt(xUInt32 id, int value);
    void SetParamVec2(xUInt32 id, xCVec2 const& value);
    void SetParamVec3(xUInt32 id, xCVec3 const& value);
    void SetParamVec4(xUInt32 id, xCVec4 const& value);
    void SetParamVec4(xUInt32 id, xCColor const& color);
    void SetParamMatrix4(xUInt32 id, xCMatrix4 const& value);
    void SetParamTexture(xUInt32 id, xCTResourcePtr<xCTexture> const& texture);
    // Arrays: the leading elements take the buffer's values and the set count
    // becomes their number; at most the array's size is copied.
    void SetParamFloatArray(xUInt32 id, xCTBuffer<float const> const& values);
    void SetParamIntArray(xUInt32 id, xCTBuffer<int const> const& values);
    void SetParamVec2Array(xUInt32 id, xCTBuffer<xCVec2 const> const& values);
    void SetParamVec3Array(xUInt32 id, xCTBuffer<xCVec3 const> const& values);
    void SetParamVec4Array(xUInt32 id, xCTBuffer<xCVec4 const> const& values);
    void SetParamVec4Array(xUInt32 id, xCTBuffer<xCColor const> const& colors);
    void SetParamMatrix4Array(xUInt32 id, xCTBuffer<xCMatrix4 const> const& values);
    void SetParamTextureArray(xUInt32 id, xCTBuffer<xCTResourcePtr<xCTexture> const> const& textures);

    // The parameter of that id, or null; rebuilds the index first when an
    // add, a clear or a load made it stale.
    xIShaderParam* _FindParam(xUInt32 id) const;
    xIShaderParam* _FindParam(xCGfxId const& id) const { return _FindParam(id.GetId()); }
    // Linear search in list order; leaves the index alone.
    xIShaderParam* _FindParamDirect(xUInt32 id) const;
    xIShaderParam* _FindParamDirect(xCGfxId const& id) const { return _FindParamDirect(id.GetId()); }
    void _RebuildFastKeys() const;

    // Takes the parameter out of the set without destroying it; false when
    // the set does not hold it.
    bool RemoveParam(xIShaderParam const& param);
    // Destroys every parameter.
    void Clear();
    // Clears every modified flag.
    void SetAllClear();
    // Every value back to zero, every flag set.
    void SetAllModified();

    xCTVector<xIShaderParam*> const& UiGetParams() const { return m_vpParams; }
    unsigned int GetCount() const { return m_vpParams.GetCount(); }
    bool IsEmpty() const { return m_vpParams.IsEmpty(); }

    // The parameters as owned polymorphic pointers; reading replaces the
    // ones held.
    bool Serialize(xISerializer& serializer) override;

private:
    template <class TParam>
    TParam* _Add(xCGfxId const& id, TParam* param);
    // The parameter of that id when it is of class TParam; a parameter of
    // another class is skipped (an assertion where they are compiled in).
    template <class TParam>
    TParam* _FindOfClass(xUInt32 id) const;
    template <class TParam, class TValue>
    void _Set(xUInt32 id, TValue const& value);
    template <class TParam, class TElement>
    void _SetArray(xUInt32 id, xCTBuffer<TElement const> const& values);

    using xCFastKey = xCTPair<xUInt32, xIShaderParam*>;
    mutable xCTVector<xCFastKey> m_voFastKeys;
    mutable bool m_bFastKeysValid = false;
    xCTVector<xIShaderParam*> m_vpParams;
};
