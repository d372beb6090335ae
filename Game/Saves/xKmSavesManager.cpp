// The game's saves manager: the queue of writes and the deletion, the
// publication of results in Update, the loads, the save icon and the paths.
#include "Game/Saves/xKmSavesManager.h"

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Saves/xDamagedFile.h"
#include "Common/Game/Saves/xSavesManager.h"
#include "Common/Kernel/Application/xDevice.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Files/xDirectory.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileFunctions.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Streams/xFileBinaryStream.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/Settings/xKmSettings.h"

#include <cstring>
#include <sys/stat.h>

// Moves the player's progress, profile and options between files and memory buffers. A request
// copies its bytes in and marks the saving state pending; Update counts the delay down, runs the
// write, publishes its result one Update later and ends the save through the icon step after that.
// A request handed over while the manager is busy waits in one slot per file kind. Loads run
// inside the call and hold the manager busy until ClearLoading. File existence is tracked in
// pending flags, which Update and FlushQueued copy to the public ones.
xCKmSavesManager g_oKmSavesMgr;
// Update and FlushQueued hold this while they publish results and run the queue. _RunQueued,
// _QueueKept and the Start methods they reach run inside that lock, so a lock added there would be
// taken a second time by the same thread.
xCMutex g_oMutexSavesAccess(false, "savesAccess");

namespace
{
constexpr char const* c_szTag = "xKmSavesManager";

using xSFileKind = xCKmSavesManager::xSFileKind;
using xSState = xCKmSavesManager::xSState;
using xSOperation = xCKmSavesManager::xSOperation;

// Copies the bytes, so the caller's buffer need not outlive the call. The stream is resized before
// the copy, so the bytes must not lie in that same stream.
void _Assign(xCMemoryBinaryStream& stream, xTKmBytes bytes)
{
    unsigned char* const pData = stream.SetEmptyBuffer(bytes.GetCount());
    if (pData)
        std::memcpy(pData, bytes.GetData(), bytes.GetCount());
}

xTKmBytes _Bytes(xCMemoryBinaryStream const& stream)
{
    return xTKmBytes(stream.GetContent().GetData(), stream.GetContent().GetCount());
}

bool _IsEmpty(xCMemoryBinaryStream const& stream) { return stream.GetContent().IsEmpty(); }

// eNone also reads as "progress". That suits a deletion, which sets no file kind and concerns the
// progress file alone.
char const* _FileWord(unsigned kind)
{
    return kind == xSFileKind::eProfile ? "profile" : kind == xSFileKind::eOptions ? "options" : "progress";
}
} // namespace

void xKmGetGameProgressFilePath(xCTString<char>& out)
{
    xCTString<char> sFolder;
    xKmGetMainGameSharedDirectory(sFolder);
    // Nothing is put between folder and name, so the separator must come from one of the two
    // texts.
    out.AddStr(sFolder);
    out.AddStr(c_sKmProgressFileName);
}

xCTStr<char> xKmGetGameProgressFileNameOnly() { return c_sKmProgressFileName; }

void xKmGetProfileSaveFilePath(xCTString<char>& out)
{
    xCTString<char> sFolder;
    xKmGetMainGameSharedDirectory(sFolder);
    out.AddStr(sFolder);
    out.AddStr(c_sKmProfileFileName);
}

// Unlike the progress and the profile, the options lie in the local directory, which is why
// Initialize checks the folder of each kind.
void xKmGetGameOptionsFilePath(xCTString<char>& out)
{
    xCTString<char> sFolder;
    xKmGetMainGameLocalDirectory(sFolder);
    out.AddStr(sFolder);
    out.AddStr(c_sKmOptionsFileName);
}

void xCKmSavesManager::GetFilePath(xSFileKind::EType kind, xCTString<char>& out)
{
    if (kind == xSFileKind::eProgress)
        xKmGetGameProgressFilePath(out);
    else if (kind == xSFileKind::eProfile)
        xKmGetProfileSaveFilePath(out);
    else if (kind == xSFileKind::eOptions)
        xKmGetGameOptionsFilePath(out);
}

