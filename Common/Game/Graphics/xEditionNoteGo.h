// The edition note: a sized note that level authors place to annotate a
// level, with a description, a link and a 3-D text that can face the view
// camera in a step of the main scheduler.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Graphics/xGoCpt3dText.h"
#include "Common/Game/Objects/xExtentGo.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"

class xCEditionNoteGo : public xCExtentGo, public xIScheduleStep
{
    xMETA_CLASS(xCEditionNoteGo, xCExtentGo, 0x064543A2u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCEditionNoteGo();
    ~xCEditionNoteGo() override;

    // The extent, the text component, the text's visibility, the
    // face-camera flag, the link and the description.
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void SetVisible(bool visible) override;
    void GetWorldOBox(xCOBox3& box) const override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    void StepRun(xSTime const& time) override;

    void _UpdateTextTransform();

    xCGoCpt3dText& GrabText() { return m_oText; }
    bool IsFacingCamera() const { return m_bFaceCamera; }
    void SetFaceCamera(bool face) { m_bFaceCamera = face; }

    xCTString<char> m_sUrl;
    xCTString<char> m_sDescription;
    // Stored; nothing reads it at run time.
    bool m_b3dTextVisible = true;

private:
    xCGoCpt3dText m_oText;
    bool m_bFaceCamera = false;
};
