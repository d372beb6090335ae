// Shaders and their variants on the recording render module: the variant
// table, the shadow-quality fallback, shaders without source, the table
// emptied by unloading, context loss, the render effect, and the editor's
// use lists.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using xRenderTest::xCRecordingRenderModule;

namespace
{
// Gives each test a folder of its own with one shader source, the managers set up over it and a
// render module that records the calls it receives.
class xShaderTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        std::filesystem::create_directories(Path("shaders"));
        std::filesystem::create_directories(Path("_ShaderUse"));
        // The files have to exist before the archives are scanned below, or a request for
        // Base.px.xt would find no entry.
        MakeFile("shaders/Base.px.xt", "source");
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        // A new module for each test, so the call counts start at zero and no key is marked as
        // failing.
        m_pModule = std::make_unique<xCRecordingRenderModule>();
    }
    void TearDown() override
    {
        // Shaders first: they hold variants.
        g_oLibraryManager.FlushPendingResources(true);
        g_oShaderLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        g_oShaderVariantLibrary.Clear();
        m_pModule.reset();
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }

    xCTResourcePtr<xCShader> RequestBase()
    {
        return xCShader::Request(xCResourceRef(c_sShaderArchive, "Base.px.xt"_xs, nullptr), xCRscRequest::Default);
    }
    // The dynamic reference names no file, so the shader has no archive entry. The test of shaders
    // without source relies on this.
    static xCTResourcePtr<xCShader> RequestDynamic()
    {
        return xCShader::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    }
    // Counts attempts, not successes: a compile the module was told to fail is included.
    unsigned Compiles() const { return m_pModule->Count("InstallShaderVariant"); }
    // The keys the module was asked to compile, in order.
    std::vector<unsigned long long> CompiledKeys() const
    {
        std::vector<unsigned long long> au64Keys;
        for (xRenderTest::xSRenderCall const& oCall : m_pModule->m_aCalls)
            if (oCall.m_sName == "InstallShaderVariant")
                au64Keys.push_back(oCall.m_u64Key);
        return au64Keys;
    }

    std::unique_ptr<xCRecordingRenderModule> m_pModule;
};

// Builds the compile parameters from a raw key, so the tests can write down the bits they need.
xCShaderCompileParam Key(unsigned long long key)
{
    xCShaderCompileParam oKey;
    oKey.SetFromProgramUid(key);
    return oKey;
}
} // namespace

TEST_F(xShaderTest, OneKeyGivesOneVariantCompiledOnceAndTheTableStaysSorted)
{
    xCTResourcePtr<xCShader> pShader = RequestBase();
    ASSERT_TRUE(pShader);
    ASSERT_NE(pShader->_GetEntry(), nullptr);
    EXPECT_FALSE(pShader->IsDefaultContent());

    xCShaderVariant* const pFirst = pShader->GetVariant(Key(0x231)).Get();
    ASSERT_NE(pFirst, nullptr);
    // The second request for the key has to come from the table: same object, and still a single
    // compile.
    EXPECT_EQ(pShader->GetVariant(Key(0x231)).Get(), pFirst);
    EXPECT_EQ(Compiles(), 1u);
    EXPECT_EQ(pFirst->GetKey(), Key(0x231));
    EXPECT_EQ(pFirst->GetShader(), pShader.Get());
    EXPECT_TRUE(pFirst->IsInstalled());

    // The high word orders first: 2^32 comes after every low-word key.
    for (unsigned long long u64Key : {1ull << 32, 0x30ull, 0xFFFFFFFFull, 0x31ull})
        pShader->GetVariant(Key(u64Key));
    std::vector<unsigned long long> au64Keys;
    for (xCShader::xSVariantEntry const& oEntry : pShader->GetVariants())
        au64Keys.push_back(oEntry.m_u64Key);
    // They were asked for in the order 0x231, 2^32, 0x30, 0xFFFFFFFF, 0x31. The low word of 2^32
    // is 0, so a comparison of low words alone would put it first instead of last.
    EXPECT_EQ(au64Keys, (std::vector<unsigned long long>{0x30, 0x31, 0x231, 0xFFFFFFFF, 1ull << 32}));
    EXPECT_EQ(pShader->FindVariant(Key(0x231)), pFirst);
    // FindVariant only looks. A miss returns null and compiles nothing, which is why the total
    // below is five, one for each key requested.
    EXPECT_EQ(pShader->FindVariant(Key(0x232)), nullptr);
    EXPECT_EQ(Compiles(), 5u);
}

