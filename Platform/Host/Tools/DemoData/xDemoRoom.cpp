// The demo room: its two textures, six materials, the box geometry and its
// collision mesh, the room level of its boxes, lamp, halo, decal, dust, start
// effect and camera, and the empty preload level.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"
#include "Platform/Host/Tools/DemoData/xDemoSound.h"

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Graphics/xDecalGo.h"
#include "Common/Game/Lights/xHaloLensFlare.h"
#include "Common/Game/Lights/xLensFlareSpawner.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Lights/xLightLensFlareGo.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Physics/Game/xStaticColMeshGO.h"
#include "Common/Physics/World/xCollisionMesh.h"
#include "Common/Effects/Game/xBasicParticleGo.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Effects/Game/xFxSubEffects.h"
#include "Common/Effects/Game/xVFxGo.h"
#include "Common/Effects/Emitters/x3dParticleEmitterPoint.h"
#include "Common/Effects/Vfx/xVisualEffectParticle.h"
#include "Common/Effects/Vfx/xVisualEffectSound.h"
#include "Common/Animation/Blocs/xVfxControlCineBloc.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Common/UI/Layouts/x2dPictureDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"

#include <cstring>
#include <string>
#include <vector>

namespace xDemoData
{
namespace
{
constexpr char c_szTag[] = "xDemoRoom";

// One box of the room: its object, placement, colour and texture.
struct xSRoomBox
{
    char const* m_szName;
    bool m_bCollides;
    xCVec3 m_v3Position;
    xCVec3 m_v3Scale;
    xCVec3 m_v3Albedo;
    char const* m_szTexture;
};

// The inside spans x and z from -4 to 4 and y from 0 to 3 (metres, y up).
xSRoomBox const c_aoBoxes[] = {
    {"Floor", true, xCVec3(0.0f, -0.1f, 0.0f), xCVec3(8.4f, 0.2f, 8.4f), xCVec3(0.35f, 0.75f, 0.35f), c_szWhite},
    {"Ceiling", false, xCVec3(0.0f, 3.1f, 0.0f), xCVec3(8.4f, 0.2f, 8.4f), xCVec3(0.75f, 0.75f, 0.75f), c_szWhite},
    {"WallBack", false, xCVec3(0.0f, 1.5f, -4.1f), xCVec3(8.4f, 3.0f, 0.2f), xCVec3(0.35f, 0.45f, 0.90f), c_szChecker},
    {"WallFront", false, xCVec3(0.0f, 1.5f, 4.1f), xCVec3(8.4f, 3.0f, 0.2f), xCVec3(0.80f, 0.35f, 0.80f), c_szWhite},
    {"WallLeft", false, xCVec3(-4.1f, 1.5f, 0.0f), xCVec3(0.2f, 3.0f, 8.4f), xCVec3(0.85f, 0.30f, 0.30f), c_szWhite},
    {"WallRight", false, xCVec3(4.1f, 1.5f, 0.0f), xCVec3(0.2f, 3.0f, 8.4f), xCVec3(0.85f, 0.80f, 0.25f), c_szWhite},
};

std::string MaterialPath(xSRoomBox const& box) { return std::string("Room/") + box.m_szName + ".mat.xt"; }

xCResourceRef Ref(char const* archive, char const* path) { return xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr); }

} // namespace

