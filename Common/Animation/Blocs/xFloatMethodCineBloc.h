// The float method blocs: each update of their span they call a reflected
// float setter of a game object (a delegate bound to the bloc) with a smooth
// noise around a mean, or with a curve drawn over the span.
#pragma once

#include "Common/Animation/Cinematics/xFloatRampCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGoDelegate.h"

class xCFloatNoiseMethodCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCFloatNoiseMethodCineBloc, xIDurationCineBloc, 0x0726B24Au);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFloatNoiseMethodCineBloc();
    xCFloatNoiseMethodCineBloc(xCFloatNoiseMethodCineBloc const& other) = delete;
    ~xCFloatNoiseMethodCineBloc() override;

    // The mean is stored before the magnitude; the fades from minor 1.
    bool Serialize(xISerializer& serializer) override;
    // The noise's shape between 0 and 1, a point every 0.1 s.
    void GetUiPoints(xCTVector<xCVec2>& points) const override;
    void LoadData() override;
    void OnPostGameRegister() override;
    void UnloadData() override;
    void Update(xSTime const& time) override;

    // The mean plus the faded noise at a local time.
    float ComputeValueAt(float time) const;

    float m_fMagnitude = 1.0f;
    float m_fMean = 1.0f;
    float m_fFrequency = 10.0f;
    float m_fPhase = 0.0f;
    float m_fFadeInDuration = 0.3f;
    float m_fFadeOutDuration = 0.3f;
    xCGoDelegate m_oDelegate;

private:
    // The noise part at a local time, with the fades.
    float _ComputeFadedNoise(float time, float magnitude) const;
};

class xCFloatRampMethodCineBloc : public xIFloatRampCineBloc
{
    xMETA_CLASS(xCFloatRampMethodCineBloc, xIFloatRampCineBloc, 0x0726B249u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFloatRampMethodCineBloc();
    xCFloatRampMethodCineBloc(xCFloatRampMethodCineBloc const& other) = delete;
    ~xCFloatRampMethodCineBloc() override;

    bool Serialize(xISerializer& serializer) override;
    void LoadData() override;
    void OnPostGameRegister() override;
    void UnloadData() override;
    void Update(xSTime const& time) override;

    float m_fMagnitude = 1.0f;
    xCGoDelegate m_oDelegate;
};

// Calls the delegate with the one float when it can.
void xInvokeFloatDelegate(xCGoDelegate const& delegate, float value);
