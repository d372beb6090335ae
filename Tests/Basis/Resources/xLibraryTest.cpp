// Libraries and resources: sharing by request word, default resources,
// frame flushes, reloads and their events, context loss, search by file name,
// locks and event listeners.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// A resource that records what its library does to it.
class xCTestRsc : public xIResource
{
    // Resource requests pass through one library here, and the counters of this class show what
    // the library did with each resource. A request finds or creates a resource for a reference
    // and a request word, loads and installs it or gives it default content, and hands it to the
    // caller's handle. Releasing the handle, the frame updates, reloads and context loss then move
    // it on. Library, library manager and archive manager are global, so each test fills them in
    // SetUp and empties them in TearDown.
    xMETA_CLASS(xCTestRsc, xIResource, 0x7A2E0001);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("TestRsc"_xs); }

    // Reads no file: it notes the full path of the entry, so a test can see which file was chosen.
    // Resources that get default content never come through here, which is why m_iLoads stays 0
    // for them.
    bool LoadFromEntry() override
    {
        ++m_iLoads;
        m_sContent = GetArchiveEntry().GetFilePath();
        return !m_sContent.IsEmpty();
    }
    bool Install() override
    {
        ++m_iInstalls;
        return true;
    }
    bool Uninstall() override
    {
        ++m_iUninstalls;
        return true;
    }
    // Counts and then hands on to the base, whose result is returned, so the normal reinstall
    // still runs.
    bool ReinstallAfterHardwareContextRestored() override
    {
        ++m_iReinstalls;
        return xIResource::ReinstallAfterHardwareContextRestored();
    }
    // The count shows how often the lock is really taken, which IsLocked alone could not tell.
    void Lock() override
    {
        ++m_iLocks;
        xIResource::Lock();
    }

    xCTString<char> m_sContent;
    int m_iLoads = 0;
    int m_iInstalls = 0;
    int m_iUninstalls = 0;
    int m_iReinstalls = 0;
    int m_iLocks = 0;
};

xREGISTER_CLASS(xCTestRsc);
// One library serves all tests of the process; what TearDown left in it would answer requests of
// the next test.
xCTLibrary<xCTestRsc> g_oTestRscLibrary;

class xLibraryTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        // Each top folder becomes an archive, here Tex and Other, when the archives are scanned.
        // Folders and files must therefore exist before _ScanArchives; a later addition needs
        // another scan.
        std::filesystem::create_directories(Path("Tex/ui"));
        std::filesystem::create_directories(Path("Other/deep/ui"));
        MakeFile("Tex/a.txt", "a");
        MakeFile("Other/deep/ui/x.png", "x");
        MakeFile("Other/myy.png", "y");
        m_oArchives.Init(xCTStr<char>(m_sRoot.c_str()));
        m_oArchives._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(m_oArchives);
        // Ties the library to the graphics context, so that a loss of that context reaches its
        // resources and a loss of another does not.
        g_oTestRscLibrary.SetHardwareContext(EHardwareRessourceContext::eGraphics);
    }
    void TearDown() override
    {
        // Resources go before the archives they came from: first the library is cleared, then the
        // pending ones are flushed by force, and only then does the archive manager shut down.
        g_oTestRscLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        m_oArchives.ShutDown();
        xCTestFolder::TearDown();
    }

    // Returns a bare pointer that adds no reference; the handle passed in is the owner and must be
    // kept for as long as the pointer is used. The default request word 1 has bit 0 set, which
    // asks for the resource to be installed.
    static xCTestRsc* Request(xCTResourcePtr<xCTestRsc>& handle, char const* archive, char const* path, xUInt32 request = 1)
    {
        g_oTestRscLibrary._RequestResource(xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr), xCRscRequest(request),
                                           handle.GrabBaseHandle(), nullptr);
        return handle.Get();
    }

    // Only another name for the global archive manager, so Init and ShutDown in this fixture act
    // on the whole process.
    xCArchiveManager& m_oArchives = g_oArchiveManager;
};
} // namespace

