// Animatics and alternates: loading, copying, the stored forms and the names.
#include "Common/Animation/Animatics/xAnimatic.h"

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"

// Ties a reference to an animation resource to an event track, a cinematic and playback settings,
// and adds a variant that belongs to a group and has a probability. The reference is what gets
// stored and copied, while the animation itself is held through a handle that is filled on loading
// and released on unloading. Changing the reference of a loaded animatic reloads it with the same
// request. The variant extends the base's copying and storing, and reads its default probability
// from its group.
xREGISTER_CLASS(xCAnimatic);
xREGISTER_CLASS(xCAlternateAnimatic);

// Does nothing when run, but a reference to it from another translation unit makes a linker pull
// this object file, with the registrations above, out of a static library.
void _xForceLoadAnimatic() {}

void xCAnimatic::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor version 4 must agree with the 4u in Serialize; a new stored field needs both
    // raised and its own version test there.
    oClass.Label("Animatic"_xs).Version(1, 4).Icon(xIcons::Animatic);
    xMETA_ATTRIBUTE(oClass, 0x06DCC784u, m_oCinematic);
    auto& rSpeed = xMETA_ATTRIBUTE(oClass, 0x084936E8u, m_fPlaySpeed);
    rSpeed.SetUnit(xCUnit::Ratio);
    // This limit belongs to the property description; Serialize and CopyFromAnimatic pass the
    // speed on unclamped.
    rSpeed.SetMin(0.01f);
    xMETA_ATTRIBUTE(oClass, 0x0BB158F4u, m_bRevertAnimation);
}

xCAnimatic::xCAnimatic() : m_rrAnimation(xCResourceRef(xTGetMetaClassOf<xCAnimation>())) {}

xCAnimatic::xCAnimatic(xCTStr<char> const& archive, xCTStr<char> const& path)
    : m_rrAnimation(xCResourceRef(archive, path, xTGetMetaClassOf<xCAnimation>()))
{
}

void xCAnimatic::_LoadData()
{
    m_oEventTrack.LoadKeyData();
    m_oCinematic.LoadBlocsData();
}

void xCAnimatic::_LoadAnim(xCRscRequest const& request)
{
    if (xIMetaClass const* const pClass = xTGetMetaClassOf<xCAnimation>())
        _xLoadResourceByType(m_rrAnimation, *pClass, m_pAnimation.GrabBaseHandle(), &request, nullptr);
}

// False means only that there is no animation to load. The event track and cinematic data are
// loaded by then in either case, so Unload is still needed. True means a load was requested, not
// that it succeeded.
bool xCAnimatic::LoadIfNotNull(xCRscRequest const& request)
{
    _LoadData();
    if (m_rrAnimation.IsEmpty())
        return false;
    _LoadAnim(request);
    return true;
}

// The reference is kept, so the animatic can be loaded again afterwards.
void xCAnimatic::Unload()
{
    m_pAnimation.Release();
    m_oEventTrack.UnloadKeyData();
    m_oCinematic.UnloadBlocsData();
}

// With no animation held, only the reference changes and nothing is loaded. Otherwise everything
// is unloaded and loaded again for the new reference; if that is empty, just the track and
// cinematic data come back.
void xCAnimatic::SetAnim(xCResourceRef const& reference)
{
    if (m_pAnimation.IsNull())
    {
        m_rrAnimation = reference;
        return;
    }
    // Copied before Unload, which releases the handle the request is read through.
    xCRscRequest const oRequest = m_pAnimation->GetRequest();
    Unload();
    m_rrAnimation = reference;
    _LoadData();
    if (!m_rrAnimation.IsEmpty())
        _LoadAnim(oRequest);
}

// The animation's own length, with m_fPlaySpeed not applied.
float xCAnimatic::GetAnimDuration() const { return m_pAnimation.IsNull() ? 0.0f : m_pAnimation->GetDuration(); }

void xCAnimatic::CopyFromAnimatic(xCAnimatic const& other)
{
    // Only the reference is copied, so the old animation is dropped rather than left paired with a
    // reference it doesn't match. The caller has to load again.
    m_pAnimation.Release();
    m_rrAnimation = other.m_rrAnimation;
    m_oCinematic.CopyFrom(other.m_oCinematic);
    m_fPlaySpeed = other.m_fPlaySpeed;
    m_bRevertAnimation = other.m_bRevertAnimation;
}

