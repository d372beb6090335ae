// The game scene's progress saves: the write handed to the saves manager with
// the profile, the auto-save countdown, and the reloads from the manager's
// bytes or from a file.
#include "Game/Scene/xKmGameScene.h"

#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xDirectory.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Saves/xKmSavesManager.h"

namespace
{
constexpr char const* c_szTag = "xKmGameScene";

xTKmBytes _Bytes(xCMemoryBinaryStream const& stream)
{
    return xTKmBytes(stream.GetContent().GetData(), stream.GetContent().GetCount());
}
} // namespace

void xCKmGameScene::FormatSaveParam(float playTime, xCTString<char>& out)
{
    unsigned const uSeconds = playTime > 0.0f ? unsigned(playTime) : 0u;
    unsigned const uHours = uSeconds / 3600;
    unsigned const uMinutes = uSeconds / 60 - 60 * uHours;
    xStringBlindFormat(out, "{0}:{1}", uHours, uMinutes);
}

void xCKmGameScene::WriteCurrentSave()
{
    // A save asked while the player files are busy (a profile write, the new
    // game's deletion) is kept by the manager and written after it.
    xCTString<char> sPath;
    xKmGetGameProgressFilePath(sPath);
    xCTString<char> const sFolder = xFilePath::GetDirectory(sPath);
    if (!xDirectoryExists(sFolder))
        xCreateDirectory(sFolder, xSDirectoryCreate::eIfMissing, true);
    m_oCurrentSave.SynchroCurrentSaveFromScene();
    xCTString<char> sParam;
    FormatSaveParam(m_fPlayTime, sParam);
    g_oKmSavesMgr.SetSaveParam(sParam, xCTStr<char>());
    // Played whether or not the bytes can be handed over.
    PlaySaveSound();

    xCMemoryBinaryStream oProgress;
    xCMemoryBinaryStream oProfile;
    xCKmProfile* const pProfile = GrabKmProfile();
    bool const bProgress = xISerializable::SaveContentToBinaryStream(m_oCurrentSave, oProgress);
    bool const bProfile = pProfile && xISerializable::SaveContentToBinaryStream(*pProfile, oProfile);
    if (!bProgress || oProgress.GetContent().IsEmpty())
    {
        xLogText(xSLogLevel::Error, c_szTag, "the current save could not be written into memory: not saved");
        return;
    }
    // The progress is not lost to a profile that fails: it goes alone.
    if (!bProfile || oProfile.GetContent().IsEmpty())
    {
        xLogText(xSLogLevel::Error, c_szTag, "the profile could not be written into memory: the progress is saved alone");
        oProfile.SetEmptyBuffer(0);
    }
    g_oKmSavesMgr.SaveOrKeepProgress(_Bytes(oProgress), _Bytes(oProfile), xCKmSavesManager::c_fWaitBeforeSaving);
}

void xCKmGameScene::WriteCurrentSaveAfterAutoSaveDelay()
{
    if (!m_pGameSettings || m_fAutoSaveCountdown >= 0.0f)
        return;
    float const fDelay = m_pGameSettings->GetAutoSaveDelay();
    m_fAutoSaveCountdown = fDelay > 0.0f ? fDelay : 0.0f;
    ++m_iSaveTokens;
}

void xCKmGameScene::_UpdateCurrentSave(xSTime const& time)
{
    // A countdown of 0 (no delay) is due at once rather than waiting forever.
    if (m_fAutoSaveCountdown < 0.0f)
        return;
    float const fLeft = m_fAutoSaveCountdown - time.m_fDelta;
    if (fLeft > 0.0f)
    {
        m_fAutoSaveCountdown = fLeft;
        return;
    }
    m_fAutoSaveCountdown = c_fNoAutoSave;
    WriteCurrentSave();
    --m_iSaveTokens;
}

void xCKmGameScene::LoadCurrentSave()
{
    RemoveAllDisplays();
    m_bCurrentlyLoading = true;
    xCMemoryBinaryStream& rLast = g_oKmSavesMgr.GrabLastSave();
    if (!rLast.GetContent().IsEmpty() && m_oCurrentSave.LoadSavegameFromStream(rLast))
        m_oCurrentSave.ApplyToScene(true);
    m_bCurrentlyLoading = false;
}

void xCKmGameScene::_KeepDamagedProgressAside()
{
    // As a damaged profile is: kept for the player, and no longer offered to continue.
    if (g_oKmSavesMgr.IsLoadingCompleted())
        g_oKmSavesMgr.ClearLoading();
    g_oKmSavesMgr.KeepDamagedFileAside(xCKmSavesManager::xSFileKind::eProgress, "it does not read, no game starts");
}

bool xCKmGameScene::LoadFileSave(xCTStr<char> const& name, bool, bool)
{
    RemoveAllDisplays();
    m_bCurrentlyLoading = true;
    bool bApplied = false;
    if (name.Equals(xKmGetGameProgressFileNameOnly()) &&
        g_oKmSavesMgr.GetLoadingState() == xCKmSavesManager::xSState::eSucceeded)
    {
        xCMemoryBinaryStream& rLoaded = g_oKmSavesMgr.GrabLoadedProgress();
        if (!rLoaded.GetContent().IsEmpty() && m_oCurrentSave.LoadSavegameFromStream(rLoaded))
        {
            g_oKmSavesMgr.SetLastSave();
            g_oKmSavesMgr.ClearLoading();
            bApplied = m_oCurrentSave.ApplyToScene(true);
        }
        else
            _KeepDamagedProgressAside();
    }
    else if (m_oCurrentSave.LoadSavegameFromFile(name))
    {
        // The record read becomes the last save, so a retry reloads this game.
        xCMemoryBinaryStream& rLast = g_oKmSavesMgr.GrabLastSave();
        rLast.SetEmptyBuffer(0);
        if (!xISerializable::SaveContentToBinaryStream(m_oCurrentSave, rLast))
            rLast.SetEmptyBuffer(0);
        rLast.SeekToBeginning();
        g_oKmSavesMgr.ClearLoading();
        bApplied = m_oCurrentSave.ApplyToScene(false);
    }
    else
    {
        xCTString<char> sProgress;
        xKmGetGameProgressFilePath(sProgress);
        if (name.Equals(sProgress))
            _KeepDamagedProgressAside();
    }
    m_bCurrentlyLoading = false;
    return bApplied;
}