TEST_F(xLibraryTest, OneRequestWordSharesOneResourceAnotherWordMakesAnother)
{
    xCTResourcePtr<xCTestRsc> hA, hB, hC;
    xCTestRsc* pA = Request(hA, "Tex", "a.txt");
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(Request(hB, "tex", "A.TXT"), pA); // lookups ignore case
    // One for each handle; the bare pointers do not count.
    EXPECT_EQ(pA->GetRefCount(), 2u);
    EXPECT_FALSE(pA->IsDefaultContent());
    EXPECT_EQ(pA->m_iLoads, 1);
    EXPECT_EQ(pA->m_iInstalls, 1); // request bit 0
    EXPECT_STREQ(pA->m_sContent.Sz(), Path("Tex/a.txt").c_str());

    // 9 is 8 + 1: bit 0 is the same, but the word as a whole differs from 1, so the same file gets
    // a second resource with a count of its own.
    xCTestRsc* pC = Request(hC, "Tex", "a.txt", 9);
    EXPECT_NE(pC, pA);
    EXPECT_EQ(pC->GetRefCount(), 1u);
    EXPECT_EQ(g_oTestRscLibrary.GetFileResources().GetCount(), 2u);
}

TEST_F(xLibraryTest, MissingEntryGetsDefaultContentAndIsFoundAgain)
{
    xCTResourcePtr<xCTestRsc> hA, hB;
    xCTestRsc* pA = Request(hA, "Tex", "missing.txt");
    ASSERT_NE(pA, nullptr);
    EXPECT_TRUE(pA->IsDefaultContent());
    // There is no entry to load from, so LoadFromEntry is not called at all.
    EXPECT_EQ(pA->m_iLoads, 0);
    EXPECT_FALSE(pA->IsLocked()); // locked for the default content, then unlocked
    // It stands in the list of file resources like a loaded one, and the second request is
    // answered with it instead of building another.
    EXPECT_EQ(pA->GetList(), &g_oTestRscLibrary.GetFileResources());
    EXPECT_EQ(Request(hB, "Tex", "missing.txt"), pA);
    EXPECT_EQ(pA->GetRefCount(), 2u);
}

TEST_F(xLibraryTest, AMissingArchiveGivesDefaultContentThatKeepsTheReferenceAskedFor)
{
    xCTResourcePtr<xCTestRsc> hA, hB, hC, hD, hE;
    xCTestRsc* pA = Request(hA, "NoSuchArchive", "ui\\a.txt");
    ASSERT_NE(pA, nullptr);
    EXPECT_TRUE(pA->IsDefaultContent());
    EXPECT_EQ(pA->m_iLoads, 0);
    EXPECT_FALSE(pA->IsLocked());
    EXPECT_TRUE(pA->IsInstalled());
    // Saved through its handle, it names what was asked, not the default.
    xCResourceRef const oRef = pA->ComputeResourceRef();
    EXPECT_STREQ(oRef.GetArchiveName().Sz(), "NoSuchArchive");
    // Asked for with a backslash, given back with a slash. The request below, with a slash and a
    // lower-case archive name, therefore finds the same resource.
    EXPECT_STREQ(oRef.GetPath().Sz(), "ui/a.txt");
    EXPECT_NE(pA, g_oTestRscLibrary.GetDefaultResource());
    EXPECT_EQ(Request(hB, "nosucharchive", "ui/a.txt"), pA);
    EXPECT_EQ(pA->GetRefCount(), 2u);
    // No name to keep: the one default resource.
    xCTestRsc* const pDefault = Request(hC, "Other", "ui/");
    // A path that ends in a slash names a folder and no file. Such a request, like the wholly
    // empty one below, shares the single default resource even though the archive Other exists.
    EXPECT_EQ(pDefault, g_oTestRscLibrary.GetDefaultResource());
    EXPECT_STREQ(pDefault->GetArchiveId().Sz(), ">DEFARCHIVE");
    EXPECT_STREQ(g_oTestRscLibrary.GetDefaultReference().GetArchiveName().Sz(), ">DEFARCHIVE");
    EXPECT_EQ(Request(hD, "", ""), pDefault);

    // The archive appears: a new request loads what it holds.
    std::filesystem::create_directories(Path("NoSuchArchive/ui"));
    MakeFile("NoSuchArchive/ui/a.txt", "late");
    m_oArchives._ScanArchives(xCTStr<char>(), false);
    // hA still holds the default content under this very name. Once the archive is there, a new
    // request must not be answered with that old resource, so a second one is made and loaded.
    xCTestRsc* const pLate = Request(hE, "NoSuchArchive", "ui/a.txt");
    ASSERT_NE(pLate, nullptr);
    EXPECT_NE(pLate, pA);
    EXPECT_FALSE(pLate->IsDefaultContent());
    EXPECT_EQ(pLate->m_iLoads, 1);
}