xCKmSavesManager::~xCKmSavesManager()
{
    // The window manager deletes its windows itself at exit; the icon must
    // not call back into a manager that is gone.
    if (m_pSaveIcon)
        m_pSaveIcon->m_oOnDestroy = xCTCall1<xCUIEvent&>();
    m_pSaveIcon = nullptr;
}

void xCKmSavesManager::Initialize()
{
    // Lowered before the early return below, so a new start without a data folder also goes back
    // to queued writes.
    m_bTerminated = false;
    // Without the device's folder the player folder would land at the file system's root.
    if (xAndroid::GetExternalDataPath().IsEmpty())
    {
        xLogText(xSLogLevel::Error, c_szTag, "no external data folder: the player files cannot be kept");
        return;
    }
    xSFileKind::EType const aeKinds[] = {xSFileKind::eProgress, xSFileKind::eOptions, xSFileKind::eProfile};
    // Parallel to aeKinds: entry i of both arrays must mean the same file. Only the pending flags
    // are set here; a folder that cannot be made is logged, and stat then finds no file in it.
    bool* const apbPending[] = {&m_bPendingProgressExists, &m_bPendingOptionsExists, &m_bPendingProfileExists};
    for (unsigned i = 0; i < 3; ++i)
    {
        xCTString<char> sPath;
        GetFilePath(aeKinds[i], sPath);
        xCTString<char> const sFolder = xFilePath::GetDirectory(sPath);
        if (!xDirectoryExists(sFolder) && !xCreateDirectory(sFolder, xSDirectoryCreate::eIfMissing, false))
            xLog(xSLogLevel::Error, c_szTag, "the player folder %s could not be made", sFolder.Sz());
        // Only a regular file is a player file (StartLoading refuses the rest).
        struct stat oInfo;
        *apbPending[i] = stat(sPath.Sz(), &oInfo) == 0 && S_ISREG(oInfo.st_mode);
    }
}

// Does in one call what Update spreads over frames, ignoring the delays. With an options save
// queued and a progress save kept, the first pass writes the options, ends that save and queues
// the progress; the second pass writes the progress, finds nothing more kept and leaves the loop.
bool xCKmSavesManager::FlushQueued()
{
    bool bRan = false;
    g_oMutexSavesAccess.Lock();
    for (;;)
    {
        if (m_bQueued)
        {
            _RunQueued();
            bRan = true;
        }
        // The result must reach the state within the pass: while the state stays pending,
        // _EndSaving is not called, IsAvailable is false and the loop would stop before the kept
        // requests.
        if (m_uSavingResult == xSState::eSucceeded || m_uSavingResult == xSState::eFailed)
        {
            m_uSavingState = m_uSavingResult;
            m_uSavingResult = xSState::eAvailable;
        }
        if (m_uOperation == xSOperation::eSave && (m_uSavingState == xSState::eSucceeded || m_uSavingState == xSState::eFailed))
            _EndSaving();
        // _QueueKept may already have written a kept profile whose delay is 0 or less; the next
        // pass then finds no queue but picks up its result.
        if (!IsAvailable() || !_QueueKept())
            break;
    }
    m_bProfileExists = m_bPendingProfileExists;
    m_bProgressExists = m_bPendingProgressExists;
    m_bOptionsExists = m_bPendingOptionsExists;
    g_oMutexSavesAccess.Unlock();
    return bRan;
}

void xCKmSavesManager::Terminate()
{
    // The flush must come before ClearSaving, which empties the buffers that a queued write still
    // needs.
    FlushQueued();
    ClearSaving();
    if (xCUIWindow* const pIcon = m_pSaveIcon)
    {
        // Forgotten before it is destroyed, so _OnSaveIconDestroyed no longer finds a match when
        // the window reports its end.
        m_pSaveIcon = nullptr;
        pIcon->DestroyAndDelete();
    }
    m_bTerminated = true;
}

