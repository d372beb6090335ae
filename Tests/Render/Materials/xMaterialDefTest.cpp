// Material definitions: their values at construction, the shader choice and
// the grid clamp, the parameters of a source that is not a graph, the value
// exchange with parameter sets (names, types, a name listed twice), the
// notification chain, the typed classes' registry names and stored forms,
// an old stored version and saving the material.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Common/Render/Materials/xMaterialDef.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xMaterialDefTestFolder.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

// Definitions drive one material each and own their parameters.
static_assert(!std::is_copy_constructible_v<xCMaterialDef>);
static_assert(!std::is_copy_constructible_v<xCMaterialDefParamList>);
static_assert(!std::is_copy_constructible_v<xCMaterialDefParamFloat>);

namespace
{
// "name:class" per parameter, the class by its registered name.
std::string Params(xCMaterialDefParamList const& list)
{
    // Entries keep the order of the list, so a comparison with this text checks order, names and
    // classes in one go. An empty list gives an empty string.
    std::string s;
    for (xCMaterialDefParam const* pParam : list.GetParams())
    {
        s += s.empty() ? "" : " ";
        s += std::string(pParam->GetName().Sz()) + ":" + pParam->GetMetaClass()->GetName().Sz();
        // Each use of this helper also checks the link from parameter back to list, for loaded
        // copies as well. The check is not fatal, so the text is still built in full.
        EXPECT_EQ(pParam->GetOwner(), &list);
    }
    return s;
}

std::string SetNames(xCShaderParamSet const& set)
{
    std::string s;
    // Only names are given, in the order of the set. Tests that care about a parameter's type look
    // it up and cast it.
    for (xIShaderParam const* pParam : set.UiGetParams())
        s += (s.empty() ? "" : " ") + std::string(pParam->GetGfxId().GetName().Sz());
    return s;
}

template <class T>
T& Add(xCMaterialDefParamList& list, char const* name)
{
    // The parameter is named before AddParam, so the list never receives a nameless one. The list
    // owns it afterwards, and the returned reference is good only while the list keeps it.
    T* const pParam = new T();
    pParam->SetName(xCTStr<char>(name));
    list.AddParam(*pParam);
    return *pParam;
}

class xMaterialDefTest : public xCMaterialDefTestFolder
{
protected:
    // A shader source of archive "shaders" holding the graph.
    xCResourceRef Source(char const* name, xCPixelShaderFxGraph& graph)
    {
        // The graph is written as it stands at this moment, so tests add all their plugs before
        // they call Source.
        std::string const sPath = Path(std::string("shaders/") + name);
        EXPECT_TRUE(xISerializable::SaveContentToFile(graph, xCTStr<char>(sPath.c_str()), false));
        // The file was written directly into the folder, so the archives are scanned again before
        // a reference to it is handed out.
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        return xCResourceRef("shaders"_xs, xCTStr<char>(name), nullptr);
    }
    template <class TPlug>
    static TPlug& In(xCPixelShaderFxGraph& graph, char const* name, char const* comment = "")
    {
        // The cast relies on _AddInPlug giving back a plug of the class it was just passed. The
        // reference lets a test set the default value in the same statement.
        TPlug& rPlug = static_cast<TPlug&>(graph._AddInPlug(*new TPlug(), xCTStr<char>(name)));
        rPlug.UiSetComment(xCTStr<char>(comment));
        return rPlug;
    }
};
} // namespace

