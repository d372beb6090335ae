// The boot's options and profile loads.
#include "Game/Menus/xKmBootLoadingGs.h"

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Game/App/xKmGame.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Saves/xKmSavesManager.h"

// Loads the options and the profile at boot, one state for each. Entering starts a read in the
// saves manager, and PreUpdate polls until it completes, reads the bytes into the live object or
// falls back, clears the manager's loading and asks to leave.
xREGISTER_CLASS(xCKmOptionsLoadingGs);
xREGISTER_CLASS(xCKmProfileLoadingGs);

namespace
{
using xSFileKind = xCKmSavesManager::xSFileKind;

// The loaded bytes read into object; a file that gave bytes that do not
// read is kept aside and reset tells the caller to fall back.
bool xReadLoaded(xSFileKind::EType kind, xCMemoryBinaryStream& buffer, xISerializable& object)
{
    // A failed load or an empty file is no damaged file: the caller falls back, but nothing is
    // kept aside.
    if (g_oKmSavesMgr.GetLoadingState() != xCKmSavesManager::xSState::eSucceeded || buffer.GetContent().IsEmpty())
        return false;
    // The read has to start at the first byte, wherever filling the buffer left the position.
    buffer.SeekToBeginning();
    if (xISerializable::LoadContentFromBinaryStream(object, buffer))
        return true;
    g_oKmSavesMgr.KeepDamagedFileAside(kind, "it does not read, the defaults are used");
    return false;
}
} // namespace

void xCKmOptionsLoadingGs::OnEnter(xSTime const& time)
{
    xIGameState::OnEnter(time);
    g_oKmSavesMgr.StartLoading(xSFileKind::eOptions);
}

void xCKmOptionsLoadingGs::OnExit(xSTime const& time) { xIGameState::OnExit(time); }

void xCKmOptionsLoadingGs::PreUpdate(xSTime const&)
{
    if (!g_oKmSavesMgr.IsLoadingCompleted())
        return;
    xCKmGame* const pGame = dynamic_cast<xCKmGame*>(GetGame());
    if (pGame)
    {
        xCKmGameOptions& rOptions = pGame->GrabOptions();
        // A part-read file leaves no half-loaded options behind.
        if (!xReadLoaded(xSFileKind::eOptions, g_oKmSavesMgr.GrabLoadedOptions(), rOptions))
            rOptions.CreateDefault();
    }
    // Cleared only after the read above, which uses the manager's own buffer. The options are
    // applied afterwards, loaded or default alike.
    g_oKmSavesMgr.ClearLoading();
    if (pGame)
        pGame->GetOptions().ApplyAll();
    AskPopThisStateRec();
}

void xCKmProfileLoadingGs::OnEnter(xSTime const& time)
{
    xIGameState::OnEnter(time);
    // Reset so that the state can be entered again for another load.
    m_bDone = false;
    if (xCKmProfile* const pProfile = GrabKmProfile())
        pProfile->ClearAll();
    g_oKmSavesMgr.StartLoading(xSFileKind::eProfile);
}

void xCKmProfileLoadingGs::OnExit(xSTime const& time) { xIGameState::OnExit(time); }

void xCKmProfileLoadingGs::PreUpdate(xSTime const&)
{
    // m_bDone keeps a further update, before the state is gone, from reading the profile twice.
    if (m_bDone || !g_oKmSavesMgr.IsLoadingCompleted())
        return;
    // A failed read may have filled some fields already, so the profile is cleared again.
    if (xCKmProfile* const pProfile = GrabKmProfile())
        if (!xReadLoaded(xSFileKind::eProfile, g_oKmSavesMgr.GrabLoadedProfile(), *pProfile))
            pProfile->ClearAll();
    m_bDone = true;
    g_oKmSavesMgr.ClearLoading();
    AskPopThisStateRec();
}
