// Loading a resource: the used-resource cache and cooking classes, the low
// memory answer of the progress notifier, reloads from disk, the memory
// estimate of the base and the cooking folder.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Application/xApplication.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Records which of its two sources the library loads it from.
class xCLoadTestRsc : public xIResource
{
    xMETA_CLASS(xCLoadTestRsc, xIResource, 0x7A2E0101);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("LoadTestRsc"_xs); }

    // The file itself is not opened: a load succeeds as soon as the entry has a path. The counter
    // goes up before that check, so failed attempts are counted as well.
    bool LoadFromEntry() override
    {
        ++m_iEntryLoads;
        return !GetArchiveEntry().GetFilePath().IsEmpty();
    }
    // Each path asked for is kept, whether or not the file exists, so a test can see which name
    // was tried after a failed load. A null path is stored as an empty string, since std::string
    // must not be built from null, and then counts as a missing file.
    bool LoadFromCooking(xCTStr<char> const& path) override
    {
        m_vCookedPaths.emplace_back(path.Sz() ? path.Sz() : "");
        return std::filesystem::exists(m_vCookedPaths.back());
    }

    int m_iEntryLoads = 0;
    std::vector<std::string> m_vCookedPaths;
};

// Only the answer of UsesCooking differs from the base class. Both loaders are inherited, so the
// records show which of them was chosen because of that answer.
class xCCookedTestRsc : public xCLoadTestRsc
{
    xMETA_CLASS(xCCookedTestRsc, xCLoadTestRsc, 0x7A2E0102);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("CookedTestRsc"_xs); }
    bool UsesCooking() const override { return true; }
};

xREGISTER_CLASS(xCLoadTestRsc);
xREGISTER_CLASS(xCCookedTestRsc);
// The libraries are globals and outlive each test, which is why the fixture empties them in
// TearDown. Without that, a resource loaded by one test could still be found by the next.
xCTLibrary<xCLoadTestRsc> g_oLoadTestRscLibrary;
xCTLibrary<xCCookedTestRsc> g_oCookedTestRscLibrary;

// Counts the low memory calls. The test that uses it just constructs one and passes it to nothing,
// so being alive during the request is what makes it receive the call.
class xCLowMemoryApplication : public xIApplication
{
public:
    void OnLowMemory() override { ++m_iLowMemory; }
    int m_iLowMemory = 0;
};

class xResourceLoadTest : public xCArchiveTestFixture
{
protected:
    // The notifier in place is remembered before a test can replace it, so that TearDown has
    // something to put back.
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        m_pPreviousNotify = xPlatform::GetNotifyProcessFunction();
    }
    // The notifier is process-wide and is restored even when a test stopped at a failed ASSERT.
    // Resources are then cleared and the pending ones flushed while the base fixture is still up;
    // its own teardown has to come last.
    void TearDown() override
    {
        xPlatform::SetNotifyProcessFunction(m_pPreviousNotify);
        g_oLoadTestRscLibrary.Clear();
        g_oCookedTestRscLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        xCArchiveTestFixture::TearDown();
    }
    // Scans the root and hands the archives to the libraries.
    void ScanAndAttach(std::string const& settings)
    {
        // The libraries are given the manager only after a successful scan; on failure the ASSERT
        // returns from here before Init.
        ASSERT_TRUE(Scan(settings));
        g_oLibraryManager.Init(*m_pManager);
    }
    // The library fills the handle through its untyped base, and the typed pointer is then read
    // back from it. The caller owns the handle and should keep it for as long as it uses the
    // returned raw pointer.
    template <class T>
    static T* Request(xCTLibrary<T>& library, xCTResourcePtr<T>& handle, char const* archive, char const* path)
    {
        library._RequestResource(xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr), xCRscRequest(0),
                                 handle.GrabBaseHandle(), nullptr);
        return handle.Get();
    }

    xPlatform::xTNotifyProcessFunction m_pPreviousNotify = nullptr;
};
} // namespace