TEST_F(xMaterialDefTest, ConstructionValuesAndTheShaderChoice)
{
    xCMaterialDef oDef;
    EXPECT_TRUE(oDef.GetUsesVertexColor());
    EXPECT_TRUE(oDef.GetFogAllowed());
    EXPECT_FALSE(oDef.GetDoubleSided());
    EXPECT_EQ(oDef.GetUvGridSize(), xCUInt2(1, 1));
    EXPECT_EQ(oDef.GetTexCoord1Mode(), 1);
    EXPECT_EQ(oDef.GetCastsShadows().GetValue(), xCTriBool::Default);
    EXPECT_TRUE(oDef.GetDisplayedMaterialHandle().IsNull());
    EXPECT_EQ(oDef.GetParamList().GetOwner(), &oDef);

    // An empty reference does not leave the definition without a shader: it falls back to
    // u_Diffuse.px.xt. The choice also brings the displayed material into being, whose handle was
    // null just above.
    oDef.Ui_SetShaderRef(xCResourceRef::Empty);
    EXPECT_EQ(xRefText(oDef.GetShaderRef()), "shaders/u_Diffuse.px.xt");
    ASSERT_FALSE(oDef.GetDisplayedMaterialHandle().IsNull());
    // This reference is read after each later edit, so the checks count on grid and culling
    // changes being made in place on the same material.
    xCMaterial const& rMaterial = *oDef.GetDisplayedMaterialHandle();
    EXPECT_EQ(xRefText(rMaterial.GetShaderRef()), "shaders/u_Diffuse.px.xt");

    // Each component is clamped by itself to 1 to 16: 0 rises to 1 and 20 drops to 16. The pair
    // (2, 15) further down lies inside and passes unchanged.
    oDef.Ui_SetUvGridSize(xCUInt2(0, 20));
    EXPECT_EQ(oDef.GetUvGridSize(), xCUInt2(1, 16));
    EXPECT_EQ(rMaterial.GetUvGridSize(), xCUInt2(1, 16));
    oDef.Ui_SetUvGridSize(xCUInt2(2, 15));
    EXPECT_EQ(oDef.GetUvGridSize(), xCUInt2(2, 15));

    // Double-sided is no culling, else back faces are culled.
    oDef.Ui_SetDoubleSided(true);
    EXPECT_EQ(rMaterial.GetFaceCulling(), xSFaceCulling::eNone);
    oDef.Ui_SetDoubleSided(false);
    EXPECT_EQ(rMaterial.GetFaceCulling(), xSFaceCulling::eBack);
}

TEST_F(xMaterialDefTest, ASourceThatIsNoGraphListsTheDefaultVariantsParameters)
{
    // The uniforms come from the test module, not from a file. The two names beginning with u_
    // count as user parameters, while g_world is listed only when all parameters are shown.
    m_pModule->DeclareUniforms({"u_color", "g_world", "u_tint"});
    xCMaterialDef oDef;
    oDef.Ui_SetShaderRef(xCResourceRef("shaders"_xs, "Plain.px.xt"_xs, nullptr));
    EXPECT_EQ(Params(oDef.GetParamList()), "u_color:Color material parameter u_tint:Color material parameter");
    xCMaterial& rMaterial = *oDef.GetDisplayedMaterial();
    EXPECT_EQ(SetNames(rMaterial.GetParams()), "u_color u_tint");

    // The switch rebuilds the list at once, without the shader being chosen again, and g_world
    // appears at its declared place between the other two.
    oDef.Ui_SetShowAllParams(true);
    EXPECT_EQ(Params(oDef.GetParamList()),
              "u_color:Color material parameter g_world:Color material parameter u_tint:Color material parameter");

    // No user parameter: an empty list, and pushing it empties the set.
    m_pModule->DeclareUniforms({"g_world"});
    xCMaterialDef oNone;
    oNone.Ui_SetShaderRef(xCResourceRef("shaders"_xs, "Other.px.xt"_xs, nullptr));
    EXPECT_EQ(Params(oNone.GetParamList()), "");
    xCMaterial& rOther = *oNone.GetDisplayedMaterial();
    // A parameter is planted in the material behind the definition's back. Without it the set
    // would be empty already, and the check after the update would prove nothing.
    rOther.GrabParams().AddParamFloat(xCGfxId("u_stale"));
    oNone.UpdateMaterialFromDefinition();
    EXPECT_TRUE(rOther.GetParams().IsEmpty());
}

