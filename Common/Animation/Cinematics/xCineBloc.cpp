// The cinematic bloc bases: reflection, the stored form by minor, the old
// class name and the object references resolved in the cinematic's context.
#include "Common/Animation/Cinematics/xCineBloc.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Locale/xUnit.h"

// Reads and writes the fields shared by the blocs, and answers name, fade curve and object lookups
// for the derived classes. The duration bloc stores these base fields first and its own value
// after them, an order that reading must repeat. Object lookups go through m_pCinematic, which the
// owning cinematic sets; while it is null they pass on a null scene and level.
xREGISTER_CLASS(xICineBloc);
xREGISTER_CLASS(xIDurationCineBloc);

void xICineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Cinematic bloc"_xs).Version(1, 4).Icon(xIcons::Component);
    xMETA_ATTRIBUTE(oClass, 0x0139C447u, m_fStartTime).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x069D8B34u, m_sBlocName);
    xMETA_ATTRIBUTE(oClass, 0x069C22CDu, m_bEnabled);
    // Reflected through the underscore accessors, so a write is dropped for a bloc whose
    // CanSetDuration is false.
    xMETA_PROPERTY(oClass, 0x0139C448u, _GetDuration, _SetDuration).SetUnit(xCUnit::S);
}

xICineBloc::~xICineBloc() = default;

bool xICineBloc::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_fStartTime, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    // The 4 has to stay equal to the minor given to Version(1, 4) above: what is written now must
    // be what a reader of minor 4 expects.
    xUInt32 const uMinor = bSaving ? 4u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if ((bSaving || uMinor >= 1) && !serializer.Serialize(m_bEnabled, nullptr))
        return false;
    // Minors 2 and 3 hold the name only in uncooked data. An uncooked minor 3 bloc reads start,
    // enabled, name, line; a cooked one reads start, enabled, line. From minor 4 on the name is
    // there in both, hence the separate test below.
    if (!bSaving && uMinor >= 2 && uMinor <= 3 && !serializer.IsCooked() && !serializer.Serialize(m_sBlocName, nullptr))
        return false;
    if ((bSaving || uMinor >= 4) && !serializer.Serialize(m_sBlocName, nullptr))
        return false;
    // Below minor 3 no line is stored: the bloc keeps the m_uLine it has, 0 when new, and the read
    // still succeeds.
    return !(bSaving || uMinor >= 3) || serializer.Serialize(m_uLine, nullptr);
}

bool xICineBloc::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    if (xISerializable::OnLoadingChangedClassHierarchy(info))
        return true;
    // The name and the version must both match, so the old name with another version is left
    // unhandled and returns false.
    if (info.m_rsRecordedName == xCTStr<char>("xCCineBloc") && info.m_roRecordedVersion == xSClassInfo(1, 0))
    {
        info.m_rsRecordedName = "xICineBloc";
        return true;
    }
    return false;
}

xCTStr<char> xICineBloc::GetIcon() const { return GetMetaClass()->GetIcon(); }

xCTBuffer<xCGameObject* const> xICineBloc::GetSelectableGoList(xCTStr<char> const& context) const
{
    return xCGameObject::_GetSelectableGoListIn(m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr,
                                                m_pCinematic ? m_pCinematic->m_oContext.m_pLevel : nullptr, context);
}

xCGameObject* xICineBloc::ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const
{
    return xCGameObject::_ResolveGoIn(m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr,
                                      m_pCinematic ? m_pCinematic->m_oContext.m_pLevel : nullptr, name, context);
}

void xICineBloc::GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const
{
    xCGameObject::_GetAvaliableContextsIn(m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr, lister);
}

void xICineBloc::BuildBlocName(xCTString<char>& name) const
{
    if (m_sBlocName.IsEmpty())
        BuildShortName(name);
    else
        name = m_sBlocName;
}

void xIDurationCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Duration cinematic bloc"_xs).Version(1, 0);
}

bool xIDurationCineBloc::Serialize(xISerializer& serializer)
{
    return xICineBloc::Serialize(serializer) && serializer.Serialize(m_fDuration, nullptr);
}

void xICineBloc::GetFadeInOutPoints(xCTVector<xCVec2>& points, float fade) const
{
    // With a fade of 0 or less the vector is not even cleared, so a caller reusing it still holds
    // its former points.
    if (fade > 0.0f)
        GetFadeInOutPoints(points, fade, fade);
}

void xICineBloc::GetFadeInOutPoints(xCTVector<xCVec2>& points, float fadeIn, float fadeOut) const
{
    float const fDuration = GetDuration();
    // Earlier content is replaced, not extended. A duration of 5 with fades of 1 and 2 gives (0,
    // 0), (1, 1), (3, 1), (5, 0). The times rise in order only while fadeIn + fadeOut is at most
    // the duration; nothing here clamps them.
    points.Clear();
    points.AddCopy(xCVec2(0.0f, 0.0f));
    points.AddCopy(xCVec2(fadeIn, 1.0f));
    points.AddCopy(xCVec2(fDuration - fadeOut, 1.0f));
    points.AddCopy(xCVec2(fDuration, 0.0f));
}

// The fallback keeps callers that use the class at once, as GetIcon does, from meeting a null for
// an instant bloc without a registration of its own.
xIMetaClass* xIInstantCineBloc::GetMetaClass() const
{
    xIMetaClass* const pMeta = xICineBloc::GetMetaClass();
    return pMeta ? pMeta : xCTRegisterClass<xICineBloc>::MetaClass();
}
