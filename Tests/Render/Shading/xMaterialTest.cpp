// Materials: one table of hand-made "*.mat.xt" files of every age and the
// repairs they get, damaged files, the setters' change flags, the default
// material, loading through the library, clones, shader queries, the forced
// pass (also once its pipeline is gone), texture clamping and overrides.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Pipeline/xMaterialRenderPass.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using xRenderTest::xCRecordingRenderModule;

namespace
{
// A material file of the class version 1.minor around its field lines.
std::string MatFile(unsigned minor, std::string const& fields)
{
    // Only the minor version of Class0 varies. The indices are used further down: the material
    // itself is written as C0 and its parameter set as C4, so the order of the class lines must
    // not change.
    return "//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=0\n*Classes=5\n*Class0=xCMaterial[5822](1." + std::to_string(minor) +
           ")<[6070]\n*Class1=xIResource[6070](1.1)<[126890]\n*Class2=xIApiObject[126890](1.0)<[1941868]\n"
           "*Class3=xISerializable[1941868](1.0)\n*Class4=xCShaderParamSet[40046466](1.0)<[1941868]\n*Objects=0\n"
           "Material=C0\n{\n" +
           fields + "}\n";
}

// The fields a version stores, in order, from the values a case gives.
struct xSOldFields
{
    // The defaults describe a material that needs no repair, so a case in the table names only
    // what it wants to differ. With no arguments a file from 1.6 on refers to shaders/Wall.px.xt.
    xSOldFields(unsigned alpha = 0, std::string pixelShader = "", unsigned slots = 8, bool receives = true,
                std::string archive = "shaders", std::string path = "Wall.px.xt")
        : m_uAlpha(alpha), m_sPixelShader(std::move(pixelShader)), m_uSlots(slots), m_bReceives(receives),
          m_sArchive(std::move(archive)), m_sPath(std::move(path))
    {
    }

