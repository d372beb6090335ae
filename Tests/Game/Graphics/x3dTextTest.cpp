// The 3-D text component and the objects that show it: building, placing
// and centring, the generated material, texts set before registration,
// empty texts, hiding before the build, old stored forms, facing the view
// camera from the main scheduler, short names and the edition note.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Graphics/x3dTextGo.h"
#include "Common/Game/Graphics/xEditionNoteGo.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Tests/Game/Graphics/xGraphicsSceneTestSupport.h"
#include "Tests/Game/Graphics/xOldFormTestSupport.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestLocalText.h"
#include "Tests/Support/xTestMath.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

namespace
{
// Scene fixture for texts whose fonts and sentences are made by the test itself. Fonts are loaded
// from descriptors under a resource name, sentences are written as cooked files below the test
// root, and TearDown removes both from their libraries.
class x3dTextTest : public xCGraphicsSceneTest
{
protected:
    void TearDown() override
    {
        // The order matters: the levels' texts refer to the fonts, so they go first, then the
        // fixture's own references. The libraries are flushed when neither holds a font any more,
        // and the base class comes last.
        StopAndRemoveLevels();
        m_vpFonts.clear();
        g_oFontLibrary.FlushFileResources();
        g_oLocalTextLibrary.FlushFileResources();
        xCGraphicsSceneTest::TearDown();
    }

    // A font of the archive with cells of line height side by side, one per letter.
    xCResourceRef NewFont(char const* name, unsigned lineHeight)
    {
        xCResourceRef const oRef("Geo"_xs, xCTStr<char>(name), xCTRegisterClass<xCFont>::MetaClass());
        xCTResourcePtr<xCFont> pFont = xCFont::Request(oRef, xCRscRequest::Default);
        // Whatever the request has loaded under this name is dropped, so that the generated font
        // can take its place.
        pFont->Unload();
        int const iCell = int(lineHeight);
        // With a line height of 32 the 26 letters take 26 * 32 = 832 texels of the 1024 wide page.
        // Only a to z have glyphs, so built texts should keep to those letters.
        EXPECT_TRUE(xLoadTestFont(*pFont,
                                  xTestFontDescriptor(lineHeight, lineHeight,
                                                      xMonospaceGlyphs(xCodeRange('a', 'z'), iCell, iCell, iCell, 0, 0)),
                                  xCUInt2(1024, 1024)));
        // Holds the font until TearDown, so it does not depend on a text to stay referenced.
        m_vpFonts.push_back(pFont);
        return oRef;
    }
    // Adds a text object to the level with its fields set directly, so nothing is built yet. Call
    // it before the level is registered: NewFont unloads and reloads "cells.fnt" on each call,
    // also for texts already added.
    xC3dTextGo& AddText(char const* text, xCVec3 const& pos, bool facing = false)
    {
        xC3dTextGo& rText = Add(new xC3dTextGo());
        rText.GrabText().m_rrFont = NewFont("cells.fnt", 32);
        rText.GrabText().m_sText = xCTStr<char>(text);
        rText.SetInitialPos(pos);
        rText.SetFaceCamera(facing);
        return rText;
    }
    // The world point the text's box is centred on.
    static xCVec3 Centre(xCGoCpt3dText const& text)
    {
        xCOBox3 oBox;
        text.GetWorldOBox(oBox);
        // The middle of the box in its own space, taken to the world by the box's transform; this
        // stays right for turned and scaled texts.
        return oBox.m_m4Transform.TransformPoint((oBox.m_b3Box.m_v3Min + oBox.m_b3Box.m_v3Max) * 0.5f);
    }

