// The level-load bloc.
#include "Common/Animation/Blocs/xLevelLoadBloc.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Scene/xGameScene.h"

// Asks the scene's streamer for a master level when the time line enters the bloc and gives it
// back when the time line leaves. Both calls reach the scene through the cinematic that holds the
// bloc, and both are skipped when there is none.
xREGISTER_CLASS(xCLevelLoadBloc);

namespace
{
// A bloc outside any cinematic gives null, the same answer as a cinematic without a scene, so
// callers need one test.
xCGameScene* _xSceneOf(xICineBloc const& bloc)
{
    xCCinematic const* const pCinematic = bloc.GetCinematic();
    return pCinematic ? pCinematic->m_oContext.m_pScene : nullptr;
}
} // namespace

void xCLevelLoadBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Level Load Bloc"_xs).Icon(xIcons::Clock).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0E41E671u, m_rrStream);
    xMETA_ATTRIBUTE(oClass, 0x0E41E672u, m_bLogEnable);
}

bool xCLevelLoadBloc::Serialize(xISerializer& serializer)
{
    return xIDurationCineBloc::Serialize(serializer) && m_rrStream.Serialize(serializer, "m_rrStream");
}

void xCLevelLoadBloc::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    if (xCGameScene* const pScene = _xSceneOf(*this))
        pScene->GrabStreamer().AddMasterLevel(m_rrStream, m_pStreamedLevel, true);
}

void xCLevelLoadBloc::Exiting(xSTime const& time)
{
    xIDurationCineBloc::Exiting(time);
    // The level is removed by its reference, so m_rrStream must still name the level that Entering
    // added.
    if (xCGameScene* const pScene = _xSceneOf(*this))
        pScene->GrabStreamer().RemoveMasterLevel(m_rrStream, true);
    // Cleared even without a scene, so GetStreamedLevel returns null once the bloc has been left.
    m_pStreamedLevel = nullptr;
}