    unsigned m_uAlpha;
    // Written only up to 1.5; later versions name the shader by archive and path, so a case for
    // them may leave it empty.
    std::string m_sPixelShader;
    // Old texture slots: the first is present with a texture reference.
    unsigned m_uSlots;
    // Written only for 1.5 and 1.6. Older files have no such field, and from 1.7 on a fixed
    // three-state value takes its place.
    bool m_bReceives;
    // The archive and the path are written from 1.6 on and ignored for older files.
    std::string m_sArchive;
    std::string m_sPath;
};

// Builds the body of a file for one minor version. Most fields carry no name, so they are told
// apart by position: the blocks must stay in this order, and a new field belongs where that
// version stores it.
std::string Fields(unsigned minor, xSOldFields const& f)
{
    std::string s = "u|AlphaMode=" + std::to_string(f.m_uAlpha) + "\n";
    if (minor <= 5)
        s += "s|=" + f.m_sPixelShader + "\ns|=vertex.gl.vx\n";
    if (minor <= 16)
        s += "f|=1\nf|=1\nf|=1\nf|=1\n";
    if (minor <= 6)
        s += "b|=1\n";
    if (minor <= 16)
    {
        // Two flags, and then the old texture slots. A used slot takes three lines, its flag and
        // two strings, while an empty one takes only the flag.
        s += "b|=0\nb|=0\n";
        for (unsigned i = 0; i < f.m_uSlots; ++i)
            s += i == 0 ? "b|=1\ns|=tex\ns|=old.png\n" : "b|=0\n";
    }
    if (minor >= 3)
        s += "Params=C4\n{\nu|Vector.Length=0\n}\n";
    if (minor >= 4)
        s += "f|=0.5\nf|=2\n";
    // In these two versions receiving shadows is a plain yes or no.
    if (minor == 5 || minor == 6)
        s += std::string("b|=") + (f.m_bReceives ? "1" : "0") + "\n";
    if (minor >= 6)
        s += "s|=" + f.m_sArchive + "\ns|=" + f.m_sPath + "\n";
    // Two three-state values, where 1 is expected to load as True.
    if (minor >= 7)
        s += "u|=1\nu|=1\n";
    if (minor >= 8)
        s += "b|=1\n";
    if (minor >= 9)
        s += "u|=0\n";
    if (minor >= 10)
        s += "s|=Decals\n";
    if (minor >= 11)
        s += "b|=1\n";
    // Four texture coordinate modes, the first of them 2, which is Screen; the test reads it back
    // as mode 0.
    if (minor >= 12)
        s += "u|=2\nu|=1\nu|=0\nu|=0\n";
    if (minor >= 13)
        s += "b|=0\n";
    // The size of the UV grid, 4 by 2.
    if (minor >= 14)
        s += "u|=4\nu|=2\n";
    if (minor >= 15)
        s += "b|=1\n";
    if (minor >= 16)
        s += "b|=0\n";
    // Version 1.17 adds no field here. It differs from 1.16 by no longer having the old blocks
    // that end at 16.
    return s;
}

bool Load(xCMaterial& material, std::string const& text)
{
    xCMemoryTextStream oStream;
    // The text goes through a "%s" so that a percent sign in it is not taken for a format.
    oStream.PrintF("%s", text.c_str());
    xCTextLoader oLoader;
    // If the header cannot be opened, the object is not read at all. Both failures look the same
    // to the caller.
    return oLoader.Open(oStream) && oLoader.ProcessObjectAndPointers(material, "Material");
}

std::string Save(xCMaterial& material)
{
    xCMemoryTextStream oStream;
    // This has to be an EXPECT: an ASSERT needs a function that returns void, and this one returns
    // the text.
    EXPECT_TRUE(xISerializable::SaveContentToTextStream(material, oStream));
    return oStream.GetContent().Sz();
}

// Joins archive and path with a slash, so one string comparison checks both.
std::string RefText(xCResourceRef const& reference)
{
    return std::string(reference.GetArchiveName().Sz()) + "/" + reference.GetPath().Sz();
}

// Gives each test a temporary folder with two archives, the managers that read from it and a
// recording render module. SetUp builds them from the bottom up and TearDown takes them apart in
// the opposite direction.
class xMaterialTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        std::filesystem::create_directories(Path("shaders"));
        std::filesystem::create_directories(Path("mats"));
        // The only shader file on disk. Others the tests name, such as Wall.px.xt, do not exist,
        // yet the materials must still get a shader object for them. The file is made before the
        // archives are scanned.
        MakeFile("shaders/u_Diffuse.px.xt", "source");
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        // The library manager is given the archive manager, which therefore has to be set up
        // first.
        g_oLibraryManager.Init(g_oArchiveManager);
        m_pModule = std::make_unique<xCRecordingRenderModule>();
    }
    void TearDown() override
    {
        // Holders before what they hold: materials, shaders, variants.
        for (xILibrary* pLibrary : std::initializer_list<xILibrary*>{&g_oMaterialLibrary, &g_oShaderLibrary,
                                                                     &g_oShaderVariantLibrary, &g_oTextureLibrary})
        {
            // Runs before each library is cleared and once more after the loop, so that what one
            // Clear leaves pending is handled before the next library is emptied.
            g_oLibraryManager.FlushPendingResources(true);
            pLibrary->Clear();
        }
        g_oLibraryManager.FlushPendingResources(true);
        // The module goes only after the libraries are empty, because their resources may still
        // call it while they are destroyed.
        m_pModule.reset();
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }

    // Kept by the fixture so that tests can declare uniforms and count the calls that reached the
    // renderer.
    std::unique_ptr<xCRecordingRenderModule> m_pModule;
};
} // namespace