    // Every class of the object's line at its version, the object's own at the minor.
    static void OldClassInfos(xCTestRecordSerializer& loader, xIMetaClass const* object, xUInt16 minor)
    {
        // Walks from the object's class up to the root, so that the loader finds a version for
        // each base class too.
        for (xIMetaClass const* pClass = object; pClass; pClass = pClass->GetSuperClass())
            loader.AddLoadedClassInfo(pClass->GetId(), pClass->GetName(),
                                      xSClassInfo(pClass->GetVersion().GetMajor(), pClass->GetVersion().GetMinor()));
        // The loop has already entered this class at its current version; the later entry puts it
        // at major 1 and the minor under test.
        loader.AddLoadedClassInfo(object->GetId(), object->GetName(), xSClassInfo(1, minor));
    }

    // A localised text "Geo/Texts~G3DT.xls" of the kind G3DT in English, cooked
    // with its identifiers, English sentences and raw texts.
    static constexpr char c_szSentences[] = "Texts~G3DT.xls";
    // Both lists go by row: the first identifier belongs to the first sentence, so they need the
    // same length. Call it before the texts are registered, since that is when they look up their
    // sentence.
    void NewSentences(std::initializer_list<char const*> ids, std::initializer_list<char const*> english)
    {
        // Kinds outlive a single test, so the kind is added only once; the language is set every
        // time.
        if (!xLocal::IsKindExisting("G3DT"_xs))
            xLocal::AddKind("G3DT"_xs, xSLanguage::eEnglish);
        xLocal::ChangeKindCurrentLanguage("G3DT"_xs, xSLanguage::eEnglish);
        MakeRootFile(std::string("Geo/") + c_szSentences, "sheet");
        std::string const sCooked = m_sRoot + "_Cooking/Geo/" + c_szSentences + ".LocalText.gen";
        // The file is made through the fixture first and then filled by its full path. The
        // identifiers go into the file itself, the sentences into its ".EN" and ".RAW" companions.
        MakeRootFile(std::string("_Cooking/Geo/") + c_szSentences + ".LocalText.gen");
        xTestWriteSentences(sCooked, ids);
        xTestWriteSentences(sCooked + ".EN", english);
        xTestWriteSentences(sCooked + ".RAW", english);
    }

    std::vector<xCTResourcePtr<xCFont>> m_vpFonts;
};
} // namespace

TEST_F(x3dTextTest, SetMatrixScalesToTheSizeAndCentresPlusTheOffset)
{
    xC3dTextGo& rText = AddText("abcdefghij", xCVec3::Null);
    rText.GrabText().m_fSize = 0.5f;
    rText.GrabText().m_v3Offset = xCVec3(0.0f, 0.0f, 7.0f);
    Start();
    xCGoCpt3dText& rCpt = rText.GrabText();
    ASSERT_TRUE(rCpt.IsBuilt());
    xCBox3 const& rLocal = rCpt.GetGraphicObject().GetLocalBounds();
    // Ten letters of 32 by 32 in one line: 320 wide and 32 high, still in the font's units.
    EXPECT_EQ(rLocal.m_v3Max.m_fX - rLocal.m_v3Min.m_fX, 320.0f);
    EXPECT_EQ(rLocal.m_v3Max.m_fY - rLocal.m_v3Min.m_fY, 32.0f);

    rCpt.SetMatrix(xCMatrix4::Identity);
    xCMatrix4 const& rMatrix = rCpt.GetNode().GetLocalMatrix();
    // The scale is the size over the line height, 0.5 / 32 = 1 / 64, and is the same on all three
    // axes.
    for (unsigned uRow = 0; uRow < 3; ++uRow)
        EXPECT_FLOAT_EQ(rMatrix.GetRow(uRow).GetNorm(), 1.0f / 64.0f) << uRow;
    // Scaled, the text is 320 / 64 = 5 wide and 0.5 high. It starts at its left edge and runs down
    // from its origin, so centring moves it by -2.5 and +0.25. The offset of 7 is added in world
    // units, not scaled.
    ExpectVecNear(rMatrix.GetTranslation(), xCVec3(-2.5f, 0.25f, 7.0f));
    ExpectVecNear(Centre(rCpt), xCVec3(0.0f, 0.0f, 7.0f));

    // The generated material: blended, self-lit, the font's page as its diffuse.
    xCMaterial const& rMaterial = *rCpt.GetMaterial();
    EXPECT_EQ(rMaterial.GetAlphaMode(), xCMaterial::AlphaMode::Blend);
    EXPECT_TRUE(rMaterial.m_bSelfIlluminated);
    EXPECT_NE(rMaterial.GetParams()._FindParam(xCGfxId("u_diffuse")), nullptr);
    EXPECT_EQ(rCpt.GetMeshBuffer()->GetStreamMask(), 31u);
}