// A reference whose archive is not loaded is named once, with its class and
// why; an empty or folder reference is not a missing resource.
TEST_F(xLibraryTest, AReferenceAnsweredWithTheDefaultIsNamedOnce)
{
    // The capture starts before the requests, as the lines are logged while they run.
    xCLogCapture oLog;
    xCTResourcePtr<xCTestRsc> hA, hB, hC, hD;
    Request(hA, "Absent", "Room/Wall.png");
    Request(hB, "Absent", "Room/Wall.png");
    Request(hC, "Absent", "Room/Floor.png");
    Request(hD, "", "");
    // Other log lines may come in between, so only those that speak of default content are
    // compared. Four requests leave two lines: the repeated wall and the empty reference add none.
    std::vector<std::string> vNamed;
    for (xSLogLine const& rLine : oLog.GetLines())
        if (rLine.m_sText.find("default content") != std::string::npos)
            vNamed.push_back(rLine.m_sText);
    EXPECT_EQ(vNamed, (std::vector<std::string>{
                          "[Absent/Room/Wall.png] (xCTestRsc) holds its class's default content: no archive \"Absent\" is loaded",
                          "[Absent/Room/Floor.png] (xCTestRsc) holds its class's default content: no archive \"Absent\" is loaded"}));
}

TEST_F(xLibraryTest, ReleasedDynamicResourceLivesUntilPostGameUpdate)
{
    xCTResourcePtr<xCTestRsc> hDyn;
    // The archive name ">DYN" with an empty path gives a resource without a file, yet loaded and
    // installed.
    xCTestRsc* pDyn = Request(hDyn, ">DYN", "");
    ASSERT_NE(pDyn, nullptr);
    EXPECT_TRUE(pDyn->IsLoaded());
    EXPECT_TRUE(pDyn->IsInstalled());
    xCTString<char> sShort;
    pDyn->BuildShortName(sShort);
    EXPECT_STREQ(sShort.Sz(), "[dynamic TestRsc]");

    // Dropping the last handle does not destroy the resource: it moves from the dynamic list to
    // the pending list. PreGameUpdate leaves it there, and PostGameUpdate removes it.
    hDyn.Release();
    EXPECT_EQ(g_oTestRscLibrary.GetDynamicResources().GetCount(), 0u);
    EXPECT_EQ(g_oTestRscLibrary.GetPendingResources().GetCount(), 1u);
    g_oLibraryManager.PreGameUpdate();
    EXPECT_EQ(g_oTestRscLibrary.GetPendingResources().GetCount(), 1u);
    g_oLibraryManager.PostGameUpdate();
    EXPECT_EQ(g_oTestRscLibrary.GetPendingResources().GetCount(), 0u);
}

