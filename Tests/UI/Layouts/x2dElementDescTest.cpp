// The layout element description: rectangles from fractions, the stored
// form at every minor it reads, damaged files, the tree operations, the
// binding of element events, and the windows it builds.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/UI/Layouts/x2dElementClass.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/Layouts/x2dElementEditionParam.h"
#include "Common/UI/Layouts/x2dElemCoord.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRoundTrip.h"
#include "Tests/UI/Layouts/x2dLayoutFixtures.h"
#include "Tests/UI/xUITestDesktop.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// An element whose default aspect ratio is 1.5.
class xCWideDesc : public xC2dElementDesc
{
public:
    // Used when exactly one of the two sizes is 0: the missing one is then worked out from the
    // other with this ratio, as width = height × 1.5 or height = width / 1.5.
    float GetDefaultAspectRatio() const override { return 1.5f; }
};

// Attaches with the answer the test sets and counts what it is told.
class xCTestElementClass : public xI2dElementClass
{
    // Gives the class the id that an element description names in m_u32ElementClassId. Build makes
    // the instance from that id, so a test has no instance to prepare beforehand, which is why the
    // state below is static.
    xMETA_CLASS(xCTestElementClass, xI2dElementClass, 0x7E57C1A5);

public:
    static void StaticConstructor(xCMetaClass&) {}
    int Attach(xC2dElementDesc& element) override
    {
        ms_pAttached = &element;
        // Looks at the first child only, and an element without children counts as built. It
        // records whether the child already had its window at the moment of attaching.
        ms_bChildrenBuilt = element.GetChildCount() == 0 || element.GetChildren()[0]->GetWindow() != nullptr;
        // Build hands this answer on to its caller, and 0 means refusal: the instance is then not
        // kept.
        return ms_iAnswer;
    }
    void OnWindowReplaced() override { ++ms_iReplaced; }

    // Static state outlives a test. A test that changes the answer has to put 1 back, and one that
    // counts replacements must set the counter to 0 first.
    static inline int ms_iAnswer = 1;
    static inline int ms_iReplaced = 0;
    static inline bool ms_bChildrenBuilt = false;
    static inline xC2dElementDesc* ms_pAttached = nullptr;
};
} // namespace

// Stands between two halves of the unnamed namespace, at global scope, and makes the class known
// to the registry so that its id can be resolved.
xREGISTER_CLASS(xCTestElementClass);