TEST_F(xMaterialDefTest, EditedValuesReachTheMaterialThroughTheChain)
{
    // No shader has been chosen, yet GetDisplayedMaterial gives a material to work on, whereas
    // GetDisplayedMaterialHandle is null on a new definition.
    xCMaterialDef oDef;
    xCMaterial& rMaterial = *oDef.GetDisplayedMaterial();
    xCMaterialDefParamFloat& rFloat = Add<xCMaterialDefParamFloat>(oDef.GrabParamList(), "u_f");
    // UiSetValue notifies: the change goes from the parameter to its list, on to the definition,
    // and from there into the material's parameter set.
    rFloat.UiSetValue(2.5f);
    auto const* pShader = dynamic_cast<xCFloatShaderParam const*>(rMaterial.GetParams()._FindParam(xCGfxId("u_f")));
    ASSERT_NE(pShader, nullptr);
    EXPECT_EQ(pShader->GetValue(), 2.5f);
    EXPECT_TRUE(pShader->IsModified());
    // SetValue tells no one.
    rFloat.SetValue(4.0f);
    // The parameter is looked up afresh instead of through pShader, so the check does not depend
    // on the old object outliving an update of the set.
    EXPECT_EQ(dynamic_cast<xCFloatShaderParam const*>(rMaterial.GetParams()._FindParam(xCGfxId("u_f")))->GetValue(),
              2.5f);
    // A rename pushes the list again, and the old name goes: the set holds u_g alone, not u_f
    // beside it.
    rFloat.Ui_SetName("u_g"_xs);
    EXPECT_EQ(SetNames(rMaterial.GetParams()), "u_g");
}

TEST_F(xMaterialDefTest, ValuesTravelByExactNameAndMatchingType)
{
    // Against the list below, u_Color differs in letter case and u_f in type, and only u_v agrees
    // in both. The integer and the g_ matrix are there for the rebuild further down.
    xCShaderParamSet oSet;
    oSet.AddParamVec4(xCGfxId("u_Color"))->SetValue(xCVec4(0, 0, 1, 1));
    oSet.AddParamFloat(xCGfxId("u_f"))->SetValue(5.0f);
    oSet.AddParamVec3(xCGfxId("u_v"))->SetValue(xCVec3(1, 2, 3));
    oSet.AddParamInt(xCGfxId("u_i"))->SetValue(7);
    oSet.AddParamMatrix4(xCGfxId("g_m"));

    // This list belongs to no definition, so values move only through the explicit update calls.
    xCMaterialDefParamList oList;
    Add<xCMaterialDefParamColor>(oList, "u_color").SetValue(xCColor(1, 0, 0, 1));
    Add<xCMaterialDefParamFloat2>(oList, "u_f").SetValue(xCVec2(7, 8));
    Add<xCMaterialDefParamFloat3>(oList, "u_v");
    // This call fills in values and leaves the entries alone: nothing is added, removed or given
    // another type. Red stays 1 although the set's u_Color is blue, and u_f keeps (7, 8) although
    // the set holds 5.
    oList.UpdateValuesFromParamSet(oSet);
    auto const& rParams = oList.GetParams();
    // Another letter case is another name; another type keeps its value.
    EXPECT_EQ(static_cast<xCMaterialDefParamColor const*>(rParams[0])->GetValue().m_fR, 1.0f);
    EXPECT_EQ(static_cast<xCMaterialDefParamFloat2 const*>(rParams[1])->UiGetValue(), xCVec2(7, 8));
    EXPECT_EQ(static_cast<xCMaterialDefParamFloat3 const*>(rParams[2])->UiGetValue(), xCVec3(1, 2, 3));

    // Rebuilt from the set: user names only, integers skipped.
    oList.UpdateFromParamSet(oSet, false);
    EXPECT_EQ(Params(oList), "u_Color:Color material parameter u_f:Float material parameter "
                             "u_v:Float3 material parameter");
    EXPECT_EQ(static_cast<xCMaterialDefParamColor const*>(oList.GetParams()[0])->GetValue().m_fB, 1.0f);
    oList.UpdateFromParamSet(oSet, true);
    // Of the five parameters in the set, showing all adds g_m to the three user ones. The integer
    // u_i is still left out, which makes four.
    EXPECT_EQ(oList.GetParams().GetCount(), 4u);

    // Pushed back: the set holds exactly the list.
    oList.UpdateToParamSet(oSet);
    EXPECT_EQ(SetNames(oSet), "u_Color u_f u_v g_m");
}

