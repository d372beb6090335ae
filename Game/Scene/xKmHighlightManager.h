// The highlight manager: briefly tints interactive objects with a colour that
// fades over the highlight's duration, through a material override set added
// to the object's 3-D object while the highlight lasts.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Game/App/xKmAppGlobals.h"

class xCGameLevel;
class xCGameObject;
class xCGraphic3dObject;
class xCMaterial;
class xCVec4ShaderParam;
struct xSTime;


class xCKmHighlightManager
{
public:
    struct xSHlInfo
    {
        xCGameObject* m_pObject = nullptr;
        float m_fRemaining = 0.0f;
        float m_fTotal = 0.0f;
        xCMaterialOverride m_oOverride;
        // The set added to the object's 3-D object, and where it was added.
        xCMaterialOverrideSet m_oSet;
        xCGraphic3dObject* m_pTinted = nullptr;
        xCVec4ShaderParam* m_pColor = nullptr;
    };

    // Requests the highlight material; its own "u_color", when it has one, is the tint.
    xCKmHighlightManager();
    // Every highlight stops: no object keeps a set pointing at a destroyed override.
    virtual ~xCKmHighlightManager();
    xCKmHighlightManager(xCKmHighlightManager const&) = delete;
    xCKmHighlightManager& operator=(xCKmHighlightManager const&) = delete;

    // A highlighted object restarts at full strength; another one is added.
    void HighlightObject(xCGameObject& object, xSKmHighlightParams const& params);
    // The step's delta off every entry; the tint's alpha follows the time
    // left and the factor; an entry whose time ran out is stopped and removed.
    void Update(xSTime const& step, float factor);
    // The level's objects lose their highlights.
    void OnLevelUnloading(xCGameLevel const& level);

    void _StartHl(xCGameObject& object, xSHlInfo& info);
    void _StopHl(xCGameObject& object, xSHlInfo& info);

    // Ascending object address.
    xCTVector<xSHlInfo*> const& GetEntries() const { return m_vpEntries; }
    xSHlInfo const* FindEntry(xCGameObject const& object) const;
    xCColor const& GetColor() const { return m_oColor; }
    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }

    // The 3-D object of the object's first geometry component, or null.
    virtual xCGraphic3dObject* _FindTintable(xCGameObject const& object) const;

private:
    unsigned _LowerBound(xCGameObject const* object) const;
    void _RemoveAt(unsigned index);

    xCGfxId m_oColorId{"u_color"};
    xCColor m_oColor = xColors::Orange;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCTVector<xSHlInfo*> m_vpEntries;
};