TEST_F(xLibraryTest, ReleasedFileResourceStaysUntilForcedFlush)
{
    xCTResourcePtr<xCTestRsc> hA, hHeld;
    Request(hA, "Tex", "a.txt");
    // Another request word gives a second resource on the same file, which stays held while the
    // first is released.
    Request(hHeld, "Tex", "a.txt", 9);
    hA.Release();
    // The frame flush that removes dynamic resources leaves an unused file resource in the list,
    // so the count is still 2.
    g_oLibraryManager.PostGameUpdate();
    EXPECT_EQ(g_oTestRscLibrary.GetFileResources().GetCount(), 2u);
    // The result is the number of resources removed: two were listed, the unheld one goes, one
    // remains.
    EXPECT_EQ(g_oLibraryManager.ForceFlushDynamicAndFileResources(), 1u);
    EXPECT_EQ(g_oTestRscLibrary.GetFileResources().GetCount(), 1u); // the held one stays
    EXPECT_EQ(g_oTestRscLibrary.GetFileResources().GetFirst(), hHeld.Get());
}

TEST_F(xLibraryTest, ReloadSendsUnloadingThenReloaded)
{
    xCTResourcePtr<xCTestRsc> hA;
    xCTestRsc* pA = Request(hA, "Tex", "a.txt");
    struct xSListener
    {
        void On(xCRscEvent& event) { m_vTypes.push_back(event.m_u32Type); }
        std::vector<unsigned> m_vTypes;
    } oListener;
    pA->AddEventCallback(xIResource::xTEventCall(&oListener, &xSListener::On));
    // The reference is matched without regard to case, and the reload works on the existing
    // object, so pA and its handle stay valid.
    g_oLibraryManager.ReloadResource(xCResourceRef("TEX"_xs, "a.txt"_xs, nullptr));
    // Type 1 announces the unloading and type 3 the finished reload; a listener must let go of old
    // content at the first and fetch the new at the second.
    EXPECT_EQ(oListener.m_vTypes, (std::vector<unsigned>{1, 3}));
    EXPECT_EQ(pA->m_iLoads, 2);
    // The first request gave one load and one install; the reload adds one uninstall, one load and
    // one install.
    EXPECT_EQ(pA->m_iUninstalls, 1);
    EXPECT_EQ(pA->m_iInstalls, 2);
    EXPECT_TRUE(pA->IsInstalled());
    EXPECT_FALSE(pA->IsDefaultContent());
}

TEST_F(xLibraryTest, ContextRestoreSkipsTheDefaultArchive)
{
    xCTResourcePtr<xCTestRsc> hFile, hDefault, hDyn, hUnresolved;
    xCTestRsc* pFile = Request(hFile, "Tex", "a.txt");
    xCTestRsc* pDefault = Request(hDefault, "Other", "ui/");
    xCTestRsc* pDyn = Request(hDyn, ">DYN", "");
    // Default content under a name of its own is reinstalled like a missing entry.
    xCTestRsc* pUnresolved = Request(hUnresolved, "NoSuchArchive", "a.txt");
    g_oLibraryManager.HardwareContextLost(EHardwareRessourceContext::eNone); // other libraries only
    EXPECT_TRUE(pFile->IsInstalled());

    g_oLibraryManager.HardwareContextLost(EHardwareRessourceContext::eGraphics);
    // The loss uninstalls all four, the default resource included, and marks them so that the
    // restore can recognise them.
    for (xCTestRsc* pResource : {pFile, pDefault, pDyn, pUnresolved})
    {
        EXPECT_FALSE(pResource->IsInstalled());
        EXPECT_TRUE(pResource->IsUninstalledByContextLoss());
    }
    g_oLibraryManager.HardwareContextRestored(EHardwareRessourceContext::eGraphics);
    EXPECT_EQ(pFile->m_iReinstalls, 1);
    EXPECT_EQ(pDyn->m_iReinstalls, 1);
    EXPECT_EQ(pUnresolved->m_iReinstalls, 1);
    // The resource in the default archive is passed over by the restore: it is not reinstalled and
    // keeps its mark.
    EXPECT_EQ(pDefault->m_iReinstalls, 0);
    EXPECT_TRUE(pDefault->IsUninstalledByContextLoss());
}

