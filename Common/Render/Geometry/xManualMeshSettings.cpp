// The flat-mesh settings: registration and stored forms.
#include "Common/Render/Geometry/xManualMeshSettings.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"

// Describes three groups of mesh settings to the reflection system and moves them through a
// serializer. Each StaticConstructor lists the fields under fixed numeric ids, and each Serialize
// passes the same fields in the same order, for saving and loading alike. The two lists are kept
// by hand, so a new field needs an entry in both. Values are neither clamped nor checked here.
xREGISTER_CLASS(xCArcMeshWithBorderSettings);
xREGISTER_CLASS(xCFlatCircleMeshSettings);
xREGISTER_CLASS(xCWidthColorMeshSettings);

namespace
{
// Gives colours the same shape as the serializer's own calls, a bool result and no field name, so
// they fit into the && chains below.
bool _Color(xISerializer& serializer, xCColor& color) { return xSTSerialize<xCColor>::Serialize(serializer, color, nullptr); }
} // namespace

void xCArcMeshWithBorderSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("ArcMeshWithBorder Settings"_xs);
    // The ids are written out and do not follow from field names or labels. The three classes use
    // separate runs, ending in 201 to 206, 211 to 215 and 221 to 222.
    xMETA_ATTRIBUTE(oClass, 239194201u, m_fArcWidth).SetLabel("Arc Width"_xs);
    xMETA_ATTRIBUTE(oClass, 239194202u, m_fArcVLength).SetLabel("Arc V Ration"_xs);
    xMETA_ATTRIBUTE(oClass, 239194203u, m_fBorderWidth).SetLabel("Border Width"_xs);
    xMETA_ATTRIBUTE(oClass, 239194204u, m_fBorderULength).SetLabel("Border U Ratio"_xs);
    xMETA_ATTRIBUTE(oClass, 239194205u, m_uCircleDivCount).SetLabel("Circle Div Count"_xs);
    xMETA_ATTRIBUTE(oClass, 239194206u, m_Color).SetLabel("Color"_xs);
}

bool xCArcMeshWithBorderSettings::Serialize(xISerializer& serializer)
{
    // The base part goes first, then the fields without names, so the order of the calls is what
    // tells them apart. The first failure ends the chain: if the border width fails on loading,
    // the ratio after it, the division count and the colour keep the values they had.
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_fArcWidth, nullptr) &&
           serializer.Serialize(m_fArcVLength, nullptr) && serializer.Serialize(m_fBorderWidth, nullptr) &&
           serializer.Serialize(m_fBorderULength, nullptr) && serializer.Serialize(m_uCircleDivCount, nullptr) &&
           _Color(serializer, m_Color);
}

bool xCArcMeshWithBorderSettings::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // The base is asked first, and the chain stops at the first call that returns true. The old
    // names must keep their exact spelling, triple t included, because they stand for names found
    // in stored data.
    return xISerializable::OnLoadingChangedClassHierarchy(info) ||
           info.HandleClassNameChange("xCVhArcMeshWithBorderSetttings"_xs, "xCArcMeshWithBorderSettings"_xs) ||
           info.HandleClassNameChange("xCVhArcMeshWithBorderSettings"_xs, "xCArcMeshWithBorderSettings"_xs) ||
           info.HandleClassNameChange("xCArcMeshWithBorderSetttings"_xs, "xCArcMeshWithBorderSettings"_xs);
}

void xCFlatCircleMeshSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("FlatCircleMesh Settings"_xs);
    xMETA_ATTRIBUTE(oClass, 239194211u, m_fWidth).SetLabel("Width"_xs);
    xMETA_ATTRIBUTE(oClass, 239194212u, m_uCircleDivCount).SetLabel("Circle Div Count"_xs);
    xMETA_ATTRIBUTE(oClass, 239194213u, m_uMatCycleCount).SetLabel("Mat Cycle Count"_xs);
    xMETA_ATTRIBUTE(oClass, 239194214u, m_ColorInt).SetLabel("Color Int"_xs);
    xMETA_ATTRIBUTE(oClass, 239194215u, m_ColorExt).SetLabel("Color Ext"_xs);
}

bool xCFlatCircleMeshSettings::Serialize(xISerializer& serializer)
{
    // Two colours follow one another here, inner before outer; swapping the calls would exchange
    // them in data already stored.
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_fWidth, nullptr) &&
           serializer.Serialize(m_uCircleDivCount, nullptr) && serializer.Serialize(m_uMatCycleCount, nullptr) &&
           _Color(serializer, m_ColorInt) && _Color(serializer, m_ColorExt);
}

void xCWidthColorMeshSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("WidthColorMesh Settings"_xs);
    xMETA_ATTRIBUTE(oClass, 239194221u, m_fWidth).SetLabel("Width"_xs);
    xMETA_ATTRIBUTE(oClass, 239194222u, m_Color).SetLabel("Color"_xs);
}

bool xCWidthColorMeshSettings::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_fWidth, nullptr) && _Color(serializer, m_Color);
}
