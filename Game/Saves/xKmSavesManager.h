// The game's saves manager: the player's three files (progress save, profile,
// options) moved whole between a file and a byte buffer. Writes and the
// deletion of the progress file wait in a queue for Update, the root state's
// first call of each frame; loads run at once. Every write replaces its file
// whole or not at all, and a request made while the manager is busy is kept
// (the newest bytes of each file) until the manager is free again.
#pragma once

#include "Common/Game/Saves/xSavesManager.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Threads/xMutex.h"
#include "Common/Kernel/Time/xTime.h"

class xISerializable;
class xCUIEvent;
class xCUIWindow;

using xTKmBytes = xCTBuffer<unsigned char const>;

class xCKmSavesManager
{
public:
    struct xSFileKind
    {
        enum EType : unsigned
        {
            eProgress = 0,
            eProfile = 1,
            eOptions = 2,
            eNone = 3
        };
    };
    // The engine's saves manager's states, operations and waits.
    using xSState = xCSavesManager::xSState;
    using xSOperation = xCSavesManager::xSOperation;
    static constexpr float c_fWaitBeforeSaving = xCSavesManager::c_fWaitBeforeSaving;
    static constexpr float c_fWaitBeforeDeleting = xCSavesManager::c_fWaitBeforeDeleting;
    static constexpr float c_fSaveWindowSoftShowHide = 0.5f;

    xCKmSavesManager() = default;
    ~xCKmSavesManager();
    xCKmSavesManager(xCKmSavesManager const&) = delete;
    xCKmSavesManager& operator=(xCKmSavesManager const&) = delete;

    // Creates the player folders and learns which files exist; Update publishes it.
    void Initialize();
    // Carries out what is queued or kept, then stays idle with no icon.
    void Terminate();
    // Carries out the queued write or deletion and every kept request now
    // (the game stops, pauses or runs short of memory within the delay);
    // true when one was carried out.
    bool FlushQueued();
    void Update(xSTime const& time);

    bool IsAvailable() const { return m_uSavingState == xSState::eAvailable && m_uLoadingState == xSState::eAvailable; }
    unsigned GetSavingState() const { return m_uSavingState; }
    unsigned GetLoadingState() const { return m_uLoadingState; }
    bool IsLoadingCompleted() const
    {
        return m_uLoadingState == xSState::eSucceeded || m_uLoadingState == xSState::eFailed;
    }
    unsigned GetOperation() const { return m_uOperation; }
    unsigned GetFileKind() const { return m_uFileKind; }
    bool IsQueued() const { return m_bQueued; }
    float GetCountdown() const { return m_fCountdown; }

    // Reads the file at once into the loaded buffers. Refused (false, states
    // untouched) while a write or deletion is queued or not yet cleared.
    bool StartLoading(xSFileKind::EType kind);
    // Loads the file's object: a file that exists but gives no object is
    // logged and kept aside as "<name>.damaged". The loaded buffers are
    // cleared afterwards; true when the object was read.
    bool LoadObject(xSFileKind::EType kind, xISerializable& object);
    // Keeps the file of the kind aside, logged as damaged.
    bool KeepDamagedFileAside(xSFileKind::EType kind, char const* outcome);

    // These four do not test for a busy manager: callers test IsAvailable.
    void StartSavingProgress(xTKmBytes progress, xTKmBytes profile, float delay);
    // As StartSavingProgress when the manager is free; while another write,
    // a deletion or a load is under way, kept and written after it.
    void SaveOrKeepProgress(xTKmBytes progress, xTKmBytes profile, float delay);
    // A delay of 0 or less writes at once.
    void StartSavingProfile(xTKmBytes bytes, float delay);
    void StartSavingOptions(xTKmBytes bytes, float delay);
    void StartDeletingProgress(float delay);
    // Queues a write of the kind (kind 0 writes the progress file only).
    // While busy the bytes are kept and queued once the manager is free:
    // true. False for empty bytes.
    bool SaveContentToUserFile(xTKmBytes bytes, xSFileKind::EType kind, float delay);
    // The object's bytes through the form above; false when it does not serialise.
    bool SaveContentToUserFile(xISerializable& object, xSFileKind::EType kind, float delay);
    // A request is kept for the kind and waits for a free manager.
    bool HasKeptRequest(xSFileKind::EType kind) const;

    void ClearSaving();
    void ClearLoading();
    // The last progress bytes become a copy of the loaded progress.
    void SetLastSave();