TEST_F(xMaterialDefTest, ANameListedTwiceUnderTwoTypesGivesOneShaderParameter)
{
    xCMaterialDefParamList oList;
    Add<xCMaterialDefParamFloat>(oList, "u_a").SetValue(1.0f);
    Add<xCMaterialDefParamFloat2>(oList, "u_a").SetValue(xCVec2(2, 3));
    xCShaderParamSet oSet;
    // The capture has to exist before the update, or the message about the repeated name would be
    // missed.
    xCLogCapture oLog;
    oList.UpdateToParamSet(oSet);
    ASSERT_EQ(oSet.GetCount(), 1u);
    // The first entry wins in type as well as value: a float of 1, not the vector (2, 3) that was
    // listed after it.
    auto const* pParam = dynamic_cast<xCFloatShaderParam const*>(oSet.UiGetParams()[0]);
    ASSERT_NE(pParam, nullptr);
    EXPECT_EQ(pParam->GetValue(), 1.0f);
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("listed twice", oLine));
}

TEST_F(xMaterialDefTest, TypedClassesAnswerTheirRegisteredNamesAndLoadById)
{
    struct
    {
        xUInt32 m_u32Id;
        char const* m_szName;
        // Zero marks a class for which no value property is looked up, which is the Float row
        // only.
        xUInt32 m_u32Property;
    } const aCases[] = {
        {0x0418A240, "Float material parameter", 0},
        {0x0418A536, "Float2 material parameter", 0x0418A61F},
        {0x041880E3, "Float3 material parameter", 0x0418A61F},
        {0x0C8ED5D5, "Matrix material parameter", 0x0418A61F},
        {0x04838D03, "Texture material parameter", 0x0E41D5A8},
        {0x0CB8FE47, "CubeMapTexture material parameter", 0x0E41D5A9},
        {0x0518C620, "Color material parameter", 0x0518C72E},
    };
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    xIMetaClass const* const pBase = rLister.FindMetaClass(0x04180BDA);
    ASSERT_NE(pBase, nullptr);
    // The base class is registered, so it can be found by id, but it only serves as the super
    // class of the typed ones and cannot be created.
    EXPECT_FALSE(pBase->CanCreateObjects());
    EXPECT_STREQ(pBase->GetLabel().Sz(), "Material parameter");
    xCMaterialDefParamList oList;
    // Row i becomes parameter i of oList. The fixed indices further down rely on this: 0 is Float,
    // 3 Matrix, 4 Texture and 6 Color, so reordering the table would make those casts wrong.
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        xIMetaClass* const pClass = rLister.FindMetaClass(c.m_u32Id);
        ASSERT_NE(pClass, nullptr);
        EXPECT_STREQ(pClass->GetName().Sz(), c.m_szName);
        EXPECT_EQ(rLister.FindMetaClassByName(c.m_szName), pClass);
        EXPECT_EQ(pClass->GetSuperClass(), pBase);
        // The Float row skips the lookup and leaves pProperty null, which is why the checks after
        // it are guarded by the same condition.
        xIMetaProperty const* const pProperty =
            c.m_u32Property ? static_cast<xCMetaClass*>(pClass)->FindProperty(c.m_u32Property, false) : nullptr;
        if (c.m_u32Property)
        {
            ASSERT_NE(pProperty, nullptr);
            EXPECT_STREQ(pProperty->GetName().Sz(), "UiGetValue/UiSetValue");
            EXPECT_STREQ(pProperty->GetLabel().Sz(), "#");
        }
        xCMaterialDefParam* const pParam = static_cast<xCMaterialDefParam*>(static_cast<xISerializable*>(pClass->CreateObject()));
        ASSERT_NE(pParam, nullptr);
        pParam->SetName(xCTStr<char>(c.m_szName));
        pParam->SetComment("note"_xs);
        oList.AddParam(*pParam);
    }
    static_cast<xCMaterialDefParamFloat*>(oList.GetParams()[0])->SetValue(0.25f);
    static_cast<xCMaterialDefParamTexture*>(oList.GetParams()[4])->UiSetValue(xCResourceRef("tex"_xs, "a.png"_xs, nullptr));

    // One list goes through both stored forms, text and binary, and the same checks run on each
    // copy.
    xSTestRoundTrip const oCopies = xTestRoundTrip(oList);
    ASSERT_TRUE(oCopies.m_bText);
    ASSERT_TRUE(oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        auto const* pList = dynamic_cast<xCMaterialDefParamList const*>(pCopy);
        ASSERT_NE(pList, nullptr);
        EXPECT_EQ(Params(*pList), Params(oList));
        EXPECT_EQ(static_cast<xCMaterialDefParamFloat const*>(pList->GetParams()[0])->UiGetValue(), 0.25f);
        auto const* pTexture = static_cast<xCMaterialDefParamTexture const*>(pList->GetParams()[4]);
        EXPECT_EQ(xRefText(pTexture->UiGetValue()), "tex/a.png");
        // The reference was given with a null resource class, yet the loaded one names xCTexture.
        EXPECT_EQ(pTexture->UiGetValue().GetResourceClass(), xTGetMetaClassOf<xCTexture>());
        auto const* pMatrix = static_cast<xCMaterialDefParamMatrix4 const*>(pList->GetParams()[3]);
        // The matrix was never set. This element is 1 in an identity matrix and 0 in a zeroed one,
        // so it shows which starting value came through.
        EXPECT_EQ(pMatrix->UiGetValue().m_aafM[3][3], 1.0f);
        EXPECT_STREQ(pList->GetParams()[6]->GetComment().Sz(), "note");
    }
    // The loaded copies are separate objects that the test has to destroy itself, once both have
    // been compared.
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});

    // No archive "tex" is loaded: the texture is default content, and given
    // back to the parameter it still names what the file said.
    auto* const pTexture = static_cast<xCMaterialDefParamTexture*>(oList.GetParams()[4]);
    // Asking for the value turns the stored reference into a texture handle. With nothing to load,
    // the handle is still usable and marks its texture as default content.
    xCTResourcePtr<xCTexture> const hTexture = pTexture->GetValue();
    ASSERT_FALSE(hTexture.IsNull());
    EXPECT_TRUE(hTexture->IsDefaultContent());
    pTexture->SetValue(hTexture);
    EXPECT_EQ(xRefText(pTexture->UiGetValue()), "tex/a.png");
}

