// The static mesh: a placed object showing one geometry (furniture, walls,
// props). It embeds a geometry component and moves the component's node
// itself whenever its position, rotation or scale changes. Level logic shows
// and hides it, switches its self-illumination and plays animations on a
// skinned geometry; its moved transform can be kept in its saved state.
#pragma once

#include "Common/Animation/Skeletal/xAnimPlayParam.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Math/Values/xTriBool.h"

class xCResourceRef;

// The saved state of a static mesh.
class xCGoStateStaticMesh : public xIGoState
{
    xMETA_CLASS(xCGoStateStaticMesh, xIGoState, 0x06B3FF59u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    xCTriBool m_bSelfIllumActivated;
    bool m_bVisible = true;
    bool m_bSaveRuntimePosition = false;
    bool m_bSaveRuntimeOrientation = false;
    xCVec3 m_v3RuntimePosition;
    xCQuaternion m_qRuntimeOrientation = xCQuaternion::Identity;
};

class xCStaticMeshGO : public xCGameObject
{
    xMETA_CLASS(xCStaticMeshGO, xCGameObject, 0x0000165Au);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCStaticMeshGO();
    ~xCStaticMeshGO() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void SetVisible(bool visible) override;
    void GetWorldOBox(xCOBox3& box) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    xCVec3 GetInitialPos() const override { return m_v3InitialPos; }
    void SetInitialPos(xCVec3 const& pos) override;
    xCQuaternion GetInitialRot() const override { return m_qInitialRot; }
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_v3Pos; }
    void SetPos(xCVec3 const& pos) override;
    xCQuaternion GetRot() const override { return m_qRot; }
    void SetRot(xCQuaternion const& rot) override;

    // The component's scale; the initial one also keeps a copy.
    virtual xCVec3 GetInitialScale() const;
    virtual void SetInitialScale(xCVec3 const& scale);
    // The lowest scale allowed; none in this class.
    virtual xCVec3 GetScaleMin() const;
    virtual void _SetScale(xCVec3 const& scale);

    xCVec3 const& GetScale() const { return m_oGeometry.GetScale(); }
    void SetScale(xCVec3 const& scale);
    // The scale rule without comparing first.
    void _ScaleChanged(xCVec3 const& scale) { _ApplyScaleRule(scale); }

    // Plays the animation on a skinned geometry: false, with the object
    // unchanged, when it cannot be played.
    bool PlayAnim(xCResourceRef const& animation, xCAnimPlayParam const& parameters, float blendTime);
    bool PlayAnim(char const* fileName, xCAnimPlayParam const& parameters, float blendTime);
    // The play on the animated drawable's blend node, over the blend time.
    bool _PlayAnim(xCAnimationPlay const& play, float blendTime);
    // Clears the animated drawable's blend node.
    void ClearAnim();

    xCGoCptGeometry& Ui_GetGeoCpt() { return m_oGeometry; }
    xCGoCptGeometry const& GetGeometryCpt() const { return m_oGeometry; }
    // The loaded geometry's meshes in order; empty without one.
    xCTVector<xCTResourcePtr<xCMesh>> UiGetMeshes() const;

    // Script methods.
    void Sc_PlayAnim(char const* fileName, float blendTime, float speed) { Sc_PlayAnimLoop(fileName, blendTime, speed); }
    void Sc_PlayAnimLoop(char const* fileName, float blendTime, float speed);
    void Sc_PlayAnimOnce(char const* fileName, float blendTime, float speed);
    bool Sc_IsMeshVisible() const { return Sc_IsVisible(); }
    void Sc_SetMeshVisible(bool visible) { Sc_SetVisible(visible); }
    void Sc_ToggleMeshVisiblility() { Sc_ToggleVisibility(); }
    void Sc_ShowMesh() { Sc_Show(); }
    void Sc_HideMesh() { Sc_Hide(); }
    void Sc_ActivateSelfIllum() { m_oGeometry.SetSelfIllum(true); }
    void Sc_DeactivateSelfIllum() { m_oGeometry.SetSelfIllum(false); }
    void Sc_ToggleSelfIllum() { m_oGeometry.SetSelfIllum(!m_oGeometry.m_bSelfIllum); }

    bool m_bSaveRuntimePosition = false;
    bool m_bSaveRuntimeOrientation = false;
    bool m_bReceivesDecals = false;
    xCTriBool m_bIgnoredByMerge;

protected:
    void _GeometryScaleChanged(xCGoCptGeometry& geometry);
    void _ApplyScaleRule(xCVec3 const& scale);

    mutable xCVec3 m_v3ScaleCopy;
    xCVec3 m_v3Pos;
    xCQuaternion m_qRot = xCQuaternion::Identity;
    xCGoCptGeometry m_oGeometry;
    xCVec3 m_v3InitialPos;
    xCQuaternion m_qInitialRot = xCQuaternion::Identity;
};
