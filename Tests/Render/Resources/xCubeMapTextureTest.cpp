// Cube maps: the "*.cmap" file with faces relative to its folder, missing
// keys, face paths that would leave the archive, the stored form of the
// faces, the printed handle and installation.
#include "Common/Render/Resources/xCubeMapTexture.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Fixture with an archive "Sky" on disk whose folder Day holds six face files. The managers and
// libraries it works with are global, so TearDown has to empty them or the next test would find
// this one's cube maps and archives.
class xCubeMapTextureTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        // The base comes first: Path and MakeFile below need the test folder.
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        std::filesystem::create_directories(Path("Sky/Day"));
        // The files hold the word "source", not picture data. The tests look at names, requests
        // and handles of the faces, not at their pixels.
        for (char const* pFace : {"px", "nx", "py", "ny", "pz", "nz"})
            MakeFile(std::string("Sky/Day/") + pFace + ".png", "source");
    }
    void TearDown() override
    {
        // Cube maps hold their faces: they go first.
        g_oLibraryManager.FlushPendingResources(true);
        // This order matters: cube maps, then textures, then the archives they were requested
        // from, and last the folder on disk.
        g_oCCubeMapTextureLibrary.Clear();
        g_oTextureLibrary.Clear();
        m_oArchives.ShutDown();
        xCTestFolder::TearDown();
    }
    // Writes the cube map, scans the archives and loads it from its file.
    xCTResourcePtr<xCCubeMapTexture> Load(std::string const& maps)
    {
        // Callers pass the key lines alone; the section header is put in front here. The file has
        // to exist before the scan two lines below.
        MakeFile("Sky/Day/day.cmap", "[Maps]\n" + maps);
        m_oArchives.Init(xCTStr<char>(m_sRoot.c_str()));
        m_oArchives._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(m_oArchives);
        // Cube maps load cooked by default: read the ini file itself.
        return xCCubeMapTexture::Request(xCResourceRef("Sky"_xs, "Day/day.cmap"_xs, nullptr),
                                         xCRscRequest(xCRscRequest::eNoCooking));
    }
    // Writes the first count keys in face order, so Faces(2) gives "Map0=px.png" and
    // "Map1=nx.png". The count must not pass 6, the size of the table. A line has 12 characters
    // with its line break, which the test of refused paths relies on.
    static std::string Faces(unsigned count)
    {
        char const* const apFaces[] = {"px", "nx", "py", "ny", "pz", "nz"};
        std::string sText;
        for (unsigned i = 0; i < count; ++i)
            sText += "Map" + std::to_string(i) + "=" + apFaces[i] + ".png\n";
        return sText;
    }

    // A reference to the global manager, not one per test: what Init sets up here stays until
    // ShutDown.
    xCArchiveManager& m_oArchives = g_oArchiveManager;
};
} // namespace

TEST_F(xCubeMapTextureTest, FacesAreNamedInTheCubeMapsFolderOfItsArchive)
{
    xCTResourcePtr<xCCubeMapTexture> pCube = Load(Faces(6));
    ASSERT_FALSE(pCube.IsNull());
    EXPECT_FALSE(pCube->IsDefaultContent());
    // The file says "px.png", but the cube map lies in Day, so the stream becomes "Day/px.png"
    // within the archive "Sky".
    char const* const apFaces[] = {"Day/px.png", "Day/nx.png", "Day/py.png", "Day/ny.png", "Day/pz.png", "Day/nz.png"};
    for (unsigned i = 0; i < xCCubeMapTexture::c_uFaceCount; ++i)
    {
        SCOPED_TRACE(i);
        xCTexture const* const pFace = pCube->GetFace(i).Get();
        ASSERT_NE(pFace, nullptr);
        EXPECT_EQ(pFace->GetArchiveId(), "Sky"_xs);
        EXPECT_EQ(pFace->GetStreamId(), xCTStr<char>(apFaces[i]));
        // The cube upload needs the faces' pixels in main memory.
        EXPECT_EQ(pFace->GetRequest(), xCCubeMapTexture::c_oFaceRequest);
    }
    xCTString<char> sText;
    // The handle itself is formatted, and the result lists the stream names of the faces in index
    // order.
    xStringBlindFormat(sText, "{0}", pCube);
    EXPECT_EQ(sText, "CubeMap[Day/px.png, Day/nx.png, Day/py.png, Day/ny.png, Day/pz.png, Day/nz.png]"_xs);

    // Unloading lets go of the faces although pCube still refers to the cube map.
    pCube->Unload();
    EXPECT_TRUE(pCube->GetFace(0).IsNull());
}

