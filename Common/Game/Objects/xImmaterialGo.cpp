// The immaterial game object's defaults and old class names.
#include "Common/Game/Objects/xImmaterialGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Math/Volumes/xOBox3.h"

#include <limits>

// Starts the object hidden, handles data recorded under other class names, and reports an inverted
// world box that adds nothing when boxes are merged.
xREGISTER_CLASS(xIImmaterialGo);

void xIImmaterialGo::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Immaterial game object"_xs); }

xIImmaterialGo::xIImmaterialGo()
{
    SetVisible(false);
    SetPickAllowed(false);
    SetImRVisible(false);
}

bool xIImmaterialGo::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    if (xCGameObject::OnLoadingChangedClassHierarchy(info))
        return true;
    // Data that recorded xCGameObject where this class now stands is handled as gaining an
    // intermediate class, with this class's registered version, or a default one when no meta
    // class is found.
    if (info.m_rsRecordedName == "xCGameObject"_xs && info.m_rsCurrentName == "xIImmaterialGo"_xs)
    {
        xIMetaClass const* const pOwn = xCTRegisterClass<xIImmaterialGo>::MetaClass();
        xCVersion const oVersion = pOwn ? pOwn->GetVersion() : xCVersion();
        return info.HandleNewIntermediateClass("xCGameObject"_xs, "xIImmaterialGo"_xs, oVersion.GetMajor(),
                                               oVersion.GetMinor());
    }
    return info.HandleClassNameChange("xIImmaterialGO"_xs, "xIImmaterialGo"_xs);
}

void xIImmaterialGo::GetWorldOBox(xCOBox3& box) const
{
    // Growing this box by the point (1, 2, 3) with per-axis minimum and maximum gives exactly that
    // point, whereas a zero box would also take in the origin.
    float const fMax = std::numeric_limits<float>::max();
    box.m_b3Box = xCBox3(xCVec3(fMax, fMax, fMax), xCVec3(-fMax, -fMax, -fMax));
}
