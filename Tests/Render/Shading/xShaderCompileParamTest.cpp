// The variant key: its setters, its order, its define list and display
// text; the names of user uniforms.
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Shading/xShaderUserUniforms.h"
#include "Tests/Support/xLogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using xCKey = xCShaderCompileParam;

// Walks the list up to its null entry, not by its count, so the size check compares two separate
// ways of finding the end. The texts are copied into strings because the list object dies with
// this call.
std::vector<std::string> Defines(xCKey const& key)
{
    xCShaderCompileParamOut oOut;
    key.BuildCompileParams(oOut);
    std::vector<std::string> asTexts;
    for (char const* const* ppszText = oOut.GetTexts(); *ppszText; ++ppszText)
        asTexts.push_back(*ppszText);
    EXPECT_EQ(asTexts.size(), oOut.GetCount()) << "the list is null-terminated after its count";
    return asTexts;
}

std::string DebugString(xCKey const& key)
{
    // Filled beforehand so that a call which appended, or left the string alone, would show up as
    // "stale" in the result.
    xCTString<char> sText("stale"_xs);
    key.BuildParamsDebugString(sText);
    return sText.Sz();
}

// The whole key is replaced, including the default shadow quality: KeyOf(0) has uid 0, not 0x30.
// Tests that expect a single bit rely on this.
xCKey KeyOf(xUInt64 uid)
{
    xCKey oKey;
    oKey.SetFromProgramUid(uid);
    return oKey;
}

// These defines carry a value and are present even when it is 0, after any flag defines. Tests
// index into this order: entry 4 is the shadow quality, entry 6 is light 0.
std::vector<std::string> const c_asDefaultTail = {
    "-DSH_SHADOW0=0", "-DSH_SHADOW1=0",       "-DSH_SHADOW2=0", "-DSH_SHADOW3=0", "-DSH_SHADOWQUALITY=3",
    "-DSH_LIGHTS=0",  "-DSH_LIGHT0=0",        "-DSH_LIGHT1=0",  "-DSH_LIGHT2=0",  "-DSH_LIGHT3=0"};
} // namespace

TEST(xShaderCompileParamTest, TheDefaultKeyGivesTheTenAlwaysPresentDefines)
{
    // 0x30 is 3 << 4, shadow quality 3 in bits 4-6.
    EXPECT_EQ(xCKey().GetLow(), 0x30u);
    EXPECT_EQ(xCKey().GetHigh(), 0u);
    EXPECT_EQ(xCKey::Default, xCKey());
    EXPECT_EQ(Defines(xCKey::Default), c_asDefaultTail);
    // Defines with value 0 are left out of the display text, so only one of the ten remains.
    EXPECT_EQ(DebugString(xCKey::Default), "/SHADOWQUALITY=3");
}