TEST_F(xMaterialTest, FilesOfEveryVersionLoadWithTheirRepairs)
{
    // Each row gives a file version, the fields that differ from the defaults, and the shader,
    // alpha mode and shadow value expected after loading. The two rows about ".." guard the step
    // that appends the new suffix: "Up." would become "Up..px.xt", so the diffuse shader is taken
    // instead.
    struct
    {
        char const* m_szWhat;
        unsigned m_uMinor;
        xSOldFields m_oFields;
        std::string m_sShader;
        unsigned m_uAlpha;
        xCTriBool::EType m_eReceives;
    } const aCases[] = {
        {"1.5: an old .gl.px name becomes a source file", 5, {0, "Old.gl.px"}, "shaders/Old.px.xt", 0, xCTriBool::True},
        {"1.5: an old .gl.vx name too", 5, {0, "Vx.gl.vx"}, "shaders/Vx.px.xt", 0, xCTriBool::True},
        {"1.5: an empty old name is the diffuse shader", 5, {0, ""}, "shaders/u_Diffuse.px.xt", 0, xCTriBool::True},
        {"1.4: receives shadow is not stored yet", 4, {0, "Old"}, "shaders/Old.px.xt", 0, xCTriBool::Default},
        {"1.6: receives shadow read", 6, {0, "", 8, false}, "shaders/Wall.px.xt", 0, xCTriBool::False},
        {"1.7: receives shadow as a three-state value", 7, {}, "shaders/Wall.px.xt", 0, xCTriBool::True},
        {"a .px path gets .px.xt", 17, {0, "", 8, true, "shaders", "Wall.px"}, "shaders/Wall.px.xt", 0,
         xCTriBool::True},
        {"old suffixes are cut in turn", 17, {0, "", 8, true, "fx", "Glow.vx.px"}, "fx/Glow.px.xt", 0, xCTriBool::True},
        {"an empty reference is the diffuse shader", 17, {0, "", 8, true, "", ""}, "shaders/u_Diffuse.px.xt", 0,
         xCTriBool::True},
        // A repair must not make a path a stored reference refuses: the
        // saved material would load another shader.
        {"a repair that gives \"..\" is the diffuse shader", 17, {0, "", 8, true, "shaders", "W.vpxx."},
         "shaders/u_Diffuse.px.xt", 0, xCTriBool::True},
        {"1.5: an old name that gives \"..\" too", 5, {0, "Up."}, "shaders/u_Diffuse.px.xt", 0, xCTriBool::True},
        {"alpha mode 3 is not used: opaque", 17, {3}, "shaders/Wall.px.xt", 0, xCTriBool::True},
        {"alpha mode 4 stays additive", 17, {4}, "shaders/Wall.px.xt", 4, xCTriBool::True},
        // One slot in 1.0, eight from 1.1 to 1.16: a wrong count shifts every later field.
        {"1.0 carries one texture slot", 0, {0, "One", 1}, "shaders/One.px.xt", 0, xCTriBool::Default},
        {"1.1 carries eight", 1, {0, "Eight", 8}, "shaders/Eight.px.xt", 0, xCTriBool::Default},
        {"1.4 carries eight", 4, {0, "Eight", 8}, "shaders/Eight.px.xt", 0, xCTriBool::Default},
        {"1.16 carries eight", 16, {0, "", 8}, "shaders/Wall.px.xt", 0, xCTriBool::True},
    };
    for (auto const& oCase : aCases)
    {
        // Puts the row's text into each failure message, since all rows share the checks below.
        SCOPED_TRACE(oCase.m_szWhat);
        xCMaterial oMaterial;
        // The version goes in twice, once for the header and once for the fields. If the two
        // differed, the loader would read the fields at the wrong positions.
        ASSERT_TRUE(Load(oMaterial, MatFile(oCase.m_uMinor, Fields(oCase.m_uMinor, oCase.m_oFields))));
        EXPECT_EQ(RefText(oMaterial.GetShaderRef()), oCase.m_sShader);
        // The file stores only archive and path, so the resource class has to be filled in by
        // loading.
        EXPECT_EQ(oMaterial.GetShaderRef().GetResourceClass(), xTGetMetaClassOf<xCShader>());
        EXPECT_EQ(unsigned(oMaterial.GetAlphaMode()), oCase.m_uAlpha);
        EXPECT_EQ(oMaterial.GetReceivesShadow().GetValue(), oCase.m_eReceives);
        // The shader is requested whatever the file's age.
        EXPECT_NE(oMaterial.GetShader(), nullptr);
        // Files up to 1.6 hold no three-state shadow values; they are expected to load as casting
        // shadows.
        if (oCase.m_uMinor <= 6)
        {
            EXPECT_EQ(oMaterial.GetCastsShadows().GetValue(), xCTriBool::True);
        }
        // The two multipliers are written from 1.4 on, the first as 0.5.
        if (oCase.m_uMinor >= 4)
        {
            EXPECT_EQ(oMaterial.GetSpecExponentMul(), 0.5f);
        }
        // The grid size is written from 1.14 on, the pass name from 1.10 and the coordinate modes
        // from 1.12, so at this version all of them are in the file. They come late in it, so they
        // also catch a shift caused by a wrongly read earlier field.
        if (oCase.m_uMinor >= 14)
        {
            EXPECT_EQ(oMaterial.GetUvGridSize(), xCUInt2(4, 2));
            EXPECT_STREQ(oMaterial.GetForceRenderPassName().Sz(), "Decals");
            EXPECT_EQ(oMaterial.GetTexCoordMode(0), xCMaterial::TexCoordMode::Screen);
            EXPECT_FALSE(oMaterial.m_bUsesVertexColor);
        }
    }
}

