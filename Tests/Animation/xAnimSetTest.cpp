// Animation sets and the dictionary's operations: inline animations stored
// and read back (also as a cooked set file of an archive), look-ups by name,
// and how the dictionary resolves its entries.
#include "Common/Animation/Skeletal/xAnimDictionnary.h"
#include "Common/Animation/Skeletal/xAnimSet.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{
// Tests of sets and dictionaries that also need real files: the base fixture supplies a root
// folder and an archive manager, NewSet a known pair of animations, and WriteCooked puts content
// where a library looks for a cooked file. Tests that load files point the global library manager
// at the fixture's archives and must point it back before they end.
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
        // The sets go before the animations they hold, and both before the base fixture takes down
        // the archives that file resources come from.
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
            // AddAnim returns an entry that already has an animation, which is filled in place.
            xCAnimation& rAnim = *pSet->AddAnim(xCTStr<char>(r.m_szName)).m_pAnimation;
            xCAnimationTrack& rTrack = rAnim._AddTrack("Root"_xs);
            rTrack.AddEndKey(0.0f, xCAnimKeyTr(), false);
            // The last key's time sets the duration, 1 s for "walk" and 0.5 s for "run"; the tests
            // tell the two apart by it.
            rTrack.AddEndKey(r.m_fDuration, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 1.0f)), false);
            rAnim.RecomputeDuration();
        }
        return pSet;
    }
    // The cooked file of the entry Anims/<name>, written from the object.
    void WriteCooked(char const* name, xIMetaClass const& resourceClass, xISerializable& object)
    {
        xCArchive* const pArchive = Archive("Anims");
        ASSERT_NE(pArchive, nullptr);
        xCArchiveEntry* const pEntry = pArchive->FindEntry(xCTStr<char>(name));
        ASSERT_NE(pEntry, nullptr) << name;
        xCConfigFileSet oSettings;
        // The cooked path follows from the class, the entry, the extension, the folder and the
        // settings, so the same inputs lead a later request to this file.
        xCResourceCookingInfo const oInfo(resourceClass, *pEntry, c_sGenCookExtension, c_sCookingFolder, oSettings);
        // The cooked folder need not exist yet, so it is created before the save.
        std::filesystem::create_directories(std::filesystem::path(oInfo.GetCookedFilePath().Sz()).parent_path());
        ASSERT_TRUE(xISerializable::SaveContentToFile(object, oInfo.GetCookedFilePath(), true));
    }
    static void ExpectTheTwoAnimations(xCAnimSet const& set)
    {
        ASSERT_EQ(set.GetEntries().GetCount(), 2u);
        xCTResourcePtr<xCAnimation> const& pRun = set.FindAnimByName("run"_xs);
        ASSERT_FALSE(pRun.IsNull());
        EXPECT_EQ(pRun->GetDuration(), 0.5f);
        // An inline animation has no file; its source path is the entry's name, in a copied or
        // loaded set too.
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
    // The address is compared: a failed look-up returns a reference to the one shared null
    // pointer, for a name in another case as for an empty one.
    EXPECT_EQ(&pSet->FindAnimByName("Walk"_xs), &xCAnimation::NullPtr) << "names match exactly";
    EXPECT_EQ(&pSet->FindAnimByName(""_xs), &xCAnimation::NullPtr);

    xCTResourcePtr<xCAnimSet> const pCopy = xCAnimSet::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    ASSERT_TRUE(xISerializable::CopyValues(*pCopy, *pSet));
    ExpectTheTwoAnimations(*pCopy);
    // Equal content in separate objects: the copy must not share its animations with the source
    // set.
    EXPECT_NE(pCopy->FindAnimByName("run"_xs), pSet->FindAnimByName("run"_xs)) << "animations of their own";

    pCopy->Unload();
    EXPECT_EQ(pCopy->GetEntries().GetCount(), 0u);
}

TEST_F(xCAnimSetTest, ACookedSetFileLoadsThroughItsLibrary)
{
    MakeRootFile("Anims/readme.txt");
    xCTResourcePtr<xCAnimSet> const pSource = NewSet();
    // The set must be on disk before Scan, which is what makes it an entry of the archive.
    ASSERT_TRUE(xISerializable::SaveContentToFile(*pSource, xCTStr<char>((m_sRoot + "Anims/hero.xaset").c_str()), true));
    ASSERT_TRUE(Scan());
    // From here the libraries read from the fixture's archives, until the last line of the test
    // sets the global manager again.
    g_oLibraryManager.Init(*m_pManager);
    xCResourceRef const oRef("Anims"_xs, "hero.xaset"_xs, xCTRegisterClass<xCAnimSet>::MetaClass());
    {
        // The file itself, not a cooked copy of it.
        xCTResourcePtr<xCAnimSet> const pLoaded = xCAnimSet::Request(oRef, xCRscRequest(xCRscRequest::eNoCooking));
        ASSERT_FALSE(pLoaded.IsNull());
        // A request can also answer with default content, so a pointer that is not null does not
        // yet prove that the file was read.
        EXPECT_FALSE(pLoaded->IsDefaultContent());
        ExpectTheTwoAnimations(*pLoaded);
    }
    // pLoaded went out of scope above, so the flush comes after the test's last reference to the
    // set.
    xGetAnimSetLibrary().FlushFileResources();
    g_oLibraryManager.Init(g_oArchiveManager);
}

