// The audio listener test object.
#include "Common/Samples/xAudioListenerTestGo.h"

#include "Common/Audio/xAudioModule.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Drawing/xMetaIconType.h"
#include "Common/Samples/xSamples.h"

// Hands the audio module one listener pose, taken from the initial position and rotation at game
// start, and draws an icon and a facing arrow at that same pose while the run-time state is off.
void xCAudioListenerTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Audio listener test"_xs).Version(1, 0).Icon(xIcons::Sound);
    xSamplesSetTestCategory(meta);
}

void xCAudioListenerTestGo::GameStart()
{
    xCPosRotGo::GameStart();
    _UpdateListener();
}

void xCAudioListenerTestGo::_UpdateListener()
{
    // Without an audio module nothing happens. The third vector is a constant +Y, so rolling the
    // object about its facing direction changes nothing that is passed.
    if (xIAudioModule* const pAudio = xIAudioModule::GetInstance())
        pAudio->Set3dListenner(GetInitialPos(), GetInitialRot().ComputeAt(), xCVec3(0.0f, 1.0f, 0.0f), xCVec3::Null);
}

void xCAudioListenerTestGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    // Naming xCGameObject here goes past the direct base, so an xCPosRotGo version of DebugDraw
    // would not run.
    xCGameObject::DebugDraw(renderer, info);
    if (info.m_bRunTimeState)
        return;
    xCVec3 const v3Pos = GetInitialPos();
    renderer.DrawIcon(*GetMetaClass(), v3Pos, 0.0f, xEMetaIconType::eNormal);
    renderer.DrawArrow(v3Pos, v3Pos + GetInitialRot().ComputeAt() * 3.0f, 0.3f, xCImDrawOpt::DefaultValues);
}