namespace
{
// One placement and the rectangle it must give. The rectangles are written as x, y, width, height,
// so {640, 360, 640, 360} is the lower right quarter of a 1280 × 720 parent.
struct xSRectCase
{
    char const* m_szWhat;
    // Chooses the element whose aspect ratio is 1.5; the other rows use a plain description.
    bool m_bWide;
    float m_fPosX, m_fPosY, m_fSizeX, m_fSizeY, m_fPivotX, m_fPivotY;
    // The absolute marks measure against the root in place of the parent. The last flag takes the
    // width as a fraction of the parent's height.
    bool m_bAbsPos, m_bAbsSize, m_bAbsPivot, m_bWidthFromHeight;
    xCIntRect m_oRoot, m_oParent, m_oExpected;
};

TEST(x2dElementDescRect, ComputeLocalRectTable)
{
    float const fNaN = std::numeric_limits<float>::quiet_NaN();
    float const fInf = std::numeric_limits<float>::infinity();
    // Some rows traced. Height from aspect: 0.15 × 1000 = 150, and 150 / 1.5 = 100. Absolute: the
    // size is 0.2 of the root, 384 × 216, while position and pivot are both 0.5 and cancel to 0.
    // Width from the height: 0.5 × 200 = 100. Pivot of the own size: the position (200, 100) less
    // the whole size, 200 × 100, gives (0, 0).
    xSRectCase const aCases[] = {
        {"defaults", false, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, false, false, false, false, {0, 0, 1280, 720},
         {0, 0, 1280, 720}, {640, 360, 640, 360}},
        // 33 × 1.5 = 49.5 is truncated, not rounded.
        {"width from aspect", true, 0, 0, 0.0f, 0.1f, 0, 0, false, false, false, false, {0, 0, 1000, 330},
         {0, 0, 1000, 330}, {0, 0, 49, 33}},
        {"height from aspect", true, 0, 0, 0.15f, 0.0f, 0, 0, false, false, false, false, {0, 0, 1000, 330},
         {0, 0, 1000, 330}, {0, 0, 150, 100}},
        {"absolute everything", false, 0.5f, 0.5f, 0.2f, 0.2f, 0.5f, 0.5f, true, true, true, false,
         {0, 0, 1920, 1080}, {0, 0, 300, 200}, {0, 0, 384, 216}},
        {"width from the height", false, 0, 0, 0.5f, 0.25f, 0, 0, false, false, false, true, {0, 0, 800, 600},
         {0, 0, 400, 200}, {0, 0, 100, 50}},
        {"pivot of the own size", false, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, false, false, false, false,
         {0, 0, 800, 600}, {0, 0, 400, 200}, {0, 0, 200, 100}},
        {"both sizes zero", false, 0.25f, 0.25f, 0, 0, 0, 0, false, false, false, false, {0, 0, 800, 600},
         {0, 0, 400, 200}, {100, 50, 0, 0}},
        // Damaged placements give 0, never an undefined conversion.
        {"not finite", false, fNaN, fInf, fNaN, 0.5f, 0, fNaN, false, false, false, false, {0, 0, 800, 600},
         {0, 0, 400, 200}, {0, 0, 0, 100}},
    };
    for (xSRectCase const& c : aCases)
    {
        // Both descriptions are made anew for each row, so nothing carries over; the reference
        // then lets the same lines fill whichever one the row asks for.
        xCWideDesc oWide;
        xC2dElementDesc oPlain;
        xC2dElementDesc& d = c.m_bWide ? oWide : oPlain;
        d.m_fPosX = c.m_fPosX;
        d.m_fPosY = c.m_fPosY;
        d.m_fSizeX = c.m_fSizeX;
        d.m_fSizeY = c.m_fSizeY;
        d.m_fPivotX = c.m_fPivotX;
        d.m_fPivotY = c.m_fPivotY;
        d.m_bAbsPos = c.m_bAbsPos;
        d.m_bAbsSize = c.m_bAbsSize;
        d.m_bAbsPivot = c.m_bAbsPivot;
        d.m_bWidthFromHeight = c.m_bWidthFromHeight;
        xCIntRect oOut;
        d.ComputeLocalRect(c.m_oRoot, c.m_oParent, oOut);
        EXPECT_EQ(oOut, c.m_oExpected) << c.m_szWhat;
    }
}

// The fraction is cut off towards zero and one is added only when it is greater than a half, so
// 12.5 stays 12 while 12.51 gives 13.
TEST(x2dElementDescRect, RoundingTruncatesAndAddsOneAboveAHalf)
{
    struct xSCase
    {
        float m_fIn;
        xInt32 m_iOut;
    };
    // Negative values are only cut off, so -3.7 gives -3. Values without a meaning as an integer
    // give 0, while a finite one that is too large, such as 1e20, stops at the largest 32-bit
    // integer.
    xSCase const aCases[] = {{12.5f, 12}, {12.51f, 13}, {-3.7f, -3}, {0.0f, 0}, {-0.5f, 0},
                             {std::numeric_limits<float>::quiet_NaN(), 0},
                             {std::numeric_limits<float>::infinity(), 0},
                             {1e20f, 2147483647}};
    for (xSCase const& c : aCases)
        EXPECT_EQ(xC2dElementDesc::Round(c.m_fIn), c.m_iOut) << c.m_fIn;
    // The coordinate record rounds the same way, of the root height when absolute.
    xC2dElemCoord oCoord;
    oCoord.m_fX = 0.1f;
    oCoord.m_fY = 0.25f;
    // 0.1 × 125 and 0.25 × 50 are both 12.5, exactly on the half, so both must stay 12. In
    // absolute form the same fractions of the root's height, 1080, give 108 and 270, for x as well
    // as y.
    EXPECT_EQ(oCoord.ComputeLocalCoord({0, 0, 1920, 1080}, {0, 0, 125, 50}), xCInt2(12, 12));
    oCoord.m_bAbsolute = true;
    EXPECT_EQ(oCoord.ComputeLocalCoord({0, 0, 1920, 1080}, {0, 0, 125, 50}), xCInt2(108, 270));
}

// Writes the test layout in both forms, reads each back as a new object, and compares it with the
// original. Parent links are checked separately, since they have to be set up again for the new
// objects.
TEST(x2dElementDescStored, ATreeReadsBackEqualFromTextAndBinary)
{
    xStartReflectionForTests();
    xC2dElementDesc* const pRoot = xBuildTestLayout();
    xSTestRoundTrip const oTrip = xTestRoundTrip(*pRoot);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto* const pLoaded = dynamic_cast<xC2dElementDesc*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        xExpectSameLayout(*pRoot, *pLoaded);
        // Parents are linked after the load.
        ASSERT_EQ(pLoaded->GetChildCount(), 3u);
        xC2dElementDesc* const pGrandChild = pLoaded->GetChildren()[1]->GetChildren()[0];
        EXPECT_EQ(pGrandChild->GetParent(), pLoaded->GetChildren()[1]);
        EXPECT_EQ(pGrandChild->GetRootParent(), pLoaded);
    }
    // The copies were made by the round trip and are given back here, while the original is
    // deleted on its own; the three trees share no objects.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    delete pRoot;

    // The second screen size is left alone on purpose of the check further down: a field that was
    // not set must come back as its default, 2560 × 1440.
    xC2dElementEditionParam oParam;
    oParam.m_u2FirstScreenSize = xCUInt2(640, 360);
    oParam.m_bFlag = true;
    oParam.m_fRatio = 0.5f;
    xSTestRoundTrip const oParamTrip = xTestRoundTrip(oParam);
    auto const* pParam = dynamic_cast<xC2dElementEditionParam const*>(oParamTrip.m_pFromBinary);
    ASSERT_NE(pParam, nullptr);
    EXPECT_EQ(pParam->m_u2FirstScreenSize, xCUInt2(640, 360));
    EXPECT_EQ(pParam->m_u2SecondScreenSize, xCUInt2(2560, 1440));
    EXPECT_TRUE(pParam->m_bFlag);
    EXPECT_EQ(pParam->m_fRatio, 0.5f);
    xTestDestroyObjects({oParamTrip.m_pFromText, oParamTrip.m_pFromBinary});
}

