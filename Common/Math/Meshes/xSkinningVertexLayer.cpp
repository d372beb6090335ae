// The skinning layer: class facts and its plain and smallest serialised forms.
#include "Common/Math/Meshes/xSkinningVertexLayer.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Meshes/xFloatQuantizer.h"
#include "Common/Math/Meshes/xMeshVectorForm.h"

// Stores a layer's skinning elements in the plain or the smallest format, with one code path for
// saving and loading, so the order of the Serialize calls is the stored layout. Serialize handles
// the base class first, then a format byte that selects what follows. The plain format uses the
// full element list; the smallest one first runs _SerializeSmallest, which picks a single form for
// the whole layer, and then the full list.
xREGISTER_CLASS(xCSkinningVertexLayer);

namespace
{
bool _xSerializeWeightsVector(xISerializer& serializer, xCTVector<xSSkinningWeights>& weights)
{
    return xSerializeVectorWith(serializer, weights, [](xISerializer& s, xSSkinningWeights& w, char const* name) {
        return w.Serialize(s, name);
    });
}

// The plain form writes the list twice; the second copy is the one kept.
bool _xSerializeWeightsTwice(xISerializer& serializer, xCTVector<xSSkinningWeights>& weights)
{
    return _xSerializeWeightsVector(serializer, weights) && _xSerializeWeightsVector(serializer, weights);
}
} // namespace

char const* xSSkinningVertexLayerSerializationFormat::GetName(unsigned value)
{
    // Indexed by EType, so the order must follow the enum; other values give null.
    static char const* const s_apNames[] = {"Plain", "Smallest"};
    return value < 2 ? s_apNames[value] : nullptr;
}

void xCSkinningVertexLayer::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Version(1, 1);
}

bool xCSkinningVertexLayer::Serialize(xISerializer& serializer)
{
    if (!xIVertexLayer::Serialize(serializer))
        return false;
    // Data of minor version 0 has no format byte, so it goes straight to the plain form and
    // m_eFormat keeps its value.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
        return _xSerializeWeightsTwice(serializer, m_vData);
    unsigned char uFormat = m_eFormat;
    if (!serializer.Serialize(uFormat, nullptr))
        return false;
    m_eFormat = xSSkinningVertexLayerSerializationFormat::EType(uFormat);
    if (m_eFormat != xSSkinningVertexLayerSerializationFormat::eSmallest)
        return _xSerializeWeightsTwice(serializer, m_vData);
    return _SerializeSmallest(serializer) && _xSerializeWeightsVector(serializer, m_vData);
}

// Layout: element count, one form byte for the layer, then per-element data whose shape depends on
// that form. Reading rebuilds each element from it.
bool xCSkinningVertexLayer::_SerializeSmallest(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    unsigned int uCount = m_vData.GetCount();
    // The limit is checked before the list is resized, so a damaged count cannot ask for a huge
    // allocation. It applies to saving as well.
    if (!serializer.Serialize(uCount, nullptr) || uCount > c_uMeshVectorMaxCount)
        return false;
    m_vData.SetLength(uCount, true);

    unsigned char uForm = 0;
    if (bSaving)
    {
        unsigned uEmpty = 0;
        for (xSSkinningWeights const& w : m_vData)
        {
            unsigned const uElementForm = w.DetectForm(uEmpty);
            // The forms are numbered from least to most data, so the largest one fits every
            // element: forms 0, 1, 0 give 1, and a single blended element makes the whole layer
            // blended. An empty list gives 0.
            uForm = uElementForm > uForm ? xUInt8(uElementForm) : uForm;
        }
    }
    if (!serializer.Serialize(uForm, nullptr))
        return false;

    if (uForm == xSSkinningWeights::eFormRigidX)
    {
        for (xSSkinningWeights& w : m_vData)
        {
            unsigned char uBone = w.m_au8Bones[0];
            if (!serializer.Serialize(uBone, "u8BoneIndex0"))
                return false;
            if (!bSaving)
                w.SetRigidX(uBone);
        }
        return true;
    }
    // With every element rigid on bone 0 the form byte says it all, and no element data follows.
    if (uForm != xSSkinningWeights::eFormBlended)
    {
        if (!bSaving)
            for (xSSkinningWeights& w : m_vData)
                w.SetRigid0();
        return true;
    }

    // Blended elements store an influence count, that many bone bytes, and one 16-bit weight fewer
    // than the count: three influences take 1 + 3 + 4 = 8 bytes of values.
    for (xSSkinningWeights& w : m_vData)
    {
        unsigned char uInfluences = 0;
        if (bSaving)
            uInfluences = xUInt8(w.GetInfluencesCount());
        else
            w.SetRigid0();
        if (!serializer.Serialize(uInfluences, nullptr))
            return false;
        // An element holds four influences: a larger count is damaged data.
        if (uInfluences > 4)
            return false;
        for (unsigned i = 0; i < uInfluences; ++i)
        {
            unsigned char uBone = w.m_au8Bones[i];
            if (!serializer.Serialize(uBone, "u8BoneIndex"))
                return false;
            w.m_au8Bones[i] = uBone;
        }
        // A single influence has no stored weight; when reading it keeps the weight of 1 that
        // SetRigid0 gave above.
        if (uInfluences < 2)
            continue;
        xFloat fSum = 0.0f;
        for (unsigned i = 0; i + 1 < uInfluences; ++i)
        {
            unsigned short uWeight = 0;
            // UnsignedNorm16 has 65534 as its highest index, so 0.5 is stored as 32767 and reads
            // back as 0.5.
            if (bSaving)
                uWeight = xUInt16(xCFloatQuantizer::UnsignedNorm16.Quantize(w.m_afWeights[i]));
            if (!serializer.Serialize(uWeight, "u16Weight"))
                return false;
            if (!bSaving)
            {
                w.m_afWeights[i] = xCFloatQuantizer::UnsignedNorm16.Dequantize(uWeight);
                fSum += w.m_afWeights[i];
            }
        }
        if (!bSaving)
        {
            // The last weight is whatever is left to reach 1: stored 0.5 and 0.3 give 0.2. Weights
            // rounded separately can add up to slightly more than 1, hence the clamp to 0.
            xFloat const fLast = 1.0f - fSum;
            w.m_afWeights[uInfluences - 1] = fLast < 0.0f ? 0.0f : fLast;
        }
    }
    return true;
}