TEST_F(xResourceLoadTest, UnderTheCacheACookingClassLoadsOnlyTheCachedPattern)
{
    // The three lines are the archive, the entry and the entry's cooked pattern. No "Tex/a.png" is
    // made on disk, so the entry is known from this list alone.
    MakeRootFile("UsedRscCache.xt.Android", "Tex\na.png\nTex/a.gen\n");
    MakeRootFile("_Cooking/Tex/a.gen");
    MakeRootFile("Tex/b.png");
    ScanAndAttach("[Debug]\nUseRscCache=1\n");
    ASSERT_TRUE(m_pManager->GetUseCache());
    xCArchive* const pTex = m_pManager->FindArchive(xCTStr<char>("Tex"), true);
    ASSERT_NE(pTex, nullptr);
    // An entry the cache does not list, whose source file exists.
    pTex->AddEntry(xCTStr<char>((m_sRoot + "Tex/b.png").c_str()), xCTStr<char>("b.png"));

    xCTResourcePtr<xCCookedTestRsc> hA, hB;
    xCCookedTestRsc* const pA = Request(g_oCookedTestRscLibrary, hA, "Tex", "a.png");
    ASSERT_NE(pA, nullptr);
    EXPECT_FALSE(pA->IsDefaultContent());
    // The pattern "Tex/a.gen" is taken relative to the "_Cooking" folder. It has no "[RSCTYPE]"
    // mark, so the class name does not appear in the path.
    EXPECT_EQ(pA->m_vCookedPaths, std::vector<std::string>{m_sRoot + "_Cooking/Tex/a.gen"});
    EXPECT_EQ(pA->m_iEntryLoads, 0);

    // With no pattern for the entry, neither loader is called: nothing is computed and the
    // existing source is not used instead. The request still returns an object, marked as default
    // content, and not null.
    xCCookedTestRsc* const pB = Request(g_oCookedTestRscLibrary, hB, "Tex", "b.png");
    ASSERT_NE(pB, nullptr);
    EXPECT_TRUE(pB->IsDefaultContent());
    EXPECT_TRUE(pB->m_vCookedPaths.empty());
    EXPECT_EQ(pB->m_iEntryLoads, 0);

    // A class without cooking reads the source under the cache too.
    xCTResourcePtr<xCLoadTestRsc> hSource;
    xCLoadTestRsc* const pSource = Request(g_oLoadTestRscLibrary, hSource, "Tex", "b.png");
    ASSERT_NE(pSource, nullptr);
    EXPECT_FALSE(pSource->IsDefaultContent());
    EXPECT_EQ(pSource->m_iEntryLoads, 1);
    EXPECT_TRUE(pSource->m_vCookedPaths.empty());
}

TEST_F(xResourceLoadTest, WithoutTheCacheACookingClassLoadsTheComputedCookedFile)
{
    MakeRootFile("Tex/a.png");
    // The key is the class's short name followed by "DefaultCooking". Both sections hold it with
    // different values, so the ".bin" expected below shows that the section named after the file
    // wins over [All].
    MakeRootFile("Tex/a.png_Editor.ini", "[All]\nCookedTestRscDefaultCooking=.all\n[a.png]\nCookedTestRscDefaultCooking=.bin\n");
    MakeRootFile("Tex/b.png");
    MakeRootFile("_Cooking/Tex/b.png.CookedTestRsc.gen");
    ScanAndAttach("[Debug]\nUseRscCache=0\n");
    ASSERT_FALSE(m_pManager->GetUseCache());

    // The source's settings name the extension; the file is not there yet.
    xCTResourcePtr<xCCookedTestRsc> hA, hB;
    xCCookedTestRsc* const pA = Request(g_oCookedTestRscLibrary, hA, "Tex", "a.png");
    ASSERT_NE(pA, nullptr);
    std::string const sCookedA = m_sRoot + "_Cooking/Tex/a.png.CookedTestRsc.bin";
    // Exactly one path is tried and it does not exist yet. The load then ends in default content
    // without turning to the source file, though "Tex/a.png" is there.
    EXPECT_EQ(pA->m_vCookedPaths, std::vector<std::string>{sCookedA});
    EXPECT_TRUE(pA->IsDefaultContent());
    EXPECT_EQ(pA->m_iEntryLoads, 0);
    MakeRootFile("_Cooking/Tex/a.png.CookedTestRsc.bin");
    // The reload works on the same object, so the pointer and handle obtained before stay in use.
    // It finds the file made just above and the default content mark goes away.
    pA->ForceDiskReload();
    EXPECT_FALSE(pA->IsDefaultContent());

    // No settings: ".gen".
    xCCookedTestRsc* const pB = Request(g_oCookedTestRscLibrary, hB, "Tex", "b.png");
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(pB->m_vCookedPaths, std::vector<std::string>{m_sRoot + "_Cooking/Tex/b.png.CookedTestRsc.gen"});
    EXPECT_FALSE(pB->IsDefaultContent());
}