// The icon step comes first and so sees the state published by an earlier Update. With a hidden
// icon and a delay of 0, the first Update shows the icon and takes the countdown below zero, the
// second writes, the third publishes the result and the fourth ends the save and hides the icon.
// The finished state can thus be read between the third and the fourth.
void xCKmSavesManager::Update(xSTime const& time)
{
    if (!m_pSaveIcon)
    {
        LoadSaveIcon();
        // Without a desktop to show it on, a finished save ends as it would
        // under a shown icon, so the manager does not stay busy.
        if (!m_pSaveIcon && m_uOperation == xSOperation::eSave &&
            (m_uSavingState == xSState::eSucceeded || m_uSavingState == xSState::eFailed))
            _EndSaving();
    }
    else if (m_pSaveIcon->IsVisible())
    {
        if (m_uOperation == xSOperation::eSave &&
            (m_uSavingState == xSState::eSucceeded || m_uSavingState == xSState::eFailed))
        {
            _EndSaving();
            m_pSaveIcon->_SetVisible(false, false);
        }
    }
    else if (m_uSavingState != xSState::eAvailable && m_uOperation == xSOperation::eSave)
    {
        // Only a save shows the icon, not a deletion. Once the icon exists, Update ends a save
        // only in the visible branch above, so even a save that has already finished is shown
        // first and ended by a later Update.
        m_pSaveIcon->_SetVisible(true, false);
        m_pSaveIcon->BringToFront();
    }

    g_oMutexSavesAccess.Lock();
    if (m_uLoadingResult == xSState::eSucceeded || m_uLoadingResult == xSState::eFailed)
    {
        m_uLoadingState = m_uLoadingResult;
        m_uLoadingResult = xSState::eAvailable;
    }
    if (m_uSavingResult == xSState::eSucceeded || m_uSavingResult == xSState::eFailed)
    {
        m_uSavingState = m_uSavingResult;
        m_uSavingResult = xSState::eAvailable;
    }
    m_bProfileExists = m_bPendingProfileExists;
    m_bProgressExists = m_bPendingProgressExists;
    m_bOptionsExists = m_bPendingOptionsExists;
    // A kept request is queued only when nothing else is queued and the manager is free, at most
    // one per Update, and its full delay starts then.
    if (m_bQueued)
    {
        // Tested before the subtraction and strictly below zero: a delay of 0.5 with frames of
        // 0.25 goes to 0.25, 0 and -0.25, and the write runs in the fourth Update. A delay of 0
        // also lets one Update pass first.
        if (m_fCountdown < 0.0f)
            _RunQueued();
        else
            m_fCountdown -= time.m_fDelta;
    }
    else if (IsAvailable())
        _QueueKept();
    g_oMutexSavesAccess.Unlock();
}

// Relies on the operation and file kind still being those of the request, which is why
// StartLoading refuses while something is queued and ClearLoading leaves a save's operation alone.
// If ClearSaving has reset the operation meanwhile, the request is dropped here without touching a
// file.
void xCKmSavesManager::_RunQueued()
{
    m_bQueued = false;
    if (m_uOperation == xSOperation::eDelete)
        _StartDeletingProgress();
    else if (m_uOperation != xSOperation::eSave)
        return;
    else if (m_uFileKind == xSFileKind::eProgress)
        _StartSavingProgress();
    else if (m_uFileKind == xSFileKind::eProfile)
        _StartSavingProfile();
    else
        _StartSavingOptions();
}

// A failed save ends like a successful one: its bytes are dropped and not tried again.
// m_oLastProgress and the kept requests stay.
void xCKmSavesManager::_EndSaving()
{
    m_oProfile.SetEmptyBuffer(0);
    m_oProgress.SetEmptyBuffer(0);
    m_oOptions.SetEmptyBuffer(0);
    m_uSavingState = xSState::eAvailable;
    m_uOperation = xSOperation::eNone;
    m_uFileKind = xSFileKind::eNone;
}

