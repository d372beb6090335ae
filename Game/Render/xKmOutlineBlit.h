// The outline pass: each frame the volumes lit by the scene's omni and spot
// lights, and one around the hero's hand light, make the mask in which the
// game's black-and-white post effect shows outlines; the scene context eases
// the outline's strength in while a volume is drawn and out when none is.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Game/Scene/xGameSceneContext.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Game/App/xKmClassTable.h"

class xCBaseLightGo;
class xCGameObject;
class xCGeometry;
class xCGfxView;
class xCSceneGraph;
struct _xSKmOutlineBlitData;
class xCKmGame;
class xCKmGameScene;
class xCMaterial;
class xCTexture;
class xCViewRenderLayer;

struct xCKmOutlineBlitSettings
{
    // Kept with the settings; the pass does not read it.
    float m_fSizeRatio = 1.0f;
    xCVec3 m_vOffset;
    float m_fRadius = 1.0f;
    xCVec3 m_vPosition;
    bool m_bUseRadius = false;
    bool m_bUsePosition = false;
    bool m_bEnabled = true;
    // Whoever registered the settings, so that only it takes them out again.
    void const* m_pOwner = nullptr;
};

// One volume placed for the frame.
struct xSKmOutlineSlot
{
    bool m_bSpot = false;
    xCVec3 m_vPosition;
    xCQuaternion m_qRotation = xCQuaternion::Identity;
    xCVec3 m_vScale;
};

class xCKmOutlineBlit
{
public:
    static constexpr unsigned c_uSlotCount = 12;

    // What the mask is now (eNone: the volumes' own, or none yet).
    enum class EMask
    {
        eNone,
        eBlack,
        eWhite
    };

    xCKmOutlineBlit() = default;
    ~xCKmOutlineBlit() { Shutdown(); }
    xCKmOutlineBlit(xCKmOutlineBlit const&) = delete;
    xCKmOutlineBlit& operator=(xCKmOutlineBlit const&) = delete;

    // The volumes' material and geometries; a render module whose volume
    // shader lacks "u_diffuse" (or none at all) leaves the pass off.
    void Initialize();
    // The slots, without the material: the pass places volumes from now on.
    void _InitializeSlots();
    void Shutdown();
    void GameStart(xCKmGame& game);
    void GameStop() { Shutdown(); }
    // Every placed volume leaves the private graph.
    void CleanSceneGraph();

    // Places a volume for each visible, camera-enabled omni or spot light of
    // the objects that no forced layer takes, then the hero's; the number placed.
    unsigned Process(xCKmGameScene& scene, xCTBuffer<xCGameObject* const> const& objects);
    // With volumes placed, they are drawn (black behind them) from the game's
    // camera into the layer's view, whose colour becomes the mask; the mask
    // goes to the game's post effect either way.
    void Render(xCViewRenderLayer& layer, xCTResourcePtr<xCGfxView> const& view);

    // Kept in ascending light address; a second one for a light is not refused.
    void RegisterSettings(xCBaseLightGo& light, xCKmOutlineBlitSettings const& settings);
    void UnRegisterSettings(xCBaseLightGo& light);
    bool HasRegisteredSettings(xCBaseLightGo& light) const;
    xCKmOutlineBlitSettings const* FindSettings(xCBaseLightGo const& light) const;
    unsigned GetSettingsCount() const { return m_voSettings.GetCount(); }
    unsigned GetSettingsCapacity() const { return m_voSettings.GetCapacity(); }

    bool IsInitialized() const { return m_bInitialized; }
    unsigned GetUsedSlots() const { return m_uUsedSlots; }
    xSKmOutlineSlot const& GetSlot(unsigned index) const { return m_aoSlots[index < c_uSlotCount ? index : 0]; }
    // Volumes that found no slot since the pass started.
    unsigned GetDroppedVolumes() const { return m_uDroppedVolumes; }
    EMask GetMaskKind() const { return m_eMask; }
    xCTResourcePtr<xCTexture> const& GetMask() const { return m_pMask; }
    void SetMask(EMask kind);
    xCKmGame* GetGame() const { return m_pGame; }
    // The private graph the placed volumes hang in (null while not initialised).
    xCSceneGraph* GetSceneGraph() const;
    xCMaterialOverride const& GetMaterialOverride() const { return m_oOverride; }

private:
    struct xSLightSettings
    {
        xCBaseLightGo const* m_pLight;
        xCKmOutlineBlitSettings m_oSettings;
    };
    unsigned _FirstNotBelow(xCBaseLightGo const* light) const;
    // False when every slot is taken (counted, logged once).
    bool _Place(unsigned limit, bool spot, xCVec3 const& position, xCQuaternion const& rotation, xCVec3 const& scale);

    xCTResourcePtr<xCTexture> m_pMask;
    EMask m_eMask = EMask::eNone;
    bool m_bInitialized = false;
    bool m_bInitializePending = false;
    xCTResourcePtr<xCGeometry> m_pOmniVolume;
    xCTResourcePtr<xCGeometry> m_pSpotVolume;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    unsigned m_uUsedSlots = 0;
    xSKmOutlineSlot m_aoSlots[c_uSlotCount];
    unsigned m_uDroppedVolumes = 0;
    _xSKmOutlineBlitData* m_pData = nullptr;
    xCKmGame* m_pGame = nullptr;
    xCMaterialOverride m_oOverride;
    xCCamera m_oCamera;
    xCTVector<xSLightSettings> m_voSettings;
};

// The blit the outline layer draws: the first initialised while none is.
extern xCKmOutlineBlit* g_pCurrentBlit;

// Runs the game scene's outline pass after every scene update.
class xCOutlineBlitSceneContext : public xIGameSceneContext
{
    xMETA_CLASS(xCOutlineBlitSceneContext, xIGameSceneContext, xKmClassId("xCOutlineBlitSceneContext"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    ~xCOutlineBlitSceneContext() override = default;
    void PostGameUpdate(xSTime const& step) override;
};