TEST(xShaderCompileParamTest, LightSettersPickTheirBitAndLeaveTheOthers)
{
    struct xSCase
    {
        char const* m_szName;
        // Lambdas without captures convert to a plain function pointer, which lets one table drive
        // both setters.
        void (*m_pfSet)(xCKey&, unsigned, bool);
        unsigned m_uLight;
        // Specular bits sit at 27 + 4 * light. Light 3 gives bit 39, in the high word, so the
        // constant has to be 64 bits wide.
        xUInt64 m_u64Bit;
    } const aCases[] = {
        {"shadow 0", [](xCKey& k, unsigned l, bool b) { k.SetShadow(l, b); }, 0, 1ull << 0},
        {"shadow 1", [](xCKey& k, unsigned l, bool b) { k.SetShadow(l, b); }, 1, 1ull << 1},
        {"shadow 2", [](xCKey& k, unsigned l, bool b) { k.SetShadow(l, b); }, 2, 1ull << 2},
        {"shadow 3", [](xCKey& k, unsigned l, bool b) { k.SetShadow(l, b); }, 3, 1ull << 3},
        // Any light past 3 means light 0.
        {"shadow 7", [](xCKey& k, unsigned l, bool b) { k.SetShadow(l, b); }, 7, 1ull << 0},
        {"specular 0", [](xCKey& k, unsigned l, bool b) { k.SetLightSpecular(l, b); }, 0, 1ull << 27},
        {"specular 1", [](xCKey& k, unsigned l, bool b) { k.SetLightSpecular(l, b); }, 1, 1ull << 31},
        {"specular 2", [](xCKey& k, unsigned l, bool b) { k.SetLightSpecular(l, b); }, 2, 1ull << 35},
        {"specular 3", [](xCKey& k, unsigned l, bool b) { k.SetLightSpecular(l, b); }, 3, 1ull << 39},
        {"specular 9", [](xCKey& k, unsigned l, bool b) { k.SetLightSpecular(l, b); }, 9, 1ull << 27},
    };
    for (xSCase const& oCase : aCases)
    {
        xCKey oKey = KeyOf(0);
        oCase.m_pfSet(oKey, oCase.m_uLight, true);
        EXPECT_EQ(oKey.GetProgramUid(), oCase.m_u64Bit) << oCase.m_szName;
        // The second pass starts from all ones and clears the bit, which catches a setter that can
        // only set or that wipes its neighbours.
        oKey = KeyOf(~0ull);
        oCase.m_pfSet(oKey, oCase.m_uLight, false);
        EXPECT_EQ(oKey.GetProgramUid(), ~oCase.m_u64Bit) << oCase.m_szName;
    }
}

TEST(xShaderCompileParamTest, LightTypeStoresTheKindModuloEightInItsFieldOnly)
{
    xCKey oKey = KeyOf(0);
    // 13 modulo 8 is 5, and the field of light 2 starts at bit 32, the lowest bit of the high
    // word.
    oKey.SetLightType(2, 13);
    EXPECT_EQ(oKey.GetProgramUid(), 5ull << 32);
    EXPECT_EQ(oKey.GetLightType(2), 5u);

    // Each kind field is three bits wide and starts at 24 + 4 * light; the fourth bit of each
    // group is that light's specular flag. Light 4 lands on light 0 here through the modulo. That
    // matches the fallback to light 0 at 4, but the two rules part at 5.
    unsigned const auShifts[] = {24, 28, 32, 36};
    for (unsigned uLight = 0; uLight < 5; ++uLight)
    {
        xUInt64 const u64Field = 7ull << auShifts[uLight % 4];
        xCKey oAll = KeyOf(~0ull);
        oAll.SetLightType(uLight, 2);
        EXPECT_EQ(oAll.GetProgramUid(), (~0ull & ~u64Field) | (2ull << auShifts[uLight % 4])) << uLight;
    }
}

TEST(xShaderCompileParamTest, KeysOrderByTheHighWordFirst)
{
    // The constructor takes the low word first. Comparing in argument order would put 0xFFFFFFFF
    // above 0 and reverse this result.
    EXPECT_LT(xCKey(0xFFFFFFFFu, 0), xCKey(0, 1));
    EXPECT_LT(xCKey(1, 5), xCKey(2, 5));
    EXPECT_NE(xCKey(1, 0), xCKey(0, 1));
    EXPECT_EQ(xCKey(0x12345678u, 0x9Au).GetProgramUid(), 0x0000009A12345678ull);
}

TEST(xShaderCompileParamTest, ProgramUidSplitsIntoTheTwoWords)
{
    // 560 is 0x230: 0x30 for shadow quality 3, plus 0x200, the bit the normal map check has to
    // find.
    xCKey const oKey = KeyOf(560);
    EXPECT_EQ(oKey.GetLow(), 0x230u);
    EXPECT_EQ(oKey.GetHigh(), 0u);
    EXPECT_TRUE(oKey.HasFlags(xCKey::eNormalMap));
    EXPECT_EQ(KeyOf(0x0000030000000030ull).GetHigh(), 0x300u);
}

