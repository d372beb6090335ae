// Resource references: file paths both ways, the serialised form, equality.
#include "Common/Basis/Resources/xResourceRef.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>

// Checks how a resource reference, an archive name plus a path inside that archive, is made from a
// file path, turned back into one, compared, serialised and cached. The tests on this class work
// against a scratch root holding two small files, which SetUp creates and scans before the test
// body runs. The value tests need no files and build their references directly. Serialisation runs
// against a token recorder that can replay what was saved or serve hand-made tokens, so damaged
// input is as easy to feed in as good input.
class xResourceRefTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        MakeRootFile("Textures/ui/a.png");
        MakeRootFile("@Common/b.txt");
        // The scan has to follow the creation of both files, as the lookups rely on the archives
        // it finds. A failed assert here keeps the test body from running.
        ASSERT_TRUE(Scan());
    }
};

TEST_F(xResourceRefTest, FromFilePath)
{
    struct xSCase
    {
        std::string m_sPath;
        bool m_bResult;
        char const* m_szArchive;
        char const* m_szPath;
    };
    // What lies before the archive folder is cut off, that folder names the archive without its
    // "@", and the rest is the path. "Textures/" leaves an empty path and still counts as a
    // non-empty reference.
    std::vector<xSCase> const oCases = {
        {m_sRoot + "Textures/ui/a.png", true, "Textures", "ui/a.png"},
        {m_sRoot + "@Common/b.txt", true, "Common", "b.txt"},
        {m_sRoot + "Textures/", true, "Textures", ""},
        {"/elsewhere/CommonResources/Sounds/x.wav", true, "Sounds", "x.wav"},
        {m_sRoot + "Textures/../../etc/passwd", false, "", ""},
        {"C:\\nothing\\known.png", false, "", ""},
        {"", false, "", ""},
    };
    for (xSCase const& c : oCases)
    {
        // Starting from a filled reference shows that a refused path clears it; an empty start
        // would also pass if the call left the reference alone.
        xCResourceRef oRef(xCTStr<char>("Old"), xCTStr<char>("old.png"), nullptr);
        EXPECT_EQ(oRef.SetFromFilePath(xCTStr<char>(c.m_sPath.c_str())), c.m_bResult) << c.m_sPath;
        EXPECT_STREQ(oRef.GetArchiveName().Sz(), c.m_szArchive) << c.m_sPath;
        EXPECT_STREQ(oRef.GetPath().Sz(), c.m_szPath) << c.m_sPath;
        EXPECT_EQ(oRef.IsEmpty(), !c.m_bResult) << c.m_sPath;
    }

    // No "/" in what remains: refused, the reference unchanged.
    xCResourceRef oRef(xCTStr<char>("Old"), xCTStr<char>("old.png"), nullptr);
    // False comes with the old value kept here, while the refused rows above end up empty, so the
    // result alone does not tell a caller what the reference now holds.
    for (std::string const& sPath : {m_sRoot + "Textures", std::string("/elsewhere/CommonResources")})
    {
        EXPECT_FALSE(oRef.SetFromFilePath(xCTStr<char>(sPath.c_str())));
        EXPECT_STREQ(oRef.GetArchiveName().Sz(), "Old");
        EXPECT_FALSE(oRef.IsEmpty());
    }

    // An absolute path (holding ":") matches an entry's file in another letter case.
    std::string sUpper = "x:" + m_sRoot + "TEXTURES/UI/A.PNG";
    xCArchive* const pTex = Archive("Textures");
    // The entry's path, "drive/a.png", differs from the folder layout of its file, so the answer
    // below can have come from the entry alone and not from cutting the path.
    pTex->AddEntry(xCTStr<char>(("x:" + m_sRoot + "Textures/ui/a.png").c_str()), xCTStr<char>("drive/a.png"));
    EXPECT_TRUE(oRef.SetFromFilePath(xCTStr<char>(sUpper.c_str())));
    EXPECT_STREQ(oRef.GetPath().Sz(), "drive/a.png");
}