// The manager counts as busy from this call on, not from the write. The profile buffer is replaced
// even by empty bytes, so no earlier profile goes along; an empty one is skipped when writing.
// m_oLastProgress changes here too, before the file is written and whether or not that succeeds.
void xCKmSavesManager::StartSavingProgress(xTKmBytes progress, xTKmBytes profile, float delay)
{
    m_uSavingState = xSState::ePending;
    m_uOperation = xSOperation::eSave;
    m_uFileKind = xSFileKind::eProgress;
    _Assign(m_oProgress, progress);
    _Assign(m_oProfile, profile);
    _Assign(m_oLastProgress, progress);
    m_fCountdown = delay;
    m_bQueued = true;
}

// A progress that is only kept does not reach m_oLastProgress yet; that happens when _QueueKept
// hands it to StartSavingProgress.
void xCKmSavesManager::SaveOrKeepProgress(xTKmBytes progress, xTKmBytes profile, float delay)
{
    if (IsAvailable())
        StartSavingProgress(progress, profile, delay);
    else
        _Keep(xSFileKind::eProgress, progress, profile, delay);
}

void xCKmSavesManager::StartSavingProfile(xTKmBytes bytes, float delay)
{
    m_uSavingState = xSState::ePending;
    m_uOperation = xSOperation::eSave;
    m_uFileKind = xSFileKind::eProfile;
    _Assign(m_oProfile, bytes);
    m_fCountdown = delay;
    // With a delay of 0 or less the file is written before the call returns, but the outcome goes
    // to m_uSavingResult. The state stays pending until Update or FlushQueued publishes it.
    if (delay > 0.0f)
        m_bQueued = true;
    else
        _StartSavingProfile();
}

// Unlike the profile, the options go through the queue even with a delay of 0.
void xCKmSavesManager::StartSavingOptions(xTKmBytes bytes, float delay)
{
    m_uSavingState = xSState::ePending;
    m_uOperation = xSOperation::eSave;
    m_uFileKind = xSFileKind::eOptions;
    _Assign(m_oOptions, bytes);
    m_fCountdown = delay;
    m_bQueued = true;
}

void xCKmSavesManager::StartDeletingProgress(float delay)
{
    m_uSavingState = xSState::ePending;
    // The file kind is left as it is, since _RunQueued looks at the operation first and needs no
    // kind for a deletion.
    m_uOperation = xSOperation::eDelete;
    m_fCountdown = delay;
    m_bQueued = true;
}

// True means that the bytes were accepted, not that they are on disk; a write that fails later
// shows in the saving state. A kind other than profile or options is treated as progress.
bool xCKmSavesManager::SaveContentToUserFile(xTKmBytes bytes, xSFileKind::EType kind, float delay)
{
    // Empty bytes are refused here because _WritePending would count them as written.
    if (bytes.GetCount() == 0)
        return false;
    if (!IsAvailable())
        _Keep(kind, bytes, xTKmBytes(), delay);
    else if (kind == xSFileKind::eProfile)
        StartSavingProfile(bytes, delay);
    else if (kind == xSFileKind::eOptions)
        StartSavingOptions(bytes, delay);
    else
        StartSavingProgress(bytes, xTKmBytes(), delay);
    // No Update follows Terminate: what the game still hands over (a screen
    // left as the states unwind at exit) is written at once.
    if (m_bTerminated)
        FlushQueued();
    return true;
}

bool xCKmSavesManager::SaveContentToUserFile(xISerializable& object, xSFileKind::EType kind, float delay)
{
    // A local buffer is enough: the call below copies the bytes into a write buffer or a kept slot
    // before it returns.
    xCMemoryBinaryStream oStream;
    if (!xISerializable::SaveContentToBinaryStream(object, oStream))
    {
        xLog(xSLogLevel::Error, c_szTag, "the %s could not be written into memory: not saved", _FileWord(kind));
        return false;
    }
    return SaveContentToUserFile(_Bytes(oStream), kind, delay);
}

