// The dummy: registration, box and its stored form.
#include "Common/Game/Graphics/xDummyGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Math/Volumes/xOBox3.h"

// Registers a marker object whose stored form adds a texture reference and a colour to its
// placement. Registration, unregistration and debug drawing go straight to xCGameObject, and the
// box is computed from the initial placement on request, so the object keeps no runtime state of
// its own.
xREGISTER_CLASS(xCDummyGo);

namespace
{
constexpr xUInt16 c_uCurrentMinor = 1;
constexpr float c_fHalfSide = 0.2f;
} // namespace

void xCDummyGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Dummy"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/icon_dummy.png"_xs);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Build());
}

bool xCDummyGo::Serialize(xISerializer& serializer)
{
    if (!xCPosRotGo::Serialize(serializer))
        return false;
    // Saving writes the current minor's layout; loading follows the minor recorded with the file.
    xUInt16 const uMinor =
        serializer.IsSaving() ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor < 1)
    {
        // A minor 0 file holds no more data after the placement, so reading on would consume bytes
        // that belong to whatever follows.
        m_cColor = xColors::LightBlue;
        return true;
    }
    return m_rrTexture.Serialize(serializer, nullptr) && xSTSerialize<xCColor>::Serialize(serializer, m_cColor, nullptr);
}

void xCDummyGo::OnGameRegister() { xCGameObject::OnGameRegister(); }

void xCDummyGo::OnGameUnregister() { xCGameObject::OnGameUnregister(); }

void xCDummyGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGameObject::DebugDraw(renderer, info);
}

void xCDummyGo::GetWorldOBox(xCOBox3& box) const
{
    // Starts from identity because the two setters below fill just the rotation and translation
    // parts.
    box.m_m4Transform = xCMatrix4::Identity;
    box.m_m4Transform.SetOrientation(GetInitialRot());
    box.m_m4Transform.SetTranslation(GetInitialPos());
    box.m_b3Box = xCBox3(xCVec3(-c_fHalfSide, -c_fHalfSide, -c_fHalfSide), xCVec3(c_fHalfSide, c_fHalfSide, c_fHalfSide));
}