// Saves one description at an old minor and loads it again, in text and in binary. Fields the
// minor knows must return as set, and fields it lacks must hold the value of a new description.
TEST(x2dElementDescStored, OlderMinorsLoadTheirFields)
{
    xStartReflectionForTests();
    struct xSCase
    {
        // The first four members of a row are what goes in: the minor to write, and the flags set
        // on the description before it is saved.
        xUInt16 m_uMinor;
        bool m_bAbsStored, m_bSizeReserved, m_bWidthFromHeight;
        // What the load gives.
        bool m_bAbs, m_bWidthFromHeightLoaded, m_bClips, m_bRotation, m_bClassId, m_bVisible, m_bFade;
    };
    // Neighbouring rows mark where a field begins: clipping is lost at minor 6 and kept at 7, and
    // the fade is lost at 8 and kept at 9. Rotation and class id are missing at 2 and present at
    // 5. Visibility is stored by minor 2, but minor 0 loads as visible although false was set.
    xSCase const aCases[] = {
        // Below minor 6 the absolute flags are forced off, even where minor 5 stored them.
        {5, true, false, false, false, false, false, true, true, false, false},
        {6, true, false, false, true, false, false, true, true, false, false},
        // Up to minor 7 the size reserved flag turns width-from-height on.
        {7, false, true, false, false, true, true, true, true, false, false},
        {8, false, true, false, false, false, true, true, true, false, false},
        {9, false, false, true, false, true, true, true, true, false, true},
        // Minor 0 also holds two integers that are read and dropped.
        {0, true, true, true, false, false, false, false, false, true, false},
        {2, false, false, false, false, false, false, false, false, false, false},
    };
    for (xSCase const& c : aCases)
        for (bool bBinary : {false, true})
        {
            // The fields whose loss is checked get values unlike their defaults, for instance
            // hidden, or a fade of 2, so a field that was not stored can be told from one that
            // was.
            xC2dElementDesc oDesc;
            oDesc.m_sIdentifier = "gauge"_xs;
            oDesc.m_fPosX = 0.25f;
            oDesc.m_fSizeY = 0.125f;
            oDesc.m_fPivotX = 0.5f;
            oDesc.m_fPivotY = 1.0f;
            oDesc.m_bAbsPos = oDesc.m_bAbsSize = c.m_bAbsStored;
            oDesc.m_bSizeReserved = c.m_bSizeReserved;
            oDesc.m_bWidthFromHeight = c.m_bWidthFromHeight;
            oDesc.m_bClipChildren = true;
            oDesc.m_fRotation = 0.5f;
            oDesc.m_u32ElementClassId = 77;
            oDesc.m_bVisible = false;
            oDesc.m_fFadeDuration = 2.0f;
            oDesc.AddChild(*new xC2dElementDesc());
            xC2dElementDesc* pLoaded = nullptr;
            {
                // Holds the class to the old minor for this block only. The copy has to be made
                // inside it, and the closing brace ends the forcing before the next round begins.
                xCTestForcedMinor const oForced(xCTRegisterClass<xC2dElementDesc>::ms_pMetaClass, c.m_uMinor);
                pLoaded = xTestCopyThroughForm(oDesc, bBinary);
            }
            ASSERT_NE(pLoaded, nullptr) << c.m_uMinor << bBinary;
            EXPECT_EQ(pLoaded->m_sIdentifier, "gauge"_xs);
            EXPECT_EQ(pLoaded->m_fPosX, 0.25f);
            EXPECT_EQ(pLoaded->m_fSizeY, 0.125f);
            // Pivots come back through the old alignments too.
            EXPECT_EQ(pLoaded->m_fPivotX, 0.5f) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_fPivotY, 1.0f) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_bAbsPos, c.m_bAbs) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_bAbsSize, c.m_bAbs) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_bWidthFromHeight, c.m_bWidthFromHeightLoaded) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_bClipChildren, c.m_bClips) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_fRotation, c.m_bRotation ? 0.5f : 0.0f) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_u32ElementClassId, c.m_bClassId ? 77u : 0u) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_bVisible, c.m_bVisible) << c.m_uMinor;
            // Below minor 9 the fade is absent from the stored form, so the 2 set above must come
            // back as 0.
            EXPECT_EQ(pLoaded->m_fFadeDuration, c.m_bFade ? 2.0f : 0.0f) << c.m_uMinor;
            // The child list must survive at each minor tried, old ones included.
            EXPECT_EQ(pLoaded->GetChildCount(), 1u);
            delete pLoaded;
        }
}