TEST_F(xCAnimSetTest, TheDictionaryResolvesEntries)
{
    xCAnimDictionnary oDictionary;
    oDictionary.AddEntry("Walk"_xs, "walk"_xs);
    // The name is used twice on purpose: look-ups take the first entry, and removal takes one at a
    // time.
    oDictionary.AddEntry("Walk"_xs, "run"_xs);
    oDictionary.AddEntry("Own"_xs, "run"_xs);
    oDictionary.AddObsoleteEntry("Old"_xs).m_sSetName = "walk";
    // This entry has neither a name in the set nor a file, so it resolves to null even with the
    // set loaded.
    oDictionary.AddEntry("Nowhere"_xs);

    // Before the set is loaded nothing resolves.
    EXPECT_TRUE(oDictionary.ResolveEntry("Walk"_xs).IsNull());
    // The set is assigned directly, without LoadAnimSet, so no file is involved. The entries find
    // their animations when asked, not when added.
    oDictionary.m_pAnimSet = NewSet();
    xCAnimSet const& rSet = *oDictionary.m_pAnimSet;
    EXPECT_EQ(oDictionary.ResolveEntry("Walk"_xs), rSet.FindAnimByName("walk"_xs)) << "the first of two entries";
    EXPECT_EQ(oDictionary.ResolveEntry("Own"_xs), rSet.FindAnimByName("run"_xs));
    // An entry's own loaded animation comes before the set's.
    xCTResourcePtr<xCAnimation> const pOwn = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    // "Own" also names "run" in the set; once it has an animation itself, that one wins.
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
    // Five entries were added and one "Walk" was removed. Removing the unknown name changed
    // nothing, and the obsolete entry still counts.
    EXPECT_EQ(oDictionary.m_voEntries.GetCount(), 4u);

    oDictionary.UnloadAnimSet();
    EXPECT_TRUE(oDictionary.m_pAnimSet.IsNull());
    // "Own" had an animation of its own, so a null result shows that unloading clears the entries'
    // pointers as well as the set. The animation itself is still held by pOwn.
    EXPECT_TRUE(oDictionary.ResolveEntry("Own"_xs).IsNull());
}

// The dictionary loads its set and, apart, every entry that names a file of
// its own; an entry without one resolves through the set.
TEST_F(xCAnimSetTest, LoadAnimSetLoadsTheSetAndEachEntrysFile)
{
    // These files make Scan list the two entries. The content that gets loaded is that of the
    // cooked files written below.
    MakeRootFile("Anims/hero.xaset");
    MakeRootFile("Anims/wave.xanm");
    ASSERT_TRUE(Scan());
    g_oLibraryManager.Init(*m_pManager);
    {
        // The sources live only in this block, so what the dictionary holds later was read from
        // the files.
        xCTResourcePtr<xCAnimSet> const pSource = NewSet();
        WriteCooked("hero.xaset", *xTGetMetaClassOf<xCAnimSet>(), *pSource);
        xCTResourcePtr<xCAnimation> const pWave = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        xCAnimationTrack& rTrack = pWave->_AddTrack("Hand"_xs);
        rTrack.AddEndKey(0.0f, xCAnimKeyTr(), false);
        rTrack.AddEndKey(2.0f, xCAnimKeyTr(), false);
        pWave->RecomputeDuration();
        WriteCooked("wave.xanm", *xTGetMetaClassOf<xCAnimation>(), *pWave);
    }
    xCAnimDictionnary oDictionary;
    oDictionary.m_rrAnimSet.Set("Anims"_xs, "hero.xaset"_xs);
    // This entry has a file but no name in the set; the next one is the reverse. Together they
    // cover both ways to resolve.
    oDictionary.AddEntry("Wave"_xs).m_rrAnim.Set("Anims"_xs, "wave.xanm"_xs);
    oDictionary.AddEntry("Run"_xs, "run"_xs);
    oDictionary.LoadAnimSet();

    ASSERT_FALSE(oDictionary.m_pAnimSet.IsNull());
    EXPECT_FALSE(oDictionary.m_pAnimSet->IsDefaultContent());
    ExpectTheTwoAnimations(*oDictionary.m_pAnimSet);
    xCAnimDictionnaryEntry const& rWave = *oDictionary.GrabEntry("Wave"_xs);
    ASSERT_FALSE(rWave.m_pAnim.IsNull());
    EXPECT_FALSE(rWave.m_pAnim->IsDefaultContent());
    // No animation of the set lasts 2 s, so this one can only come from the entry's own file.
    EXPECT_EQ(rWave.m_pAnim->GetDuration(), 2.0f);
    EXPECT_EQ(oDictionary.ResolveEntry("Wave"_xs), rWave.m_pAnim);
    EXPECT_TRUE(oDictionary.GrabEntry("Run"_xs)->m_pAnim.IsNull()) << "no file of its own";
    EXPECT_EQ(oDictionary.ResolveEntry("Run"_xs), oDictionary.m_pAnimSet->FindAnimByName("run"_xs));

    // Unloading drops the dictionary's references first; the flushes then come before the global
    // manager is set again.
    oDictionary.UnloadAnimSet();
    EXPECT_TRUE(oDictionary.m_pAnimSet.IsNull());
    EXPECT_TRUE(oDictionary.GrabEntry("Wave"_xs)->m_pAnim.IsNull());
    xGetAnimSetLibrary().FlushFileResources();
    xGetAnimationLibrary().FlushFileResources();
    g_oLibraryManager.Init(g_oArchiveManager);
}

