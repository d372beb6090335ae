// The hero's saved state: its class and its stored form.
#include "Game/Hero/xGoStateKmHero.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"

#include <cstdio>

xREGISTER_CLASS(xCGoStateKmHero);

namespace
{
// Written as the class's minor version and compared in Serialize. A new stored member needs a
// higher number here and its own check at the end of Serialize, so that older saves still load.
constexpr xUInt16 c_uCurrentMinor = 10;
} // namespace

void xCGoStateKmHero::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM hero state"_xs).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 112431643, m_v3Pos);
    xMETA_ATTRIBUTE(oClass, 112431652, m_qRot);
    xMETA_ATTRIBUTE(oClass, 112456008, m_uAvailableMatchesCount);
    // Both match counters share one member id.
    xMETA_ATTRIBUTE(oClass, 112456008, m_uTotalMatchesUsed);
    xMETA_ATTRIBUTE(oClass, 115679552, m_fSanity);
    xMETA_ATTRIBUTE(oClass, 128286928, m_fMatchTimeLeft);
    xMETA_ATTRIBUTE(oClass, 128286929, m_asAnimProbaLvlId);
    xMETA_ATTRIBUTE(oClass, 128286930, m_asAnimProbaGoName);
    xMETA_ATTRIBUTE(oClass, 137418135, m_uMatchContiguousFails);
    xMETA_ATTRIBUTE(oClass, 140486535, m_fHandLightCurIntensity);
    xMETA_ATTRIBUTE(oClass, 140523858, m_uMaxMatchesAllowed);
    xMETA_ATTRIBUTE(oClass, 140887247, m_bAllowRunAnims);
    xMETA_ATTRIBUTE(oClass, 140887249, m_bAllowGhostAttackAnims);
    xMETA_ATTRIBUTE(oClass, 141128715, m_bAllowUseMatches);
}

// One routine for both directions: uStored goes out as count when saving and is replaced by the
// stored length when loading.
bool xKmSerializeStringArray(xISerializer& serializer, xCTString<char>* strings, unsigned count, char const* name)
{
    unsigned uStored = count;
    if (!serializer.Serialize(uStored, "Array.Length"))
        return false;
    // Loading walks the stored length, not the caller's, so that the stream ends up past the whole
    // array. With count 16 and 20 stored, the last four are read into a temporary and dropped;
    // with 10 stored, strings 10 to 15 keep what they held.
    unsigned const uItems = serializer.IsSaving() ? count : uStored;
    for (unsigned i = 0; i < uItems; ++i)
    {
        // Each item gets an indexed name, such as "<array>[3]". The buffer limits it to 63
        // characters, and a longer name is cut.
        char szName[64];
        std::snprintf(szName, sizeof(szName), "%s[%d]", name, int(i));
        xCTString<char> sDropped;
        if (!serializer.Serialize(i < count ? strings[i] : sDropped, szName))
            return false;
    }
    return true;
}

// The members have no names in the stream, so the order of the calls is the format. Any failed
// read or write ends the call with false, leaving the members read before it already changed.
bool xCGoStateKmHero::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    // Saving writes the full current layout; loading follows the minor version recorded with the
    // data.
    xUInt32 const uMinor =
        serializer.IsSaving() ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_v3Pos.Serialize(serializer, "") || !m_qRot.Serialize(serializer, "") ||
        !serializer.Serialize(m_uAvailableMatchesCount, ""))
        return false;
    // From here on each member is read only if the data is recent enough, and otherwise keeps the
    // value it had. A save of minor 4 gives the match counters, sanity and match time, then leaves
    // the animation arrays and all later members alone.
    if (uMinor >= 2 && !serializer.Serialize(m_uTotalMatchesUsed, ""))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_fSanity, ""))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_fMatchTimeLeft, ""))
        return false;
    // Both arrays came with the same minor, so they are read together, all level ids before all
    // object names.
    if (uMinor >= 5 && (!xKmSerializeStringArray(serializer, m_asAnimProbaLvlId, c_uAnimProbaCount, "<array>") ||
                        !xKmSerializeStringArray(serializer, m_asAnimProbaGoName, c_uAnimProbaCount, "<array>")))
        return false;
    if (uMinor >= 6 && !serializer.Serialize(m_uMatchContiguousFails, ""))
        return false;
    if (uMinor >= 7 && !serializer.Serialize(m_fHandLightCurIntensity, ""))
        return false;
    if (uMinor >= 8 && !serializer.Serialize(m_uMaxMatchesAllowed, ""))
        return false;
    if (uMinor >= 9 && (!serializer.Serialize(m_bAllowRunAnims, "") || !serializer.Serialize(m_bAllowGhostAttackAnims, "")))
        return false;
    // Data below minor 10 is complete at this point and succeeds; in a freshly built state
    // m_bAllowUseMatches then stays true.
    return uMinor < 10 || serializer.Serialize(m_bAllowUseMatches, "");
}
