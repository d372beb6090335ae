// Float quantiser: calibration counts and the serialised form.
#include "Common/Math/Meshes/xFloatQuantizer.h"

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Values/xMathUtils.h"

#include <cmath>

// Converts between a calibrated range's count of quanta and its error, measures one value's
// round-trip error, and stores a quantiser. Both formulas take the worst error as half a step of
// width / (count - 1): a width of 2 with error 0.25 needs 5 quanta.
xUInt xCFloatQuantizerCalibration::ComputeQuantumsCountForError(xFloat maxError) const
{
    return xRoundFloatToUIntCeil((m_fMax - m_fMin) * 0.5f / maxError + 1.0f);
}

xFloat xCFloatQuantizerCalibration::ComputeErrorForQuantumsCount(xUInt count) const
{
    return (m_fMax - m_fMin) * 0.5f / xFloat(count - 1);
}

xFloat xCFloatQuantizer::ComputeQuantizationError(xFloat v) const
{
    return std::fabs(v - Dequantize(Quantize(v)));
}

bool xCFloatQuantizer::Serialize(xISerializer& serializer, char const*)
{
    unsigned char uVersion = 0;
    if (!serializer.Serialize(uVersion, nullptr) || !serializer.Serialize(m_fRangeMin, nullptr) ||
        !serializer.Serialize(m_fRangeMax, nullptr))
        return false;
    unsigned int uHighest = m_uHighest;
    if (!serializer.Serialize(uHighest, nullptr))
        return false;
    m_uHighest = uHighest;
    // Step and scale are not stored, so a reader derives them from the values just read.
    if (!serializer.IsSaving())
        _SetScale();
    return true;
}
