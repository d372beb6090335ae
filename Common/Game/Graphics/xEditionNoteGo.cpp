// The edition note: registration, its text's placement and its stored form.
#include "Common/Game/Graphics/xEditionNoteGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Graphics/x3dTextGo.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"

// Keeps a placed note and its 3-D text together. The text is a member component, and
// _UpdateTextTransform hands it a fresh matrix on registration, on a change of initial placement
// and, for a camera-facing note, on each scheduler step. The step is joined in OnGameRegister and
// left in OnGameUnregister and again in the destructor.
xREGISTER_CLASS(xCEditionNoteGo);

void xCEditionNoteGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Edition note"_xs).Icon("Editor/Icon/icon_3dtext.png"_xs);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Build());
    xMETA_ATTRIBUTE(oClass, 105202596u, m_sUrl);
    xMETA_ATTRIBUTE(oClass, 105202597u, m_sDescription);
    xMETA_ATTRIBUTE(oClass, 105202595u, m_b3dTextVisible);
}

xCEditionNoteGo::xCEditionNoteGo() : xIScheduleStep(xC3dTextGo::c_iFacingStepPriority, "Schedule step"_xs)
{
    // The component is a member, so it is added as an existing one instead of being created here.
    AddExistingComponent(m_oText, "3D Text"_xs);
}

xCEditionNoteGo::~xCEditionNoteGo() { x3dTextLeaveScheduler(*this); }

bool xCEditionNoteGo::Serialize(xISerializer& serializer)
{
    // The chain stops at the first failure, and its order is the stored layout.
    return xCExtentGo::Serialize(serializer) &&
           serializer.Serialize(static_cast<xISerializable&>(m_oText), nullptr) &&
           serializer.Serialize(m_b3dTextVisible, nullptr) && serializer.Serialize(m_bFaceCamera, nullptr) &&
           serializer.Serialize(m_sUrl, nullptr) && serializer.Serialize(m_sDescription, nullptr);
}

void xCEditionNoteGo::BuildShortName(xCTString<char>& name) const
{
    if (!x3dTextShortName(m_oText, name))
        xCExtentGo::BuildShortName(name);
}

void xCEditionNoteGo::OnGameRegister()
{
    xCExtentGo::OnGameRegister();
    // SetMatrix ignores an unbuilt text, so the placement follows the base registration.
    _UpdateTextTransform();
    // The flag is read here and SetFaceCamera just stores it, so a change made later does not add
    // the step until the next registration.
    if (m_bFaceCamera)
        if (xCMainScheduler* const pScheduler = xCTSingleton<xCMainScheduler>::GetInstance())
            pScheduler->AddStep(*this);
}

void xCEditionNoteGo::OnGameUnregister()
{
    xCExtentGo::OnGameUnregister();
    x3dTextLeaveScheduler(*this);
}

void xCEditionNoteGo::GameStart() { xCGameObject::GameStart(); }

void xCEditionNoteGo::SetVisible(bool visible)
{
    xCExtentGo::SetVisible(visible);
    m_oText.SetVisible(visible);
}

void xCEditionNoteGo::GetWorldOBox(xCOBox3& box) const { m_oText.GetWorldOBox(box); }

void xCEditionNoteGo::SetInitialPos(xCVec3 const& pos)
{
    xCExtentGo::SetInitialPos(pos);
    _UpdateTextTransform();
}

void xCEditionNoteGo::SetInitialRot(xCQuaternion const& rot)
{
    xCExtentGo::SetInitialRot(rot);
    _UpdateTextTransform();
}

void xCEditionNoteGo::StepRun(xSTime const&) { _UpdateTextTransform(); }

void xCEditionNoteGo::_UpdateTextTransform()
{
    // Uses the current placement, not the initial one, even when called from the SetInitial
    // methods.
    m_oText.SetMatrix(x3dTextMatrix(GetGame(), m_bFaceCamera, GetPos(), GetRot()));
}
