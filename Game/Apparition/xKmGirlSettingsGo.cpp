// Apparition settings: the class, the sparkle lookups, loading what her
// objects share on registration, and the stored form by minor.
#include "Game/Apparition/xKmGirlSettingsGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmGameCategory.h"

// Holds the data an apparition is set up from and loads the shared part of it while registered
// with the game. Serialize fills the fields, with rules for older minors. OnGameRegister then
// initializes the sounds, loads the animation groups and requests the materials, and
// OnGameUnregister gives them back. The sparkle lookups need no loading: they blend a near and a
// far value by camera distance.
xREGISTER_CLASS(xCKmGirlSettingsGo);

namespace
{
char const* const c_szTag = "xKmGirlSettings";
// Exists so that GetLoadedMaterial can return a reference even for a slot out of range.
xCTResourcePtr<xCMaterial> const s_pNoMaterial;
} // namespace

char const* xSKmGirlAnim::GetLabel(unsigned value)
{
    // The order has to follow the enum's values, since the value is the index. A value of Count or
    // more gives an empty string, not null.
    static char const* const s_aszLabels[Count] = {"Appear", "Idle", "Walk", "Disappear"};
    return value < Count ? s_aszLabels[value] : "";
}

void xCKmGirlSettingsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // Serialize reads the minor back from stored data to tell which fields are there, so a new
    // stored field needs a higher minor.
    oClass.Label("KM Girl settings"_xs).Icon(xIcons::KmGirl).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
}

xCKmGirlSettingsGo::xCKmGirlSettingsGo()
{
    // Only a starting value: Serialize reads the stored reference over it.
    m_rrGeometry = xCResourceRef("Graphs"_xs, "Character/DarkZones/Rosalind/Rosalind.FBX"_xs, nullptr);
}

xCKmGirlSettingsGo::~xCKmGirlSettingsGo() = default;

// Sparkles.

float xCKmGirlSettingsGo::GetSparkleBlend(float distance) const
{
    // With a range of 0.5 to 20, a distance of 10.25 gives 0.5, and distances outside the range
    // give 0 or 1.
    float const t = m_oSparkleDistance.CalcClampedLerp(distance);
    // An empty range gives NaN: treat it as the near end.
    return t == t ? t : 0.0f;
}

xCFloatInterval xCKmGirlSettingsGo::_Blend(xCFloatInterval const& nearValue, xCFloatInterval const& farValue, float t)
{
    // The sparkle code that updates and draws has its own copy of this formula, so a change here
    // has to be made there as well.
    return xCFloatInterval((1.0f - t) * nearValue.m_tMin + t * farValue.m_tMin,
                           (1.0f - t) * nearValue.m_tMax + t * farValue.m_tMax);
}

unsigned xCKmGirlSettingsGo::GetSparlkeCount(float distance) const
{
    float const t = GetSparkleBlend(distance);
    // The fraction is dropped: 30 near and 5 far at t = 0.5 make 17.5, which returns 17.
    return unsigned((1.0f - t) * float(m_uSparkleCountNear) + t * float(m_uSparkleCountFar));
}

float xCKmGirlSettingsGo::GetSparlkeLife(float distance) const
{
    // Each call draws again, so two calls with the same distance can differ. A caller that needs a
    // steady value has to keep it.
    return _Blend(m_oSparkleLifeNear, m_oSparkleLifeFar, GetSparkleBlend(distance)).GetRandom();
}

float xCKmGirlSettingsGo::GetSparlkeSize(float distance) const
{
    return _Blend(m_oSparkleSizeNear, m_oSparkleSizeFar, GetSparkleBlend(distance)).GetRandom();
}

xCTResourcePtr<xCMaterial> const& xCKmGirlSettingsGo::GetLoadedMaterial(unsigned slot) const
{
    // The pointer is empty for a slot without a material, and for all slots after OnGameUnregister
    // has released them.
    return slot < c_uSlotCount ? m_apMaterials[slot] : s_pNoMaterial;
}

void xCKmGirlSettingsGo::BuildShortName(xCTString<char>& name) const
{
    if (m_rrGeometry.IsEmpty())
    {
        xIImmaterialGo::BuildShortName(name);
        return;
    }
    xCTStr<char> const sFile = m_rrGeometry.GetFileName();
    unsigned uLength = sFile.GetLength();
    // Searches from the end, so only the last extension goes: "Body.v2.fbx" becomes "Body.v2". A
    // name without a dot is kept whole. Testing before the decrement lets the unsigned index stop
    // at 0 without wrapping.
    for (unsigned i = uLength; i-- > 0;)
        if (sFile.Sz()[i] == '.')
        {
            uLength = i;
            break;
        }
    name.AddStr(xCTStr<char>(sFile.Sz(), uLength));
}

// Life cycle.

void xCKmGirlSettingsGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    m_oFadeInSound.Initialize();
    m_oFadeOutSound.Initialize();
    m_oPresenceSound.Initialize();
    // The callback below holds the address of this local, so it may only be used during the loop.
    _xSAnimaticsCineSetup oSetup{GetScene(), GetLevel()};
    for (xCAnimaticsGroup& rGroup : m_aoAnims)
    {
        // Each group is loaded before its cinematics are visited.
        rGroup.Load(xCRscRequest::Default);
        rGroup.IterateCinematics(xCAnimaticsGroup::xTCinematicCall(&oSetup, &_xSAnimaticsCineSetup::Call));
    }
    for (unsigned i = 0; i < c_uSlotCount; ++i)
        if (!m_arrMaterials[i].IsEmpty())
            m_apMaterials[i] = xCMaterial::Request(m_arrMaterials[i], xCRscRequest::Default);
    // Set last, so the flag means that the steps above have run.
    m_bLoaded = true;
}

void xCKmGirlSettingsGo::OnGameUnregister()
{
    // Undoes the registration, with the base class last, as it came first there.
    for (xCAnimaticsGroup& rGroup : m_aoAnims)
        rGroup.Unload();
    for (xCTResourcePtr<xCMaterial>& rMaterial : m_apMaterials)
        rMaterial.Release();
    m_oPresenceSound.Terminate();
    m_oFadeOutSound.Terminate();
    m_oFadeInSound.Terminate();
    m_bLoaded = false;
    xIImmaterialGo::OnGameUnregister();
}

// Stored form.

bool xCKmGirlSettingsGo::Serialize(xISerializer& serializer)
{
    // A failed read leaves the fields before the failure already changed, because nothing is
    // rolled back.
    if (_SerializeFields(serializer))
        return true;
    xLog(xSLogLevel::Error, c_szTag, "girl settings %s: a field could not be %s", GetGoName().Sz(),
         serializer.IsSaving() ? "written" : "read");
    return false;
}

bool xCKmGirlSettingsGo::_SerializeFields(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving takes the current minor, so the newest form is written whatever minor the object was
    // loaded from.
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // The order of these calls is the stored layout, so reordering them would misread existing
    // data. The first failure ends the chain and nothing after it is read.
    if (!xIImmaterialGo::Serialize(serializer) || !m_rrGeometry.Serialize(serializer, "") ||
        !xSTSerialize<xCAnimaticsGroup[c_uSlotCount]>::Serialize(serializer, m_aoAnims, "") ||
        !serializer.Serialize(static_cast<xISerializable&>(m_oParticles), "") || !serializer.Serialize(m_fRoamSpeed, ""))
        return false;
    // Fields newer than the data keep the values they already had: data of minor 3 reads the zone,
    // materials and sparkle flags but leaves the mesh scale alone.
    if (uMinor >= 1 && !m_oLightZone.Serialize(serializer, ""))
        return false;
    if (uMinor >= 2)
        for (xCTResourceRef<xCMaterial>& rMaterial : m_arrMaterials)
            if (!rMaterial.Serialize(serializer, ""))
                return false;
    if (uMinor >= 3 && !xSTSerialize<bool[c_uSlotCount]>::Serialize(serializer, m_abSparkleSubMeshes, ""))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_fMeshScale, ""))
        return false;
    // Tests for exactly 5 because from minor 6 on the same three fields lead the longer list
    // below. A test for 5 or more would go through them twice.
    if (uMinor == 5 && (!serializer.Serialize(m_uSparkleCountNear, "") || !m_oSparkleLifeNear.Serialize(serializer, "") ||
                        !m_oSparkleSizeNear.Serialize(serializer, "")))
        return false;
    if (uMinor >= 6)
    {
        if (!serializer.Serialize(m_uSparkleCountNear, "") || !m_oSparkleLifeNear.Serialize(serializer, "") ||
            !m_oSparkleSizeNear.Serialize(serializer, "") || !serializer.Serialize(m_uSparkleCountFar, "") ||
            !m_oSparkleLifeFar.Serialize(serializer, "") || !m_oSparkleSizeFar.Serialize(serializer, "") ||
            !m_oSparkleDistance.Serialize(serializer, ""))
            return false;
    }
    else
    {
        // Older data had one set of values for every distance.
        m_oSparkleDistance = xCFloatInterval(0.5f, 20.0f);
        // Copying near to far makes both ends of each blend equal, so distance has no real effect
        // on old data. Below minor 5 the near values are the object's own, as none were stored.
        m_uSparkleCountFar = m_uSparkleCountNear;
        m_oSparkleLifeFar = m_oSparkleLifeNear;
        m_oSparkleSizeFar = m_oSparkleSizeNear;
    }
    if (uMinor >= 7 && (!serializer.Serialize(m_oFadeInSound, "") || !serializer.Serialize(m_oFadeOutSound, "") ||
                        !serializer.Serialize(m_oPresenceSound, "")))
        return false;
    return true;
}
