// The 2-D vector layer: class facts and serialised forms.
#include "Common/Math/Meshes/xVec2VertexLayer.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Meshes/xLinearQuantizer.h"
#include "Common/Math/Meshes/xVertexLayerForm.h"

// Registers the 2-D vertex layer and ties its stored form to a choice between plain floats and
// 16-bit indices.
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
    // The format goes in by reference, so loading replaces it with the stored one; data of minor
    // version 0 has no format byte and leaves it alone.
    return xIVertexLayer::Serialize(serializer) &&
           _xSerializeLinearQuantizableLayer<xCVec2LinearQuantizer>(serializer, c_u32MetaClassId, m_vData, m_eFormat,
                                                                    xSVec2VertexLayerSerializationFormat::eL16);
}