bool xCAnimatic::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer) || !m_rrAnimation.Serialize(serializer, "m_rrAnimation") ||
        !serializer.Serialize(m_oEventTrack, "m_oEventTrack"))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving writes every field. Loading reads only what the stored minor version had: data of
    // minor version 2 gives the cinematic, while speed and revert flag keep their current values.
    xUInt32 const uMinor = bSaving ? 4u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if ((bSaving || uMinor >= 1) && !serializer.Serialize(m_oCinematic, "m_oCinematic"))
        return false;
    if ((bSaving || uMinor >= 3) && !serializer.Serialize(m_fPlaySpeed, "m_fPlaySpeed"))
        return false;
    // Data older than minor version 4 counts as a success without reading the flag.
    return !(bSaving || uMinor >= 4) || serializer.Serialize(m_bRevertAnimation, "m_bRevertAnimation");
}

bool xCAnimatic::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // Data stored under the first name is loaded as xCAnimatic; other changes go to the base
    // class.
    return info.HandleClassNameChange("xCAnimRefWithEvents"_xs, "xCAnimatic"_xs) ||
           xISerializable::OnLoadingChangedClassHierarchy(info);
}

void xCAnimatic::BuildShortName(xCTString<char>& name) const { name = m_rrAnimation.GetFileName(); }

void xCAnimatic::ContextStackAppend(xCTString<char>& text) const { text.AddStr(m_rrAnimation.GetFileName()); }

// The untyped pointer must have been made from an xCAnimatic pointer, since the cast can't check
// it. Null appends nothing.
void xCAnimatic::_ContextStackAppend(xCTString<char>& text, void const* object)
{
    if (object)
        static_cast<xCAnimatic const*>(object)->ContextStackAppend(text);
}

// ---------------------------------------------------------------------------

void xCAlternateAnimatic::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Animatic"_xs).Icon(xIcons::Animatic);
    // Goes through the accessors, so an edit changes the group's default and not m_fProbability.
    auto& rProbability = xMETA_PROPERTY(oClass, 0x06DCC785u, _Ui_GetDefaultProbability, _Ui_SetDefaultProbability);
    rProbability.SetLabel("Probability"_xs);
    rProbability.SetMin(0.0f);
}

void xCAlternateAnimatic::CopyFromAltAnimatic(xCAlternateAnimatic const& other)
{
    CopyFromAnimatic(other);
    m_fProbability = other.m_fProbability;
}

bool xCAlternateAnimatic::Serialize(xISerializer& serializer)
{
    return xCAnimatic::Serialize(serializer) && serializer.Serialize(m_fProbability, "m_fProbability");
}

// With a group named Walk and a file name of step this gives "Walk(step)", and without a group
// "(step)". ContextStackAppend gives "Walk:step" or "step", and adds to the text instead of
// replacing it.
void xCAlternateAnimatic::BuildShortName(xCTString<char>& name) const
{
    name = xCTStr<char>();
    if (m_pGroup)
        name.AddStr(m_pGroup->m_sName);
    name.AddChar('(');
    name.AddStr(m_rrAnimation.GetFileName());
    name.AddChar(')');
}

void xCAlternateAnimatic::ContextStackAppend(xCTString<char>& text) const
{
    if (m_pGroup)
    {
        text.AddStr(m_pGroup->m_sName);
        text.AddChar(':');
    }
    text.AddStr(m_rrAnimation.GetFileName());
}

float xCAlternateAnimatic::_Ui_GetDefaultProbability() const
{
    if (!m_pGroup)
        return 0.0f;
    int const i = m_pGroup->GetAlternateIndex(*this);
    // The group's list of defaults may be shorter than its list of alternates; an alternate
    // without an entry reads as 0, like one the group doesn't know.
    if (i < 0 || unsigned(i) >= m_pGroup->m_vfDefaultProbabilities.GetCount())
        return 0.0f;
    return m_pGroup->m_vfDefaultProbabilities[unsigned(i)];
}

void xCAlternateAnimatic::_Ui_SetDefaultProbability(float probability)
{
    if (!m_pGroup)
        return;
    int const i = m_pGroup->GetAlternateIndex(*this);
    // A negative index means this alternate isn't in the group, and the edit is dropped.
    if (i >= 0)
        m_pGroup->SetDefaultProbability(unsigned(i), probability);
}