TEST(xShaderCompileParamTest, FieldsWrittenDirectlyKeepTheirLayout)
{
    // The values the draw code and the light gatherer write themselves.
    EXPECT_EQ(xUInt64(xCKey::eNoVxTransform), 0x00100000ull);
    EXPECT_EQ(xUInt64(xCKey::eCustomizeOutColor), 0x00004000ull);
    xCKey oKey;
    oKey.SetLights(6);
    oKey.SetFlags(xCKey::eUserFlag1, true);
    // The default quality stays, 6 goes into the light count at bits 21-23, and user flag 1 is bit
    // 15.
    EXPECT_EQ(oKey.GetLow(), 0x30u | (6u << 21) | (1u << 15));
    EXPECT_EQ(DebugString(oKey), "/USERFLAG1/SHADOWQUALITY=3/LIGHTS=6");
}

TEST(xShaderCompileParamTest, HighWordFlagsComeBetweenNoVertexTransformAndTheUserFlags)
{
    // 0x300 in the high word is key bits 40 and 41. The defines do not follow bit order: user flag
    // 1 is bit 15, yet its define comes after those of bits 20, 40 and 41.
    xCKey oKey(0x30u | xUInt32(xCKey::eNoVxTransform) | xUInt32(xCKey::eUserFlag1), 0x300u);
    std::vector<std::string> asExpected = {"-DSH_NOVXTRANSFORM", "-DSH_TRANSDISCARD", "-DSH_FIXED_PIPELINE_INPUTS",
                                           "-DSH_USERFLAG1"};
    asExpected.insert(asExpected.end(), c_asDefaultTail.begin(), c_asDefaultTail.end());
    EXPECT_EQ(Defines(oKey), asExpected);
}

TEST(xShaderCompileParamTest, SpareBitsChangeTheKeyButNoDefine)
{
    // Keys that differ only in these bits compare unequal but compile with the same defines, so
    // unequal keys do not imply different define lists.
    for (xUInt64 u64Bit : {xUInt64(xCKey::eSpare8), xUInt64(xCKey::eSpare10)})
    {
        xCKey oKey;
        oKey.SetFlags(u64Bit, true);
        EXPECT_NE(oKey, xCKey::Default);
        EXPECT_EQ(Defines(oKey), c_asDefaultTail);
    }
}

TEST(xShaderCompileParamTest, EveryFlagGivesTwentyEightDefinesInTheListOrder)
{
    // Every defined bit set; the fields at their highest texts.
    xCKey oKey = KeyOf(0x000003FFFFFFFFFFull);
    // With all bits set, the quality and kind fields hold 7. They are brought down to 3 and 5, the
    // highest values that have a text of their own.
    oKey.SetShadowQuality(3);
    for (unsigned uLight = 0; uLight < 4; ++uLight)
        oKey.SetLightType(uLight, 5);
    // 18 bare flags followed by the ten valued defines make 28.
    std::vector<std::string> const asExpected = {
        "-DSH_SKINNING",      "-DSH_SPECULAR0",     "-DSH_SPECULAR1",       "-DSH_SPECULAR2",
        "-DSH_SPECULAR3",     "-DSH_NORMALMAP",     "-DSH_LINEAR_FOG",      "-DSH_ADDITIVE_FOG",
        "-DSH_OFFSETMAP",     "-DSH_CUSTOMIZEOUTCLR", "-DSH_PARTICLE",      "-DSH_NOVXTRANSFORM",
        "-DSH_TRANSDISCARD",  "-DSH_FIXED_PIPELINE_INPUTS", "-DSH_USERFLAG1", "-DSH_USERFLAG2",
        "-DSH_USERFLAG3",     "-DSH_USERFLAG4",     "-DSH_SHADOW0=1",       "-DSH_SHADOW1=1",
        "-DSH_SHADOW2=1",     "-DSH_SHADOW3=1",     "-DSH_SHADOWQUALITY=3", "-DSH_LIGHTS=7",
        "-DSH_LIGHT0=5",      "-DSH_LIGHT1=5",      "-DSH_LIGHT2=5",        "-DSH_LIGHT3=5"};
    EXPECT_EQ(Defines(oKey), asExpected);
}