// A newer request of the same kind replaces the kept one, bytes and delay. An empty profile does
// not clear a kept one: after progress A with profile P, then progress B alone, B and P are
// written together. The inner call passes an empty profile, so it goes one level deep.
void xCKmSavesManager::_Keep(xSFileKind::EType kind, xTKmBytes bytes, xTKmBytes profile, float delay)
{
    // eNone is 3 and would lie past the three slots, so it falls back to the progress slot.
    unsigned const uIndex = kind <= xSFileKind::eOptions ? unsigned(kind) : unsigned(xSFileKind::eProgress);
    xSKept& rKept = m_aKept[uIndex];
    _Assign(rKept.m_oBytes, bytes);
    rKept.m_fDelay = delay;
    rKept.m_bKept = true;
    if (profile.GetCount() != 0)
        _Keep(xSFileKind::eProfile, profile, xTKmBytes(), delay);
}

bool xCKmSavesManager::HasKeptRequest(xSFileKind::EType kind) const
{
    return kind <= xSFileKind::eOptions && m_aKept[kind].m_bKept;
}

// Takes the kept requests in a fixed order, progress, profile, options, not in the order they
// came: options kept before a progress still go after it. It does not test for a busy manager
// itself, so callers check IsAvailable first.
bool xCKmSavesManager::_QueueKept()
{
    xSKept& rProgress = m_aKept[xSFileKind::eProgress];
    xSKept& rProfile = m_aKept[xSFileKind::eProfile];
    xSKept& rOptions = m_aKept[xSFileKind::eOptions];
    if (rProgress.m_bKept)
    {
        // The kept profile goes with the progress, as a progress save writes both.
        StartSavingProgress(_Bytes(rProgress.m_oBytes), rProfile.m_bKept ? _Bytes(rProfile.m_oBytes) : xTKmBytes(),
                            rProgress.m_fDelay);
        // The kept profile is used up as well and its own delay is ignored. The buffers are
        // emptied only now because _Bytes hands over their pointer and count, which
        // StartSavingProgress copies from.
        rProgress.m_bKept = rProfile.m_bKept = false;
        rProgress.m_oBytes.SetEmptyBuffer(0);
        rProfile.m_oBytes.SetEmptyBuffer(0);
        return true;
    }
    if (rProfile.m_bKept)
    {
        rProfile.m_bKept = false;
        StartSavingProfile(_Bytes(rProfile.m_oBytes), rProfile.m_fDelay);
        rProfile.m_oBytes.SetEmptyBuffer(0);
        return true;
    }
    if (rOptions.m_bKept)
    {
        rOptions.m_bKept = false;
        StartSavingOptions(_Bytes(rOptions.m_oBytes), rOptions.m_fDelay);
        rOptions.m_oBytes.SetEmptyBuffer(0);
        return true;
    }
    return false;
}

bool xCKmSavesManager::_WriteFile(xSFileKind::EType kind, xCMemoryBinaryStream const& bytes)
{
    xCTString<char> sPath;
    GetFilePath(kind, sPath);
    xCTVector<unsigned char> const& rData = bytes.GetContent();
    xCAtomicFileWriter oWriter;
    // Commit is reached only when both the opening and the whole write succeeded, so an incomplete
    // write is not put in place of the file.
    if (oWriter.Open(sPath) && oWriter.Write(rData.GetData(), rData.GetCount()) && oWriter.Commit())
        return true;
    int const iError = oWriter.GetError();
    xLog(xSLogLevel::Error, c_szTag, "the %s file %s could not be written (%s): the former file stays",
         _FileWord(kind), sPath.Sz(), iError != 0 ? std::strerror(iError) : "unknown reason");
    return false;
}