TEST_F(xMaterialTest, DamagedFilesFailOrLoadDefinedValues)
{
    // Every cut of a full file fails without harm.
    std::string const sFull = MatFile(17, Fields(17, {}));
    xCMaterial oFull;
    // The uncut text must load, otherwise the failures below would say nothing about the cuts.
    ASSERT_TRUE(Load(oFull, sFull));
    // Starts at the object, so the header stays whole and the cuts fall into the fields. The limit
    // keeps at least the last three characters off, so the closing brace is missing even from the
    // longest piece; losing only the final line break would not be damage.
    for (size_t uCut = sFull.find("Material=C0"); uCut + 2 < sFull.size(); uCut += 3)
    {
        xCMaterial oMaterial;
        EXPECT_FALSE(Load(oMaterial, sFull.substr(0, uCut))) << uCut;
    }

    // Values the renderer cannot use get defined ones.
    std::string sBad = Fields(17, {});
    // The search text spans two lines to find the right "u|=0" among several, but only its first
    // four characters are replaced. 9 is no face culling mode.
    sBad.replace(sBad.find("u|=0\ns|=Decals"), 4, "u|=9");
    // A grid of 0 by 2. The whole size falls back to 1 by 1 below, so the usable 2 is not kept.
    sBad.replace(sBad.find("u|=4\nu|=2"), 9, "u|=0\nu|=2");
    xCMaterial oBad;
    ASSERT_TRUE(Load(oBad, MatFile(17, sBad)));
    EXPECT_EQ(oBad.GetFaceCulling(), xSFaceCulling::eBack);
    EXPECT_EQ(oBad.GetUvGridSize(), xCUInt2(1, 1));
}