// Cuts a saved tree short at each possible byte, and in text after whole lines, and expects the
// load to report failure each time instead of accepting part of a tree.
TEST(x2dElementDescStored, EveryTruncationFailsCleanly)
{
    xStartReflectionForTests();
    xC2dElementDesc* const pRoot = xBuildTestLayout();
    xCMemoryBinaryStream oWhole;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(*pRoot, oWhole));
    xCTVector<unsigned char> const& rBytes = oWhole.GetContent();
    // Starts at 0, the empty stream, and stops one byte short of the whole, since the complete
    // form would load.
    for (unsigned uSize = 0; uSize < rBytes.GetCount(); ++uSize)
    {
        xCMemoryBinaryStream oCut;
        oCut.Write(rBytes.GetData(), uSize);
        // A new target for each cut: whatever a failed load has already put into it goes away with
        // it at the end of the round.
        xC2dElementDesc oLoaded;
        EXPECT_FALSE(xISerializable::LoadContentFromBinaryStream(oLoaded, oCut)) << uSize;
    }
    xCMemoryTextStream oText;
    ASSERT_TRUE(xISerializable::SaveContentToTextStream(*pRoot, oText));
    std::vector<std::string> vLines;
    std::string const sText(oText.GetContent().Sz(), oText.GetContent().GetLength());
    for (size_t uStart = 0; uStart < sText.size();)
    {
        // Splits without keeping the line breaks. If no break follows, the rest of the text is the
        // last line. A break at the very end adds no empty line, because the loop then stops:
        // "a\nb\n" gives "a" and "b".
        size_t const uEnd = sText.find('\n', uStart);
        vLines.push_back(sText.substr(uStart, uEnd == std::string::npos ? std::string::npos : uEnd - uStart));
        uStart = uEnd == std::string::npos ? sText.size() : uEnd + 1;
    }
    // Whole lines: the reader is line based.
    for (size_t uCount = 0; uCount + 1 < vLines.size(); ++uCount)
    {
        // With n lines the cuts keep 0 to n - 2 of them, so a text lacking just its last line is
        // not among those that must fail. Comparing uCount + 1 with the size also avoids
        // subtracting from an unsigned 0.
        xCMemoryTextStream oCut;
        for (size_t i = 0; i < uCount; ++i)
            oCut.WriteLine(xCTStr<char>(vLines[i].c_str(), unsigned(vLines[i].size())));
        xC2dElementDesc oLoaded;
        EXPECT_FALSE(xISerializable::LoadContentFromTextStream(oLoaded, oCut)) << uCount;
    }
    delete pRoot;
}

TEST(x2dElementDescStored, TooDeepATreeFailsTheLoad)
{
    xStartReflectionForTests();
    // Tries both sides of the limit: the deepest tree that must still load, and one level more.
    for (unsigned uDepth : {xC2dElementDesc::c_uMaxDepth, xC2dElementDesc::c_uMaxDepth + 1})
    {
        xC2dElementDesc oRoot;
        xC2dElementDesc* pLast = &oRoot;
        // Starts at 1 because the root is itself the first level, so a depth of 3 adds two
        // children, each below the last.
        for (unsigned i = 1; i < uDepth; ++i)
        {
            xC2dElementDesc* const pChild = new xC2dElementDesc();
            pLast->AddChild(*pChild);
            pLast = pChild;
        }
        EXPECT_EQ(oRoot.ComputeDepth(1000), uDepth);
        xCLogCapture oLog;
        xISerializable* pCopy = nullptr;
        bool const bCopied = xISerializable::CloneObject(oRoot, pCopy);
        // The copy must succeed at the limit and fail just past it, and the log line must appear
        // in the second case only.
        EXPECT_EQ(bCopied, uDepth <= xC2dElementDesc::c_uMaxDepth) << uDepth;
        xSLogLine oLine;
        EXPECT_EQ(oLog.Find("nested deeper than 256", oLine), uDepth > xC2dElementDesc::c_uMaxDepth) << uDepth;
        // A refused copy may leave nothing behind, so the pointer is tested first. What exists is
        // destroyed through its own class.
        if (pCopy)
            pCopy->GetMetaClass()->DestroyObject(pCopy);
    }
}

TEST(x2dElementDescRect, TheEditorOutlineIsTheRectangleInDrawingUnitsTurnedAboutItsCentre)
{
    xC2dElementDesc oDesc;
    oDesc.m_fPosX = 0.25f;
    oDesc.m_fPosY = 0.5f;
    oDesc.m_fSizeX = 0.5f;
    oDesc.m_fSizeY = 0.25f;
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo const oInfo;
    xCColor const oCyan(0.0f, 1.0f, 1.0f, 1.0f);
    // In a 400 × 200 parent at (100, 50): (100, 100) 200 × 50, offset by the parent.
    oDesc.DebugDrawSelfLine({0, 0, 800, 600}, {100, 50, 400, 200}, 0, oCyan, 2.0f, oRenderer, oInfo);
    ASSERT_EQ(oRenderer.m_aCalls.size(), 1u);
    xRenderTest::xSDrawCall const& rCall = oRenderer.m_aCalls[0];
    EXPECT_EQ(rCall.m_sName, "Draw2dLineRect");
    // Drawing units are pixels × 0.02 with y pointing up. The corner (100, 100) plus the parent's
    // (100, 50) is (200, 150), which gives (4, -3); the opposite corner (400, 200) gives (8, -4).
    EXPECT_FLOAT_EQ(rCall.GetPoint(0).m_fX, 200.0f * 0.02f);
    EXPECT_FLOAT_EQ(rCall.GetPoint(0).m_fY, -150.0f * 0.02f);
    EXPECT_FLOAT_EQ(rCall.GetPoint(1).m_fX, 400.0f * 0.02f);
    EXPECT_FLOAT_EQ(rCall.GetPoint(1).m_fY, -200.0f * 0.02f);
    EXPECT_EQ(rCall.m_oOpt.m_oColor, oCyan);
    EXPECT_EQ(rCall.m_oOpt.m_fLineWidth, 2.0f);
    // Without a rotation the transform must be exactly the identity, so the points above are
    // already the final ones.
    EXPECT_EQ(rCall.m_oOpt.m_m4Transform, xCMatrix4::Identity);
    // A quarter turn keeps the centre (6, -3.5) where it is.
    oRenderer.Clear();
    oDesc.m_fRotation = 1.5707964f;
    oDesc.DebugDrawSelfLine({0, 0, 800, 600}, {100, 50, 400, 200}, 0, oCyan, 1.0f, oRenderer, oInfo);
    ASSERT_EQ(oRenderer.m_aCalls.size(), 1u);
    xCMatrix4 const& m = oRenderer.m_aCalls[0].m_oOpt.m_m4Transform;
    float const cx = 6.0f, cy = -3.5f;
    // Multiplies the centre as a row vector, with the translation in the fourth row of the matrix.
    // The centre must come out unchanged in both coordinates.
    EXPECT_NEAR(m.m_aafM[0][0] * cx + m.m_aafM[1][0] * cy + m.m_aafM[3][0], cx, 1e-4f);
    EXPECT_NEAR(m.m_aafM[0][1] * cx + m.m_aafM[1][1] * cy + m.m_aafM[3][1], cy, 1e-4f);
    // The cosine of a quarter turn is 0. This excludes the identity, which would also leave the
    // centre where it is and pass the two checks above.
    EXPECT_NEAR(m.m_aafM[0][0], 0.0f, 1e-6f);
}

