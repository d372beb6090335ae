// A placed test of the angular steering controller: its own heading is the
// target, and the controller's angle turns towards it within its limits.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Navigation/Steering/xSteeringAngle.h"

class xCSteeringTestGo : public xCPosRotGo
{
    xMETA_CLASS(xCSteeringTestGo, xCPosRotGo, 0x0CB0E0CBu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCSteeringTestGo();
    xCSteeringTestGo(xCSteeringTestGo const&) = delete;
    xCSteeringTestGo& operator=(xCSteeringTestGo const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    void GameStart() override;
    void GameStop() override { xCPosRotGo::GameStop(); }
    void GameUpdate(xSTime const& time) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xCSteeringAngle const& GetSteeringAngle() const { return m_oSteeringAngle; }

    xCSteeringAngleSettings m_oSteeringAngleSettings;

private:
    xCSteeringAngle m_oSteeringAngle{m_oSteeringAngleSettings};
};
