// The saves manager: file names, the load, the captured save written after
// its wait through the atomic writer, deletion, and the text form.
#include "Common/Game/Saves/xSavesManager.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Saves/xDamagedFile.h"
#include "Common/Game/Saves/xGameSave.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileFunctions.h"
#include "Common/Kernel/Streams/xFileBinaryStream.h"


// Saves, loads and deletes the files of serializable objects, with at most one save or deletion
// waiting at a time. A save captures its objects into the helpers' memory streams at once and
// writes those streams after the wait; a deletion waits the same way, while a load finishes within
// the call. Starting a save or deletion first completes the waiting one, then sets the new kind
// and state, and only then begins the wait that Update counts down. Helpers and manager each
// notify the start and the completion. Helpers are held by plain pointer and must outlive their
// operation.
xCSavesManager g_oSavesMgr;
xCMutex g_oSavesAccessMutex(false, "savesAccess");

namespace
{
constexpr char const* c_szTag = "xSavesManager";

void _Copy(xCSavesManager::xTHelpers const& from, xCSavesManager::xTHelpers& to)
{
    // The target is emptied first, so source and target must be different lists.
    to.Clear();
    for (xCSaveHelper* pHelper : from)
        to.AddCopy(pHelper);
}

bool _Contains(xCTVector<xCSaveHelper*> const& helpers, xCSaveHelper const* helper)
{
    for (xCSaveHelper const* pHelper : helpers)
        if (pHelper == helper)
            return true;
    return false;
}
} // namespace

void xCSaveHelper::Initialize(xISerializable& object, xCTStr<char> const& shortName, xCTStr<char> const& folder)
{
    m_pObject = &object;
    m_sShortName = shortName;
    m_sFolder = folder;
}

void xCSaveHelper::SetPs4Options(xCTStr<char> const& subtitle, xCTStr<char> const& details)
{
    m_sSubtitle = subtitle;
    m_sDetails = details;
}

bool xCSaveHelper::SaveToBinaryStream()
{
    // Emptied before the object is checked, so a helper without an object never keeps an earlier
    // capture.
    EmptyMemoryStream();
    return m_pObject && xISerializable::SaveContentToBinaryStream(*m_pObject, m_oMemory);
}

bool xCSaveHelper::LoadFromBinaryStream()
{
    if (!HasData() || !m_pObject)
        return false;
    // A scratch object of the class reads first, so that damaged data never
    // reaches the object.
    xIMetaClass const* const pClass = m_pObject->GetMetaClass();
    void* const pMade = pClass && pClass->CanCreateObjects() ? pClass->CreateObject() : nullptr;
    if (pMade)
    {
        m_oMemory.SeekToBeginning();
        bool const bRead = xISerializable::LoadContentFromBinaryStream(*static_cast<xISerializable*>(pMade), m_oMemory);
        pClass->DestroyObject(pMade);
        if (!bRead)
            return false;
    }
    // The scratch read has moved the position, so the real read has to start again from the
    // beginning.
    m_oMemory.SeekToBeginning();
    return xISerializable::LoadContentFromBinaryStream(*m_pObject, m_oMemory);
}

void xCSaveHelper::GetRelativeFilePath(xCTString<char>& out) const
{
    out.AddStr(m_sFolder);
    if (!out.IsEmpty() && !xCTStr<char>(out).EndsWith('/'))
        out.AddChar('/');
    // Folders become part of a flat file name: folder "a/b" and short name "c" give "a/b/", then
    // "a_b_", then "a_b_c" and the extension. The replacement covers the whole string, so the
    // caller passes an empty one.
    out.Replace('/', '_');
    out.AddStr(m_sShortName);
    out.AddStr(c_sGameSaveBinaryFileExt);
}

void xCSavesManager::Initialize(xCTStr<char> const& root)
{
    m_sRoot = root;
    m_bInitialized = true;
}

void xCSavesManager::GetFullPath(xCSaveHelper const& helper, xCTString<char>& out) const
{
    // Built apart from the root, whose own slashes would otherwise be replaced too. No separator
    // is put between the two, so the root has to bring its own.
    xCTString<char> sRelative;
    helper.GetRelativeFilePath(sRelative);
    out.AddStr(m_sRoot);
    out.AddStr(sRelative);
}

void xCSavesManager::StartLoading(xCSaveHelper& helper)
{
    xTHelpers vpHelpers;
    vpHelpers.AddCopy(&helper);
    StartLoading(vpHelpers);
}

void xCSavesManager::StartSaving(xCSaveHelper& helper, float wait)
{
    xTHelpers vpHelpers;
    vpHelpers.AddCopy(&helper);
    StartSaving(vpHelpers, wait);
}