// The defaults are read when a description is constructed, so the first object keeps its marks
// after the statics change back.
TEST(x2dElementDescRect, NewDescriptionsTakeTheClassWideDefaults)
{
    xC2dElementDesc::ms_bDefaultAbsPos = true;
    xC2dElementDesc::ms_bDefaultAbsSize = true;
    xC2dElementDesc const oAbsolute;
    // Put back before the first expectation, since these statics apply to every description made
    // later in the process.
    xC2dElementDesc::ms_bDefaultAbsPos = false;
    xC2dElementDesc::ms_bDefaultAbsSize = false;
    xC2dElementDesc const oRelative;
    EXPECT_TRUE(oAbsolute.m_bAbsPos && oAbsolute.m_bAbsSize);
    EXPECT_FALSE(oRelative.m_bAbsPos || oRelative.m_bAbsSize);
    // The pivot has its own mark, which the two defaults must leave alone.
    EXPECT_FALSE(oAbsolute.m_bAbsPivot);
}

// ---------------------------------------------------------------------------

struct xSEventLog
{
    // Stores the element the event names, so a check can tell which handler ran as well as for
    // which element, and how often.
    void OnA(xC2dElementEvent& event) { m_vA.push_back(event.m_pElement); }
    void OnB(xC2dElementEvent& event) { m_vB.push_back(event.m_pElement); }
    // The call keeps the address of this log, so the log has to exist whenever an event is raised
    // on an element bound to it.
    xC2dElementDesc::xCElementCall A() { return xC2dElementDesc::xCElementCall(this, &xSEventLog::OnA); }
    xC2dElementDesc::xCElementCall B() { return xC2dElementDesc::xCElementCall(this, &xSEventLog::OnB); }
    std::vector<xC2dElementDesc*> m_vA, m_vB;
};

// The child is allocated here and belongs to the parent once added. The reference stays good until
// the child is deleted or its tree goes.
xC2dElementDesc& Add(xC2dElementDesc& parent, char const* id)
{
    xC2dElementDesc* const pChild = new xC2dElementDesc();
    pChild->m_sIdentifier = xCTStr<char>(id);
    parent.AddChild(*pChild);
    return *pChild;
}

// Covers the rule that the first binding stays: later calls fill gaps and do not replace. Two
// recorders, A and B, show which call an element ended up with.
TEST(x2dElementDescTree, SetCallBindsFirstComersOnly)
{
    xC2dElementDesc oRoot;
    xC2dElementDesc& rPanel = Add(oRoot, "panel");
    xC2dElementDesc& rOk = Add(rPanel, "ok");
    xC2dElementDesc& rOkIcon = Add(rOk, "");
    xC2dElementDesc& rOther = Add(oRoot, "ok");
    xC2dElementDesc& rCancel = Add(oRoot, "cancel");
    xSEventLog oLog;

    // An id binds every element carrying it; recursive binds the free elements below.
    oRoot.SetCall(oLog.A(), "ok"_xs, true);
    // Both elements named "ok" are bound, at different depths. The icon has no name of its own and
    // is bound because it lies below one of them.
    EXPECT_TRUE(rOk.HasCall() && rOkIcon.HasCall() && rOther.HasCall());
    EXPECT_FALSE(oRoot.HasCall() || rPanel.HasCall() || rCancel.HasCall());
    // A blanket binding fills only what is still free.
    oRoot.SetCall(oLog.B(), xCTStr<char>(), true);
    rOkIcon.RaiseEvent(0.5f, 0.5f);
    rCancel.RaiseEvent(0.25f, 0.75f);
    // The icon was taken by A in the first round and so did not go to B; "cancel" was still free
    // and went to B. Each list holds exactly one element, so no event was reported twice.
    EXPECT_EQ(oLog.m_vA, std::vector<xC2dElementDesc*>{&rOkIcon});
    EXPECT_EQ(oLog.m_vB, std::vector<xC2dElementDesc*>{&rCancel});

    // Under a bound root an empty id binds nothing at all.
    xC2dElementDesc oBound;
    xC2dElementDesc& rFree = Add(oBound, "free");
    // Not recursive, so it binds the root alone and leaves its child free. The next call then
    // meets a bound root and goes no further, although the child below it has no call.
    oBound.SetCall(oLog.A(), xCTStr<char>(), false);
    oBound.SetCall(oLog.B(), xCTStr<char>(), true);
    EXPECT_FALSE(rFree.HasCall());
    xC2dElementEvent const oEvent(&rCancel, 0.0f, 0.0f);
    EXPECT_EQ(oEvent.GetId(), "cancel"_xs);
}