TEST_F(xShaderTest, AFailingShadowKeyLowersItsQualityUntilOneCompiles)
{
    xCTResourcePtr<xCShader> pShader = RequestBase();
    // Shadow bit 0 with quality 3, failing at 3 and 2.
    m_pModule->FailKey(Key(0x31));
    m_pModule->FailKey(Key(0x21));
    xCShaderVariant* const pVariant = pShader->GetVariant(Key(0x31)).Get();
    ASSERT_NE(pVariant, nullptr);
    // The variant carries the key that really compiled, while the table keeps it under the key
    // that was asked for. The two differ after a fallback.
    EXPECT_EQ(pVariant->GetKey(), Key(0x11));
    EXPECT_TRUE(pVariant->IsInstalled());
    EXPECT_FALSE(pVariant->IsLocked());
    EXPECT_EQ(CompiledKeys(), (std::vector<unsigned long long>{0x31, 0x21, 0x11}));
    // Found under the asked key, not compiled again.
    EXPECT_EQ(pShader->FindVariant(Key(0x31)), pVariant);
    // The fallback adds no second entry under the lowered key.
    EXPECT_EQ(pShader->FindVariant(Key(0x11)), nullptr);
    EXPECT_EQ(pShader->GetVariant(Key(0x31)).Get(), pVariant);
    EXPECT_EQ(Compiles(), 3u);
}

TEST_F(xShaderTest, AFailedVariantKeepsItsEntryAndIsNeverRetried)
{
    struct
    {
        char const* m_szWhat;
        unsigned long long m_u64Key;
        std::vector<unsigned long long> m_au64Failing;
        unsigned m_uTries;
    } const aCases[] = {
        {"no shadow bit: one try", 0x230, {0x230}, 1},
        {"shadow quality 0 cannot be lowered", 0x202, {0x202}, 1},
        // 3, 2, 1 and 0, then nothing is left.
        {"every quality fails", 0x38, {0x38, 0x28, 0x18, 0x08}, 4},
    };
    for (auto const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szWhat);
        xCTResourcePtr<xCShader> pShader = RequestBase();
        // The module is shared by the cases, so the calls and failing keys of the previous one are
        // cleared before its tries are counted.
        m_pModule->ClearCalls();
        m_pModule->ClearFailedKeys();
        for (unsigned long long u64Failing : oCase.m_au64Failing)
            m_pModule->FailKey(Key(u64Failing));
        xCShaderVariant* const pVariant = pShader->GetVariant(Key(oCase.m_u64Key)).Get();
        // A failure still returns a variant, marked as default content and locked, so callers test
        // IsInstalled and not for null.
        ASSERT_NE(pVariant, nullptr);
        EXPECT_EQ(Compiles(), oCase.m_uTries);
        EXPECT_TRUE(pVariant->IsLoadedDefault());
        EXPECT_TRUE(pVariant->IsLocked());
        // A variant without a program is not drawn with.
        EXPECT_FALSE(pVariant->IsInstalled());
        xCRenderEffect oEffect;
        // The effect asks for the same key again. It must receive the failed variant from the
        // table without a new compile, and Bind must refuse it before the module is called.
        oEffect.SetVariant(*pShader, Key(oCase.m_u64Key));
        EXPECT_EQ(oEffect.GetVariant(), pVariant);
        EXPECT_FALSE(oEffect.Bind());
        EXPECT_EQ(m_pModule->Count("BindShaderVariant"), 0u);
        EXPECT_EQ(Compiles(), oCase.m_uTries);
        pShader->ClearAllVariants();
    }
}

TEST_F(xShaderTest, AShaderWithoutEntryCompilesEveryKeyAsTheDefaultKey)
{
    xCTResourcePtr<xCShader> pShader = RequestDynamic();
    ASSERT_TRUE(pShader);
    EXPECT_EQ(pShader->_GetEntry(), nullptr);
    xCShaderVariant* const pA = pShader->GetVariant(Key(0x231)).Get();
    xCShaderVariant* const pB = pShader->GetVariant(Key(0x8000)).Get();
    ASSERT_TRUE(pA && pB);
    // The table still has one entry for each key asked for. The two variants are separate objects
    // although both were compiled with the default key.
    EXPECT_NE(pA, pB);
    EXPECT_EQ(pA->GetKey(), xCShaderCompileParam::Default);
    EXPECT_EQ(pB->GetKey(), xCShaderCompileParam::Default);
    EXPECT_EQ(pShader->FindVariant(Key(0x231)), pA);
    EXPECT_EQ(pShader->FindVariant(Key(0x8000)), pB);
    EXPECT_EQ(pShader->FindVariant(Key(0x30)), nullptr);
}

