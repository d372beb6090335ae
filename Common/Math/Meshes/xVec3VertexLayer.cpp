// The 3-D vector layer: class facts and serialised forms.
#include "Common/Math/Meshes/xVec3VertexLayer.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Meshes/xLinearQuantizer.h"
#include "Common/Math/Meshes/xVertexLayerForm.h"

// Registers the 3-D vertex layer and stores its values either plain or as calibrated 16-bit
// indices.
xREGISTER_CLASS(xCVec3VertexLayer);

char const* xSVec3VertexLayerSerializationFormat::GetName(unsigned value)
{
    static char const* const s_apNames[] = {"Plain", "L16", "A16B15"};
    return value < 3 ? s_apNames[value] : nullptr;
}

void xCVec3VertexLayer::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Version(1, 1);
}

bool xCVec3VertexLayer::Serialize(xISerializer& serializer)
{
    // Only eL16 selects the quantised block. A layer set to eA16B15 keeps that value in its format
    // byte, yet its vectors take the same plain path as ePlain.
    return xIVertexLayer::Serialize(serializer) &&
           _xSerializeLinearQuantizableLayer<xCVec3LinearQuantizer>(serializer, c_u32MetaClassId, m_vData, m_eFormat,
                                                                    xSVec3VertexLayerSerializationFormat::eL16);
}