// Works through one small tree from start to end. Each edit changes the order or the parents that
// later checks depend on, so the steps cannot be reordered freely.
TEST(x2dElementDescTree, SearchesAndEdits)
{
    xStartReflectionForTests();
    xC2dElementDesc oRoot;
    xC2dElementDesc& rFirst = Add(oRoot, "first");
    xC2dElementDesc& rDeep = Add(rFirst, "target");
    xC2dElementDesc& rDirect = Add(oRoot, "target");
    // A direct child wins over a grandchild under an earlier child.
    EXPECT_EQ(oRoot.FindChildRec("target"_xs), &rDirect);
    EXPECT_EQ(rFirst.FindChildRec("target"_xs), &rDeep);
    // The comparison of names respects case: "Target" does not match "target".
    EXPECT_EQ(oRoot.FindChild("Target"_xs), nullptr);
    EXPECT_EQ(oRoot.FindChildRec("none"_xs), nullptr);

    // The copy goes before the child, deep.
    rDeep.m_fPosX = 0.125f;
    xC2dElementDesc* const pCopy = oRoot.DuplicateChild(rFirst);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(oRoot.GetChildCount(), 3u);
    EXPECT_EQ(oRoot.GetChildren()[0], pCopy);
    EXPECT_EQ(oRoot.GetChildren()[1], &rFirst);
    EXPECT_EQ(pCopy->GetParent(), &oRoot);
    ASSERT_EQ(pCopy->GetChildCount(), 1u);
    // The grandchild has to be a new object with equal values; sharing it would leave two parents
    // holding one child.
    EXPECT_NE(pCopy->GetChildren()[0], &rDeep);
    EXPECT_EQ(pCopy->GetChildren()[0]->m_fPosX, 0.125f);
    EXPECT_EQ(pCopy->GetChildren()[0]->GetParent(), pCopy);
    // rFirst is the parent of rDeep and not its child, so there is nothing to copy and null comes
    // back.
    EXPECT_EQ(rDeep.DuplicateChild(rFirst), nullptr);

    bool bBefore = false;
    // Neither an element itself nor its own child can be dropped onto it; the moves accepted below
    // are between children of one parent.
    EXPECT_FALSE(rFirst.CanDragMove(rFirst, bBefore));
    EXPECT_FALSE(rFirst.CanDragMove(rDeep, bBefore));
    // The flag tells on which side the moved element will land. Moving from index 2 onto index 0
    // goes before the target, and moving from 0 onto 2 goes after it.
    ASSERT_TRUE(pCopy->CanDragMove(rDirect, bBefore));
    EXPECT_TRUE(bBefore);
    ASSERT_TRUE(rDirect.CanDragMove(*pCopy, bBefore));
    EXPECT_FALSE(bBefore);
    // copy, first, direct: moving the copy onto direct puts it right after it.
    rDirect.DragMove(*pCopy);
    EXPECT_EQ(oRoot.GetChildren()[0], &rFirst);
    EXPECT_EQ(oRoot.GetChildren()[1], &rDirect);
    EXPECT_EQ(oRoot.GetChildren()[2], pCopy);
    // ...and moving it back onto first puts it right before it.
    rFirst.DragMove(*pCopy);
    EXPECT_EQ(oRoot.GetChildren()[0], pCopy);

    // The root lies above rDeep, so taking it in would close a loop. The direct parent is refused
    // as well, while rDirect, in another branch, is accepted.
    EXPECT_FALSE(rDeep.CanReparentChild(oRoot));
    EXPECT_FALSE(rDeep.CanReparentChild(rFirst));
    EXPECT_TRUE(rDeep.CanReparentChild(rDirect));
    rDeep.ReparentChild(rDirect);
    EXPECT_EQ(rDirect.GetParent(), &rDeep);
    // Moving takes the element out of its old list as well: the root falls from three children to
    // two, so no child has two owners.
    EXPECT_EQ(oRoot.GetChildCount(), 2u);
    // The copy comes first now: its own "target" is met before the moved one.
    EXPECT_EQ(oRoot.FindChildRec("target"_xs), pCopy->GetChildren()[0]);
    EXPECT_EQ(rDeep.FindChildRec("target"_xs), &rDirect);

    // The class of the new child is chosen by its descriptor, and the child is placed at the end
    // of the list.
    xC2dElementDesc* const pNew = oRoot.NewChild(*xCTRegisterClass<xC2dElementDesc>::ms_pMetaClass);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetParent(), &oRoot);
    EXPECT_EQ(oRoot.GetChildren()[oRoot.GetChildCount() - 1], pNew);
    // Takes the child out and frees it, so pNew must not be used after this line.
    oRoot.DeleteChild(*pNew);
    EXPECT_EQ(oRoot.GetChildCount(), 2u);
    xCTString<char> sName;
    pCopy->BuildShortName(sName);
    // The copy took over the identifier of its source along with the rest. With the identifier
    // emptied, the name of the kind is given instead.
    EXPECT_EQ(sName, "first"_xs);
    pCopy->GetChildren()[0]->m_sIdentifier = xCTStr<char>();
    pCopy->GetChildren()[0]->BuildShortName(sName);
    EXPECT_EQ(sName, "2D Layout"_xs);
}

