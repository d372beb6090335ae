// The float method blocs.
#include "Common/Animation/Blocs/xFloatMethodCineBloc.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Math/Curves/xPerlinNoise.h"

#include <algorithm>

// Feeds one computed float per update to a game object's method through a delegate. The noise bloc
// computes a faded Perlin value around a mean, the ramp bloc scales its base class's curve, and
// both pass the result to the same invoking helper. Each bloc initializes its delegate in the
// constructor and terminates it in the destructor. In between, the delegate is resolved on load,
// told of scene changes after registration and unresolved on unload.
xREGISTER_CLASS(xCFloatNoiseMethodCineBloc);
xREGISTER_CLASS(xCFloatRampMethodCineBloc);

// Wraps the float in a variant and passes it as a buffer of one argument. The buffer points at a
// local, so the argument lives only for the duration of the call. A delegate that cannot be
// invoked is skipped without an error.
void xInvokeFloatDelegate(xCGoDelegate const& delegate, float value)
{
    if (!delegate.CanInvoke())
        return;
    xCVariant oArgument;
    oArgument.ConstructCopy(value);
    delegate.TryInvoke(xCTBuffer<xCVariant>(&oArgument, 1), nullptr);
}

void xCFloatNoiseMethodCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Invoke GO method with float noise"_xs).Icon(xIcons::Script).Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 0x0726B3C6u, m_fMagnitude);
    xMETA_ATTRIBUTE(oClass, 0x0726B3C7u, m_fMean);
    xMETA_ATTRIBUTE(oClass, 0x0726B3C8u, m_fFrequency);
    xMETA_ATTRIBUTE(oClass, 0x0726B3C9u, m_fPhase).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x0726B3CAu, m_fFadeInDuration).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x0726B3CBu, m_fFadeOutDuration).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x0726B3CCu, m_oDelegate);
}

// The delegate is tied to this very bloc, which is why it is initialized with *this here and
// terminated in the destructor.
xCFloatNoiseMethodCineBloc::xCFloatNoiseMethodCineBloc() : xIDurationCineBloc(1.0f) { m_oDelegate.Initialize(*this); }

xCFloatNoiseMethodCineBloc::~xCFloatNoiseMethodCineBloc() { m_oDelegate.Terminate(); }

bool xCFloatNoiseMethodCineBloc::Serialize(xISerializer& serializer)
{
    if (!xIDurationCineBloc::Serialize(serializer) || !serializer.Serialize(m_fMean, "m_fMean") ||
        !serializer.Serialize(m_fMagnitude, "m_fMagnitude") || !serializer.Serialize(m_fFrequency, "m_fFrequency") ||
        !serializer.Serialize(m_fPhase, "m_fPhase"))
        return false;
    // Saving writes the fades unconditionally. Data loaded with a minor version below 1 has none,
    // so the members keep the values they had, 0.3 s each on a new bloc.
    bool const bFades =
        serializer.IsSaving() || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1;
    if (bFades && (!serializer.Serialize(m_fFadeInDuration, "m_fFadeInDuration") ||
                   !serializer.Serialize(m_fFadeOutDuration, "m_fFadeOutDuration")))
        return false;
    return m_oDelegate.Serialize(serializer, "m_oDelegate");
}

// Scales the noise by a linear fade at either end of the bloc. With a duration of 1 s and fades of
// 0.3 s, the factor is 0.5 at 0.15 s, 1 at 0.5 s and 0.5 again at 0.85 s. The fade-in is tested
// first, so it alone applies where the two overlap.
float xCFloatNoiseMethodCineBloc::_ComputeFadedNoise(float time, float magnitude) const
{
    float const fDuration = GetDuration();
    float v = magnitude * xCPerlinNoise1d::InterpolatedNoise25(time * m_fFrequency - m_fPhase);
    // The strict comparison also keeps a zero fade-in from being divided by: at time 0 the test 0
    // < 0 fails.
    if (time < m_fFadeInDuration)
        v *= time / m_fFadeInDuration;
    else if (time > fDuration - m_fFadeOutDuration)
        v *= (fDuration - time) / m_fFadeOutDuration;
    return v;
}

