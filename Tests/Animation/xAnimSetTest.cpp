// Animation sets and the dictionary's operations: inline animations stored
// and read back (also as a cooked set file of an archive), look-ups by name,
// and how the dictionary resolves its entries.
#include "Common/Animation/Skeletal/xAnimDictionnary.h"
#include "Common/Animation/Skeletal/xAnimSet.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace
{
class xCAnimSetTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
    }
    void TearDown() override
    {
        xGetAnimSetLibrary().FlushFileResources();
        xGetAnimSetLibrary().FlushPendingResources();
        xGetAnimationLibrary().FlushPendingResources();
        xCArchiveTestFixture::TearDown();
    }

    // A set of two inline animations: "walk" of 1 s, "run" of 0.5 s.
    static xCTResourcePtr<xCAnimSet> NewSet()
    {
        xCTResourcePtr<xCAnimSet> pSet = xCAnimSet::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        struct
        {
            char const* m_szName;
            float m_fDuration;
        } const aAnims[] = {{"walk", 1.0f}, {"run", 0.5f}};
        for (auto const& r : aAnims)
        {
            xCAnimation& rAnim = *pSet->AddAnim(xCTStr<char>(r.m_szName)).m_pAnimation;
            xCAnimationTrack& rTrack = rAnim._AddTrack("Root"_xs);
            rTrack.AddEndKey(0.0f, xCAnimKeyTr(), false);
            rTrack.AddEndKey(r.m_fDuration, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 1.0f)), false);
            rAnim.RecomputeDuration();
        }
        return pSet;
    }
    static void ExpectTheTwoAnimations(xCAnimSet const& set)
    {
        ASSERT_EQ(set.GetEntries().GetCount(), 2u);
        xCTResourcePtr<xCAnimation> const& pRun = set.FindAnimByName("run"_xs);
        ASSERT_FALSE(pRun.IsNull());
        EXPECT_EQ(pRun->GetDuration(), 0.5f);
        EXPECT_EQ(pRun->GetSourcePath(), "run"_xs);
        ASSERT_EQ(pRun->GetTrackCount(), 1u);
        EXPECT_EQ(pRun->GetTrack(0).GetKeyCount(), 2u);
        EXPECT_EQ(set.FindAnimByName("walk"_xs)->GetDuration(), 1.0f);
    }
};
} // namespace

TEST_F(xCAnimSetTest, InlineAnimationsAreStoredAndFoundByName)
{
    xCTResourcePtr<xCAnimSet> const pSet = NewSet();
    EXPECT_EQ(pSet->FindAnimByName("walk"_xs)->GetSourcePath(), "walk"_xs);
    EXPECT_EQ(&pSet->FindAnimByName("Walk"_xs), &xCAnimation::NullPtr) << "names match exactly";
    EXPECT_EQ(&pSet->FindAnimByName(""_xs), &xCAnimation::NullPtr);

    xCTResourcePtr<xCAnimSet> const pCopy = xCAnimSet::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    ASSERT_TRUE(xISerializable::CopyValues(*pCopy, *pSet));
    ExpectTheTwoAnimations(*pCopy);
    EXPECT_NE(pCopy->FindAnimByName("run"_xs), pSet->FindAnimByName("run"_xs)) << "animations of their own";

    pCopy->Unload();
    EXPECT_EQ(pCopy->GetEntries().GetCount(), 0u);
}

TEST_F(xCAnimSetTest, ACookedSetFileLoadsThroughItsLibrary)
{
    MakeRootFile("Anims/readme.txt");
    xCTResourcePtr<xCAnimSet> const pSource = NewSet();
    ASSERT_TRUE(xISerializable::SaveContentToFile(*pSource, xCTStr<char>((m_sRoot + "Anims/hero.xaset").c_str()), true));
    ASSERT_TRUE(Scan());
    g_oLibraryManager.Init(*m_pManager);
    xCResourceRef const oRef("Anims"_xs, "hero.xaset"_xs, xCTRegisterClass<xCAnimSet>::MetaClass());
    {
        // The file itself, not a cooked copy of it.
        xCTResourcePtr<xCAnimSet> const pLoaded = xCAnimSet::Request(oRef, xCRscRequest(xCRscRequest::eNoCooking));
        ASSERT_FALSE(pLoaded.IsNull());
        EXPECT_FALSE(pLoaded->IsDefaultContent());
        ExpectTheTwoAnimations(*pLoaded);
    }
    xGetAnimSetLibrary().FlushFileResources();
    g_oLibraryManager.Init(g_oArchiveManager);
}

TEST_F(xCAnimSetTest, TheDictionaryResolvesEntries)
{
    xCAnimDictionnary oDictionary;
    oDictionary.AddEntry("Walk"_xs, "walk"_xs);
    oDictionary.AddEntry("Walk"_xs, "run"_xs);
    oDictionary.AddEntry("Own"_xs, "run"_xs);
    oDictionary.AddObsoleteEntry("Old"_xs).m_sSetName = "walk";
    oDictionary.AddEntry("Nowhere"_xs);

    // Before the set is loaded nothing resolves.
    EXPECT_TRUE(oDictionary.ResolveEntry("Walk"_xs).IsNull());
    oDictionary.m_pAnimSet = NewSet();
    xCAnimSet const& rSet = *oDictionary.m_pAnimSet;
    EXPECT_EQ(oDictionary.ResolveEntry("Walk"_xs), rSet.FindAnimByName("walk"_xs)) << "the first of two entries";
    EXPECT_EQ(oDictionary.ResolveEntry("Own"_xs), rSet.FindAnimByName("run"_xs));
    // An entry's own loaded animation comes before the set's.
    xCTResourcePtr<xCAnimation> const pOwn = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    oDictionary.GrabEntry("Own"_xs)->m_pAnim = pOwn;
    EXPECT_EQ(oDictionary.ResolveEntry("Own"_xs), pOwn);
    EXPECT_TRUE(oDictionary.ResolveEntry("Nowhere"_xs).IsNull());
    EXPECT_TRUE(oDictionary.ResolveEntry("Missing"_xs).IsNull());

    // Obsolete entries count for nothing but HasEntry.
    EXPECT_FALSE(oDictionary.HasEntry("Old"_xs));
    EXPECT_NE(oDictionary.GrabEntry("Old"_xs), nullptr);
    EXPECT_EQ(oDictionary.ResolveEntry("Old"_xs), rSet.FindAnimByName("walk"_xs));
    EXPECT_TRUE(oDictionary.HasEntry("Walk"_xs));

    oDictionary.RemoveEntry("Walk"_xs);
    EXPECT_EQ(oDictionary.ResolveEntry("Walk"_xs), rSet.FindAnimByName("run"_xs)) << "the second is first now";
    oDictionary.RemoveEntry("Missing"_xs);
    EXPECT_EQ(oDictionary.m_voEntries.GetCount(), 4u);

    oDictionary.UnloadAnimSet();
    EXPECT_TRUE(oDictionary.m_pAnimSet.IsNull());
    EXPECT_TRUE(oDictionary.ResolveEntry("Own"_xs).IsNull());
}