// ---------------------------------------------------------------------------

class x2dElementDescBuildTest : public xCUITestDesktop
{
};

// Follows one description through its life: build, placement, live changes, immediate and delayed
// destruction, and a stamped instance. The same description is built again each time, so each
// stage has to leave it clean for the next.
TEST_F(x2dElementDescBuildTest, BuildMakesWindowsAndPlacesThem)
{
    xC2dElementDesc oRoot;
    oRoot.m_sIdentifier = "root"_xs;
    oRoot.m_fPosX = oRoot.m_fPosY = 0.0f;
    oRoot.m_fSizeX = oRoot.m_fSizeY = 1.0f;
    oRoot.m_bClipChildren = true;
    oRoot.m_fFadeDuration = 0.5f;
    xC2dElementDesc& rChild = Add(oRoot, "child");
    rChild.m_fPosX = 0.5f;
    rChild.m_fPosY = 0.25f;
    rChild.m_fSizeX = 0.25f;
    rChild.m_fSizeY = 0.5f;
    rChild.m_fRotation = 0.5f;
    xC2dElementDesc& rHidden = Add(oRoot, "hidden");
    rHidden.m_bVisible = false;

    // The desktop may have children of its own, so the later checks compare with this count and
    // not with 0.
    unsigned const uBefore = m_pDesktop->GetChildCount();
    // No element class is set, so there is no attach answer to pass on, and 0 does not mean that
    // the build failed.
    EXPECT_EQ(oRoot.Build(*m_pDesktop), 0);
    xCUIWindow* const pRoot = oRoot.GetWindow();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot->GetParent(), m_pDesktop);
    EXPECT_EQ(pRoot->GetIdentifier(), "root"_xs);
    EXPECT_TRUE(pRoot->HasFlags(xCUIWindow::eFlagClipChildren));
    // A plain element only arranges its children; its window must neither catch the mouse nor take
    // the focus when clicked.
    EXPECT_FALSE(pRoot->HasFlags(xCUIWindow::eFlagHittable));
    EXPECT_FALSE(pRoot->HasFlags(xCUIWindow::eFlagFocusOnClick));
    EXPECT_EQ(pRoot->GetFadeDuration(), 0.5f);
    ASSERT_NE(rChild.GetWindow(), nullptr);
    EXPECT_EQ(rChild.GetWindow()->GetParent(), pRoot);
    EXPECT_FALSE(rHidden.GetWindow()->IsVisible());
    // An element marked invisible is hidden from the start, without a fade on the way.
    EXPECT_FALSE(rHidden.GetWindow()->IsFading());

    // Placed in the desktop's 200 × 100, each in its parent.
    oRoot.Update(m_oTime);
    EXPECT_EQ(pRoot->GetRect(), xCIntRect(0, 0, 200, 100));
    // In the 200 × 100 parent: x is 0.5 × 200 = 100, y is 0.25 × 100 = 25, the width is 0.25 × 200
    // = 50 and the height 0.5 × 100 = 50.
    EXPECT_EQ(rChild.GetWindow()->GetRect(), xCIntRect(100, 25, 50, 50));
    EXPECT_EQ(rChild.GetWindow()->GetLastLayoutRect().m_i2TopLeft, xCInt2(100, 25));
    EXPECT_EQ(rChild.GetWindow()->GetAngle(), 0.5f);
    EXPECT_FALSE(rChild.GetWindow()->IsAutoWidth());
    // A setter moves the window at once.
    rChild.SetPosX(0.0f);
    // No Update lies between the setter and this check, so the setter itself must have moved the
    // window, and the y it did not touch stays at 25.
    EXPECT_EQ(rChild.GetWindow()->GetPosition(), xCInt2(0, 25));
    rChild.SetSizeX(0.5f);
    EXPECT_EQ(rChild.GetWindow()->GetWidth(), 100);

    oRoot.Destroy(false);
    EXPECT_EQ(oRoot.GetWindow(), nullptr);
    EXPECT_EQ(rChild.GetWindow(), nullptr);
    EXPECT_EQ(m_pDesktop->GetChildCount(), uBefore);
    // Without a window the setters only store.
    rChild.SetPosY(0.75f);
    EXPECT_EQ(rChild.m_fPosY, 0.75f);

    // Delayed: queued for the next window updates.
    oRoot.Build(*m_pDesktop);
    oRoot.Destroy(true);
    // The windows of the root and its two children, each queued on its own. They are still there
    // until the step below runs the deletion.
    EXPECT_EQ(m_pMgr->GetDelayDeleteCount(), 3u);
    Step(0.016f);
    EXPECT_EQ(m_pDesktop->GetChildCount(), uBefore);

    // An instance is placed and then forgotten.
    xCUIWindow* const pInstance = oRoot.BuildInstance(*m_pDesktop, xC2dElementDesc::GetRootRect());
    ASSERT_NE(pInstance, nullptr);
    EXPECT_EQ(pInstance->GetRect(), xCIntRect(0, 0, 200, 100));
    // The description no longer points to the stamped windows, so it can stamp again, and the
    // caller has to free this instance itself at the end.
    EXPECT_EQ(oRoot.GetWindow(), nullptr);
    EXPECT_EQ(rChild.GetWindow(), nullptr);
    pInstance->DestroyAndDelete();
}