TEST_F(x3dTextTest, AFontWithoutLineHeightLeavesTheMatrix)
{
    xC3dTextGo& rText = AddText("ab", xCVec3(1.0f, 2.0f, 3.0f));
    // Replaces the font set by AddText. A line height of 0 leaves no scale to compute from the
    // text's size.
    rText.GrabText().m_rrFont = NewFont("flat.fnt", 0);
    Start();
    ASSERT_TRUE(rText.GrabText().IsBuilt());
    // A copy and not a reference, as SetMatrix works on the very matrix that is compared.
    xCMatrix4 const oBefore = rText.GetText().GetNode().GetLocalMatrix();
    rText.GrabText().SetMatrix(xCMatrix4::Identity);
    EXPECT_EQ(rText.GetText().GetNode().GetLocalMatrix().GetTranslation(), oBefore.GetTranslation());
    // Dividing the size by 0 would put an infinite or undefined number into the rows, which a look
    // at the translation alone would miss.
    EXPECT_TRUE(std::isfinite(rText.GetText().GetNode().GetLocalMatrix().GetRow(0).m_fX));
}

TEST_F(x3dTextTest, TextsBeforeRegistrationEmptyTextsAndHiddenTexts)
{
    xC3dTextGo& rLater = AddText("", xCVec3::Null);
    // Without a scene the text is only kept; registering the level below builds it with "abc".
    rLater.GrabText().UpdateText("abc"_xs);
    EXPECT_FALSE(rLater.GetText().IsBuilt()) << "unregistered: only stored";
    xC3dTextGo& rEmpty = AddText("", xCVec3(1.0f, 2.0f, 3.0f));
    xC3dTextGo& rHidden = AddText("abc", xCVec3::Null);
    rHidden.GrabText().SetVisible(false);
    // Registered, not started: the start shows objects by their own flag.
    m_pScene->AddLevel(*m_pLevel, true);
    // Checked between AddLevel and GameStart, because the start sets the visibility again from the
    // object's flag, which is still on.
    ASSERT_TRUE(rHidden.GetText().IsBuilt());
    EXPECT_FALSE(rHidden.GetText().GetNode().IsVisible()) << "hidden before it was built, it is built hidden";
    m_pScene->GameStart();
    EXPECT_TRUE(rLater.GetText().IsBuilt());
    EXPECT_STREQ(rLater.GetText().GetText().Sz(), "abc");

    // An empty text builds nothing; its boxes are 0.5 wide around the owner.
    EXPECT_FALSE(rEmpty.GetText().IsBuilt());
    // Hiding and placing have to work without a node, since nothing was built for this text.
    rEmpty.Sc_Hide();
    rEmpty.GrabText().SetMatrix(xCMatrix4::Identity);
    xCBox3 oBox;
    rEmpty.GetText().GetWorldBox(oBox);
    // Half of 0.5 to each side of the owner at (1, 2, 3), so x runs from 0.75 to 1.25. The
    // identity matrix given above does not move the box to the origin.
    EXPECT_EQ(oBox.m_v3Min, xCVec3(0.75f, 1.75f, 2.75f));
    EXPECT_EQ(oBox.m_v3Max, xCVec3(1.25f, 2.25f, 3.25f));
    xCOBox3 oOBox;
    rEmpty.GetWorldOBox(oOBox);
    EXPECT_EQ(oOBox.m_b3Box.m_v3Max, xCVec3(1.25f, 2.25f, 3.25f));

    rHidden.Sc_Hide();
    EXPECT_FALSE(rHidden.GetText().GetNode().IsVisible());
    rHidden.Sc_Show();
    EXPECT_TRUE(rHidden.GetText().GetNode().IsVisible());

    // Rewritten while built: built again with the new text; emptied: unbuilt.
    rLater.Sc_SetText("abcd");
    EXPECT_TRUE(rLater.GetText().IsBuilt());
    // Four letters with four vertices each. The earlier "abc" would give 12, so 16 shows that the
    // mesh was really rebuilt.
    EXPECT_EQ(rLater.GetText().GetMeshBuffer()->GetTriMesh().GetNbVertices(), 16u);
    rLater.Sc_SetText("");
    EXPECT_FALSE(rLater.GetText().IsBuilt());
}

