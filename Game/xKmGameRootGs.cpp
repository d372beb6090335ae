// The root state: the new game it starts, and its end.
#include "Game/xKmGameRootGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"
#include "Game/xKmPlayGs.h"
#include "Game/xKmSavesManager.h"
#include "Game/xKmSettings.h"

xREGISTER_CLASS(xCKmGameRootGs);

void xCKmGameRootGs::PreUpdate(xSTime const& time)
{
    // The player files' queued writes run first in each frame.
    g_oKmSavesMgr.Update(time);
    if (GetChild())
        return;
    if (m_bGameStarted)
    {
        AskPopThisStateRec();
        return;
    }
    if (m_bGameTried)
        return;
    m_bGameTried = true;
    m_bValidUser = true;
    xCTString<char> const sName = xKmGetCheckpointFromIni(c_sKmNewGameKey, c_sKmNewGameDefault);
    m_bGameStarted = StartGame(sName) != nullptr;
}

bool xCKmGameRootGs::IsUserValid()
{
    xCKmGameRootGs const* const pRoot = GetInstance();
    return !pRoot || pRoot->HasValidUser();
}

xCKmPlayGs* xCKmGameRootGs::StartGame(xCTStr<char> const& saveName)
{
    xCTString<char> const sPath = xKmGetEdSavePath(saveName);
    if (saveName.IsEmpty() || !xFile::GetFileExists(sPath.Sz()))
    {
        xLog(xSLogLevel::Error, "xKmGameRootGs", "no new-game save at %s: no game starts", sPath.Sz());
        return nullptr;
    }
    xCKmPlayGs* const pPlay = new xCKmPlayGs(sPath, true);
    PushChildState(*pPlay);
    // A state that asked to leave while entering is already gone.
    if (GetChild() != pPlay)
        return nullptr;
    pPlay->_StartScene();
    return pPlay;
}