TEST(xShaderCompileParamTest, FieldsPastTheirTextsTakeTheLastText)
{
    // Bits 4-6 all set (7) and light kinds 6 and 7, as a key written directly could hold.
    xCKey oKey = KeyOf(0x70);
    // The setter only reduces modulo 8, so 6 and 7 are stored as they are. The limit of 5 applies
    // when the define text is chosen.
    oKey.SetLightType(0, 6);
    oKey.SetLightType(3, 7);
    std::vector<std::string> const asDefines = Defines(oKey);
    // Stops the test here on a wrong size, since the lines below index up to entry 9.
    ASSERT_EQ(asDefines.size(), 10u);
    EXPECT_EQ(asDefines[4], "-DSH_SHADOWQUALITY=3");
    EXPECT_EQ(asDefines[6], "-DSH_LIGHT0=5");
    EXPECT_EQ(asDefines[9], "-DSH_LIGHT3=5");

    xCKey oClamped = KeyOf(0);
    // Quality is clamped, not wrapped as light kinds are: 9 gives 3, where modulo 8 would give 1.
    oClamped.SetShadowQuality(9);
    EXPECT_EQ(oClamped.GetShadowQuality(), 3u);
    // Going from 3 to 2 requires the old field to be cleared first; merely OR-ing 2 in would leave
    // 3.
    oClamped.SetShadowQuality(2);
    EXPECT_EQ(oClamped.GetProgramUid(), 2ull << 4) << "the quality goes into bits 4-6 only";
}

TEST(xShaderCompileParamTest, DebugStringKeepsTheNonZeroDefinesAsSlashNames)
{
    xCKey oKey;
    oKey.SetFlags(xCKey::eSkinning, true);
    oKey.SetShadow(0, true);
    oKey.SetLights(2);
    oKey.SetLightType(0, 1);
    // Each name loses its "-DSH_" prefix and gains a slash, while "=value" stays. The shadow
    // quality comes from the default key.
    EXPECT_EQ(DebugString(oKey), "/SKINNING/SHADOW0=1/SHADOWQUALITY=3/LIGHTS=2/LIGHT0=1");
}

TEST(xShaderCompileParamTest, TheDefineListKeepsItsNullAndRefusesTextsPastItsRoom)
{
    xCShaderCompileParamOut oOut;
    EXPECT_EQ(oOut.GetCount(), 0u);
    EXPECT_EQ(oOut.GetTexts()[0], nullptr);
    // A full key and the back end's two additions fit.
    KeyOf(0x000003FFFFFFFFFFull).BuildCompileParams(oOut);
    // 28 defines plus these two reach 30, the full room, with the closing null at index 30.
    oOut.Add("-DSH_A");
    oOut.Add("-DSH_B");
    EXPECT_EQ(oOut.GetCount(), 30u);
    EXPECT_EQ(oOut.GetTexts()[30], nullptr);

    // Created before the refused call, so that the message it logs is captured.
    xCLogCapture oLog;
    oOut.Add("-DSH_C");
    EXPECT_EQ(oOut.GetCount(), 30u);
    EXPECT_EQ(oOut.GetTexts()[30], nullptr);
    EXPECT_EQ(oOut[30], nullptr);
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("define list is full", oLine));
}

TEST(xShaderUserUniformsTest, TheMaterialUniformsCarryTheUserPrefix)
{
    EXPECT_STREQ(g_uShaderUserPrefix.Sz(), "u_");
    // rfind with position 0 can match only at the start, so a result of 0 means the name begins
    // with the prefix.
    for (xCGfxId const* pId : {&c_uDiffuseVxColor, &c_uDiffuseTexture})
        EXPECT_EQ(std::string(pId->GetName().Sz()).rfind(g_uShaderUserPrefix.Sz(), 0), 0u) << pId->GetName().Sz();
    EXPECT_STREQ(c_uDiffuseVxColor.GetName().Sz(), "u_DiffuseVxColor");
    EXPECT_STREQ(c_uDiffuseTexture.GetName().Sz(), "u_diffuse");
    // Matched by identifier, never by the text.
    EXPECT_EQ(c_uDiffuseTexture.GetId(), xCGfxId::BuildId("u_diffuse"_xs));
}