TEST_F(xMaterialDefTest, SavedMaterialsLoadBackEqualAndStayInTheirArchive)
{
    xCMaterialDef oDef;
    oDef.Ui_SetShaderRef(xCResourceRef("shaders"_xs, "Plain.px.xt"_xs, nullptr));
    oDef.Ui_SetSelfIllum(true);
    // The definition takes the alpha mode as an integer; 2 comes back as AlphaMode::Blend on the
    // loaded material.
    oDef.Ui_SetAlphaMode(2);
    oDef.Ui_SetForceRenderPassName("Decals"_xs);
    oDef.Ui_SetCastsShadows(xCTriBool(xCTriBool::False));
    ASSERT_TRUE(oDef.SaveMaterialToDisk(xCResourceRef("mats"_xs, "saved.mat.xt"_xs, nullptr)));

    // The file is read into a fresh material by a loader of its own, so the values below can only
    // come from the disk, not from the material the definition still holds.
    xCMaterial oLoaded;
    xCTextLoader oLoader;
    ASSERT_TRUE(oLoader.Open(xCTStr<char>(Path("mats/saved.mat.xt").c_str())));
    ASSERT_TRUE(oLoader.ProcessObjectAndPointers(oLoaded, "Material"));
    EXPECT_EQ(xRefText(oLoaded.GetShaderRef()), "shaders/Plain.px.xt");
    EXPECT_TRUE(oLoaded.m_bSelfIlluminated);
    EXPECT_EQ(oLoaded.GetAlphaMode(), xCMaterial::AlphaMode::Blend);
    EXPECT_STREQ(oLoaded.GetForceRenderPassName().Sz(), "Decals");
    EXPECT_EQ(oLoaded.GetCastsShadows().GetValue(), xCTriBool::False);

    xCLogCapture oLog;
    // Four kinds of target are refused: a file name that climbs out of its archive, an archive
    // name that does, an absolute path, and an empty reference.
    for (auto const& oRef : {xCResourceRef("mats"_xs, "../out.mat.xt"_xs, nullptr),
                             xCResourceRef(".."_xs, "out.mat.xt"_xs, nullptr),
                             xCResourceRef("mats"_xs, "/tmp/out.mat.xt"_xs, nullptr), xCResourceRef::Empty})
        EXPECT_FALSE(oDef.SaveMaterialToDisk(oRef)) << xRefText(oRef);
    // The first refused reference would have ended up here, beside the mats folder. A false result
    // alone would not show that no file was left behind.
    EXPECT_FALSE(std::filesystem::exists(Path("out.mat.xt")));
}