bool xCKmSavesManager::_WritePending(xSFileKind::EType kind, xCMemoryBinaryStream const& bytes, bool& exists)
{
    // Nothing to write counts as written; a failed write leaves the former
    // file, if any, in place.
    if (_IsEmpty(bytes))
        return true;
    // A failure leaves the flag as it was, since an earlier file may still be there.
    if (!_WriteFile(kind, bytes))
        return false;
    exists = true;
    return true;
}

// Both files are tried even when the first fails. If the progress fails and the profile is
// written, the save counts as failed although the profile file is new and its flag is set.
void xCKmSavesManager::_StartSavingProgress()
{
    bool const bProgress = _WritePending(xSFileKind::eProgress, m_oProgress, m_bPendingProgressExists);
    bool const bProfile = _WritePending(xSFileKind::eProfile, m_oProfile, m_bPendingProfileExists);
    m_uSavingResult = bProgress && bProfile ? xSState::eSucceeded : xSState::eFailed;
}

void xCKmSavesManager::_StartSavingProfile()
{
    bool const bWritten = _WritePending(xSFileKind::eProfile, m_oProfile, m_bPendingProfileExists);
    m_uSavingResult = bWritten ? xSState::eSucceeded : xSState::eFailed;
}

void xCKmSavesManager::_StartSavingOptions()
{
    bool const bWritten = _WritePending(xSFileKind::eOptions, m_oOptions, m_bPendingOptionsExists);
    m_uSavingResult = bWritten ? xSState::eSucceeded : xSState::eFailed;
}

// Sets the saving state directly instead of a result, so the outcome can be read at once. Run from
// Update, it comes after the flags were published, so IsProgressExisting follows one Update later.
// A file that is already gone counts as deleted.
void xCKmSavesManager::_StartDeletingProgress()
{
    xCTString<char> sPath;
    xKmGetGameProgressFilePath(sPath);
    if (!xFile::GetFileExists(sPath.Sz()))
    {
        m_bPendingProgressExists = false;
        m_uSavingState = xSState::eSucceeded;
        return;
    }
    if (xDeleteFile(sPath))
    {
        m_bPendingProgressExists = false;
        m_uSavingState = xSState::eSucceeded;
        return;
    }
    xLog(xSLogLevel::Error, c_szTag, "the progress file %s could not be deleted", sPath.Sz());
    m_uSavingState = xSState::eFailed;
}