// Sets many different values, saves, loads into a fresh material and saves again.
TEST_F(xMaterialTest, ASavedMaterialLoadsBackEqual)
{
    xCMaterial oMaterial;
    // A bare name is enough: it becomes shaders/Wall.px.xt, as the check on the loaded material
    // shows.
    oMaterial.SetShaderName("Wall"_xs);
    oMaterial.GrabParams().AddParamFloat(xCGfxId("u_gloss"))->SetValue(0.25f);
    oMaterial.GrabParams().AddParamVec4(xCGfxId("u_color"))->SetValue(xCVec4(1, 2, 3, 4));
    oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Blend).SetFaceCulling(xSFaceCulling::eNone);
    oMaterial.SetTexCoordMode(xCMaterial::TexCoordMode::Screen, 3);
    oMaterial.SetCastsShadows(xCTriBool(xCTriBool::False)).SetReceivesShadow(xCTriBool(xCTriBool::True));
    oMaterial.SetForceRenderPassName("Decals"_xs);
    oMaterial.SetUvGridSize(xCUInt2(3, 5));
    oMaterial.SetSpecMultipliers(0.5f, 1.5f);
    oMaterial.m_bSelfIlluminated = oMaterial.m_bWireframe = oMaterial.m_bUsesTbnInput = true;
    oMaterial.m_bFogAllowed = oMaterial.m_bUsesVertexColor = false;
    std::string const sSaved = Save(oMaterial);

    xCMaterial oRead;
    ASSERT_TRUE(Load(oRead, sSaved));
    // Equal texts show that what was written is also read back. A field missing from both texts
    // would go unnoticed, so some values are checked on the loaded object as well.
    EXPECT_EQ(Save(oRead), sSaved);
    EXPECT_EQ(RefText(oRead.GetShaderRef()), "shaders/Wall.px.xt");
    ASSERT_EQ(oRead.GetParams().GetCount(), 2u);
    EXPECT_NE(oRead.GetParams()._FindParam(xCGfxId("u_color")), nullptr);
    EXPECT_EQ(oRead.GetTexCoordMode(3), xCMaterial::TexCoordMode::Screen);
    EXPECT_EQ(oRead.GetUvGridSize(), xCUInt2(3, 5));
}

// Change flags gather between Lock and Unlock. Each group of calls below starts from a Lock, which
// clears them.
TEST_F(xMaterialTest, SettersFlagOnlyRealChangesAndTheShaderNameAlways)
{
    xCMaterial oMaterial;
    oMaterial.InvalidateAllLockFlags();
    // Invalidating sets all 32 bits, which makes the clearing by the Lock below visible.
    EXPECT_EQ(oMaterial.GetChangeFlags(), 0xFFFFFFFFu);
    oMaterial.Lock();
    EXPECT_EQ(oMaterial.GetChangeFlags(), 0u);
    oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Opaque)
        .SetFaceCulling(xSFaceCulling::eBack)
        .SetTexCoordMode(xCMaterial::TexCoordMode::Mesh, 0)
        .SetCastsShadows(xCTriBool())
        .SetReceivesShadow(xCTriBool());
    EXPECT_EQ(oMaterial.GetChangeFlags(), 0u) << "every value was the current one";
    oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Additive).SetFaceCulling(xSFaceCulling::eFront);
    // Two bits, 0x20 and 0x40, for the two setters that changed something.
    EXPECT_EQ(oMaterial.GetChangeFlags(), 0x60u);
    oMaterial.SetTexCoordMode(xCMaterial::TexCoordMode::Screen, 2).SetCastsShadows(xCTriBool(xCTriBool::True));
    oMaterial.SetReceivesShadow(xCTriBool(xCTriBool::False));
    // The flags add up within one lock: 0x60 from before, plus 0x02, 0x80 and 0x100 for the three
    // new changes.
    EXPECT_EQ(oMaterial.GetChangeFlags(), 0x1E2u);
    oMaterial.Unlock();

    // The second round sets the name the material already has, and the flag is still raised. Code
    // that calls this setter repeatedly causes a change each time.
    for (int i = 0; i < 2; ++i)
    {
        oMaterial.Lock();
        oMaterial.SetShaderName("Wall"_xs);
        EXPECT_EQ(oMaterial.GetChangeFlags(), 0x08u);
        oMaterial.Unlock();
    }
    EXPECT_EQ(RefText(oMaterial.GetShaderRef()), "shaders/Wall.px.xt");

    // A reference sets no flag and empties the parameters; the same one does nothing.
    oMaterial.GrabParams().AddParamFloat(xCGfxId("u_a"));
    oMaterial.Lock();
    // The same reference returns early; without that the parameter added above would be lost.
    oMaterial.SetShaderRef(oMaterial.GetShaderRef());
    EXPECT_EQ(oMaterial.GetParams().GetCount(), 1u);
    // Passed without a resource class. The setter fills in the shader class, as checked below, so
    // a caller need not know it.
    oMaterial.SetShaderRef(xCResourceRef("shaders"_xs, "Other.px.xt"_xs, nullptr));
    EXPECT_EQ(oMaterial.GetChangeFlags(), 0u);
    EXPECT_TRUE(oMaterial.GetParams().IsEmpty());
    EXPECT_EQ(oMaterial.GetShaderRef().GetResourceClass(), xTGetMetaClassOf<xCShader>());
    oMaterial.Unlock();
}

