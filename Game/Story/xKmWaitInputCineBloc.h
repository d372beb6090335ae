// The bloc that holds its cinematic until the player presses the activate
// action (and the hero accepts input).
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/App/xKmClassTable.h"

class xCKmWaitInputCineBloc : public xICineBloc
{
    xMETA_CLASS(xCKmWaitInputCineBloc, xICineBloc, xKmClassId("xCKmWaitInputCineBloc"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool CanSetDuration() const override { return false; }
    float GetDuration() const override { return 1.0f; }
    // Sticks the player.
    void Entering(xSTime const& time) override;
    // The scene hero's activate press unsticks it.
    void Update(xSTime const& time) override;

    bool IsWaiting() const { return m_bWaiting; }

private:
    bool m_bWaiting = false;
};