float xCFloatNoiseMethodCineBloc::ComputeValueAt(float time) const
{
    // The fades act on the noise alone, so the value starts and ends at the mean when both fades
    // are set, not at zero.
    return m_fMean + _ComputeFadedNoise(time, m_fMagnitude);
}

// Draws the noise with a fixed magnitude of 0.5 around 0.5, so the curve shows the frequency,
// phase and fades but not m_fMagnitude or m_fMean. A 1 s bloc gets 10 evenly spaced points and
// then its end point.
void xCFloatNoiseMethodCineBloc::GetUiPoints(xCTVector<xCVec2>& points) const
{
    float const fDuration = GetDuration();
    // A damaged duration draws a bounded curve.
    int const k = std::clamp(xFloatToIntSaturated(fDuration / 0.1f), 0, 100000);
    points.Clear();
    // With k at 0 the body is skipped, so the division by k is not reached and the end point is
    // the only one.
    for (int i = 0; i < k; ++i)
    {
        float const c = fDuration / float(k) * float(i);
        points.AddCopy(xCVec2(c, 0.5f + _ComputeFadedNoise(c, 0.5f)));
    }
    points.AddCopy(xCVec2(fDuration, 0.5f + _ComputeFadedNoise(fDuration, 0.5f)));
}

void xCFloatNoiseMethodCineBloc::LoadData()
{
    xIDurationCineBloc::LoadData();
    m_oDelegate.Resolve();
}

void xCFloatNoiseMethodCineBloc::OnPostGameRegister() { m_oDelegate.SceneChanged(); }

void xCFloatNoiseMethodCineBloc::UnloadData()
{
    m_oDelegate.Unresolve();
    xIDurationCineBloc::UnloadData();
}

void xCFloatNoiseMethodCineBloc::Update(xSTime const& time)
{
    // Tested here as well as in the helper, so no noise is computed for a delegate that cannot be
    // called.
    if (m_oDelegate.CanInvoke())
        xInvokeFloatDelegate(m_oDelegate, ComputeValueAt(time.m_fTotal));
}

void xCFloatRampMethodCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Invoke GO method along float ramp"_xs).Icon(xIcons::Script).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0726B3C5u, m_fMagnitude);
    xMETA_ATTRIBUTE(oClass, 0x0726B411u, m_oDelegate);
}

xCFloatRampMethodCineBloc::xCFloatRampMethodCineBloc() { m_oDelegate.Initialize(*this); }

xCFloatRampMethodCineBloc::~xCFloatRampMethodCineBloc() { m_oDelegate.Terminate(); }

bool xCFloatRampMethodCineBloc::Serialize(xISerializer& serializer)
{
    return xIFloatRampCineBloc::Serialize(serializer) && serializer.Serialize(m_fMagnitude, "m_fMagnitude") &&
           m_oDelegate.Serialize(serializer, "m_oDelegate");
}

void xCFloatRampMethodCineBloc::LoadData()
{
    xIFloatRampCineBloc::LoadData();
    m_oDelegate.Resolve();
}

void xCFloatRampMethodCineBloc::OnPostGameRegister() { m_oDelegate.SceneChanged(); }

void xCFloatRampMethodCineBloc::UnloadData()
{
    // Unresolved before the base class unloads, mirroring the order in LoadData.
    m_oDelegate.Unresolve();
    xIFloatRampCineBloc::UnloadData();
}

void xCFloatRampMethodCineBloc::Update(xSTime const& time)
{
    // The curve is only scaled, with no mean added: a ramp value of 0.5 and a magnitude of 4 pass
    // 2 to the method.
    xInvokeFloatDelegate(m_oDelegate, EvaluateRampAt(time.m_fTotal) * m_fMagnitude);
}
