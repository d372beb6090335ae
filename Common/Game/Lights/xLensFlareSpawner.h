// The lens-flare spawner: a placeable object that shows one flare from a
// shared settings object, emitted from its position along its facing.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Lights/xGoCptLensFlareRuntime.h"
#include "Common/Game/Objects/xPosRotGo.h"

class xCLensFlareSpawner : public xCPosRotGo
{
    xMETA_CLASS(xCLensFlareSpawner, xCPosRotGo, 0x1949A64Cu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCLensFlareSpawner();
    ~xCLensFlareSpawner() override;

    // The base part, then the runtime component as an embedded object.
    bool Serialize(xISerializer& serializer) override;
    // The object's, then the flare's.
    void SetVisible(bool visible) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    void Sc_Show() { SetVisible(true); }
    void Sc_Hide() { SetVisible(false); }

    // Position, at axis of the rotation, intensity 1.
    void _ComputeLensFlareEmissionParam(xSLensFlareEmissionParam& param);

    xCGoCptLensFlareRuntime& GrabLensFlare() { return m_oLensFlare; }
    xCGoCptLensFlareRuntime const& GetLensFlare() const { return m_oLensFlare; }

private:
    xCGoCptLensFlareRuntime m_oLensFlare;
};