// Checks when a class instance is kept: after a positive answer, not after 0, and not when the id
// leads to no element class.
TEST_F(x2dElementDescBuildTest, TheElementClassIsKeptWhenItAttaches)
{
    xC2dElementDesc oRoot;
    Add(oRoot, "part");
    oRoot.m_u32ElementClassId = xCTestElementClass::c_u32MetaClassId;
    xCTestElementClass::ms_iAnswer = 3;
    // The answer 3 comes back unchanged, so a caller can read more from it than yes or no.
    EXPECT_EQ(oRoot.Build(*m_pDesktop), 3);
    EXPECT_EQ(xCTestElementClass::ms_pAttached, &oRoot);
    // Children are built before the class attaches.
    EXPECT_TRUE(xCTestElementClass::ms_bChildrenBuilt);
    ASSERT_NE(oRoot.GetElementClass(), nullptr);
    // Set to 0 after the build, so that the 1 expected below comes from Update alone.
    xCTestElementClass::ms_iReplaced = 0;
    oRoot.Update(m_oTime);
    EXPECT_EQ(xCTestElementClass::ms_iReplaced, 1);
    oRoot.Destroy(false);

    // A second build replaces the instance; a refusal leaves none.
    xCTestElementClass::ms_iAnswer = 0;
    // Despite the refusal the window has been built, and Destroy is still needed.
    EXPECT_EQ(oRoot.Build(*m_pDesktop), 0);
    EXPECT_EQ(oRoot.GetElementClass(), nullptr);
    oRoot.Destroy(false);

    // An id of a class that is no element class, or of none, attaches nothing.
    for (xUInt32 uId : {xCUIWindow::c_u32MetaClassId, 0x7E570BADu})
    {
        // First the id of a registered class of another kind, then one that is not registered.
        oRoot.m_u32ElementClassId = uId;
        xCLogCapture oLog;
        EXPECT_EQ(oRoot.Build(*m_pDesktop), 0);
        EXPECT_EQ(oRoot.GetElementClass(), nullptr);
        xSLogLine oLine;
        // The test class would answer 0 at this point too, so the number alone proves little. The
        // logged line shows that the id itself was turned down.
        EXPECT_TRUE(oLog.Find("names no element class", oLine));
        oRoot.Destroy(false);
    }
    // Restores the answer other tests start from, since the static keeps its value after this
    // test.
    xCTestElementClass::ms_iAnswer = 1;
}
} // namespace

// A damaged tree whose element lists itself as its own child: the entry is
// dropped (logged), so the element neither owns itself nor leaks.
TEST(x2dElementDescStored, AnElementListedAsItsOwnChildIsDropped)
{
    // Saves a sound tree of three levels as text, edits one reference so that the child lists
    // itself, and loads the result. The tree cannot be built this way through the calls, so the
    // stored text has to be changed.
    xStartReflectionForTests();
    xC2dElementDesc oRoot;
    xC2dElementDesc* const pChild = new xC2dElementDesc();
    pChild->m_sIdentifier = "Child"_xs;
    xC2dElementDesc* const pGrand = new xC2dElementDesc();
    pGrand->m_sIdentifier = "Grand"_xs;
    pChild->AddChild(*pGrand);
    oRoot.AddChild(*pChild);
    xCMemoryTextStream oText;
    ASSERT_TRUE(xISerializable::SaveContentToTextStream(oRoot, oText));
    std::string sText(oText.GetContent().Sz(), oText.GetContent().GetLength());
    // The child's block, and its list's entry: made to name the child itself.
    std::string::size_type const uChild = sText.find("Child");
    ASSERT_NE(uChild, std::string::npos) << sText;
    // Searches backwards from the child's name to the header that opens its block, the nearest one
    // before it. The leading line break ensures that a header at the start of a line is matched
    // and not a mention elsewhere.
    std::string::size_type const uBlock = sText.rfind("\nSingleObject", uChild);
    ASSERT_NE(uBlock, std::string::npos) << sText;
    // 13 is the length of the line break plus "SingleObject". What follows, up to the equals sign,
    // is the child's own number in the file; a header ending in "Object2=" would give "2".
    std::string const sIndex = sText.substr(uBlock + 13, sText.find('=', uBlock) - uBlock - 13);
    // Searching on from the child's name finds the first entry of a list after it, which is the
    // one that names the grandchild.
    std::string::size_type const uEntry = sText.find("Vector[0]=&", uChild);
    ASSERT_NE(uEntry, std::string::npos) << sText;
    std::string::size_type const uEnd = sText.find('\n', uEntry);
    // 11 is the length of "Vector[0]=&", so the marker stays and just the number behind it, up to
    // the end of the line, is replaced by the child's own.
    sText.replace(uEntry + 11, uEnd - uEntry - 11, sIndex);

    xCLogCapture oLog;
    xCMemoryTextStream oDamaged;
    // The text goes in as an argument to "%s", so a percent sign in it would not be read as a
    // format.
    oDamaged.PrintF("%s", sText.c_str());
    xC2dElementDesc oLoaded;
    // The result of the load is left open. What counts is the logged line and that the loaded
    // child has an empty list, its one entry having been dropped.
    xISerializable::LoadContentFromTextStream(oLoaded, oDamaged);
    EXPECT_TRUE(oLog.Has("a 2-D element lists itself as its own child: the entry is dropped")) << sText;
    for (xC2dElementDesc const* pLoaded : oLoaded.GetChildren())
        EXPECT_TRUE(pLoaded->GetChildren().IsEmpty());
}
