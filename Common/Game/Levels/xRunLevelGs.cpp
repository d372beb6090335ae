// The run-level state: the level's master reference in the scene's streamer
// for as long as the state is on the stack.
#include "Common/Game/Levels/xRunLevelGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Levels/xGoGraph.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"

xREGISTER_CLASS(xCRunLevelGs);

xCRunLevelGs::xCRunLevelGs() : m_pGoGraph(new xCGoGraph()) {}

xCRunLevelGs::~xCRunLevelGs()
{
    delete m_pGoGraph;
}

void xCRunLevelGs::OnEnter(xSTime const&)
{
    AddKeyActionsToModule();
    if (!m_pGameScene)
    {
        xLogText(xSLogLevel::Error, "xRunLevelGs", "Run-level state: entered without a game scene, no level added");
        return;
    }
    if (!_AddMasterLevel())
    {
        xCTString<char> sLevel;
        m_oLevel.Format(sLevel);
        xLog(xSLogLevel::Error, "xRunLevelGs", "Run-level state: the level %s could not be added", sLevel.Sz());
    }
}

void xCRunLevelGs::OnExit(xSTime const&)
{
    if (m_pGameScene)
        _RemoveMasterLevel();
    m_pStreamedLevel = nullptr;
    RemoveKeyActionsFromModule();
}

bool xCRunLevelGs::_AddMasterLevel()
{
    m_pStreamedLevel = nullptr;
    return m_pGameScene->GrabStreamer().AddMasterLevel(m_oLevel, m_pStreamedLevel, true);
}

void xCRunLevelGs::_RemoveMasterLevel()
{
    // A level that could not be added has no master reference to give back.
    if (m_pStreamedLevel)
        m_pGameScene->GrabStreamer().RemoveMasterLevel(m_oLevel, true);
}
