// The game's props in the house: the scene information scripts ask, and a
// game mesh (the room's box) behind the start whose highlight material is a
// flat colour of its own, off at the start.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Game/Props/xKmMeshGo.h"
#include "Game/Props/xKmSceneInfoGo.h"

namespace xDemoData
{
namespace
{
xCResourceRef Ref(char const* archive, char const* path)
{
    return xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr);
}

bool WriteHighlightMaterial(xCDemoDataTree& tree)
{
    xCMaterial oMaterial;
    // Its colour whatever the lights: the flat shader.
    oMaterial.SetShaderRef(Ref(c_szShaders, "u_EmissiveColor.px.xt"));
    oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Opaque);
    oMaterial.SetFaceCulling(xSFaceCulling::eBack);
    oMaterial.GrabParams().AddParamVec4(xCGfxId("u_color"))->SetValue(
        xCVec4(c_afHouseHighlightRgb[0], c_afHouseHighlightRgb[1], c_afHouseHighlightRgb[2], 1.0f));
    oMaterial.GrabParams().AddParamTexture(xCGfxId("u_diffuse"))->SetValue(
        xCTexture::Request(Ref(c_szTextures, c_szWhite), xCRscRequest::Default));
    if (!tree.WriteText(c_szMaterials, c_szHouseHighlightMaterial, oMaterial) ||
        !tree.WriteCooked(c_szMaterials, c_szHouseHighlightMaterial, *xTGetMetaClassOf<xCMaterial>(), oMaterial))
    {
        xLog(xSLogLevel::Error, "xDemoProps", "cannot write the material %s", c_szHouseHighlightMaterial);
        return false;
    }
    return true;
}
} // namespace

void AddHousePropEntries(xCDemoDataTree& tree) { tree.AddEntry(c_szMaterials, c_szHouseHighlightMaterial); }

bool AddHouseProps(xCDemoDataTree& tree, xCGameLevel& house)
{
    if (!WriteHighlightMaterial(tree))
        return false;
    auto* const pInfo = new xCKmSceneInfoGo();
    pInfo->SetGoName(xCTStr<char>(c_szHouseSceneInfo));
    house.AddGameObject(*pInfo);
    // A 40 cm box in the first room's front left corner, behind the start view.
    auto* const pMesh = new xCKmMeshGo();
    pMesh->SetGoName(xCTStr<char>(c_szHouseHighlightMesh));
    xCGoCptGeometry& rGeometry = pMesh->Ui_GetGeoCpt();
    rGeometry.SetContrainedToUniformScale(false);
    rGeometry.SetGeometryRef(Ref(c_szMeshes, c_szBox));
    rGeometry.GrabMatOverride(0) = Ref(c_szMaterials, "Room/WallFront.mat.xt");
    pMesh->SetInitialPos(xCVec3(-3.6f, 0.2f, 3.6f));
    pMesh->SetInitialScale(xCVec3(0.4f, 0.4f, 0.4f));
    pMesh->m_aHilightMaterials[0] = Ref(c_szMaterials, c_szHouseHighlightMaterial);
    pMesh->m_bHilightOnStart = false;
    house.AddGameObject(*pMesh);
    return true;
}
} // namespace xDemoData