// The unit box centred at the origin, each face its own four vertices with
// the face's normal and texture coordinates 0 to 1, counter-clockwise seen
// from outside.
void BuildFacetedBox(xSTriangleMesh& mesh)
{
    struct xSFace
    {
        xCVec3 m_v3Normal, m_v3U, m_v3V;
    };
    // u x v = normal for every face.
    xSFace const aoFaces[] = {
        {xCVec3(1, 0, 0), xCVec3(0, 0, -1), xCVec3(0, 1, 0)}, {xCVec3(-1, 0, 0), xCVec3(0, 0, 1), xCVec3(0, 1, 0)},
        {xCVec3(0, 1, 0), xCVec3(1, 0, 0), xCVec3(0, 0, -1)}, {xCVec3(0, -1, 0), xCVec3(1, 0, 0), xCVec3(0, 0, 1)},
        {xCVec3(0, 0, 1), xCVec3(1, 0, 0), xCVec3(0, 1, 0)},  {xCVec3(0, 0, -1), xCVec3(-1, 0, 0), xCVec3(0, 1, 0)},
    };
    float const afU[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
    float const afV[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    for (xSFace const& rFace : aoFaces)
    {
        xSVertex* const pQuad = mesh.AddQuads(1);
        for (unsigned k = 0; k < 4; ++k)
        {
            pQuad[k].m_v3Position = rFace.m_v3Normal * 0.5f + rFace.m_v3U * afU[k] + rFace.m_v3V * afV[k];
            pQuad[k].m_v3Normal = rFace.m_v3Normal;
            // The texture's first row at the top of the face.
            pQuad[k].m_v2TexCoord = xCVec2(afU[k] + 0.5f, 0.5f - afV[k]);
        }
    }
}

namespace
{
// A level's identifier: its reference and a unique id made from it.
void FillIdentifier(char const* path, xCGameLevelIdentifier& identifier)
{
    identifier.m_oIdentifier.m_oRef = Ref(c_szLevels, path);
    identifier.m_oIdentifier.m_oId = xCDemoDataTree::MakeUniqueId((std::string(c_szLevels) + "/" + path).c_str());
}

// The level as its text file and as the cooked game stream of its binary form.
bool WriteLevel(xCDemoDataTree& tree, char const* path, xCGameLevel& level, char const* shortId)
{
    xCGameLevelIdentifier oIdentifier;
    FillIdentifier(path, oIdentifier);
    if (shortId)
        oIdentifier.UiSetLevelShortId(xCTString<char>(shortId));
    xCGameLevelLinks oLinks;
    std::string const sText = tree.GetEntryPath(c_szLevels, path);
    if (sText.empty() || !xCDemoDataTree::MakeParentFolders(sText) ||
        !level.SaveToTextFile(xCTStr<char>(sText.c_str()), false, &oIdentifier, &oLinks))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the level %s", path);
        return false;
    }
    xCGameStream oStream;
    if (!level.SaveToBinaryStream(oStream.GrabBinaryData(), true, &oIdentifier, &oLinks))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot cook the level %s", path);
        return false;
    }
    return tree.WriteCooked(c_szLevels, path, *xTGetMetaClassOf<xCGameStream>(), oStream);
}

} // namespace

bool WriteLevelFile(xCDemoDataTree& tree, char const* path, xCGameLevel& level, char const* shortId)
{
    return WriteLevel(tree, path, level, shortId);
}

namespace
{
xCStaticMeshGO* NewBox(xSRoomBox const& box)
{
    xCStaticMeshGO* const pObject = box.m_bCollides ? new xCStaticColMeshGO() : new xCStaticMeshGO();
    pObject->SetGoName(xCTStr<char>(box.m_szName));
    xCGoCptGeometry& rGeometry = pObject->Ui_GetGeoCpt();
    // Left uniform, the walls would become cubes.
    rGeometry.SetContrainedToUniformScale(false);
    rGeometry.SetGeometryRef(Ref(c_szMeshes, c_szBox));
    std::string const sMaterial = MaterialPath(box);
    rGeometry.GrabMatOverride(0) = Ref(c_szMaterials, sMaterial.c_str());
    pObject->SetInitialPos(box.m_v3Position);
    pObject->SetInitialScale(box.m_v3Scale);
    if (box.m_bCollides)
        static_cast<xCStaticColMeshGO*>(pObject)->SetColGeometryRef(Ref(c_szMeshes, c_szBoxCollision));
    // The floor takes the decal.
    pObject->m_bReceivesDecals = std::strcmp(box.m_szName, "Floor") == 0;
    return pObject;
}
} // namespace

std::vector<std::string> GetMaterialPaths()
{
    std::vector<std::string> vPaths;
    for (xSRoomBox const& rBox : c_aoBoxes)
        vPaths.push_back(MaterialPath(rBox));
    return vPaths;
}

bool WriteTextures(xCDemoDataTree& tree)
{
    auto const fGrey = [](xUInt8 grey, xUInt8* rgba) {
        rgba[0] = rgba[1] = rgba[2] = grey;
        rgba[3] = 255;
    };
    // 8 x 8 cells of grey 255 and 191.
    return tree.WriteCookedTexture(c_szTextures, c_szWhite, 2, 2, [&](unsigned, unsigned, xUInt8* rgba) { fGrey(255, rgba); }) &&
           tree.WriteCookedTexture(c_szTextures, c_szChecker, 64, 64, [&](unsigned x, unsigned y, xUInt8* rgba) {
               fGrey(((x / 8 + y / 8) & 1) ? 191 : 255, rgba);
           });
}