TEST_F(x3dTextTest, ASentenceSetShowsInPlaceOfTheStoredText)
{
    NewSentences({"GREET", "LEAVE"}, {"hello", "bye"});
    // Stored before registration; registered, the sentence shows unless it
    // names no row of its text.
    struct
    {
        // Null leaves the sentence unset; "NOSUCH" names a row that does not exist. Both fall back
        // to the stored text.
        char const* m_szId;
        char const* m_szShown;
    } const aCases[] = {{"GREET", "hello"}, {"LEAVE", "bye"}, {"NOSUCH", "abc"}, {nullptr, "abc"}};
    std::vector<xC3dTextGo*> vpTexts;
    for (auto const& rCase : aCases)
    {
        xC3dTextGo& rText = AddText("", xCVec3::Null);
        if (rCase.m_szId)
            rText.GrabText().m_oSentence.Set("Geo"_xs, xCTStr<char>(c_szSentences), xCTStr<char>(rCase.m_szId));
        // Stored in every case, also when a sentence will be shown in its place.
        rText.GrabText().UpdateText("abc"_xs);
        EXPECT_FALSE(rText.GetText().IsBuilt()) << "unregistered: only stored";
        vpTexts.push_back(&rText);
    }
    Start();
    for (size_t i = 0; i < vpTexts.size(); ++i)
    {
        xCGoCpt3dText const& rCpt = vpTexts[i]->GetText();
        // m_sText keeps what was stored, while GetText gives what is shown; the sentence never
        // overwrites the stored text.
        EXPECT_STREQ(rCpt.m_sText.Sz(), "abc") << i;
        EXPECT_STREQ(xCTString<char>(rCpt.GetText()).Sz(), aCases[i].m_szShown) << i;
        ASSERT_TRUE(rCpt.IsBuilt()) << i;
        // The mesh is made from the shown text: "hello" gives 20 vertices. "bye" and "abc" both
        // give 12, so for those the comparison above has to tell them apart.
        EXPECT_EQ(rCpt.GetMeshBuffer()->GetTriMesh().GetNbVertices(), 4 * std::strlen(aCases[i].m_szShown)) << i;
    }
    // Rewritten while built, a text with a sentence still shows the sentence.
    vpTexts[0]->GrabText().UpdateText("abcd"_xs);
    // Still the 5 letters of "hello", 20 vertices; the new text "abcd" would give 16.
    EXPECT_EQ(vpTexts[0]->GetText().GetMeshBuffer()->GetTriMesh().GetNbVertices(), 20u);
}