    xCMemoryBinaryStream const& GetLoadedProgress() const { return m_oLoadedProgress; }
    xCMemoryBinaryStream& GrabLoadedProgress() { return m_oLoadedProgress; }
    xCMemoryBinaryStream const& GetLoadedProfile() const { return m_oLoadedProfile; }
    xCMemoryBinaryStream& GrabLoadedProfile() { return m_oLoadedProfile; }
    xCMemoryBinaryStream const& GetLoadedOptions() const { return m_oLoadedOptions; }
    xCMemoryBinaryStream& GrabLoadedOptions() { return m_oLoadedOptions; }
    xCMemoryBinaryStream const& GetLastSave() const { return m_oLastProgress; }
    xCMemoryBinaryStream& GrabLastSave() { return m_oLastProgress; }

    bool IsProfileExisting() const { return m_bProfileExists; }
    bool IsProgressExisting() const { return m_bProgressExists; }
    bool IsOptionsExisting() const { return m_bOptionsExists; }

    void SetSaveParam(xCTStr<char> const& first, xCTStr<char> const& second);
    xCTString<char> const& GetSaveParam1() const { return m_sSaveParam1; }
    xCTString<char> const& GetSaveParam2() const { return m_sSaveParam2; }

    // Builds the "saving" window on the first desktop, hidden; nothing
    // without a window manager or a desktop.
    void LoadSaveIcon();
    bool IsSaveIconDisplayed() const;
    xCUIWindow* GetSaveIcon() const { return m_pSaveIcon; }

    // The full path of the kind's file; an empty text for no kind.
    static void GetFilePath(xSFileKind::EType kind, xCTString<char>& out);
    // "available", or the operation and its state, then the file word.
    void Format(xCTString<char>& out) const;

private:
    struct xSKept
    {
        xCMemoryBinaryStream m_oBytes;
        float m_fDelay = 0.0f;
        bool m_bKept = false;
    };

    void _StartSavingProgress();
    void _StartSavingProfile();
    void _StartSavingOptions();
    void _StartDeletingProgress();
    // The queued step, whatever the countdown.
    void _RunQueued();
    void _OnSaveIconDestroyed(xCUIEvent& event);
    // A finished save: buffers emptied, nothing in progress.
    void _EndSaving();
    // The oldest kept request queued on a free manager; false when none.
    bool _QueueKept();
    void _Keep(xSFileKind::EType kind, xTKmBytes bytes, xTKmBytes profile, float delay);
    // Writes the buffer's bytes in place of the file; false, logged, when they are not there.
    static bool _WriteFile(xSFileKind::EType kind, xCMemoryBinaryStream const& bytes);
    // Writes bytes that are not empty and then sets exists; true when written or empty.
    static bool _WritePending(xSFileKind::EType kind, xCMemoryBinaryStream const& bytes, bool& exists);

    bool m_bProfileExists = false;
    bool m_bProgressExists = false;
    bool m_bOptionsExists = false;
    bool m_bPendingProfileExists = false;
    bool m_bPendingProgressExists = false;
    bool m_bPendingOptionsExists = false;
    xCMemoryBinaryStream m_oProfile;
    xCMemoryBinaryStream m_oProgress;
    xCMemoryBinaryStream m_oOptions;
    xCMemoryBinaryStream m_oLastProgress;
    // Loads read here, so a load never touches the bytes of a write.
    xCMemoryBinaryStream m_oLoadedProfile;
    xCMemoryBinaryStream m_oLoadedProgress;
    xCMemoryBinaryStream m_oLoadedOptions;
    unsigned m_uSavingState = xSState::eAvailable;
    unsigned m_uLoadingState = xSState::eAvailable;
    unsigned m_uSavingResult = xSState::eAvailable;
    unsigned m_uLoadingResult = xSState::eAvailable;
    unsigned m_uOperation = xSOperation::eNone;
    unsigned m_uFileKind = xSFileKind::eNone;
    xCTString<char> m_sSaveParam1;
    xCTString<char> m_sSaveParam2;
    float m_fCountdown = 0.0f;
    bool m_bQueued = false;
    // Set by Terminate, cleared by Initialize: requests are then written at once.
    bool m_bTerminated = false;
    xCUIWindow* m_pSaveIcon = nullptr;
    // Requests made while busy, by file kind (a kept progress save writes
    // the kept profile with it).
    xSKept m_aKept[3];
};

extern xCKmSavesManager g_oKmSavesMgr;
extern xCMutex g_oMutexSavesAccess;

// The player's files; each appends the full path to the text.
void xKmGetGameProgressFilePath(xCTString<char>& out);
xCTStr<char> xKmGetGameProgressFileNameOnly();
void xKmGetProfileSaveFilePath(xCTString<char>& out);
void xKmGetGameOptionsFilePath(xCTString<char>& out);

template <class TChar>
struct xSTStringFormat<xCKmSavesManager, TChar>
{
    static void Format(xCKmSavesManager const& value, xCTString<TChar>& out, xITypeFormatParam&)
    {
        xCTString<char> sText;
        value.Format(sText);
        out._AddStr(xCTStr<char>(sText));
    }
};