TEST_F(xMaterialDefTest, StoredFieldsRoundTripAndOlderVersionsKeepConstructionValues)
{
    xCMaterialDef oDef;
    // Every field set here gets a value other than the one a new definition has. Lost fields
    // therefore show after loading, and fields the old version must not read show as construction
    // values.
    oDef.Ui_SetShowAllParams(true);
    oDef.Ui_SetUsesVertexColor(false);
    oDef.Ui_SetFogAllowed(false);
    oDef.Ui_SetDoubleSided(true);
    oDef.Ui_SetTexCoord2Mode(2);
    oDef.Ui_SetReceivesShadows(xCTriBool(xCTriBool::True));
    Add<xCMaterialDefParamFloat>(oDef.GrabParamList(), "u_f").SetValue(3.0f);
    xCMemoryTextStream oSaved;
    ASSERT_TRUE(xISerializable::SaveContentToTextStream(oDef, oSaved));
    std::string const sText = oSaved.GetContent().Sz();

    auto Load = [](xCMaterialDef& def, std::string const& text) {
        xCMemoryTextStream oStream;
        // The text is passed as an argument to "%s", so a percent sign inside it is not taken for
        // a format.
        oStream.PrintF("%s", text.c_str());
        return xISerializable::LoadContentFromTextStream(def, oStream);
    };
    xCMaterialDef oSame;
    ASSERT_TRUE(Load(oSame, sText)) << sText;
    EXPECT_TRUE(oSame.GetShowAllParams());
    EXPECT_FALSE(oSame.GetUsesVertexColor());
    EXPECT_FALSE(oSame.GetFogAllowed());
    EXPECT_TRUE(oSame.GetDoubleSided());
    EXPECT_EQ(oSame.GetTexCoord2Mode(), 2);
    EXPECT_EQ(oSame.GetReceivesShadows().GetValue(), xCTriBool::True);
    EXPECT_EQ(Params(oSame.GetParamList()), "u_f:Float material parameter");

    // Minor 1: the list, then a text that is read and dropped, and nothing
    // of the fields that came later.
    std::string sOld = sText;
    std::string const sClass = "xCMaterialDef[68047478](1.12)";
    std::size_t const uClass = sOld.find(sClass);
    ASSERT_NE(uClass, std::string::npos) << sOld;
    // The new version text is one character shorter, which moves everything behind it. The
    // positions below are therefore searched for only after this replacement.
    sOld.replace(uClass, sClass.size(), "xCMaterialDef[68047478](1.1)");
    // Read from the inside out: find the main object, its opening brace, the next opening brace,
    // which is the list's, and then the first closing brace after that. This holds only while the
    // list's block contains no block of its own.
    std::size_t const uListEnd = sOld.find("}\n", sOld.find("{\n", sOld.find("{\n", sOld.find("\nObject=C")) + 2));
    std::size_t const uMainEnd = sOld.rfind("}\n");
    // A failed search gives npos, the largest value, and is caught here. The order also keeps the
    // length in the replacement below from wrapping around, since it is an unsigned subtraction.
    ASSERT_LT(uListEnd, uMainEnd) << sOld;
    // Everything between the end of the list and the closing brace of the main object goes. The 2
    // steps over the list's own "}\n", and a single text entry takes the place of the removed
    // fields.
    sOld.replace(uListEnd + 2, uMainEnd - uListEnd - 2, "s|=dropped\n");
    xCMaterialDef oOld;
    ASSERT_TRUE(Load(oOld, sOld)) << sOld;
    // The text was saved from a definition with all these fields changed, so each construction
    // value seen here means the field was not read.
    EXPECT_FALSE(oOld.GetShowAllParams());
    EXPECT_TRUE(oOld.GetUsesVertexColor());
    EXPECT_TRUE(oOld.GetFogAllowed());
    EXPECT_FALSE(oOld.GetDoubleSided());
    EXPECT_EQ(oOld.GetTexCoord2Mode(), 1);
    EXPECT_EQ(oOld.GetReceivesShadows().GetValue(), xCTriBool::Default);
    // The list was already stored in this old version, so its parameter survives.
    EXPECT_EQ(Params(oOld.GetParamList()), "u_f:Float material parameter");
}