TEST_F(xResourceRefTest, ToFilePath)
{
    xCTString<char> sPath;
    // A known entry is found in another letter case and answers in the spelling on disk. With no
    // entry the given path is joined to the archive's folder, and with no archive the given name
    // serves as the folder. The one string serves three calls, so each has to replace its content.
    xCResourceRef(xCTStr<char>("textures"), xCTStr<char>("UI/A.png"), nullptr).GetFilePath(sPath);
    EXPECT_EQ(std::string(sPath.Sz()), m_sRoot + "Textures/ui/a.png");
    xCResourceRef(xCTStr<char>("Textures"), xCTStr<char>("new.png"), nullptr).GetFilePath(sPath);
    EXPECT_EQ(std::string(sPath.Sz()), m_sRoot + "Textures/new.png");
    xCResourceRef(xCTStr<char>("Nope"), xCTStr<char>("n.png"), nullptr).GetFilePath(sPath);
    EXPECT_EQ(std::string(sPath.Sz()), m_sRoot + "Nope/n.png");
}

TEST(xResourceRefValueTest, EqualityFlagsAndTexts)
{
    xCResourceRef const oA(xCTStr<char>("Tex"), xCTStr<char>("a/b.png"), nullptr);
    xCResourceRef oB(xCTStr<char>("tex"), xCTStr<char>("a/b.png"), nullptr);
    // Equality minds letter case, although the file lookup does not.
    EXPECT_NE(oA, oB);
    // The class pointer takes no part in equality. This one is a mere non-null marker with no meta
    // class behind it, so nothing may be called through it.
    oB.Set(xCTStr<char>("Tex"), xCTStr<char>("a/b.png"), reinterpret_cast<xIMetaClass const*>(&oB));
    EXPECT_EQ(oA, oB);
    EXPECT_TRUE(xCResourceRef::Empty.IsEmpty());
    EXPECT_TRUE(c_rrDefaultResourceRef.IsDefault());
    EXPECT_TRUE(c_rrDynamicResourceRef.IsDynamic());
    EXPECT_FALSE(c_rrDynamicResourceRef.IsEmpty());
    EXPECT_FALSE(c_rrDefaultResourceRef.IsVisibleForUser());
    EXPECT_FALSE(xCResourceRef(xCTStr<char>("_Thumbs"), xCTStr<char>("t"), nullptr).IsVisibleForUser());
    EXPECT_TRUE(oA.IsVisibleForUser());
    EXPECT_STREQ(oA.GetFileName().Sz(), "b.png");
    // The file name is what follows the slash; a path without one gives an empty name, not the
    // whole path.
    EXPECT_TRUE(xCResourceRef(xCTStr<char>("Tex"), xCTStr<char>("b.png"), nullptr).GetFileName().IsEmpty());
    xCTString<char> sText("x");
    oA.Format(sText);
    // Format appends: the "x" already in the string stays in front.
    EXPECT_STREQ(sText.Sz(), "x[Tex/a/b.png]");
    xCTString<wchar_t> sWide;
    oA.Format(sWide);
    EXPECT_STREQ(sWide.Sz(), L"[Tex/a/b.png]");
    oB.Clear();
    EXPECT_TRUE(oB.IsEmpty());
    // Clear drops the name and path but keeps the class pointer.
    EXPECT_NE(oB.GetResourceClass(), nullptr);

    xCResourceUniqueId oId;
    xCTString<char> sLabel;
    oId.BuildLabel(sLabel);
    EXPECT_STREQ(sLabel.Sz(), "(Empty)");
    oId.SetupNew(oA);
    oId.BuildLabel(sLabel);
    EXPECT_STREQ(sLabel.Sz(), "Tex/a/b.png");
    EXPECT_FALSE(oId.m_oId.IsNull());
}

TEST(xResourceRefValueTest, SerialisesWithBackslashes)
{
    xCResourceRef oRef(xCTStr<char>("Tex"), xCTStr<char>("a/b.png"), nullptr);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oRef.Serialize(oSaver, "ignored"));
    ASSERT_EQ(oSaver.GetTokens().size(), 2u);
    EXPECT_EQ(oSaver.GetTokens()[0].m_sText, "Tex");
    EXPECT_EQ(oSaver.GetTokens()[1].m_sText, "a\\b.png");
    EXPECT_STREQ(oRef.GetPath().Sz(), "a/b.png");

    oSaver.StartLoading();
    xCResourceRef oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oSaver, ""));
    EXPECT_EQ(oLoaded, oRef);

    // Player-writable data may not climb out of the resource folder.
    for (char const* szPath : {"..\\..\\secret.txt", "/etc/passwd", "c:\\x.png", "a/../../b"})
    {
        xCTestRecordSerializer oLoader(false);
        oLoader.AddString("Tex");
        oLoader.AddString(szPath);
        xCResourceRef oBad(xCTStr<char>("Old"), xCTStr<char>("old"), nullptr);
        // Both tokens were read, so the answer is true even for a refused path; the sign of
        // refusal is the emptied reference.
        EXPECT_TRUE(oBad.Serialize(oLoader, ""));
        EXPECT_TRUE(oBad.IsEmpty()) << szPath;
    }
    xCTestRecordSerializer oShort(false);
    oShort.AddString("Tex");
    EXPECT_FALSE(oLoaded.Serialize(oShort, ""));
}