// True means that the load was carried out, not that it succeeded: a missing file also returns
// true, with the loading state failed. That state keeps the manager busy until ClearLoading,
// although the operation is already back to eNone.
bool xCKmSavesManager::StartLoading(xSFileKind::EType kind)
{
    if (m_bQueued || m_uSavingState != xSState::eAvailable)
    {
        xLog(xSLogLevel::Warn, c_szTag, "the %s is not loaded while a write or deletion is under way", _FileWord(kind));
        return false;
    }
    xCTString<char> sPath;
    xCMemoryBinaryStream* pBuffer = &m_oLoadedProgress;
    bool* pPendingExists = &m_bPendingProgressExists;
    if (kind == xSFileKind::eProfile)
    {
        // The public flag goes down for now and is set again from the pending flag by the next
        // Update or flush.
        m_bProfileExists = false;
        pBuffer = &m_oLoadedProfile;
        pPendingExists = &m_bPendingProfileExists;
        xKmGetProfileSaveFilePath(sPath);
    }
    else if (kind == xSFileKind::eOptions)
    {
        m_bOptionsExists = false;
        pBuffer = &m_oLoadedOptions;
        pPendingExists = &m_bPendingOptionsExists;
        xKmGetGameOptionsFilePath(sPath);
    }
    else
    {
        m_bProgressExists = false;
        xKmGetGameProgressFilePath(sPath);
    }
    // All three buffers are emptied, not just the one for this kind, so the bytes of an earlier
    // load must be used before the next one starts.
    m_oLoadedProfile.SetEmptyBuffer(0);
    m_oLoadedProgress.SetEmptyBuffer(0);
    m_oLoadedOptions.SetEmptyBuffer(0);
    m_uSavingState = xSState::eAvailable;
    m_uLoadingState = xSState::ePending;
    m_uOperation = xSOperation::eLoad;
    m_uFileKind = kind;

    struct stat oInfo;
    if (stat(sPath.Sz(), &oInfo) != 0)
    {
        m_uLoadingState = xSState::eFailed;
        m_uOperation = xSOperation::eNone;
        return true;
    }
    // Opening a FIFO would wait for a writer for good, and a device or a
    // folder is no player file: the defaults are used.
    if (!S_ISREG(oInfo.st_mode))
    {
        xLog(xSLogLevel::Error, c_szTag, "the %s file %s is not a regular file: it is not read, defaults are used",
             _FileWord(kind), sPath.Sz());
        m_uLoadingState = xSState::eFailed;
        m_uOperation = xSOperation::eNone;
        return true;
    }
    xCFileBinaryStream oFile;
    if (!oFile.OpenAsRead(sPath))
    {
        xLog(xSLogLevel::Error, c_szTag, "the %s file %s exists but does not open", _FileWord(kind), sPath.Sz());
        m_uLoadingState = xSState::eFailed;
        m_uOperation = xSOperation::eNone;
        return true;
    }
    bool const bRead = oFile.ReadFileContentToMemoryStream(*pBuffer, true);
    // Closed before KeepDamagedFileAside below may deal with the same file.
    oFile.Close();
    pBuffer->SeekToBeginning();
    m_uOperation = xSOperation::eNone;
    if (!bRead)
    {
        // Bytes from a read that broke off must not pass for a loaded file.
        pBuffer->SetEmptyBuffer(0);
        KeepDamagedFileAside(kind, "it does not read");
        m_uLoadingState = xSState::eFailed;
        return true;
    }
    *pPendingExists = true;
    m_uLoadingState = xSState::eSucceeded;
    return true;
}

// Ends its own load, so the manager is not left busy by it. When StartLoading refuses, it returns
// without ClearLoading, because no load was begun. A missing file gives false and nothing is kept
// aside, since only a file that was read can fail as an object.
bool xCKmSavesManager::LoadObject(xSFileKind::EType kind, xISerializable& object)
{
    if (!StartLoading(kind))
        return false;
    bool bLoaded = false;
    if (m_uLoadingState == xSState::eSucceeded)
    {
        xCMemoryBinaryStream& rBuffer = kind == xSFileKind::eProfile   ? m_oLoadedProfile
                                        : kind == xSFileKind::eOptions ? m_oLoadedOptions
                                                                       : m_oLoadedProgress;
        rBuffer.SeekToBeginning();
        // An empty file reads without error but holds no object, so it is treated as damaged too.
        bLoaded = !_IsEmpty(rBuffer) && xISerializable::LoadContentFromBinaryStream(object, rBuffer);
        if (!bLoaded)
            KeepDamagedFileAside(kind, "its object does not read, defaults are used");
        // Must come before ClearLoading, which empties the buffer that SetLastSave copies.
        if (bLoaded && kind == xSFileKind::eProgress)
            SetLastSave();
    }
    ClearLoading();
    return bLoaded;
}

bool xCKmSavesManager::KeepDamagedFileAside(xSFileKind::EType kind, char const* outcome)
{
    xCTString<char> sPath;
    GetFilePath(kind, sPath);
    bool const bKept = xKeepDamagedFileAside(sPath, c_szTag, _FileWord(kind), outcome);
    // The file kept aside no longer counts as the player's file.
    if (bKept)
        (kind == xSFileKind::eProfile   ? m_bPendingProfileExists
         : kind == xSFileKind::eOptions ? m_bPendingOptionsExists
                                        : m_bPendingProgressExists) = false;
    return bKept;
}