TEST_F(xResourceLoadTest, LowMemoryAnswerFlushesThenLoadsAndDiskReloadReadsAgain)
{
    MakeRootFile("Tex/a.png");
    ScanAndAttach("[Debug]\nUseRscCache=0\n");
    // The application has to exist before the request, because the low memory call comes while the
    // resource is being requested.
    xCLowMemoryApplication oApplication;
    // An answer of 1 to the notification leads to one OnLowMemory call, after which the load goes
    // on: the resource is neither skipped nor left with default content.
    xPlatform::SetNotifyProcessFunction([](xPlatform::EProcessMsg::Type, xSNotifyProcessParam const&) { return 1; });
    xCTResourcePtr<xCLoadTestRsc> hA;
    xCLoadTestRsc* const pA = Request(g_oLoadTestRscLibrary, hA, "Tex", "a.png");
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(oApplication.m_iLowMemory, 1);
    EXPECT_FALSE(pA->IsSkipped());
    EXPECT_FALSE(pA->IsDefaultContent());
    EXPECT_EQ(pA->m_iEntryLoads, 1);
    // The usual notifier is back before the reload, so the second load below does not go through
    // the low memory answer again.
    xPlatform::SetNotifyProcessFunction(m_pPreviousNotify);

    std::vector<xUInt32> vEvents;
    // The listener and the vector it points to are locals, so both must stay alive until the
    // callback is removed.
    struct xSListener
    {
        std::vector<xUInt32>* m_pEvents;
        void OnEvent(xCRscEvent& event) { m_pEvents->push_back(event.m_u32Type); }
    } oListener{&vEvents};
    pA->AddEventCallback(xIResource::xTEventCall(&oListener, &xSListener::OnEvent));
    pA->ForceDiskReload();
    EXPECT_EQ(pA->m_iEntryLoads, 2);
    // Comparing the whole vector checks the order, unloading before reloaded, and also that the
    // reload sends no other event.
    EXPECT_EQ(vEvents, (std::vector<xUInt32>{xCRscEvent::eUnloading, xCRscEvent::eReloaded}));
    // Removal takes a newly built call, not a stored token. It matches by value, so it needs the
    // same object and the same method as the one that was added.
    pA->RemoveEventCallback(xIResource::xTEventCall(&oListener, &xSListener::OnEvent));

    // A dynamic resource has nothing on disk to read again.
    xCTResourcePtr<xCLoadTestRsc> hDynamic;
    xCLoadTestRsc* const pDynamic = Request(g_oLoadTestRscLibrary, hDynamic, ">DYN", "");
    ASSERT_NE(pDynamic, nullptr);
    // The count is read here and not assumed, so the check covers only what the reload adds,
    // whatever the first request of a dynamic resource did.
    int const iLoads = pDynamic->m_iEntryLoads;
    pDynamic->ForceDiskReload();
    EXPECT_EQ(pDynamic->m_iEntryLoads, iLoads);
}

