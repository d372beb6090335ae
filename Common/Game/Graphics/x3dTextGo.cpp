// The 3-D text object: its placement, the facing step and its stored form;
// the matrix and short name shared with the edition note.
#include "Common/Game/Graphics/x3dTextGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Math/Volumes/xOBox3.h"

// Places a text component by handing it a matrix built from the runtime position and either the
// runtime rotation or the view camera. A fixed text gets its matrix whenever its placement is set;
// a facing one joins the main scheduler in OnGameRegister and gets a new matrix at each StepRun.
// The initial placement, which the base keeps, is copied into m_v3Pos and m_qRot at registration
// and at game start, while SetPos and SetRot change just the runtime copy.
xREGISTER_CLASS(xC3dTextGo);

namespace
{
// Serialize tells the older layout by minor 0, so this must not go back to 0.
constexpr xUInt16 c_uCurrentMinor = 1;
} // namespace

xCMatrix4 x3dTextMatrix(xIGame* game, bool faceCamera, xCVec3 const& pos, xCQuaternion const& rot)
{
    xCMatrix4 oMatrix = xCMatrix4::Identity;
    // A facing text without a game takes neither branch and keeps the identity orientation.
    if (faceCamera && game)
    {
        xCCamera const& rCamera = game->IsFreeCamEnabled() ? game->GetFreeCamera() : game->GrabCamera();
        rCamera.ComputeInvertedViewMatrix(oMatrix);
    }
    else if (!faceCamera)
        oMatrix.SetOrientation(rot);
    // Set last, because the inverted view matrix also carries the camera's own position, which
    // this replaces with the text's.
    oMatrix.SetTranslation(pos);
    return oMatrix;
}

bool x3dTextShortName(xCGoCpt3dText const& text, xCTString<char>& name)
{
    xCTStr<char> const sText = text.GetText();
    if (sText.IsEmpty())
        return false;
    name = sText;
    name.Replace('\n', ' ');
    return true;
}

void x3dTextLeaveScheduler(xIScheduleStep& step)
{
    // A step without a scheduler is left alone, so the call can be repeated: OnGameUnregister
    // makes it, then the destructor.
    if (xCScheduler* const pScheduler = step.GetScheduler())
        pScheduler->RemoveStep(step);
}

void xC3dTextGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("3d text"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/icon_3dtext.png"_xs);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Build());
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_METHOD(oClass, 15157840u, Sc_Show);
    xMETA_METHOD(oClass, 15157841u, Sc_Hide);
    xMETA_METHOD(oClass, 15157842u, Sc_SetText, "Text"_xs);
}

xC3dTextGo::xC3dTextGo() : xIScheduleStep(c_iFacingStepPriority, "Schedule step"_xs)
{
    AddExistingComponent(m_oText, "Text"_xs);
}

// Covers an object destroyed while still registered, whose step the scheduler would otherwise run
// after its end.
xC3dTextGo::~xC3dTextGo() { x3dTextLeaveScheduler(*this); }

bool xC3dTextGo::Serialize(xISerializer& serializer)
{
    if (!xCPosRotGo::Serialize(serializer) || !serializer.Serialize(static_cast<xISerializable&>(m_oText), nullptr))
        return false;
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
    {
        bool bDropped = false;
        // Read just to move past it; without this the face-camera flag below would take the
        // dropped value.
        if (!serializer.Serialize(bDropped, nullptr))
            return false;
    }
    return serializer.Serialize(m_bFaceCamera, nullptr);
}

void xC3dTextGo::BuildShortName(xCTString<char>& name) const
{
    if (!x3dTextShortName(m_oText, name))
        xCPosRotGo::BuildShortName(name);
}

void xC3dTextGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    m_v3Pos = GetInitialPos();
    m_qRot = GetInitialRot();
    // The flag is looked at here to choose between one fixed matrix and the scheduled step.
    // SetFaceCamera merely stores it, so it has to be set before registration for the step to be
    // added.
    if (!m_bFaceCamera)
        UpdateTextTransform();
    else if (xCMainScheduler* const pScheduler = xCTSingleton<xCMainScheduler>::GetInstance())
        pScheduler->AddStep(*this);
}

void xC3dTextGo::OnGameUnregister()
{
    xCPosRotGo::OnGameUnregister();
    x3dTextLeaveScheduler(*this);
}

void xC3dTextGo::GameStart()
{
    xCPosRotGo::GameStart();
    m_v3Pos = GetInitialPos();
    m_qRot = GetInitialRot();
}

void xC3dTextGo::SetVisible(bool visible)
{
    xCPosRotGo::SetVisible(visible);
    m_oText.SetVisible(visible);
}

void xC3dTextGo::GetWorldOBox(xCOBox3& box) const { m_oText.GetWorldOBox(box); }

void xC3dTextGo::SetInitialPos(xCVec3 const& pos)
{
    xCPosRotGo::SetInitialPos(pos);
    m_v3Pos = pos;
    // A facing text is left to its next step, which reads the m_v3Pos just stored.
    if (!m_bFaceCamera)
        m_oText.SetMatrix(x3dTextMatrix(GetGame(), false, GetInitialPos(), GetInitialRot()));
}

void xC3dTextGo::SetInitialRot(xCQuaternion const& rot)
{
    xCPosRotGo::SetInitialRot(rot);
    m_qRot = rot;
    if (!m_bFaceCamera)
        m_oText.SetMatrix(x3dTextMatrix(GetGame(), false, GetInitialPos(), GetInitialRot()));
}

void xC3dTextGo::SetPos(xCVec3 const& pos)
{
    m_v3Pos = pos;
    UpdateTextTransform();
}

void xC3dTextGo::SetRot(xCQuaternion const& rot)
{
    m_qRot = rot;
    UpdateTextTransform();
}

void xC3dTextGo::StepRun(xSTime const&) { UpdateTextTransform(); }

void xC3dTextGo::UpdateTextTransform() { m_oText.SetMatrix(x3dTextMatrix(GetGame(), m_bFaceCamera, m_v3Pos, m_qRot)); }
