// The level-load bloc: the scene holds the bloc's level as a master level
// while the time line is inside the bloc's span.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"

class xCGameStream;
class xCStreamedGameLevel;

class xCLevelLoadBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCLevelLoadBloc, xIDurationCineBloc, 0x013923EDu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCLevelLoadBloc() : xIDurationCineBloc(1.0f) {}

    // The duration bloc, then the level.
    bool Serialize(xISerializer& serializer) override;
    // Without a scene nothing is loaded or removed.
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    xCStreamedGameLevel* GetStreamedLevel() const { return m_pStreamedLevel; }

    xCTResourceRef<xCGameStream> m_rrStream;
    // Editable, neither stored nor read.
    bool m_bLogEnable = false;

private:
    xCStreamedGameLevel* m_pStreamedLevel = nullptr;
};