TEST_F(xMaterialDefTest, AGraphSourceListsItsUserInputsByPlugClass)
{
    // The expected list follows the order in which plugs were added, with a repeated name kept at
    // its first place.
    xCPixelShaderFxGraph oGraph;
    In<xC2dGraphPlugColor>(oGraph, "u_color", "first").m_tDefaultValue = xCColor(1, 0, 0, 1);
    In<xC2dGraphPlugFloat2>(oGraph, "u_uv").m_tDefaultValue = xCVec2(1, 2);
    // The name does not begin with u_, so this input is missing from the list until all parameters
    // are shown.
    In<xC2dGraphPlugFloat3>(oGraph, "inNormal3");
    // A second plug of a name: the first value, the last comment.
    In<xC2dGraphPlugColor>(oGraph, "u_color", "last").m_tDefaultValue = xCColor(0, 1, 0, 1);
    In<xC2dGraphPlugFloat>(oGraph, "u_f").m_tDefaultValue = 0.5f;
    // Other plug classes become floats: a bool gives 1 or 0.
    In<xC2dGraphPlugBool>(oGraph, "u_flag").m_tDefaultValue = true;
    In<xCShaderGraphPlugTexture>(oGraph, "u_tex");
    In<xCShaderGraphPlugCubeMapTexture>(oGraph, "u_env");
    In<xC2dGraphPlugMatrix4>(oGraph, "u_m");
    xCResourceRef const oSource = Source("u_Graph.px.xt", oGraph);

    xCMaterialDef oDef;
    oDef.Ui_SetShaderRef(oSource);
    xCMaterialDefParamList const& rList = oDef.GetParamList();
    EXPECT_EQ(Params(rList), "u_color:Color material parameter u_uv:Float2 material parameter "
                             "u_f:Float material parameter u_flag:Float material parameter "
                             "u_tex:Texture material parameter u_env:CubeMapTexture material parameter "
                             "u_m:Matrix material parameter");
    auto const& rParams = rList.GetParams();
    EXPECT_EQ(static_cast<xCMaterialDefParamColor const*>(rParams[0])->GetValue().m_fR, 1.0f);
    EXPECT_STREQ(rParams[0]->GetComment().Sz(), "last");
    EXPECT_EQ(static_cast<xCMaterialDefParamFloat2 const*>(rParams[1])->UiGetValue(), xCVec2(1, 2));
    EXPECT_EQ(static_cast<xCMaterialDefParamFloat const*>(rParams[2])->UiGetValue(), 0.5f);
    EXPECT_EQ(static_cast<xCMaterialDefParamFloat const*>(rParams[3])->UiGetValue(), 1.0f);
    // The new parameters are pushed on to the displayed material in the same order, without a
    // separate update call.
    EXPECT_EQ(SetNames(oDef.GetDisplayedMaterial()->GetParams()), "u_color u_uv u_f u_flag u_tex u_env u_m");

    oDef.Ui_SetShowAllParams(true);
    // Nine plugs were added under eight names, as u_color came twice. Seven are user names, and
    // showing all adds inNormal3.
    EXPECT_EQ(rList.GetParams().GetCount(), 8u);

    // No user input: nothing listed, and the material's set is emptied.
    xCPixelShaderFxGraph oPlain;
    In<xC2dGraphPlugFloat2>(oPlain, "inUVs");
    xCMaterialDef oNone;
    oNone.Ui_SetShaderRef(Source("u_None.px.xt", oPlain));
    EXPECT_EQ(Params(oNone.GetParamList()), "");
    EXPECT_TRUE(oNone.GetDisplayedMaterial()->GetParams().IsEmpty());
}

