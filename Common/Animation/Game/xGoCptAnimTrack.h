// The animation-track component: an animation used as a motion track, with
// a start transform and a loop flag (older camera objects embed one).
#pragma once

#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

class xCGoCptAnimTrack : public xCGoComponent
{
    xMETA_CLASS(xCGoCptAnimTrack, xCGoComponent, 0x004EBB8Du);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptAnimTrack() = default;
    xCGoCptAnimTrack(xCGoCptAnimTrack const& other) = default;
    ~xCGoCptAnimTrack() override = default;

    // The component's form, then the animation reference; neither the loop
    // flag nor the start transform is stored.
    bool Serialize(xISerializer& serializer) override;
    // The atom's registration, then the animation unless its reference is empty.
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    // The key positions of the first track, as points.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xCTResourcePtr<xCAnimation> const& GetAnimation() const { return m_pAnim; }

    xCQuaternion m_qStartRotation;
    xCVec3 m_v3StartPosition = xCVec3(0.0f, 0.0f, 0.0f);
    xCTResourceRef<xCAnimation> m_rrAnim;
    bool m_bLoop = false;

private:
    xCTResourcePtr<xCAnimation> m_pAnim;
    xUInt32 m_u32State = 0;
};