TEST_F(x3dTextTest, OldComponentFilesLackTheNewerFields)
{
    xCGoCpt3dText oSource;
    oSource.m_sText = "old"_xs;
    oSource.m_fSize = 2.0f;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vAll = oSaver.GetValues();
    // The tokens of the material, the sentence and the offset, last to first.
    xCTestRecordSerializer oMaterial(true), oSentence(true), oOffset(true);
    // Each newer field is saved alone just to count its tokens, so the test does not depend on how
    // many tokens a field takes.
    oSource.m_rrMaterial.Serialize(oMaterial, nullptr);
    oSource.m_oSentence.Serialize(oSentence, nullptr);
    oSource.m_v3Offset.Serialize(oOffset, nullptr);
    // Each count holds the tokens added from that minor on: the offset came with 3, the sentence
    // with 2, the material with 1. A file of minor 1 therefore lacks uSince2 tokens, one of minor
    // 0 lacks uSince1, and one of minor 3 lacks none.
    size_t const uSince3 = oOffset.GetValues().size();
    size_t const uSince2 = uSince3 + oSentence.GetValues().size();
    size_t const uSince1 = uSince2 + oMaterial.GetValues().size();
    struct
    {
        xUInt16 m_uMinor;
        size_t m_uDropped;
    } const aCases[] = {{1, uSince2}, {0, uSince1}, {3, 0}};
    for (auto const& rCase : aCases)
    {
        xCTestRecordSerializer oOld(false);
        ASSERT_TRUE(oOld.PushLoadInfo());
        OldClassInfos(oOld, xCTRegisterClass<xCGoCpt3dText>::MetaClass(), rCase.m_uMinor);
        // Cuts the newer fields off the end, which works because they are stored last and in the
        // order of their minors. A new field must be appended after the offset and counted here.
        for (size_t i = 0; i + rCase.m_uDropped < vAll.size(); ++i)
            oOld.Add(vAll[i]);
        xCGoCpt3dText oLoaded;
        // A mark that differs from the saved null offset: it survives when the offset is not read
        // and is overwritten at minor 3.
        oLoaded.m_v3Offset = xCVec3(9.0f, 9.0f, 9.0f);
        ASSERT_TRUE(oLoaded.Serialize(oOld)) << rCase.m_uMinor;
        // Tokens left over would mean that the loader skipped a field this version does have.
        EXPECT_TRUE(oOld.IsAtEnd()) << rCase.m_uMinor;
        EXPECT_STREQ(oLoaded.m_sText.Sz(), "old");
        EXPECT_EQ(oLoaded.m_fSize, 2.0f);
        EXPECT_EQ(oLoaded.m_v3Offset, rCase.m_uMinor >= 3 ? xCVec3::Null : xCVec3(9.0f, 9.0f, 9.0f));
    }
}

