// Per-class resource data and lookups by reference: the editor registered on
// a resource class, and the request word of the first loaded match.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceEditor.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class xCLookupTestRsc : public xIResource
{
    xMETA_CLASS(xCLookupTestRsc, xIResource, 0x7A300001);

public:
    // Loading succeeds without touching the file, so these tests depend only on references and
    // request words.
    bool LoadFromEntry() override { return true; }
};

// Registered, but no library serves it.
class xCLookupNoLibraryRsc : public xIResource
{
    xMETA_CLASS(xCLookupNoLibraryRsc, xIResource, 0x7A300002);
};

xREGISTER_CLASS(xCLookupTestRsc);
xREGISTER_CLASS(xCLookupNoLibraryRsc);
xCTLibrary<xCLookupTestRsc> g_oLookupTestLibrary;

class xResourceLookupTest : public xCTestFolder
{
protected:
    // Each step needs the one before it: the file must exist when the archives are scanned, and
    // the archives must be known when the libraries are initialised with the manager.
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        std::filesystem::create_directories(Path("Tex"));
        MakeFile("Tex/a.txt", "a");
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
    }
    // Runs the setup backwards. The handles let go first, then the library is cleared and pending
    // resources are flushed, and only then do the archive manager and the folder go.
    void TearDown() override
    {
        m_hFirst.Release();
        m_hSecond.Release();
        g_oLookupTestLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }

    static xCResourceRef Ref(char const* archive, char const* path)
    {
        return xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr);
    }

    // These are members and not locals of the test, so TearDown releases them at a fixed point,
    // ahead of clearing the library.
    xCTResourcePtr<xIResource> m_hFirst;
    xCTResourcePtr<xIResource> m_hSecond;
};

class xCTestEditor : public xIResourceEditor
{
};
} // namespace

TEST_F(xResourceLookupTest, FirstMatchGivesTheNewestResourcesRequestWord)
{
    xIMetaClass const& rClass = *xTGetMetaClassOf<xCLookupTestRsc>();
    // The same file requested with another request word gives a second resource instead of sharing
    // the first. The lookup below therefore has two matches, 1 and 9, to choose from.
    g_oLookupTestLibrary._RequestResource(Ref("Tex", "a.txt"), xCRscRequest(1), m_hFirst, nullptr);
    g_oLookupTestLibrary._RequestResource(Ref("Tex", "a.txt"), xCRscRequest(9), m_hSecond, nullptr);
    ASSERT_NE(m_hFirst.Get(), m_hSecond.Get());

    xCRscRequest oRequest(0);
    EXPECT_TRUE(_xFindFirstMatchResourceRequest(Ref("Tex", "a.txt"), rClass, oRequest));
    EXPECT_EQ(oRequest.GetFlags(), 9u); // new resources go to the front of the list

    // Exact comparison, unlike the library's own lookups; a miss leaves the word alone.
    for (xCResourceRef const& rMiss : {Ref("tex", "a.txt"), Ref("Tex", "A.TXT"), Ref("Tex", "b.txt"), Ref("", "")})
    {
        // 77 is used by neither loaded resource, so finding it unchanged shows that a miss wrote
        // nothing.
        xCRscRequest oUntouched(77);
        EXPECT_FALSE(_xFindFirstMatchResourceRequest(rMiss, rClass, oUntouched)) << rMiss.GetPath().Sz();
        EXPECT_EQ(oUntouched.GetFlags(), 77u);
    }
    // A registered class that no library serves is an ordinary miss: the lookup returns false.
    EXPECT_FALSE(_xFindFirstMatchResourceRequest(Ref("Tex", "a.txt"), *xTGetMetaClassOf<xCLookupNoLibraryRsc>(), oRequest));
}

TEST_F(xResourceLookupTest, OneEditorPerClassRemovedOnlyByItself)
{
    xIMetaClass& rClass = *xTGetMetaClassOf<xCLookupTestRsc>();
    // The class keeps the editor's address, as the pointer comparisons show, and not a copy. Both
    // editors are locals, so the class must be left without an editor before the test ends.
    xCTestEditor oFirst;
    xCTestEditor oSecond;
    EXPECT_EQ(xIResource::TryGetResourceFileEditor(rClass), nullptr);
    xIResource::RegisterResourceFileEditor(rClass, oFirst);
    EXPECT_EQ(xIResource::TryGetResourceFileEditor(rClass), &oFirst);
    // A second registration replaces the first without an unregister in between; the first is not
    // kept to fall back on.
    xIResource::RegisterResourceFileEditor(rClass, oSecond);
    EXPECT_EQ(xIResource::TryGetResourceFileEditor(rClass), &oSecond);
    // oFirst is no longer the registered editor, so this changes nothing. An editor that leaves
    // late cannot remove its successor.
    xIResource::UnregisterResourceFileEditor(rClass, oFirst);
    EXPECT_EQ(xIResource::TryGetResourceFileEditor(rClass), &oSecond);
    xIResource::UnregisterResourceFileEditor(rClass, oSecond);
    EXPECT_EQ(xIResource::TryGetResourceFileEditor(rClass), nullptr);
}
