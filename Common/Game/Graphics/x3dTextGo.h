// The 3-D text object: a placed text that level data shows, hides and
// rewrites. It keeps its text at its own placement or turns it every frame,
// in a step of the main scheduler, to face the view camera.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Graphics/xGoCpt3dText.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"

class xIGame;

// The text's matrix: facing, the view camera's orientation (the free camera
// in free-camera mode) at the position; otherwise the rotation at the position.
xCMatrix4 x3dTextMatrix(xIGame* game, bool faceCamera, xCVec3 const& pos, xCQuaternion const& rot);
// The text with its line feeds as spaces; false for an empty text.
bool x3dTextShortName(xCGoCpt3dText const& text, xCTString<char>& name);
// Leaves the step's scheduler, when it is in one.
void x3dTextLeaveScheduler(xIScheduleStep& step);

class xC3dTextGo : public xCPosRotGo, public xIScheduleStep
{
    xMETA_CLASS(xC3dTextGo, xCPosRotGo, 0x064543A1u);

public:
    static constexpr int c_iFacingStepPriority = 201;

    static void StaticConstructor(xCMetaClass& meta);

    xC3dTextGo();
    ~xC3dTextGo() override;

    // The placement, the text component, then the face-camera flag (files
    // of minor 0 have a dropped bool before it).
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void SetVisible(bool visible) override;
    void GetWorldOBox(xCOBox3& box) const override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_v3Pos; }
    void SetPos(xCVec3 const& pos) override;
    xCQuaternion GetRot() const override { return m_qRot; }
    void SetRot(xCQuaternion const& rot) override;
    void StepRun(xSTime const& time) override;

    void UpdateTextTransform();

    void Sc_Show() { SetVisible(true); }
    void Sc_Hide() { SetVisible(false); }
    void Sc_SetText(char const* text) { m_oText.UpdateText(xCTStr<char>(text ? text : "")); }

    xCGoCpt3dText& GrabText() { return m_oText; }
    xCGoCpt3dText const& GetText() const { return m_oText; }
    bool IsFacingCamera() const { return m_bFaceCamera; }
    void SetFaceCamera(bool face) { m_bFaceCamera = face; }

private:
    xCVec3 m_v3Pos = xCVec3::Null;
    xCQuaternion m_qRot = xCQuaternion::Identity;
    bool m_bFaceCamera = false;
    xCGoCpt3dText m_oText;
};
