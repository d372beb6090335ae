// Blocs carrying a curve over their span: the ramp's time 0 is the bloc's
// start and 1 its end, whatever the duration.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Math/Curves/xRamp.h"

class xIFloatRampCineBloc : public xIDurationCineBloc
{
    xMETA_ABSTRACT_CLASS(xIFloatRampCineBloc, xIDurationCineBloc, 0x0726AD78u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Keys (0, 0) and (1, 1) over one second.
    xIFloatRampCineBloc();

    // The duration bloc, then the ramp.
    bool Serialize(xISerializer& serializer) override;
    // One point per key, its time scaled to the duration.
    void GetUiPoints(xCTVector<xCVec2>& points) const override;

    // The ramp at a local time in seconds.
    float EvaluateRampAt(float time) const;

    xCFloatRamp m_oRamp;
};

// A named curve on the time line that other blocs evaluate.
class xCBasicFloatRampCineBloc : public xIFloatRampCineBloc
{
    xMETA_CLASS(xCBasicFloatRampCineBloc, xIFloatRampCineBloc, 0x0DCE129Du);

public:
    static void StaticConstructor(xCMetaClass& meta);
};
