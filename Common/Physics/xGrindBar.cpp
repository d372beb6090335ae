// The grind bar: stored form and bounds.
#include "Common/Physics/xGrindBar.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Physics/xPhysicEngine.h"

// Stores a grind bar's line and derives its bounding box, which the engine uses to reject distant
// spheres before testing segments.
xREGISTER_CLASS(xCGrindBar);

void xCGrindBar::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

xCGrindBar::~xCGrindBar()
{
    if (m_pEngine)
        m_pEngine->UnregisterObject(*this);
}

bool xCGrindBar::Serialize(xISerializer& serializer)
{
    // The order of these reads is the stored layout; the physical object's own form is left out.
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_iSaved, "") ||
        !m_oLine.Serialize(serializer) || !serializer.Serialize(m_bFlag, ""))
        return false;
    if (!serializer.IsSaving())
        RecalcBounding();
    return true;
}

// Has to be called again whenever m_oLine is changed by hand, since the engine trusts the stored
// box.
void xCGrindBar::RecalcBounding() { m_oLine.ComputeBoundingBox(m_b3Bounding); }