bool WriteMaterials(xCDemoDataTree& tree)
{
    for (xSRoomBox const& rBox : c_aoBoxes)
    {
        xCMaterial oMaterial;
        oMaterial.SetShaderRef(Ref(c_szShaders, "u_Diffuse.px.xt"));
        oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Opaque);
        oMaterial.SetFaceCulling(xSFaceCulling::eBack);
        oMaterial.GrabParams().AddParamVec4(xCGfxId("u_color"))->SetValue(
            xCVec4(rBox.m_v3Albedo.m_fX, rBox.m_v3Albedo.m_fY, rBox.m_v3Albedo.m_fZ, 1.0f));
        oMaterial.GrabParams().AddParamTexture(xCGfxId("u_diffuse"))->SetValue(
            xCTexture::Request(Ref(c_szTextures, rBox.m_szTexture), xCRscRequest::Default));
        std::string const sPath = MaterialPath(rBox);
        if (!tree.WriteText(c_szMaterials, sPath.c_str(), oMaterial) ||
            !tree.WriteCooked(c_szMaterials, sPath.c_str(), *xTGetMetaClassOf<xCMaterial>(), oMaterial))
            return false;
    }
    return true;
}

bool WriteMeshes(xCDemoDataTree& tree)
{
    xSTriangleMesh oBox;
    BuildFacetedBox(oBox);
    xCTResourcePtr<xCMeshBuffer> pBuffer = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    xCTResourcePtr<xCMesh> pMesh = xCMesh::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    if (pBuffer.IsNull() || pMesh.IsNull() || pGeometry.IsNull() || !pBuffer->LoadFromTriangleMesh(oBox))
        return false;
    pMesh->SetMeshBuffer(pBuffer);
    // The floor's material; every object of the room gives its own.
    std::string const sMaterial = MaterialPath(c_aoBoxes[0]);
    pMesh->SetMaterialResource(xCMaterial::Request(Ref(c_szMaterials, sMaterial.c_str()), xCRscRequest::DefaultMaterial));
    pGeometry->_AddMesh(pMesh);
    if (!tree.WriteCooked(c_szMeshes, c_szBox, *xTGetMetaClassOf<xCGeometry>(), *pGeometry))
        return false;

    xCCollisionMesh oCollision;
    oCollision.GrabShapes().AddBox(xCBox3(xCVec3(-0.5f, -0.5f, -0.5f), xCVec3(0.5f, 0.5f, 0.5f)));
    return tree.WriteCooked(c_szMeshes, c_szBoxCollision, *xTGetMetaClassOf<xCCollisionMesh>(), oCollision);
}

// The saves manager's "saving" window: an orange square in the bottom-right
// corner of the screen, over nothing else.
xC2dWindowDescGo* NewSaveIcon()
{
    auto* const pObject = new xC2dWindowDescGo();
    pObject->SetGoName("ScSave"_xs);
    xC2dElementDesc& rRoot = pObject->m_oRootElement;
    rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
    rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
    auto* const pPicture = new xC2dPictureDesc();
    pPicture->m_sIdentifier = "SaveIcon"_xs;
    pPicture->m_fPosX = pPicture->m_fPosY = 0.85f;
    pPicture->m_fSizeX = pPicture->m_fSizeY = 0.1f;
    pPicture->m_rrPicture = Ref(c_szTextures, c_szWhite);
    pPicture->m_oColor = xCColor(1.0f, 0.55f, 0.1f, 1.0f);
    rRoot.AddChild(*pPicture);
    return pObject;
}