TEST_F(xResourceRefTest, ReferenceCacheRoundTrip)
{
    xCResourceRefClassList oList;
    xCResourceRef const oA(xCTStr<char>("Tex"), xCTStr<char>("a.png"), nullptr);
    oList.Add(xCResourceRefClass(oA, nullptr));
    oList.Add(xCResourceRefClass(oA, nullptr));
    oList.Add(xCResourceRefClass(xCResourceRef::Empty, nullptr));
    // The repeated reference is stored once, so three adds give two. The empty one counts in
    // memory but is not written, which leaves one line in the file and one item after reading.
    EXPECT_EQ(oList.GetCount(), 2u);
    std::string const sFile = Path("refs.txt");
    ASSERT_TRUE(oList.SaveToCache(xCTStr<char>(sFile.c_str())));
    EXPECT_EQ(ReadFile("refs.txt"), "Tex|a.png|\n");
    xCResourceRefClassList oRead;
    ASSERT_TRUE(oRead.ReadFromCache(xCTStr<char>(sFile.c_str())));
    ASSERT_EQ(oRead.GetCount(), 1u);
    EXPECT_EQ(static_cast<xCResourceRef const&>(oRead[0]), oA);
    EXPECT_FALSE(oRead.ReadFromCache(xCTStr<char>(Path("none.txt").c_str())));
}

TEST(xResourceRefValueTest, ClassesAreRegistered)
{
    xStartReflectionForTests();
    xIMetaClass* const pRef = xCMetaClassLister::GrabInstance().FindMetaClass(6744155u);
    ASSERT_NE(pRef, nullptr);
    EXPECT_STREQ(pRef->GetName().Sz(), "xCResourceRef");
    EXPECT_STREQ(pRef->GetLabel().Sz(), "Resource");
    EXPECT_NE(xCMetaClassLister::GrabInstance().FindMetaClass(105465753u), nullptr);
    EXPECT_NE(xCMetaClassLister::GrabInstance().FindMetaClass(5904u), nullptr);
}

TEST(xResourceUniqueIdTest, OnlyVersionOneLoads)
{
    xCResourceUniqueId oSaved;
    oSaved.SetupNew(xCResourceRef(xCTStr<char>("Levels"), xCTStr<char>("hall.level.xt"), nullptr));
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSaved.Serialize(oSaver, ""));
    ASSERT_EQ(oSaver.GetTokens()[0].m_u64Value, 1u);
    // Version 1 passes through the same token copying as a control, so that 0 and 2 can fail
    // through their version alone.
    for (unsigned uVersion : {1u, 0u, 2u})
    {
        xCTestRecordSerializer::xSToken oVersion = oSaver.GetTokens()[0];
        oVersion.m_u64Value = uVersion;
        xCTestRecordSerializer oDamaged(false);
        oDamaged.Add(oVersion);
        for (std::size_t i = 1; i < oSaver.GetTokens().size(); ++i)
            oDamaged.Add(oSaver.GetTokens()[i]);
        // A new capture in each pass keeps the message of one version from answering for the next.
        xCLogCapture oLog;
        xCResourceUniqueId oLoaded;
        EXPECT_EQ(oLoaded.Serialize(oDamaged, ""), uVersion == 1) << uVersion;
        EXPECT_EQ(oLoaded.m_oId == oSaved.m_oId, uVersion == 1) << uVersion;
        EXPECT_EQ(oLog.Has("unknown version " + std::to_string(uVersion) + " of a resource unique id, not loaded"),
                  uVersion != 1)
            << uVersion;
    }
}