TEST_F(x3dTextTest, FacingTextsTakeTheViewCameraAtTheMainStep)
{
    // A camera turned 30 degrees about y.
    float const fAngle = 3.14159265f / 6.0f;
    xCCamera& rCamera = m_oGame.GrabCamera();
    rCamera.SetPos(xCVec3(0.0f, 2.0f, 5.0f));
    rCamera.SetRequiredUp(xCVec3(0.0f, 1.0f, 0.0f));
    // The target is one unit away at the camera's own height, in direction (-0.5, 0, -0.866), so
    // the view is turned but not tilted.
    rCamera.SetLookAt(xCVec3(-std::sin(fAngle), 2.0f, 5.0f - std::cos(fAngle)), true);
    xC3dTextGo& rFacing = AddText("abcd", xCVec3(0.0f, 2.0f, 0.0f), true);
    xC3dTextGo& rFixed = AddText("abcd", xCVec3(0.0f, 0.0f, 0.0f));
    Start();
    xCMainScheduler* const pMain = xCTSingleton<xCMainScheduler>::GetInstance();
    ASSERT_NE(pMain, nullptr);
    // Only the facing text needs a step, so the fixed one is on no scheduler.
    EXPECT_EQ(rFacing.GetScheduler(), pMain);
    EXPECT_EQ(rFacing.GetPriority(), 201);
    EXPECT_EQ(rFixed.GetScheduler(), nullptr);

    // Called directly, so the test decides when the text looks at the camera.
    rFacing.StepRun(m_oTime);
    xCMatrix4 oCameraToWorld;
    rCamera.ComputeInvertedViewMatrix(oCameraToWorld);
    // Captures by reference and thus compares with whatever oCameraToWorld holds at the call. The
    // rows are normalized because the box's transform also carries the text's scale.
    auto const ExpectFacing = [&](xCVec3 const& pos) {
        xCOBox3 oBox;
        rFacing.GetWorldOBox(oBox);
        ExpectVecNear(oBox.m_m4Transform.GetRow(0).GetNormalized(), oCameraToWorld.GetRow(0));
        ExpectVecNear(oBox.m_m4Transform.GetRow(2).GetNormalized(), oCameraToWorld.GetRow(2));
        ExpectVecNear(Centre(rFacing.GetText()), pos);
    };
    ExpectFacing(xCVec3(0.0f, 2.0f, 0.0f));
    // Makes sure the expected matrix is really turned, with a first row of (0.866, 0, -0.5);
    // against an unturned one the checks above would prove little.
    ExpectVecNear(oCameraToWorld.GetRow(0), xCVec3(std::cos(fAngle), 0.0f, -std::sin(fAngle)));

    // SetPos at once; the camera at the next step.
    rFacing.SetPos(xCVec3(1.0f, 2.0f, 0.0f));
    // No step has run since SetPos: the position is taken at once, with the orientation from the
    // last step.
    ExpectFacing(xCVec3(1.0f, 2.0f, 0.0f));
    rCamera.SetLookAt(xCVec3(0.0f, 2.0f, 4.0f), true);
    // oCameraToWorld is still the old matrix here, so this shows that the text has not yet
    // followed the camera. Recomputing the matrix before this line would break the check.
    ExpectFacing(xCVec3(1.0f, 2.0f, 0.0f));
    rCamera.ComputeInvertedViewMatrix(oCameraToWorld);
    // Now the text takes the new view, straight along -z, and stays centred on its position.
    rFacing.StepRun(m_oTime);
    ExpectFacing(xCVec3(1.0f, 2.0f, 0.0f));

    // A fixed text follows SetPos and SetRot at once.
    xCQuaternion const qTurn(0.0f, 0.70710678f, 0.0f, 0.70710678f);
    rFixed.SetPos(xCVec3(0.0f, 0.0f, 3.0f));
    rFixed.SetRot(qTurn);
    ExpectVecNear(Centre(rFixed.GetText()), xCVec3(0.0f, 0.0f, 3.0f));
    xCMatrix4 oTurn = xCMatrix4::Identity;
    oTurn.SetOrientation(qTurn);
    xCOBox3 oBox;
    rFixed.GetWorldOBox(oBox);
    // A fixed text takes its orientation from its own rotation; the camera plays no part.
    ExpectVecNear(oBox.m_m4Transform.GetRow(0).GetNormalized(), oTurn.GetRow(0));

    // Unregistered, the facing text leaves the main scheduler.
    m_pScene->GameStop();
    // Removing a level changes the list, so the first one is fetched anew each time. The objects
    // outlive the removal, as rFacing is still read below.
    while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
        m_pScene->RemoveLevel(*pLevel);
    EXPECT_EQ(rFacing.GetScheduler(), nullptr);
}

