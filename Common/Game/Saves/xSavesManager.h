// The engine's saves manager: any serialisable object kept in a binary file
// of its own under one root folder. A save helper binds an object to a
// folder and a short name; the manager loads helpers at once, and saves or
// deletes their files after an optional wait, telling callbacks and signals
// when each operation starts and ends. A save captures the object when it is
// asked for, so later changes during the wait are not written.
#pragma once

#include "Common/Kernel/Application/xCallSignal.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Threads/xMutex.h"
#include "Common/Kernel/Time/xTime.h"

class xISerializable;

class xCSaveHelper
{
public:
    xCSaveHelper() = default;
    xCSaveHelper(xCSaveHelper const&) = delete;
    xCSaveHelper& operator=(xCSaveHelper const&) = delete;

    // The object, its short name, then its folder ("/" separates parts).
    void Initialize(xISerializable& object, xCTStr<char> const& shortName, xCTStr<char> const& folder);
    void Terminate() { m_pObject = nullptr; }
    void SetPs4Options(xCTStr<char> const& subtitle, xCTStr<char> const& details);

    // Empties the stream and writes the object into it; false without an
    // object, or when the object refused.
    bool SaveToBinaryStream();
    // Loads the object from the stream from its start; false when the
    // stream holds nothing. A failed read leaves the object unchanged when
    // its class can make a scratch object to read into first.
    bool LoadFromBinaryStream();
    void GetShortFileName(xCTString<char>& out) const { out.AddStr(m_sShortName); }
    // The folder with every "/" turned into "_", the short name and ".xb".
    void GetRelativeFilePath(xCTString<char>& out) const;

    xISerializable* GetObject() const { return m_pObject; }
    xCMemoryBinaryStream& GrabMemoryStream() { return m_oMemory; }
    bool HasData() const { return !m_oMemory.GetContent().IsEmpty(); }
    void EmptyMemoryStream() { m_oMemory.SetEmptyBuffer(0); }
    xCTString<char> const& GetSubtitle() const { return m_sSubtitle; }
    xCTString<char> const& GetDetails() const { return m_sDetails; }

    xCTCallSignal1<xCSaveHelper&> m_oLoadingStarted;
    xCTCallSignal1<xCSaveHelper&> m_oSavingStarted;
    xCTCallSignal1<xCSaveHelper&> m_oDeletingStarted;
    xCTCallSignal1<bool> m_oLoadingCompleted;
    xCTCallSignal1<bool> m_oSavingCompleted;
    xCTCallSignal1<bool> m_oDeletingCompleted;

private:
    xCTString<char> m_sFolder;
    xCTString<char> m_sShortName;
    xCMemoryBinaryStream m_oMemory;
    xISerializable* m_pObject = nullptr;
    xCTString<char> m_sSubtitle{"<Subtitle not set>"_xs};
    xCTString<char> m_sDetails{"<Details not set>"_xs};
};

class xCSavesManager
{
public:
    using xTHelpers = xCTVector<xCSaveHelper*, xCBasicAllocator, 0u>;

    struct xSState
    {
        enum EType : unsigned
        {
            eAvailable = 0,
            ePending = 1,
            eSucceeded = 2,
            eFailed = 3
        };
    };
    struct xSOperation
    {
        enum EType : unsigned
        {
            eLoad = 0,
            eSave = 1,
            eDelete = 2,
            eNone = 3
        };
    };

    static constexpr float c_fWaitBeforeSaving = 1.0f;
    static constexpr float c_fWaitBeforeDeleting = 0.0f;

    xCSavesManager() = default;
    xCSavesManager(xCSavesManager const&) = delete;
    xCSavesManager& operator=(xCSavesManager const&) = delete;

    // The root ends with its separator.
    void Initialize(xCTStr<char> const& root);
    void Terminate() { m_bInitialized = false; }
    // The root, then the helper's relative path.
    void GetFullPath(xCSaveHelper const& helper, xCTString<char>& out) const;

    // Loads at once. A file that exists but does not read is kept aside and
    // fails its helper.
    void StartLoading(xCSaveHelper& helper);
    void StartLoading(xTHelpers& helpers);
    // Captures now, writes after the wait (at once for 0 or less). A save
    // or deletion still waiting is carried out first.
    void StartSaving(xCSaveHelper& helper, float wait);
    void StartSaving(xTHelpers& helpers, float wait);
    void StartDeleting(xCSaveHelper& helper, float wait);
    void StartDeleting(xTHelpers& helpers, float wait);
    // Counts the wait down and begins the waiting operation once it ran
    // out; holds the saves-access mutex throughout.
    void Update(xSTime const& time);

    bool IsAvailable() const { return m_uSavingState == xSState::eAvailable && m_uLoadingState == xSState::eAvailable; }
    bool IsLoadingCompleted() const
    {
        return m_uLoadingState == xSState::eSucceeded || m_uLoadingState == xSState::eFailed;
    }
    unsigned GetLoadingState() const { return m_uLoadingState; }
    unsigned GetSavingState() const { return m_uSavingState; }
    unsigned GetOperation() const { return m_uOperation; }
    bool IsWaiting() const { return m_bWaiting; }
    bool IsInitialized() const { return m_bInitialized; }
    xCTString<char> const& GetRoot() const { return m_sRoot; }
    // "available", or the operation and its state ("saving pending " ...).
    void Format(xCTString<char>& out) const;

    xCTCallSignal1<bool> m_oLoadingStarted;
    xCTCallSignal1<bool> m_oSavingStarted;
    xCTCallSignal1<bool> m_oDeletingStarted;
    xCTCallSignal1<bool> m_oLoadingCompleted;
    xCTCallSignal1<bool> m_oSavingCompleted;
    xCTCallSignal1<bool> m_oDeletingCompleted;

private:
    // Carries a waiting save or deletion out first, then takes the list.
    void _TakeHelpers(xTHelpers const& helpers);
    // Waits, or begins the save or deletion at once for no wait.
    void _BeginAfter(float wait);
    // Carries a waiting save or deletion out now.
    void _FinishWaiting();
    void _Write();
    void _Delete();
    // Reads the helper's file into its stream and loads its object.
    bool _Load(xCSaveHelper& helper);

    xCTString<char> m_sRoot;
    // The helpers of the save or deletion under way; a load keeps its own.
    xTHelpers m_vpHelpers;
    // The helpers whose capture failed: they are not written.
    xCTVector<xCSaveHelper*> m_vpFailedCaptures;
    unsigned m_uSavingState = xSState::eAvailable;
    unsigned m_uLoadingState = xSState::eAvailable;
    unsigned m_uOperation = xSOperation::eNone;
    float m_fWait = 0.0f;
    bool m_bWaiting = false;
    bool m_bInitialized = false;
};

// The operation's word and its state ("saving successed ", "deleting failed ",
// "loading pending " ...), ending in a blank; operations other than a save
// or a deletion read as a load.
void xAppendSaveOperationText(unsigned operation, unsigned savingState, unsigned loadingState, xCTString<char>& out);

extern xCSavesManager g_oSavesMgr;
extern xCMutex g_oSavesAccessMutex;

template <class TChar>
struct xSTStringFormat<xCSavesManager, TChar>
{
    static void Format(xCSavesManager const& value, xCTString<TChar>& out, xITypeFormatParam&)
    {
        xCTString<char> sText;
        value.Format(sText);
        out._AddStr(xCTStr<char>(sText));
    }
};