void xCSavesManager::StartDeleting(xCSaveHelper& helper, float wait)
{
    xTHelpers vpHelpers;
    vpHelpers.AddCopy(&helper);
    StartDeleting(vpHelpers, wait);
}

bool xCSavesManager::_Load(xCSaveHelper& helper)
{
    xCTString<char> sPath;
    GetFullPath(helper, sPath);
    xCFileBinaryStream oFile;
    // A file that does not exist or does not open is a plain failure; only one whose content
    // cannot be used is put aside below.
    if (!xFile::GetFileExists(sPath.Sz()) || !oFile.OpenAsRead(sPath))
        return false;
    bool const bRead = oFile.ReadFileContentToMemoryStream(helper.GrabMemoryStream(), true);
    oFile.Close();
    if (bRead && helper.HasData() && helper.LoadFromBinaryStream())
        return true;
    helper.EmptyMemoryStream();
    xKeepDamagedFileAside(sPath, c_szTag, "save", "its object is not loaded");
    return false;
}

void xCSavesManager::StartLoading(xTHelpers& helpers)
{
    // A load keeps its own list and leaves a waiting save or deletion as it was.
    xTHelpers vpHelpers;
    _Copy(helpers, vpHelpers);
    // _FinishWaiting picks the write or the deletion by m_uOperation, so the kind of a waiting
    // operation is remembered here and put back after the load.
    unsigned const uFormerOperation = m_uOperation;
    m_uLoadingState = xSState::ePending;
    m_uOperation = xSOperation::eLoad;
    for (xCSaveHelper* pHelper : vpHelpers)
    {
        pHelper->EmptyMemoryStream();
        pHelper->m_oLoadingStarted.Notify(*pHelper);
    }
    m_oLoadingStarted.Notify(true);
    // Success is assumed until one helper fails. If the second of three fails, the helpers are
    // told true, false, true and the manager's listeners false; the third is still loaded.
    m_uLoadingState = xSState::eSucceeded;
    for (xCSaveHelper* pHelper : vpHelpers)
    {
        bool const bLoaded = _Load(*pHelper);
        if (!bLoaded)
            m_uLoadingState = xSState::eFailed;
        pHelper->m_oLoadingCompleted.Notify(bLoaded);
    }
    m_oLoadingCompleted.Notify(m_uLoadingState == xSState::eSucceeded);
    m_uLoadingState = xSState::eAvailable;
    m_uOperation = m_bWaiting ? uFormerOperation : unsigned(xSOperation::eNone);
}

void xCSavesManager::StartSaving(xTHelpers& helpers, float wait)
{
    // Has to come before the operation is set below: it may finish a waiting deletion, which is
    // recognised by the old value.
    _TakeHelpers(helpers);
    m_uSavingState = xSState::ePending;
    m_uOperation = xSOperation::eSave;
    for (xCSaveHelper* pHelper : m_vpHelpers)
    {
        // The capture happens now, so changes made to the object during the wait are not in the
        // file.
        if (!pHelper->SaveToBinaryStream() || !pHelper->HasData())
        {
            xCTString<char> sName;
            pHelper->GetRelativeFilePath(sName);
            xLog(xSLogLevel::Error, c_szTag, "the object of the save %s was not captured: it is not written", sName.Sz());
            pHelper->EmptyMemoryStream();
            // The helper stays in the list, so it still gets its start and completion
            // notifications, the latter with false.
            m_vpFailedCaptures.AddCopy(pHelper);
        }
        pHelper->m_oSavingStarted.Notify(*pHelper);
    }
    m_oSavingStarted.Notify(true);
    _BeginAfter(wait);
}

void xCSavesManager::_Write()
{
    m_uSavingState = xSState::eSucceeded;
    for (xCSaveHelper* pHelper : m_vpHelpers)
    {
        xCTString<char> sPath;
        GetFullPath(*pHelper, sPath);
        bool bWritten = true;
        // A failed capture leaves the file on disk untouched, since nothing is written for it.
        if (_Contains(m_vpFailedCaptures, pHelper))
            bWritten = false;
        else if (pHelper->HasData())
        {
            xCTVector<unsigned char> const& rData = pHelper->GrabMemoryStream().GetContent();
            bWritten = xCAtomicFileWriter::WriteWholeFile(sPath, rData.GetData(), rData.GetCount());
            if (!bWritten)
                xLog(xSLogLevel::Error, c_szTag, "the save %s could not be written: the former file stays", sPath.Sz());
        }
        if (!bWritten)
            m_uSavingState = xSState::eFailed;
        pHelper->m_oSavingCompleted.Notify(bWritten);
    }
    // The result is taken before the state is reset. Lists, state and operation are cleared before
    // the manager's listeners hear of the end, so they find the manager available.
    bool const bSuccess = m_uSavingState == xSState::eSucceeded;
    m_vpHelpers.Clear();
    m_vpFailedCaptures.Clear();
    m_uSavingState = xSState::eAvailable;
    m_uOperation = xSOperation::eNone;
    m_oSavingCompleted.Notify(bSuccess);
}