void AddRoomObjects(xCGameLevel& oRoom)
{
    for (xSRoomBox const& rBox : c_aoBoxes)
        oRoom.AddGameObject(*NewBox(rBox));

    xCOmniLightGo* const pLamp = new xCOmniLightGo();
    pLamp->SetGoName("Lamp"_xs);
    pLamp->SetInitialPos(xCVec3(0.0f, 2.5f, 0.0f));
    xCGoCptOmniLight& rLight = pLamp->GrabLight();
    rLight.SetColor(xColors::White);
    // Light distances 1 and 8.
    rLight.SetRadius(4.5f);
    rLight.SetFalloff(3.5f);
    rLight.SetAmbientIntensity(0.2f);
    rLight.SetDiffuseIntensity(0.8f);
    rLight.SetSpecIntensity(0.0f);
    rLight.SetCastsShadow(false);
    pLamp->SetVisibleOnStart(true);
    oRoom.AddGameObject(*pLamp);

    // A halo at the lamp, drawn in the default lens layer without occlusion
    // tests; it lies between the ceiling's and the back wall's probes.
    xCLensFlareSettingsGo* const pFlares = new xCLensFlareSettingsGo();
    pFlares->SetGoName("LampFlares"_xs);
    xCHaloLensFlareSettings* const pHalo = new xCHaloLensFlareSettings();
    pHalo->SetSize(0.25f);
    pHalo->SetTextureRef(Ref(c_szSamples, c_szLensTexture));
    pFlares->m_oSettingsGroup.AddSetting(*pHalo);
    oRoom.AddGameObject(*pFlares);
    xCLensFlareSpawner* const pFlare = new xCLensFlareSpawner();
    pFlare->SetGoName("LampFlare"_xs);
    pFlare->SetInitialPos(xCVec3(0.0f, 2.5f, 0.0f));
    pFlare->GrabLensFlare().m_oSettings.SetTargetName("LampFlares"_xs);
    pFlare->GrabLensFlare().SetOccluded(false);
    oRoom.AddGameObject(*pFlare);

    // A checker stain on the floor, left of the probes' column; built when
    // the room registers (the level is written without loading the floor).
    xCDecalGo* const pDecal = new xCDecalGo();
    pDecal->SetGoName("FloorDecal"_xs);
    pDecal->SetInitialPos(xCVec3(-2.0f, 0.5f, 0.0f));
    pDecal->m_fDecalSize = 0.5f;
    pDecal->m_bBakeMesh = false;
    pDecal->m_rrTexture = Ref(c_szTextures, c_szChecker);
    oRoom.AddGameObject(*pDecal);

    // Dust drifting in the lamp's light, right of the probes' column and
    // below the back wall's checker row.
    xCBasicParticleGo* const pDust = new xCBasicParticleGo();
    pDust->SetGoName("LampDust"_xs);
    pDust->SetInitialPos(xCVec3(1.5f, 1.0f, 0.0f));
    xCGoCptParticle& rDust = pDust->GrabParticle();
    rDust.UISetTextureRef(Ref(c_szSamples, c_szParticleTexture));
    rDust.SetEmitsOnStart(true);
    rDust.SetParticlePerSecond(12.0f);
    rDust.SetLifeMean(3.0f);
    rDust.SetLifeBias(0.5f);
    // The bias first: the mean is kept at least as large.
    rDust.SetSizeBias(0.01f);
    rDust.SetSizeMean(0.035f);
    rDust.SetPosBias(xCVec3(0.4f, 0.25f, 0.3f));
    rDust.SetSpeedMean(xCVec3(0.0f, 0.03f, 0.0f));
    rDust.SetSpeedBias(xCVec3(0.03f, 0.02f, 0.03f));
    // Added to what lies behind: a dim warm grey.
    rDust.SetColor(xCColor(0.7f, 0.65f, 0.5f, 1.0f));
    oRoom.AddGameObject(*pDust);

    // An effect played by a timer at the start whose cool sparks begin half
    // a second later, left of the probes' column and below the checker row.
    xCFxGo* const pFx = new xCFxGo();
    pFx->SetGoName("StartFx"_xs);
    pFx->SetInitialPos(xCVec3(-1.2f, 1.2f, 0.0f));
    xCGoCptParticleDelay& rSparks = *pFx->AddParticle();
    rSparks.m_fDelay = 0.5f;
    rSparks.UISetTextureRef(Ref(c_szSamples, c_szParticleTexture));
    rSparks.SetParticlePerSecond(20.0f);
    rSparks.SetLifeMean(2.0f);
    rSparks.SetLifeBias(0.3f);
    rSparks.SetSizeBias(0.01f);
    rSparks.SetSizeMean(0.03f);
    rSparks.SetPosBias(xCVec3(0.15f, 0.1f, 0.15f));
    rSparks.SetSpeedMean(xCVec3(0.0f, 0.05f, 0.0f));
    rSparks.SetSpeedBias(xCVec3(0.03f, 0.02f, 0.03f));
    // Emits until stopped.
    rSparks.SetTotalDuration(0.0f);
    rSparks.SetColor(xCColor(0.5f, 0.7f, 0.9f, 1.0f));
    oRoom.AddGameObject(*pFx);

    // A looping one-second visual effect by the left wall, left of the start
    // effect's sparks and above the floor decal: the default particles, slowed
    // to a slow rise, and a sound sub-effect entered with every loop: its tone
// burst starts again each second.
    xCVFxSettingsGo* const pVfxLook = new xCVFxSettingsGo();
    pVfxLook->SetGoName("WallVfx"_xs);
    pVfxLook->UiDefaultObjectSetup();
    xCScheduledVfxSettings& rVfx = pVfxLook->m_oVfxSettings;
    if (auto* const pParticles = static_cast<xCVisualEffectParticleSetting*>(rVfx.m_oSetting.GetSetting(0)))
    {
        for (xIRsSettings* pEmitter : pParticles->m_oEffectSetting.m_oEmitSettings.GetSettings())
        {
            auto* const pPoint = static_cast<xC3dParticleEmitterPointSettings*>(pEmitter);
            pPoint->m_fRandomRadius = 0.1f;
            pPoint->m_oInitSize = xCFloatInterval(0.03f, 0.05f);
            pPoint->m_v3SpeedMean = xCVec3(0.0f, 0.15f, 0.0f);
            pPoint->m_v3SpeedBias = xCVec3(0.03f, 0.03f, 0.03f);
        }
    }
    xCVisualEffectSoundSetting* const pVfxSound = new xCVisualEffectSoundSetting();
    pVfxSound->SetName("Sound1"_xs);
    // Where the effect is; the camera is well within its full-volume distance.
    pVfxSound->m_oSoundDesc.m_rrSound = Ref(c_szDemoSounds, c_szDemoVfxToneWav);
    pVfxSound->m_oSoundDesc.m_fVolume = 0.5f;
    rVfx.m_oSetting.AddSetting(*pVfxSound);
    xCVfxControlCineBloc* const pSoundBloc = new xCVfxControlCineBloc();
    pSoundBloc->SetVfxName("Sound1"_xs);
    pSoundBloc->SetDuration(1.0f);
    rVfx.m_oCine.AddBloc(*pSoundBloc);
    oRoom.AddGameObject(*pVfxLook);
    xCVFxGo* const pVfx = new xCVFxGo();
    pVfx->SetGoName("WallVfxInstance"_xs);
    pVfx->SetInitialPos(xCVec3(-2.3f, 1.2f, 0.5f));
    pVfx->m_pSettings.SetTargetName("WallVfx"_xs);
    pVfx->m_bPlayOnStart = true;
    oRoom.AddGameObject(*pVfx);
}