TEST_F(xCubeMapTextureTest, MissingKeyKeepsTheFacesBeforeItAndFails)
{
    xCLogCapture oLog;
    xCTResourcePtr<xCCubeMapTexture> pCube = Load(Faces(5));
    ASSERT_FALSE(pCube.IsNull());
    // One missing key makes the whole cube map count as default content, yet faces 0 to 4, read
    // before the gap, stay in place. Code that uses a cube map can therefore meet a mix of set and
    // null faces.
    EXPECT_TRUE(pCube->IsDefaultContent());
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_FALSE(pCube->GetFace(i).IsNull()) << i;
    EXPECT_TRUE(pCube->GetFace(5).IsNull());
    // The message carries the full path of the file, the key and the section, so a change of its
    // wording breaks this check.
    EXPECT_TRUE(oLog.Has("\"" + Path("Sky/Day/day.cmap") + "\": no key Map5 in section Maps"));
}

TEST_F(xCubeMapTextureTest, FacePathsThatLeaveTheArchiveAreRefused)
{
    // Covers absolute paths, climbing with "..", drive letters, backslashes and an empty value.
    // Rising above the cube map's own folder is enough for a refusal: seen from Day,
    // "../Night/px.png" would name a folder next to it inside Sky. "a/../../px.png" goes down one
    // step and up two, so looking at the first part of a path does not suffice.
    for (char const* pValue : {"/etc/passwd", "../Night/px.png", "a/../../px.png", "C:\\px.png", "..\\px.png", ""})
    {
        SCOPED_TRACE(pValue);
        xCLogCapture oLog;
        // Cutting 12 characters from Faces(6) removes its "Map0=px.png" line, and the bad value
        // takes that place. The other five keys stay valid, so the failure comes from face 0.
        xCTResourcePtr<xCCubeMapTexture> pCube = Load(std::string("Map0=") + pValue + "\n" + Faces(6).substr(12));
        ASSERT_FALSE(pCube.IsNull());
        EXPECT_TRUE(pCube->IsDefaultContent());
        EXPECT_TRUE(pCube->GetFace(0).IsNull());
        EXPECT_FALSE(oLog.GetLines().empty());
        // The next turn writes the same file name again. The handle, the library entry and the
        // archives must go first, or Load could return the cube map of the turn before.
        pCube.Release();
        g_oCCubeMapTextureLibrary.Clear();
        m_oArchives.ShutDown();
    }
}

TEST_F(xCubeMapTextureTest, StoredFacesAreReferencesRequestedAgainOnLoad)
{
    xCTResourcePtr<xCCubeMapTexture> pCube = Load(Faces(6));
    // An empty slot in the middle checks that a null face is stored too and does not shift the
    // faces after it.
    pCube->SetFace(3, xCTResourcePtr<xCTexture>());
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(pCube->Serialize(oSaver));
    // Turns the recorded values round for reading, so the same object serves as saver and loader.
    oSaver.StartLoading();

    xCTResourcePtr<xCCubeMapTexture> pCopy = xCCubeMapTexture::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    // Slot 3 is filled before loading, so the null expected at the end proves that an empty stored
    // face clears the slot. A single texture handle behaves differently: there an empty reference
    // leaves the handle as it was.
    pCopy->SetFace(3, pCube->GetFace(0));
    ASSERT_TRUE(pCopy->Serialize(oSaver));
    EXPECT_TRUE(oSaver.IsAtEnd());
    // Pointers are compared, not contents: requesting a stored reference again must find the
    // texture that pCube still holds.
    for (unsigned i = 0; i < xCCubeMapTexture::c_uFaceCount; ++i)
        EXPECT_EQ(pCopy->GetFace(i).Get(), pCube->GetFace(i).Get()) << i;
    EXPECT_TRUE(pCopy->GetFace(3).IsNull());
}

TEST_F(xCubeMapTextureTest, InstallGoesThroughTheRenderModule)
{
    xRenderTest::xCRecordingRenderModule oModule;
    // The module has to exist before the request, since the request already installs the cube map.
    // That is the first of the two installs counted below; the reinstall is the second.
    xCTResourcePtr<xCCubeMapTexture> pCube = xCCubeMapTexture::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    EXPECT_TRUE(pCube->IsInstalled());
    EXPECT_TRUE(pCube->ReinstallAfterHardwareContextRestored());
    EXPECT_EQ(oModule.Count("InstallCubeMapTexture"), 2u);
    EXPECT_TRUE(pCube->Uninstall());
    EXPECT_EQ(oModule.Count("UninstallCubeMapTexture"), 1u);
}