void xCSavesManager::StartDeleting(xTHelpers& helpers, float wait)
{
    _TakeHelpers(helpers);
    for (xCSaveHelper* pHelper : m_vpHelpers)
    {
        pHelper->EmptyMemoryStream();
        pHelper->m_oDeletingStarted.Notify(*pHelper);
    }
    m_oDeletingStarted.Notify(true);
    m_uSavingState = xSState::ePending;
    m_uOperation = xSOperation::eDelete;
    _BeginAfter(wait);
}

void xCSavesManager::_TakeHelpers(xTHelpers const& helpers)
{
    // The list may be the one of the waiting operation: copied first.
    xTHelpers vpTaken;
    _Copy(helpers, vpTaken);
    // A waiting operation is completed early, not dropped, so a save already captured still
    // reaches its file.
    if (m_bWaiting)
        _FinishWaiting();
    _Copy(vpTaken, m_vpHelpers);
    m_vpFailedCaptures.Clear();
}

void xCSavesManager::_BeginAfter(float wait)
{
    // Without a positive wait the operation runs inside this call, so helpers, state and kind must
    // be set before it.
    m_fWait = wait;
    m_bWaiting = true;
    if (wait <= 0.0f)
        _FinishWaiting();
}

void xCSavesManager::_Delete()
{
    m_uSavingState = xSState::eSucceeded;
    for (xCSaveHelper* pHelper : m_vpHelpers)
    {
        xCTString<char> sPath;
        GetFullPath(*pHelper, sPath);
        // A missing file answers false to its helper but does not count as a failure of the whole
        // deletion; only a file that exists and cannot be deleted does.
        bool bDeleted = false;
        if (xFile::GetFileExists(sPath.Sz()))
        {
            bDeleted = xDeleteFile(sPath);
            if (!bDeleted)
                m_uSavingState = xSState::eFailed;
        }
        pHelper->m_oDeletingCompleted.Notify(bDeleted);
    }
    m_oDeletingCompleted.Notify(m_uSavingState == xSState::eSucceeded);
    m_vpHelpers.Clear();
    m_uSavingState = xSState::eAvailable;
    m_uOperation = xSOperation::eNone;
}

void xCSavesManager::_FinishWaiting()
{
    // Cleared first, so that _TakeHelpers, if reached from a notification, does not run the same
    // operation a second time.
    m_bWaiting = false;
    if (m_uOperation == xSOperation::eSave)
        _Write();
    else
        _Delete();
}

void xCSavesManager::Update(xSTime const& time)
{
    g_oSavesAccessMutex.Lock();
    if (m_bWaiting)
    {
        // The test comes before the subtraction, so the operation runs one update after the wait
        // has dropped below zero. A wait of 0.5 with steps of 0.25 goes to 0.25, 0 and -0.25, and
        // the fourth update finishes it. Listeners notified from here run with the mutex held.
        if (m_fWait < 0.0f)
            _FinishWaiting();
        else
            m_fWait -= time.m_fDelta;
    }
    g_oSavesAccessMutex.Unlock();
}

void xCSavesManager::Format(xCTString<char>& out) const
{
    if (IsAvailable())
    {
        out.AddStr("available"_xs);
        return;
    }
    xAppendSaveOperationText(m_uOperation, m_uSavingState, m_uLoadingState, out);
}

void xAppendSaveOperationText(unsigned operation, unsigned savingState, unsigned loadingState, xCTString<char>& out)
{
    using xSOperation = xCSavesManager::xSOperation;
    using xSState = xCSavesManager::xSState;
    // Loading is the fallback for any operation other than saving and deleting.
    char const* szKind = "loading";
    unsigned uState = loadingState;
    if (operation == xSOperation::eSave || operation == xSOperation::eDelete)
    {
        szKind = operation == xSOperation::eSave ? "saving" : "deleting";
        uState = savingState;
    }
    out.AddStr(xCTStr<char>(szKind));
    // Any state besides succeeded and failed reads as pending. A waiting save gives "saving
    // pending ", with the trailing space.
    out.AddStr(uState == xSState::eSucceeded ? " successed "_xs : uState == xSState::eFailed ? " failed "_xs : " pending "_xs);
}