TEST_F(xMaterialTest, LibraryMaterialsLoadInstallCloneAndFallBackToTheDefault)
{
    // Alpha mode 2 in the file is Blend.
    MakeFile("mats/wall.mat.xt", MatFile(17, Fields(17, {2})));
    // Materials ship cooked; the source is read when cooking is refused.
    xCRscRequest const oSource(xCRscRequest::eInstall | xCRscRequest::eNoCooking);
    xCTResourcePtr<xCMaterial> pWall = xCMaterial::Request(xCResourceRef("mats"_xs, "wall.mat.xt"_xs, nullptr), oSource);
    ASSERT_TRUE(pWall);
    EXPECT_FALSE(pWall->IsDefaultContent());
    EXPECT_EQ(pWall->GetAlphaMode(), xCMaterial::AlphaMode::Blend);
    EXPECT_TRUE(pWall->IsInstalled());
    // The request asked for installation, so the renderer has been called once by now.
    EXPECT_EQ(m_pModule->Count("InstallMaterial"), 1u);

    // Unlocking an installed material installs it again.
    pWall->Lock();
    // Nothing was changed in between: the Unlock alone triggers the second install.
    pWall->Unlock();
    EXPECT_EQ(m_pModule->Count("InstallMaterial"), 2u);

    xCTResourcePtr<xCMaterial> pClone =
        xCMaterial::RequestClone(xCResourceRef("mats"_xs, "wall.mat.xt"_xs, nullptr), oSource);
    ASSERT_TRUE(pClone);
    EXPECT_NE(pClone.Get(), pWall.Get());
    // A clone has no library entry, so it is separate from the shared material and a later request
    // will not find it. Its content still comes from the same file.
    EXPECT_EQ(pClone->_GetEntry(), nullptr);
    EXPECT_EQ(pClone->GetAlphaMode(), xCMaterial::AlphaMode::Blend);
    EXPECT_EQ(RefText(pClone->GetShaderRef()), "shaders/Wall.px.xt");

    // The dynamic reference names no file, and the request must still give a material.
    xCTResourcePtr<xCMaterial> pDynamic = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
    ASSERT_TRUE(pDynamic);
    EXPECT_EQ(g_oMaterialLibrary.GetDefaultRscRequest(), xCRscRequest::DefaultMaterial);

    // A missing file: the purple emissive default, casting and receiving no shadow.
    xCTResourcePtr<xCMaterial> pMissing = xCMaterial::Request(xCResourceRef("mats"_xs, "none.mat.xt"_xs, nullptr), oSource);
    ASSERT_TRUE(pMissing);
    // A failed load still returns a material. Callers recognise it by this flag and not by a null
    // pointer.
    EXPECT_TRUE(pMissing->IsDefaultContent());
    EXPECT_EQ(RefText(pMissing->GetShaderRef()), "shaders/u_EmissiveColor.px.xt");
    EXPECT_EQ(pMissing->GetCastsShadows().GetValue(), xCTriBool::False);
    EXPECT_EQ(pMissing->GetReceivesShadow().GetValue(), xCTriBool::False);
    ASSERT_EQ(pMissing->GetParams().GetCount(), 1u);
    // Looked up by number: 0x1D5F8659 is the id of the name "u_color".
    auto const* pColor = dynamic_cast<xCVec4ShaderParam const*>(pMissing->GetParams()._FindParam(0x1D5F8659u));
    ASSERT_NE(pColor, nullptr);
    EXPECT_EQ(pColor->GetValue(), xCVec4(1, 0, 1, 1));
}

