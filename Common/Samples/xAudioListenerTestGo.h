// A placed 3-D audio listener: the audio module hears from where the object
// stood at game start.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xPosRotGo.h"

class xCAudioListenerTestGo : public xCPosRotGo
{
    xMETA_CLASS(xCAudioListenerTestGo, xCPosRotGo, 0x000003B7u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCAudioListenerTestGo() = default;
    xCAudioListenerTestGo(xCAudioListenerTestGo const&) = delete;
    xCAudioListenerTestGo& operator=(xCAudioListenerTestGo const&) = delete;

    // Places the listener once; later moves do not move it.
    void GameStart() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void SetInitialPos(xCVec3 const& pos) override { xCPosRotGo::SetInitialPos(pos); }
    void SetInitialRot(xCQuaternion const& rot) override { xCPosRotGo::SetInitialRot(rot); }

    // What GameStart does after the base start.
    void _UpdateListener();
};