bool WriteLevels(xCDemoDataTree& tree)
{
    xCGameLevel oPreload;
    if (!WriteLevel(tree, c_szPreloadLevel, oPreload, nullptr))
        return false;
    xCGameLevel oSaveIcon;
    oSaveIcon.AddGameObject(*NewSaveIcon());
    if (!WriteLevel(tree, c_szSaveIconLevel, oSaveIcon, nullptr))
        return false;

    xCGameLevel oRoom;
    AddRoomObjects(oRoom);
    xCCameraGameObject* const pCamera = new xCCameraGameObject();
    pCamera->SetGoName("Camera"_xs);
    pCamera->SetInitialPos(xCVec3(0.0f, 1.6f, 3.5f));
    pCamera->m_vTargetPoint = xCVec3(0.0f, 1.0f, -4.0f);
    pCamera->m_fHeightFov = 70.0f;
    pCamera->m_oNearFar = xCFloatInterval(0.1f, 50.0f);
    pCamera->m_bActiveAtStart = true;
    pCamera->m_bApplyDirectly = true;
    pCamera->m_oFog.m_bEnabled = false;
    oRoom.AddGameObject(*pCamera);
    // After the camera: the sound objects, their timers and the start effect's.
    xCFxGo* pFx = nullptr;
    for (xCGameObject* pObject : oRoom.GetGameObjects())
        if (auto* const pFound = dynamic_cast<xCFxGo*>(pObject))
            pFx = pFound;
    if (!pFx)
        return false;
    AddSoundObjects(oRoom, *pFx);

    bool const bWritten = WriteLevel(tree, c_szRoomLevel, oRoom, nullptr);
    oRoom.Clear();
    return bWritten;
}
} // namespace xDemoData