TEST_F(xLibraryTest, SearchByFileNameNeedsASeparatorBeforeTheName)
{
    xCTResourcePtr<xCTestRsc> hFound, hNotPart;
    // With 16 in the word, a path that Tex does not hold is searched for by its end in other
    // archives. "deep/ui/x.png" ends with "ui/x.png" right after a slash, so it matches.
    xCTestRsc* pFound = Request(hFound, "Tex", "ui/x.png", 1 | 16);
    ASSERT_NE(pFound, nullptr);
    EXPECT_FALSE(pFound->IsDefaultContent());
    EXPECT_STREQ(pFound->GetArchiveId().Sz(), "Other");
    EXPECT_STREQ(pFound->GetStreamId().Sz(), "deep/ui/x.png");
    xCTResourcePtr<xCTestRsc> hAgain;
    // The resource is stored under Other, yet asking again by the Tex name finds it without a
    // second load.
    EXPECT_EQ(Request(hAgain, "Tex", "ui/x.png", 1 | 16), pFound); // shared, not loaded again
    EXPECT_EQ(pFound->m_iLoads, 1);

    // "myy.png" ends with "y.png" but is another file.
    xCTestRsc* pNotPart = Request(hNotPart, "Tex", "y.png", 1 | 16);
    // In "myy.png" the character before "y.png" is another y and not a separator, so nothing
    // matches. The default content then keeps the archive that was asked for.
    EXPECT_TRUE(pNotPart->IsDefaultContent());
    EXPECT_STREQ(pNotPart->GetArchiveId().Sz(), "Tex");
}

TEST_F(xLibraryTest, LockTwiceLocksOnceAndDependantsHoldNoDuplicate)
{
    xCTResourcePtr<xCTestRsc> hA;
    xCTestRsc* pA = Request(hA, "Tex", "a.txt");
    pA->Ui_SetLocked(true);
    // Asking for the state it already has does nothing, so Lock ran once and a single unlock is
    // enough to free it.
    pA->Ui_SetLocked(true);
    EXPECT_EQ(pA->m_iLocks, 1);
    EXPECT_TRUE(pA->Ui_GetLocked());
    pA->Ui_SetLocked(false);
    pA->Ui_SetLocked(false);
    EXPECT_FALSE(pA->IsLocked());
    {
        // The locker holds the lock only for this block; its destructor releases it.
        xCRscLocker oLocker(*pA);
        EXPECT_TRUE(pA->IsLocked());
    }
    EXPECT_FALSE(pA->IsLocked());

    xCTVector<xCResourceRef> vReferences;
    // Called twice on the same vector on purpose: the resource lists its own reference, and the
    // second call must not add it again.
    pA->GetDependantResources(vReferences);
    pA->GetDependantResources(vReferences);
    ASSERT_EQ(vReferences.GetCount(), 1u);
    EXPECT_STREQ(vReferences[0].GetArchiveName().Sz(), "Tex");
    EXPECT_STREQ(vReferences[0].GetPath().Sz(), "a.txt");
}

TEST_F(xLibraryTest, ListenerRemovingItselfDoesNotSkipTheNext)
{
    xCTResourcePtr<xCTestRsc> hA;
    xCTestRsc* pA = Request(hA, ">DYN", "");
    struct xSListener
    {
        void OnRemoveSelf(xCRscEvent& event)
        {
            ++m_iCalls;
            // Removes itself while the listeners are being called. The callback built here is a
            // new object but equals the registered one, since both have the same target and
            // method.
            event.m_pResource->RemoveEventCallback(xIResource::xTEventCall(this, &xSListener::OnRemoveSelf));
        }
        void OnCount(xCRscEvent& event)
        {
            ++m_iCalls;
            // If the nested notification were let through, this method would call itself again and
            // again; the count of 1 below shows that it is refused.
            event.m_pResource->NotifyReloaded(); // nested: refused
        }
        int m_iCalls = 0;
    } oFirst, oSecond;
    pA->AddEventCallback(xIResource::xTEventCall(&oFirst, &xSListener::OnRemoveSelf));
    pA->AddEventCallback(xIResource::xTEventCall(&oSecond, &xSListener::OnCount));
    // The first listener leaves during this pass, which moves the second into its place. A plain
    // walk by index would then step over the second; it must still be called once.
    pA->NotifyLoadingDone();
    EXPECT_EQ(oFirst.m_iCalls, 1);
    EXPECT_EQ(oSecond.m_iCalls, 1);
    // Only the counting listener is left, so the next pass raises the second count to 2 and leaves
    // the first at 1.
    EXPECT_EQ(pA->GetEventCallbackCount(), 1u);
    pA->NotifyLoadingDone();
    EXPECT_EQ(oFirst.m_iCalls, 1);
    EXPECT_EQ(oSecond.m_iCalls, 2);
}