TEST_F(x3dTextTest, ShortNamesAndStoredForms)
{
    xC3dTextGo& rText = AddText("", xCVec3::Null);
    xCTString<char> sName, sOwn;
    rText.BuildShortName(sName);
    // The qualified call passes by the text's override and gives the name of the base object to
    // compare with.
    rText.xCPosRotGo::BuildShortName(sOwn);
    EXPECT_STREQ(sName.Sz(), sOwn.Sz()) << "an empty text: the object's own";
    rText.Sc_SetText("two\nlines");
    rText.BuildShortName(sName);
    // The line break becomes a space, so the name fits on one line.
    EXPECT_STREQ(sName.Sz(), "two lines");

    // Minor 0 reads two bools after the component and keeps the second.
    rText.SetFaceCamera(true);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(rText.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vValues = oSaver.GetValues();
    xCTestRecordSerializer oOld(false);
    xTestOldClassVersions(oOld,
                          {xCTRegisterClass<xC3dTextGo>::MetaClass(), xCTRegisterClass<xCGoCpt3dText>::MetaClass()},
                          xC3dTextGo::c_u32MetaClassId, 0);
    // Leaves out the last token, the single facing flag of the current form, to make room for the
    // two older bools.
    for (size_t i = 0; i + 1 < vValues.size(); ++i)
        oOld.Add(vValues[i]);
    // The two bools differ on purpose: if the first were kept, IsFacingCamera would be false
    // below.
    oOld.AddBool(false);
    oOld.AddBool(true);
    xC3dTextGo oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oOld));
    EXPECT_TRUE(oOld.IsAtEnd());
    EXPECT_TRUE(oLoaded.IsFacingCamera());
    EXPECT_STREQ(oLoaded.GetText().m_sText.Sz(), "two\nlines");

    // A note keeps its link and description.
    xCEditionNoteGo oNote;
    oNote.m_sUrl = "http://notes/level1"_xs;
    oNote.m_sDescription = "door sticks"_xs;
    oNote.m_b3dTextVisible = false;
    oNote.SetFaceCamera(true);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oNote);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* pCopied = dynamic_cast<xCEditionNoteGo const*>(pCopy);
        ASSERT_NE(pCopied, nullptr);
        // Both copies are checked field by field, since the text and the binary form are read
        // separately.
        EXPECT_STREQ(pCopied->m_sUrl.Sz(), "http://notes/level1");
        EXPECT_STREQ(pCopied->m_sDescription.Sz(), "door sticks");
        EXPECT_FALSE(pCopied->m_b3dTextVisible);
        EXPECT_TRUE(pCopied->IsFacingCamera());
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST_F(x3dTextTest, NotesFaceTheCameraAndASentenceThatFailsIsReported)
{
    xCEditionNoteGo& rNote = Add(new xCEditionNoteGo());
    rNote.GrabText().m_rrFont = NewFont("cells.fnt", 32);
    rNote.GrabText().m_sText = "note"_xs;
    rNote.SetInitialPos(xCVec3(4.0f, 0.0f, 0.0f));
    rNote.SetFaceCamera(true);
    Start();
    // A note that faces the camera is scheduled just like a plain text object.
    EXPECT_NE(rNote.GetScheduler(), nullptr);
    rNote.StepRun(m_oTime);
    // Turning to the camera happens about the text's centre, so the step must not shift the note.
    ExpectVecNear(Centre(rNote.GrabText()), xCVec3(4.0f, 0.0f, 0.0f));

    xCGoCpt3dText oText;
    // The test makes no such file, so the lookup of the sentence has to fail.
    oText.m_oSentence.Set("Geo"_xs, "missing.xls"_xs, "HELLO"_xs);
    xCGameReport oReport;
    // The component is checked on its own, without an owner or a scene.
    oText.GameCheck(xSGameCheck::ePreStart, oReport);
    ASSERT_EQ(oReport.GetEntries().GetCount(), 1u);
    std::string const sEntry = oReport.GetEntries()[0]->GetText().Sz();
    // A find at position 0 only, so the entry has to begin with this word and not merely contain
    // it.
    EXPECT_EQ(sEntry.rfind("Text ", 0), 0u) << sEntry;
    EXPECT_NE(sEntry.find(" error : Local text resource file"), std::string::npos) << sEntry;
    m_pScene->GameStop();
    while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
        m_pScene->RemoveLevel(*pLevel);
    // Leaving the scene must also take the note off its scheduler, or it would go on being
    // stepped.
    EXPECT_EQ(rNote.GetScheduler(), nullptr);
}
