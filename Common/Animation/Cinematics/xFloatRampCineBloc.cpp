// The float-ramp bloc bases: the ramp's stored form and its points in seconds.
#include "Common/Animation/Cinematics/xFloatRampCineBloc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Ties a ramp whose keys run over a fraction of the bloc to seconds by way of GetDuration.
// GetUiPoints multiplies key times by the duration and EvaluateRampAt divides by it, so a changed
// duration stretches the curve without touching its keys.
xREGISTER_CLASS(xIFloatRampCineBloc);
xREGISTER_CLASS(xCBasicFloatRampCineBloc);

namespace
{
constexpr xCTStr<char> c_sRampIcon = "Editor/Icon/icon_line3d_64_line.png"_xs;
}

void xIFloatRampCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Float ramp"_xs).Icon(c_sRampIcon).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0726ADB2u, m_oRamp);
}

xIFloatRampCineBloc::xIFloatRampCineBloc() : xIDurationCineBloc(1.0f)
{
    m_oRamp.SetOrInsertAt(0.0f, 0.0f);
    m_oRamp.SetOrInsertAt(1.0f, 1.0f);
}

bool xIFloatRampCineBloc::Serialize(xISerializer& serializer)
{
    return xIDurationCineBloc::Serialize(serializer) && m_oRamp.Serialize(serializer, "m_oRamp");
}

void xIFloatRampCineBloc::GetUiPoints(xCTVector<xCVec2>& points) const
{
    float const fDuration = GetDuration();
    // With a duration of 4, a key at 0.5 with value 1 gives the point (2, 1); values are not
    // scaled.
    for (xCFloatRamp::xTKey const& rKey : m_oRamp.GetData())
        points.AddCopy(xCVec2(rKey.m_tKey * fDuration, rKey.m_tValue));
}

// The inverse of GetUiPoints: with a duration of 4, time 1 reads the ramp at 0.25.
float xIFloatRampCineBloc::EvaluateRampAt(float time) const { return m_oRamp.EvalAt(time / GetDuration()); }

void xCBasicFloatRampCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Basic Float ramp"_xs).Icon(c_sRampIcon).Version(1, 0);
}