// An empty set reference loads no set, and the entries' files still load.
TEST_F(xCAnimSetTest, LoadAnimSetWithoutASetStillLoadsTheEntries)
{
    MakeRootFile("Anims/wave.xanm");
    ASSERT_TRUE(Scan());
    g_oLibraryManager.Init(*m_pManager);
    {
        xCTResourcePtr<xCAnimation> const pWave = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        // A single key is enough: its time of 0.5 s becomes the duration.
        pWave->_AddTrack("Hand"_xs).AddEndKey(0.5f, xCAnimKeyTr(), false);
        pWave->RecomputeDuration();
        WriteCooked("wave.xanm", *xTGetMetaClassOf<xCAnimation>(), *pWave);
    }
    xCAnimDictionnary oDictionary;
    oDictionary.AddEntry("Wave"_xs).m_rrAnim.Set("Anims"_xs, "wave.xanm"_xs);
    oDictionary.LoadAnimSet();
    // Without a reference the set pointer stays null, and resolving "Wave" must do without it.
    EXPECT_TRUE(oDictionary.m_pAnimSet.IsNull());
    ASSERT_FALSE(oDictionary.GrabEntry("Wave"_xs)->m_pAnim.IsNull());
    EXPECT_EQ(oDictionary.ResolveEntry("Wave"_xs)->GetTrackCount(), 1u);
    oDictionary.UnloadAnimSet();
    xGetAnimationLibrary().FlushFileResources();
    g_oLibraryManager.Init(g_oArchiveManager);
}

// A read that fails anywhere in the inline animation answers false and
// leaves the entry a fresh, empty animation (not the one it held, nor a
// part of the stored one).
TEST_F(xCAnimSetTest, AFailedInlineReadLeavesAFreshEmptyAnimation)
{
    xCTResourcePtr<xCAnimSet> const pSet = NewSet();
    xCAnimSetEntry oSource;
    oSource.m_sName = "run";
    oSource.m_pAnimation = pSet->FindAnimByName("run"_xs);
    xCTestRecordSerializer oSaver(true);
    // A first save only records the values, in order to learn where the animation's part begins.
    ASSERT_TRUE(oSource.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vValues = oSaver.GetValues();
    unsigned uName = 0;
    // The name is found by its text, as its position depends on what is written ahead of it.
    while (uName < vValues.size() && vValues[uName].m_sText != "run")
        ++uName;
    // If the name was not found, uName equals the size and this fails. It also makes sure that at
    // least four values follow, so the loop below has something to break.
    ASSERT_LT(uName + 4, vValues.size());
    // Every operation after the name belongs to the animation.
    for (unsigned uFail = uName + 1; uFail < unsigned(vValues.size()); ++uFail)
    {
        SCOPED_TRACE(uFail);
        xCTestRecordSerializer oLoader(true);
        // Each round records the entry anew and breaks a single read, one place further on each
        // time.
        ASSERT_TRUE(oSource.Serialize(oLoader));
        oLoader.StartLoading();
        oLoader.FailAt(uFail);
        xCAnimSetEntry oEntry;
        // The entry starts with the set's own "walk", so a load that wrote into the held animation
        // would damage the set.
        oEntry.m_pAnimation = pSet->FindAnimByName("walk"_xs);
        // This second reference keeps the old animation alive, so a fresh one cannot turn up at
        // the same address.
        xCTResourcePtr<xCAnimation> const pHeld = oEntry.m_pAnimation;
        EXPECT_FALSE(oEntry.Serialize(oLoader));
        ASSERT_FALSE(oEntry.m_pAnimation.IsNull());
        EXPECT_NE(oEntry.m_pAnimation, pHeld);
        EXPECT_EQ(oEntry.m_pAnimation->GetTrackCount(), 0u);
        EXPECT_EQ(oEntry.m_pAnimation->GetDuration(), 0.0f);
    }
    // Still one track after all the failed reads: none of them wrote into the shared animation.
    EXPECT_EQ(pSet->FindAnimByName("walk"_xs)->GetTrackCount(), 1u) << "the held animation is untouched";
}