TEST_F(xMaterialTest, ParametersAreLookedUpInTheShadersVariant)
{
    // Declared before any variant is made, since a variant's parameters come from what the module
    // reports.
    m_pModule->DeclareUniforms({"u_color"});
    xCMaterial oMaterial;
    // Without a shader the answer is simply no; the query must not fail on the missing shader.
    EXPECT_FALSE(oMaterial.IsParameterPresentInShader(xCGfxId("u_color"), xCShaderCompileParam::Default));
    EXPECT_EQ(oMaterial.GetShaderEntry(), nullptr);
    oMaterial.SetShaderRef(xCResourceRef(c_sShaderArchive, "u_Diffuse.px.xt"_xs, nullptr));
    EXPECT_NE(oMaterial.GetShaderEntry(), nullptr);
    EXPECT_TRUE(oMaterial.IsParameterPresentInShader(xCGfxId("u_color"), xCShaderCompileParam::Default));
    EXPECT_FALSE(oMaterial.IsParameterPresentInShader(xCGfxId("u_other"), xCShaderCompileParam::Default));
    // The questions keep no variant they made; one made before them stays.
    xCShader* const pShader = oMaterial.GetShader();
    ASSERT_NE(pShader, nullptr);
    // Answering the questions above needed a variant, but none may stay behind, or asking about a
    // parameter would fill the shader with variants nobody renders with.
    EXPECT_EQ(pShader->FindVariant(xCShaderCompileParam::Default), nullptr);
    // A raw pointer taken from a temporary. The variant outlives that temporary because the shader
    // keeps it, which the last check confirms by finding the same address.
    xCShaderVariant* const pMade = pShader->GetVariant(xCShaderCompileParam::Default).Get();
    ASSERT_NE(pMade, nullptr);
    EXPECT_TRUE(oMaterial.IsParameterPresentInShader(xCGfxId("u_color"), xCShaderCompileParam::Default));
    EXPECT_EQ(pShader->FindVariant(xCShaderCompileParam::Default), pMade);
}

TEST_F(xMaterialTest, TheForcedPassIsFoundByNameAndNeverOutlivesItsPipeline)
{
    // Builds a pipeline with one layer, "scene", that holds a pass with an empty name and one
    // named "Decals". The pass is handed out through the parameter because the pipeline is the
    // return value.
    auto MakePipeline = [](xCRenderPass*& pass) {
        auto pPipeline = std::make_unique<xCRenderPipeline>();
        auto* pLayer = new xCViewRenderLayer();
        pLayer->SetName("scene"_xs);
        pLayer->AddManualOpaquePass(""_xs);
        pLayer->AddManualOpaquePass("Decals"_xs);
        pPipeline->AddLayer(*pLayer);
        pass = pLayer->FindPassByName("Decals"_xs);
        return pPipeline;
    };
    xCRenderPass* pFirstPass = nullptr;
    std::unique_ptr<xCRenderPipeline> pFirst = MakePipeline(pFirstPass);
    ASSERT_NE(pFirstPass, nullptr);

    xCMaterial oMaterial;
    // The pipeline has a pass of the empty name: it is not searched for.
    EXPECT_EQ(oMaterial.GetForceRenderPass(*pFirst), nullptr);
    // Returns 0 when the name changed and another value when it was already set, as the next line
    // shows.
    EXPECT_EQ(oMaterial.SetForceRenderPassName("Decals"_xs), 0);
    EXPECT_NE(oMaterial.SetForceRenderPassName("Decals"_xs), 0);
    EXPECT_EQ(oMaterial.GetForceRenderPass(*pFirst), pFirstPass);
    // A pipeline is searched by layer name and pass name joined with a dot. With nothing after the
    // dot the result is null, although the layer has a pass of the empty name.
    EXPECT_EQ(pFirst->FindRenderPassByName("scene.Decals"_xs), pFirstPass);
    EXPECT_EQ(pFirst->FindRenderPassByName("scene."_xs), nullptr);

    // A pipeline built after the first died may take its address: the stamp
    // tells them apart, so the dead pass is never handed out.
    pFirst.reset();
    xCRenderPass* pSecondPass = nullptr;
    std::unique_ptr<xCRenderPipeline> pSecond = MakePipeline(pSecondPass);
    // The material's name has not changed since the first pipeline, so a result remembered by name
    // alone would be the destroyed pass.
    EXPECT_EQ(oMaterial.GetForceRenderPass(*pSecond), pSecondPass);

    EXPECT_EQ(oMaterial.SetForceRenderPassName("Missing"_xs), 0);
    // A new name must also drop the pass found for the old one: the pipeline is the same as in the
    // lookup before, but it has no such pass.
    EXPECT_EQ(oMaterial.GetForceRenderPass(*pSecond), nullptr);
}