// Ends a save or a deletion in whatever state it is. A finished deletion needs this call, as
// Update ends only saves by itself. m_bQueued is not lowered, but with the operation gone
// _RunQueued drops the request.
void xCKmSavesManager::ClearSaving()
{
    m_oProfile.SetEmptyBuffer(0);
    m_oProgress.SetEmptyBuffer(0);
    m_oOptions.SetEmptyBuffer(0);
    m_uSavingState = xSState::eAvailable;
    m_uOperation = xSOperation::eNone;
    m_uFileKind = xSFileKind::eNone;
}

// Needed after a failed load too: until the loading state is available again,
// SaveContentToUserFile and SaveOrKeepProgress only keep their requests.
void xCKmSavesManager::ClearLoading()
{
    m_oLoadedProfile.SetEmptyBuffer(0);
    m_oLoadedProgress.SetEmptyBuffer(0);
    m_oLoadedOptions.SetEmptyBuffer(0);
    m_uLoadingState = xSState::eAvailable;
    // A write or deletion queued meanwhile keeps its operation: wiping it
    // left the queue with nothing to run and the saving state pending for
    // good, so no later save was ever written.
    if (m_uOperation != xSOperation::eSave && m_uOperation != xSOperation::eDelete)
    {
        m_uOperation = xSOperation::eNone;
        m_uFileKind = xSFileKind::eNone;
    }
}

void xCKmSavesManager::SetLastSave()
{
    _Assign(m_oLastProgress, _Bytes(m_oLoadedProgress));
}

void xCKmSavesManager::SetSaveParam(xCTStr<char> const& first, xCTStr<char> const& second)
{
    m_sSaveParam1 = first;
    m_sSaveParam2 = second;
}

// Update calls this in each frame without an icon, so it must do nothing harmful while no desktop
// exists, and it tries again later.
void xCKmSavesManager::LoadSaveIcon()
{
    if (m_pSaveIcon)
        return;
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    xCUIDesktop* const pDesktop = pMgr && pMgr->GetDesktopCount() != 0 ? pMgr->GetDesktop(0) : nullptr;
    if (!pDesktop)
        return;
    auto* const pIcon = new xC2dWindowDescWindow();
    // The window manager may destroy it with its desktop: the manager forgets it then.
    pIcon->m_oOnDestroy = xCTCall1<xCUIEvent&>(this, &xCKmSavesManager::_OnSaveIconDestroyed);
    // The window needs its parent before FitToParent can size it. The manager holds only a plain
    // pointer and relies on the destroy callback set above to learn that the window is gone.
    pDesktop->AddChild(*pIcon);
    m_pSaveIcon = pIcon;
    pIcon->FitToParent(true, 0);
    pIcon->LoadAndBuildFromLevel(g_oKmSaveBoxLevel.GetReference(), xCTStr<char>());
    // Hidden at once before the fade duration is set, so the fade applies to later changes only.
    pIcon->HideRightNow();
    pIcon->SetFadeDuration(c_fSaveWindowSoftShowHide);
}

// Once the pointer is cleared, the next Update builds a new icon if there is a desktop.
void xCKmSavesManager::_OnSaveIconDestroyed(xCUIEvent& event)
{
    if (event.m_pWindow == m_pSaveIcon)
        m_pSaveIcon = nullptr;
}

bool xCKmSavesManager::IsSaveIconDisplayed() const { return m_pSaveIcon && m_pSaveIcon->IsVisible(); }

void xCKmSavesManager::Format(xCTString<char>& out) const
{
    if (IsAvailable())
    {
        out.AddStr("available"_xs);
        return;
    }
    xAppendSaveOperationText(m_uOperation, m_uSavingState, m_uLoadingState, out);
    out.AddStr(xCTStr<char>(_FileWord(m_uFileKind)));
}
