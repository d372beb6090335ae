// The animated geometry component's stored form.
#include "Common/Animation/xGoCptGeometryAnim.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Registers the animated geometry component, stores its animation reference and flag behind the
// plain component's data, and resets its private state when the game starts and stops.
xREGISTER_CLASS(xCGoCptGeometryAnim);

void xCGoCptGeometryAnim::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Geometry animated component"_xs).Version(1, 1).Icon(xIcons::Geometry);
}

bool xCGoCptGeometryAnim::Serialize(xISerializer& serializer)
{
    if (!xCGoCptGeometry::Serialize(serializer) || !m_rrAnim.Serialize(serializer, nullptr))
        return false;
    // Saving always writes the flag; loading reads it only from minor version 1 on, so minor 0
    // data keeps the current value and the stream stays aligned.
    bool const bHasFlag = serializer.IsSaving() || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1;
    return !bHasFlag || serializer.Serialize(m_bFlag, nullptr);
}

bool xCGoCptGeometryAnim::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    return xCGoCptGeometry::OnLoadingChangedClassHierarchy(info) ||
           info.HandleClassNameChange("xCGoCptGeometryAnm"_xs, "xCGoCptGeometryAnim"_xs);
}

void xCGoCptGeometryAnim::GameStart()
{
    xCGoCptGeometry::GameStart();
    m_u32State = 0;
}

void xCGoCptGeometryAnim::GameStop()
{
    // Stopping undoes GameStart in reverse order, this class before its base.
    m_u32State = 0;
    xCGoCptGeometry::GameStop();
}