TEST_F(xMaterialTest, TexturesAreClampedToTheirEdgeOnce)
{
    xCMaterial oMaterial;
    xCTResourcePtr<xCTexture> pTexture = xCTexture::RequestEmpty(xCUInt2(2, 2), xCRscRequest::Default);
    ASSERT_TRUE(pTexture);
    oMaterial.GrabParams().AddParamTexture(xCGfxId("u_diffuse"))->SetValue(pTexture);
    // A texture parameter without a texture, which the call below has to skip.
    oMaterial.GrabParams().AddParamTexture(xCGfxId("u_empty"));
    oMaterial.SetAllTextureClampModeEdge();
    EXPECT_EQ(pTexture->GetUvClampMode(), xSTextureUvClampMode::eClampToEdge);
    // The flag of the clamp change can still be read after the call, since only the next Lock
    // clears it.
    EXPECT_EQ(pTexture->GetChangeFlags(), 0x10u);
    // Already at the edge: not locked again.
    pTexture->Lock();
    pTexture->Unlock();
    oMaterial.SetAllTextureClampModeEdge();
    EXPECT_EQ(pTexture->GetChangeFlags(), 0u);

    // The texture was made in memory and has no file, so it must not be listed as something to
    // load.
    xCTVector<xCResourceRef> vDependencies;
    oMaterial.GetDependantResources(vDependencies);
    EXPECT_TRUE(vDependencies.IsEmpty()) << "dynamic resources name nothing";
}

// An override counts as empty when it has neither a forced pass nor parameters; each of the two
// alone is enough to fill it.
TEST_F(xMaterialTest, AnOverrideIsEmptyWithoutPassAndParameters)
{
    xCMaterialOverride oOverride;
    oOverride.m_pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
    EXPECT_TRUE(oOverride.IsEmpty()) << "the override material plays no part";
    oOverride.m_oPxParams.AddParamFloat(xCGfxId("u_a"));
    EXPECT_TRUE(oOverride.IsNotEmpty());
    // Clear empties the parameters, so that the check after it starts from nothing and tests the
    // pass on its own.
    oOverride.Clear();
    EXPECT_TRUE(oOverride.IsEmpty());
    xCMaterialRenderPass oPass;
    oOverride.m_pForcedPass = &oPass;
    EXPECT_FALSE(oOverride.IsEmpty());
    EXPECT_EQ(oOverride.GetClassId(), 0x02648B2Fu);
}

TEST(xMaterialLabelsTest, UnknownValuesShowTheFirstLabel)
{
    // 3 lies inside the range but is not a used mode, so it is shown as Opaque, the same mode a
    // file with that value loads as.
    EXPECT_STREQ(xCMaterial::GetAlphaModeLabel(3).Sz(), "Opaque");
    EXPECT_STREQ(xCMaterial::GetAlphaModeLabel(4).Sz(), "Additive");
    EXPECT_STREQ(xCMaterial::GetTexCoordModeLabel(2).Sz(), "Screen");
    // 7 is past the last mode. It gets the first label instead of reading beyond the table.
    EXPECT_STREQ(xCMaterial::GetTexCoordModeLabel(7).Sz(), "None");
}