TEST_F(xMaterialDefTest, ChangingTheShaderKeepsTheValuesOfSharedParameters)
{
    // The shared u_color has three possible sources that can be told apart: red from the first
    // graph, blue from the second and green from the edit made in between.
    xCPixelShaderFxGraph oFirst;
    In<xC2dGraphPlugColor>(oFirst, "u_color").m_tDefaultValue = xCColor(1, 0, 0, 1);
    In<xC2dGraphPlugFloat>(oFirst, "u_a").m_tDefaultValue = 1.0f;
    xCPixelShaderFxGraph oSecond;
    In<xC2dGraphPlugColor>(oSecond, "u_color").m_tDefaultValue = xCColor(0, 0, 1, 1);
    In<xC2dGraphPlugFloat>(oSecond, "u_b").m_tDefaultValue = 5.0f;
    xCResourceRef const oFirstRef = Source("u_First.px.xt", oFirst);
    xCResourceRef const oSecondRef = Source("u_Second.px.xt", oSecond);

    xCMaterialDef oDef;
    oDef.Ui_SetShaderRef(oFirstRef);
    ASSERT_EQ(oDef.GetParamList().GetParams().GetCount(), 2u);
    static_cast<xCMaterialDefParamColor*>(oDef.GetParamList().GetParams()[0])->UiSetValue(xCColor(0, 1, 0, 1));
    // Kept only to compare addresses; the old material is not read through it.
    xCMaterial const* const pFirstMaterial = oDef.GetDisplayedMaterialHandle().Get();

    oDef.Ui_SetShaderRef(oSecondRef);
    // A shader change gives the definition another material, unlike grid or culling edits. Code
    // that holds a reference to the displayed material has to fetch it again.
    EXPECT_NE(oDef.GetDisplayedMaterialHandle().Get(), pFirstMaterial);
    auto const& rParams = oDef.GetParamList().GetParams();
    EXPECT_EQ(Params(oDef.GetParamList()), "u_color:Color material parameter u_b:Float material parameter");
    // Green is the edited value, so the default of the second graph did not overwrite it. u_a is
    // gone, and the new u_b starts from its graph default of 5.
    EXPECT_EQ(static_cast<xCMaterialDefParamColor const*>(rParams[0])->GetValue().m_fG, 1.0f);
    EXPECT_EQ(static_cast<xCMaterialDefParamFloat const*>(rParams[1])->UiGetValue(), 5.0f);
    xCMaterial const& rMaterial = *oDef.GetDisplayedMaterialHandle();
    EXPECT_EQ(xRefText(rMaterial.GetShaderRef()), "shaders/u_Second.px.xt");
    // The kept colour must also reach the new material, where it is stored as a four-component
    // vector.
    auto const* pColor = dynamic_cast<xCVec4ShaderParam const*>(rMaterial.GetParams()._FindParam(xCGfxId("u_color")));
    ASSERT_NE(pColor, nullptr);
    EXPECT_EQ(pColor->GetValue(), xCVec4(0, 1, 0, 1));
}
