// Global references: the list, group loads that skip empty references, unloads.
#include "Common/Basis/Resources/xGlobalResourceRef.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace
{
// Drives global resource references by group, using a small resource class whose load always
// succeeds. The fixture creates one file, scans it into an archive and points the global library
// manager at the fixture's archive manager. The references enter a shared global list as they are
// constructed, and the static calls then act on one group or on all of them.
class xCGlobalTestRsc : public xIResource
{
    xMETA_CLASS(xCGlobalTestRsc, xIResource, 0x7A2E1001);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("GlobalTestRsc"_xs); }
    bool LoadFromEntry() override { return true; }
};

xREGISTER_CLASS(xCGlobalTestRsc);
xCTLibrary<xCGlobalTestRsc> g_oGlobalTestRscLibrary;

class xGlobalResourceRefTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        MakeRootFile("Tex/a.png");
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
    }
    void TearDown() override
    {
        // The library and its pending resources are emptied while the fixture's manager is still
        // in place.
        g_oGlobalTestRscLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        // Not left on the fixture's manager, which goes away.
        g_oLibraryManager.Init(g_oArchiveManager);
        xCArchiveTestFixture::TearDown();
    }
};
} // namespace

TEST_F(xGlobalResourceRefTest, GroupsLoadAndUnload)
{
    xCTGlobalResourceRef<xCGlobalTestRsc> oNamed(7, "Tex"_xs, "a.png"_xs);
    xCTGlobalResourceRef<xCGlobalTestRsc> oEmpty(7);
    // Names the same file as oNamed but in group 8, so only the group can explain why LoadAll(7)
    // leaves it empty.
    xCTGlobalResourceRef<xCGlobalTestRsc> oOther(8, "Tex"_xs, "a.png"_xs);
    // A copy takes the group but not the reference, so it is listed in group 7 with nothing to
    // load.
    xCTGlobalResourceRef<xCGlobalTestRsc> oCopy(oNamed);
    EXPECT_TRUE(oCopy.GetReference().IsEmpty());
    EXPECT_EQ(oCopy.GetGroup(), 7u);
    // Newest first.
    EXPECT_EQ(xIGlobalResourceRef::GetGlobalList()->m_pFirst, &oCopy);

    // This gives each reference its resource class, as the next line checks.
    xIGlobalResourceRef::InitializeAll();
    EXPECT_EQ(oNamed.GetReference().GetResourceClass(), xTGetMetaClassOf<xCGlobalTestRsc>());
    xIGlobalResourceRef::LoadAll(7, xCRscRequest::Default);
    ASSERT_NE(oNamed.Get(), nullptr);
    EXPECT_FALSE(oNamed.Get()->IsDefaultContent());
    EXPECT_EQ(oEmpty.Get(), nullptr);
    EXPECT_EQ(oCopy.Get(), nullptr);
    EXPECT_EQ(oOther.Get(), nullptr);
    xIGlobalResourceRef::UnloadAll(7);
    EXPECT_EQ(oNamed.Get(), nullptr);
    oOther.Load();
    EXPECT_NE(oOther.Get(), nullptr);
    // Takes no group: oOther, loaded on its own in group 8, is released too.
    xIGlobalResourceRef::TerminateAll();
    EXPECT_EQ(oOther.Get(), nullptr);
}
