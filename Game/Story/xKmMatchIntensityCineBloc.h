// The bloc that drives the hero's match light over its span: a ramp over the
// bloc's normalised time, scaled, written to the hero every frame (the hero
// falls back as soon as nothing writes it), and optionally a match crack at
// its start.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Curves/xRamp.h"
#include "Game/App/xKmClassTable.h"

class xCKmMatchIntensityCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCKmMatchIntensityCineBloc, xIDurationCineBloc, xKmClassId("xCKmMatchIntensityCineBloc"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 2;

    // One second; keys (0, 0), (0.1, 1), (0.2, 0.8), (0.8, 0.8), (1, 0).
    xCKmMatchIntensityCineBloc();

    // The duration bloc, magnitude, ramp, then by minor the crack and light flags.
    bool Serialize(xISerializer& serializer) override;
    // A duration that is not finite or is negative spans nothing.
    float GetDuration() const override;
    // One point per ramp key, its time scaled to the duration.
    void GetUiPoints(xCTVector<xCVec2>& points) const override;
    void Entering(xSTime const& time) override;
    void Update(xSTime const& time) override;

    bool IsActing() const { return m_bActing; }

    float m_fMagnitude = 1.0f;
    xCFloatRamp m_oRamp;
    bool m_bPlayCrackFxOnStart = false;
    bool m_bEnableOnlyIfPlayerHasLight = false;

private:
    bool m_bActing = false;
};
