// The 2-D vector layer: class facts and serialised forms.
#include "Common/Math/xVec2VertexLayer.h"

#include "Common/Basis/xMetaClassBuilder.h"
#include "Common/Basis/xSerializer.h"
#include "Common/Math/xLinearQuantizer.h"
#include "Common/Math/xMeshVectorForm.h"

// Registers the two-component vertex layer and serialises its data as plain floats or quantised to
// 16 bits. Serialize handles the base layer first, then a format byte, then the list in the form
// chosen by that byte, and stops at the first failure.
xREGISTER_CLASS(xCVec2VertexLayer);

char const* xSVec2VertexLayerSerializationFormat::GetName(unsigned value)
{
    static char const* const s_apNames[] = {"Plain", "L16"};
    return value < 2 ? s_apNames[value] : nullptr;
}

void xCVec2VertexLayer::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Version(1, 1);
}

bool xCVec2VertexLayer::Serialize(xISerializer& serializer)
{
        auto const fnElement = [](xISerializer& s, xCVec2& v, char const*) { return xSerializeMeshValue(s, v); };
    if (!xIVertexLayer::Serialize(serializer))
        return false;
    // Data of minor version 0 holds no format byte, so the list follows the base layer directly.
    // Reading a byte here would shift everything after it.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
        return xSerializeMeshVector(serializer, m_vData, fnElement);
    unsigned char uFormat = m_eFormat;
    if (!serializer.Serialize(uFormat, nullptr))
        return false;
    m_eFormat = xSVec2VertexLayerSerializationFormat::EType(uFormat);
    // Any value other than eL16 takes the plain form.
    if (m_eFormat != xSVec2VertexLayerSerializationFormat::eL16)
        return xSerializeMeshVector(serializer, m_vData, fnElement);
    unsigned int uCount = m_vData.GetCount();
    // The limit is checked before SetLength, so a damaged count cannot cause a huge allocation.
    if (!serializer.Serialize(uCount, nullptr) || uCount > c_uMeshVectorMaxCount)
        return false;
    m_vData.SetLength(uCount, true);
    return xCVec2LinearQuantizer::SerializeQuantizedAutoCalibrated<unsigned short>(
        serializer, xCTBuffer<xCVec2>(m_vData.GetData(), uCount));
}