TEST_F(xShaderTest, UninstallUnloadAndLoadingEmptyTheTableAndFreeTheVariants)
{
    struct
    {
        char const* m_szWhat;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*m_pfEmpty)(xCShader& shader);
    } const aCases[] = {
        {"Uninstall", [](xCShader& shader) { EXPECT_TRUE(shader.Uninstall()); }},
        {"Unload", [](xCShader& shader) { shader.Unload(); }},
        {"LoadFromEntry", [](xCShader& shader) { EXPECT_TRUE(shader.LoadFromEntry()); }},
    };
    for (auto const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szWhat);
        xCTResourcePtr<xCShader> pShader = RequestBase();
        // The returned pointers are dropped at once, so the shader's table is what keeps the two
        // variants alive. That makes the drop in the library's count below the work of the
        // emptying call.
        pShader->GetVariant(Key(0x30));
        pShader->GetVariant(Key(0x31));
        ASSERT_EQ(g_oShaderVariantLibrary.GetDynamicResources().GetCount(), 2u);
        oCase.m_pfEmpty(*pShader);
        EXPECT_TRUE(pShader->GetVariants().IsEmpty());
        // Released into the library, destroyed at its flush.
        EXPECT_EQ(g_oShaderVariantLibrary.GetDynamicResources().GetCount(), 0u);
        // The flush returns how many variants it destroyed. It also leaves the library empty, so
        // the next case can expect exactly two again.
        EXPECT_EQ(g_oShaderVariantLibrary.FlushPendingResources(), 2u);
    }
    // The calls are not cleared between the cases, so this total covers all three: only one of
    // them reaches the module's UninstallShader.
    EXPECT_EQ(m_pModule->Count("UninstallShader"), 1u);
}

TEST_F(xShaderTest, VariantsGoWithTheGpuContextAndComeBackWithTheirKeys)
{
    xCTResourcePtr<xCShader> pShader = RequestBase();
    // Declared before the variant is requested, because the variant gets its parameters from the
    // uniforms known when it is compiled.
    m_pModule->DeclareUniforms({"u_color"});
    xCShaderVariant* const pVariant = pShader->GetVariant(Key(0x231)).Get();
    EXPECT_EQ(g_oShaderVariantLibrary.GetHardwareContext(), EHardwareRessourceContext::eGraphics);
    // Drops the first install, so that the recorded calls are exactly the loss followed by the
    // restoration and index 1 below is the new install.
    m_pModule->ClearCalls();
    g_oShaderVariantLibrary.HardwareContextLost();
    EXPECT_FALSE(pVariant->IsInstalled());
    g_oShaderVariantLibrary.HardwareContextRestored();
    // The same variant object is installed again, so pointers to it stay valid across the loss of
    // the context.
    EXPECT_TRUE(pVariant->IsInstalled());
    EXPECT_EQ(m_pModule->GetNames(), (std::vector<std::string>{"UninstallShaderVariant", "InstallShaderVariant"}));
    EXPECT_EQ(m_pModule->m_aCalls[1].m_u64Key, 0x231u);
    EXPECT_NE(pVariant->UiGetParams()._FindParam(xCGfxId("u_color")), nullptr);

    // Every uniform reset and flagged.
    pVariant->GrabUniforms().SetAllClear();
    pShader->SetAllVariantModified();
    EXPECT_TRUE(pVariant->UiGetParams().UiGetParams()[0]->IsModified());
}

TEST_F(xShaderTest, TheRenderEffectBindsAnInstalledVariantOnly)
{
    xCTResourcePtr<xCShader> pShader = RequestBase();
    xCRenderEffect oEffect;
    EXPECT_FALSE(oEffect.Bind()) << "no variant";
    oEffect.SetVariant(*pShader, Key(0x30));
    ASSERT_NE(oEffect.GetVariant(), nullptr);
    EXPECT_TRUE(oEffect.Bind());
    EXPECT_TRUE(oEffect.IsBound());
    oEffect.Unbind();
    EXPECT_FALSE(oEffect.IsBound());
    // A second Unbind does nothing, as the count of one below shows. A caller may therefore unbind
    // without tracking whether the effect is still bound.
    oEffect.Unbind();
    EXPECT_EQ(m_pModule->Count("BindShaderVariant"), 1u);
    EXPECT_EQ(m_pModule->Count("UnBindShaderVariant"), 1u);
}