TEST_F(xResourceLoadTest, EntryAndArchiveNameTheCookedFileOfAClass)
{
    MakeRootFile("Tex/ui/menu/back.png");
    ScanAndAttach("[Debug]\nUseRscCache=0\n");
    xCArchive* const pTex = m_pManager->FindArchive(xCTStr<char>("Tex"), true);
    ASSERT_NE(pTex, nullptr);
    xCArchiveEntry* const pEntry = pTex->FindEntry(xCTStr<char>("ui/menu/back.png"));
    ASSERT_NE(pEntry, nullptr);
    xIMetaClass const& oClass = *xCTRegisterClass<xCCookedTestRsc>::MetaClass();
    std::string const sCooked = m_sRoot + "_Cooking/Tex/ui/menu!back.png.CookedTestRsc.gen";

    xCTString<char> sName;
    // No pattern has been set on the entry yet, and this variant computes nothing by itself, so
    // the name comes back empty.
    pEntry->BuildCookedFileNameUsingCache(oClass, sName);
    EXPECT_TRUE(sName.IsEmpty());
    pEntry->BuildCookedFileName(oClass, ".gen"_xs, "_Cooking"_xs, sName);
    EXPECT_EQ(std::string(sName.Sz()), sCooked);
    // The two separate steps must give the same name as the single call above. The first replaces
    // what sName still holds from that call, and the second appends the class name and extension.
    pTex->_ComputeCookedBaseFileName(*pEntry, xCTStr<char>(), "_Cooking"_xs, sName);
    xCArchive::AddResourceTypeCookName(oClass, ".gen"_xs, sName);
    EXPECT_EQ(std::string(sName.Sz()), sCooked);

    // The inverse drops ".CookedTestRsc.gen" and turns '!' back into '/', which gives the path the
    // entry was found by.
    xCTString<char> sBase("ui/menu!back.png.CookedTestRsc.gen"_xs);
    pTex->_ComputeBaseFileName(sBase);
    EXPECT_STREQ(sBase.Sz(), "ui/menu/back.png");

    // A pattern that names the extension wins over the computed name; one
    // that does not is ignored there but still resolved from the cache.
    pEntry->SetCookedName("/c/back.[RSCTYPE].gen"_xs);
    pEntry->BuildCookedFileName(oClass, ".gen"_xs, "_Cooking"_xs, sName);
    EXPECT_STREQ(sName.Sz(), "/c/back.CookedTestRsc.gen");
    pEntry->BuildCookedFileName(oClass, ".bin"_xs, "_Cooking"_xs, sName);
    EXPECT_EQ(std::string(sName.Sz()), m_sRoot + "_Cooking/Tex/ui/menu!back.png.CookedTestRsc.bin");
    pEntry->BuildCookedFileNameUsingCache(oClass, sName);
    EXPECT_STREQ(sName.Sz(), "/c/back.CookedTestRsc.gen");
}

TEST_F(xResourceLoadTest, BaseMemoryEstimateAddsTheObjectSizeToRamOnly)
{
    xCLoadTestRsc oResource;
    // Both totals start above zero, so an estimate that assigned instead of adding would be
    // noticed: RAM must end at 100 plus the object size, video memory must stay at 7.
    unsigned int uRam = 100, uVram = 7;
    oResource.EstimateMemorySize(uRam, uVram);
    // The class does not override the estimate, yet its own size is expected and not that of
    // xIResource, so the members added by a derived class are counted.
    EXPECT_EQ(uRam, 100u + unsigned(sizeof(xCLoadTestRsc)));
    EXPECT_EQ(uVram, 7u);
}

TEST_F(xResourceLoadTest, CookingFolderIsMadeWithItsParentsButNotTheFile)
{
    std::string const sFile = Path("Cook/Tex/ui/a.gen");
    // The argument is the path of a file. Its last part is left out when the folders are made, so
    // "a.gen" does not become a folder itself.
    EXPECT_TRUE(xIResource::_CreateCookingFolderIfNeeded(xCTStr<char>(sFile.c_str())));
    EXPECT_TRUE(std::filesystem::is_directory(Path("Cook/Tex/ui")));
    EXPECT_FALSE(std::filesystem::exists(sFile));
    // A second call finds the folders in place and still reports success, so callers need not
    // check for them first.
    EXPECT_TRUE(xIResource::_CreateCookingFolderIfNeeded(xCTStr<char>(sFile.c_str())));
    // A file where a folder must go: refused.
    MakeFile("Blocked", "x");
    EXPECT_FALSE(xIResource::_CreateCookingFolderIfNeeded(xCTStr<char>(Path("Blocked/a.gen").c_str())));
}

// This test has no fixture, so it starts reflection itself before it asks the lister for the
// class.
TEST(xResourceAccessTest, IsAnAbstractRegisteredClass)
{
    xStartReflectionForTests();
    xIMetaClass const* const pClass = g_oMetaClassLister.FindMetaClass(9053);
    ASSERT_NE(pClass, nullptr);
    EXPECT_STREQ(pClass->GetName().Sz(), "xIResourceAccess");
    EXPECT_TRUE(pClass->IsAbstract());

    xSResourceAccessButton oButton;
    oButton.Set("a"_xs, "b"_xs, "c"_xs);
    EXPECT_EQ(oButton.m_sA, "a");
    EXPECT_EQ(oButton.m_sB, "b");
    EXPECT_EQ(oButton.m_sC, "c");
}