TEST_F(xLibraryTest, ManagerFindsAndAttachesLibrariesAndDumps)
{
    xIMetaClass const* pBase = xCTRegisterClass<xIResource>::MetaClass();
    ASSERT_NE(pBase, nullptr);
    EXPECT_EQ(pBase->GetId(), 6070u);
    EXPECT_STREQ(xCTString<char>(pBase->GetLabel()).Sz(), "Resource");
    // Asserted and not merely expected, because the next line dereferences the result.
    ASSERT_NE(xIResource::TryGetResourceFileExtensions(*pBase), nullptr);
    EXPECT_STREQ(xIResource::TryGetResourceFileExtensions(*pBase)->Sz(), "*.*");
    auto const* pMeta = static_cast<xCMetaClass const*>(pBase);
    EXPECT_EQ(pMeta->GetVersion(), xCVersion(1, 1));
    EXPECT_NE(pMeta->FindProperty(22892710, false), nullptr);
    EXPECT_NE(pMeta->FindProperty(22890428, false), nullptr);

    xIMetaClass const* pClass = xCTRegisterClass<xCTestRsc>::MetaClass();
    ASSERT_NE(pClass, nullptr);
    // The library can be found through the manager and directly from the class; both ways must
    // give the same one.
    EXPECT_EQ(g_oLibraryManager.FindLibrary(*pClass), &g_oTestRscLibrary);
    EXPECT_EQ(xCLibraryManager::GetAttachedLibrary(*pClass), &g_oTestRscLibrary);
    xCTResourcePtr<xCTestRsc> hA, hDyn;
    Request(hA, "Tex", "a.txt");
    Request(hDyn, ">DYN", "");
    xCTString<char> sCsv;
    g_oTestRscLibrary.DumpCSV(sCsv);
    std::string const sText(sCsv.Sz());
    // Only the start of each row is compared, the fields after it are left open. A dynamic
    // resource has no path, hence the two semicolons in a row in its line.
    EXPECT_NE(sText.find("FILE;TestRsc;Tex/a.txt;1;"), std::string::npos) << sText;
    EXPECT_NE(sText.find("DYNA;TestRsc;;1;"), std::string::npos) << sText;
}

TEST_F(xLibraryTest, ASkippedLoadGivesDefaultContent)
{
    // The notify function belongs to the whole process, so the previous one is kept in order to be
    // put back.
    xPlatform::xTNotifyProcessFunction const pPrevious = xPlatform::GetNotifyProcessFunction();
    // Answers each message with 2, which makes the load count as skipped.
    xPlatform::SetNotifyProcessFunction([](xPlatform::EProcessMsg::Type, xSNotifyProcessParam const&) { return 2; });
    xCTResourcePtr<xCTestRsc> hA;
    xCTestRsc* pA = Request(hA, "Tex", "a.txt");
    // Put back before the checks, so that no failing check can leave the replacement in place for
    // later tests.
    xPlatform::SetNotifyProcessFunction(pPrevious);
    EXPECT_TRUE(pA->IsSkipped());
    EXPECT_TRUE(pA->IsDefaultContent());
    EXPECT_EQ(pA->m_iLoads, 0);
}