TEST_F(xShaderTest, UseListsGiveTheShadersKeysAndCopyThemWithTheNormalMapBit)
{
    // An entry's file name is the shader's base name, a tilde, the key in decimal and the
    // extension. The next file has a good key but the wrong extension and must be passed over.
    MakeFile("_ShaderUse/Base~48.ShaderUse", "");
    MakeFile("_ShaderUse/Base~12.txt", "");
    // Not keys: a sign, a text, more than 64 bits, another shader.
    MakeFile("_ShaderUse/Base~-3.ShaderUse", "");
    MakeFile("_ShaderUse/Base~abc.ShaderUse", "");
    MakeFile("_ShaderUse/Base~99999999999999999999999.ShaderUse", "");
    MakeFile("_ShaderUse/BaseX~7.ShaderUse", "");
    xCTVector<unsigned long long> vKeys;
    xCShaderVariant::GetShaderUseVariants("shaders/Base.px.xt"_xs, vKeys);
    ASSERT_EQ(vKeys.GetCount(), 1u);
    EXPECT_EQ(vKeys[0], 48u);

    // Without the switch the keys are copied as they are.
    char const* aszPlain[] = {"game"};
    {
        // The block limits the lifetime of this command line, so it is gone before the one with
        // the switch is created further down.
        xCCommandLine oLine(1, aszPlain);
        xCShaderVariant::ShaderVariantsUseCopy("shaders/Base.px.xt"_xs, "Plain"_xs);
    }
    EXPECT_EQ(ReadFile("_ShaderUse/Plain~48.ShaderUse"), "-");

    // This entry already has the name the copy will produce, and its own content shows whether it
    // was overwritten.
    MakeFile("_ShaderUse/Kept~560.ShaderUse", "mine");
    char const* aszArgs[] = {"game", "-copyshaderaddnormal"};
    xCCommandLine oLine(2, aszArgs);
    xCShaderVariant::ShaderVariantsUseCopy("shaders/Base.px.xt"_xs, "Other"_xs);
    xCShaderVariant::ShaderVariantsUseCopy("shaders/Base.px.xt"_xs, "Kept"_xs);
    // The switch adds bit 0x200, which is 512, to each copied key: 48 becomes 560.
    EXPECT_EQ(ReadFile("_ShaderUse/Other~560.ShaderUse"), "-");
    EXPECT_EQ(ReadFile("_ShaderUse/Kept~560.ShaderUse"), "mine") << "an existing entry stays";
    EXPECT_TRUE(std::filesystem::exists(Path("_ShaderUse/Base~48.ShaderUse"))) << "nothing is removed";
}

TEST_F(xShaderTest, AFailedInstallIsLoggedOncePerShaderWithItsKeyAndSetting)
{
    // Names of their own: the log is once per shader for the whole program.
    MakeFile("shaders/NoProgram.px.xt", "source");
    MakeFile("shaders/NoProgramEither.px.xt", "source");
    // SetUp scanned the folder before these two files existed. The archives have to be set up and
    // scanned again for the requests to find them.
    g_oArchiveManager.ShutDown();
    g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
    g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
    xCTResourcePtr<xCShader> pShader =
        xCShader::Request(xCResourceRef(c_sShaderArchive, "NoProgram.px.xt"_xs, nullptr), xCRscRequest::Default);
    xCTResourcePtr<xCShader> pOther =
        xCShader::Request(xCResourceRef(c_sShaderArchive, "NoProgramEither.px.xt"_xs, nullptr), xCRscRequest::Default);
    // No shadow bits: each fails once, with no lower quality to try.
    for (unsigned long long u64Key : {0x230ull, 0x250ull})
        m_pModule->FailKey(Key(u64Key));
    // Capturing starts after the requests, so the lines it collects come from the failed installs.
    xCLogCapture oLog;
    ASSERT_NE(pShader->GetVariant(Key(0x230)).Get(), nullptr);
    // The same shader fails again with another key and must stay silent. The other shader then
    // fails with that very key and is logged, so the limit goes by shader and not by key: three
    // failures, two lines.
    ASSERT_NE(pShader->GetVariant(Key(0x250)).Get(), nullptr);
    ASSERT_NE(pOther->GetVariant(Key(0x250)).Get(), nullptr);
    std::vector<xSLogLine> const vLines = oLog.GetLines();
    ASSERT_EQ(vLines.size(), 2u) << ::testing::PrintToString(oLog.GetTexts());
    for (xSLogLine const& rLine : vLines)
    {
        EXPECT_EQ(rLine.m_iPriority, 6);
        EXPECT_NE(rLine.m_sText.find("EnableCookedVariants="), std::string::npos) << rLine.m_sText;
    }
    // The key is logged in decimal: 0x230 is 560, and 0x250 is 592 for the other shader. The space
    // after the number keeps a longer number from matching.
    EXPECT_NE(vLines[0].m_sText.find("NoProgram.px.xt has no program for the variant key 560 "), std::string::npos)
        << vLines[0].m_sText;
    EXPECT_NE(vLines[1].m_sText.find("NoProgramEither.px.xt has no program for the variant key 592 "), std::string::npos)
        << vLines[1].m_sText;
    pShader->ClearAllVariants();
    pOther->ClearAllVariants();
}
