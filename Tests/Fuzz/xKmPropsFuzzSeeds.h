// Seeds of the level props at their old forms for the class target: the game
// mesh at minor 0 (with the omni-light component it carried then) and at
// minor 7 (its two runtime-save flags) in both forms, the game settings at
// minors 9 and 12 in the binary form, and a hint whose first
// sentence is of version 0 (no delay stored). Each seed is loaded back before
// it is written.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Game/Journal/xKmHintGo.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/Props/xKmMeshGo.h"
#include "Tests/Fuzz/xFuzzClasses.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace xKmPropsFuzzSeeds
{
using xTWrite = std::function<void(char const* target, std::string const& name, std::string const& bytes)>;
using xTFail = std::function<void(std::string const& what)>;

// Copies by range and not as a C string, so zero bytes inside the binary content are kept.
inline std::string _Bytes(xCMemoryBinaryStream const& stream)
{
    return std::string(stream.GetContent().begin(), stream.GetContent().end());
}

// The mesh's class under its own id, storing the fields of an old minor.
class xCOldKmMeshGo : public xCKmMeshGo
{
public:
    // Zero selects the oldest layout; any other value gives the present fields followed by the two
    // flags.
    explicit xCOldKmMeshGo(unsigned minor) : m_uMinor(minor) {}
    // Answers with the registered mesh class, the same object whose version _WriteMeshes lowers,
    // so this helper needs no registration or id of its own.
    xIMetaClass* GetMetaClass() const override
    {
        return g_oMetaClassLister.TryFindMetaClass(xCKmMeshGo::c_u32MetaClassId);
    }
    bool Serialize(xISerializer& serializer) override
    {
        if (m_uMinor != 0)
        {
            // The flags follow everything the mesh stores today. They differ from each other, so
            // their order can be told from the bytes.
            bool bPosition = true, bOrientation = false;
            return xCKmMeshGo::Serialize(serializer) && serializer.Serialize(bPosition, "") &&
                   serializer.Serialize(bOrientation, "");
        }
        // Minor 0 is spelled out field by field, starting from the static mesh's Serialize: going
        // through xCKmMeshGo's would write the present layout. The light sits between the base
        // part and the mesh animation.
        xCGoCptOmniLight oLight;
        return xCStaticMeshGO::Serialize(serializer) && serializer.Serialize(oLight, "") &&
               m_rrMeshAnim.Serialize(serializer, "") && serializer.Serialize(m_sLightBoneName, "") &&
               serializer.Serialize(m_fAnimPlaySpeed, "") && m_v3LightBoneOffset.Serialize(serializer, "");
    }

private:
    unsigned m_uMinor;
};

// The settings' class under its own id, storing the fields of a minor from 9
// to 12 (the float 9 to 11 kept after the save texture included).
class xCOldKmGameSettingsGo : public xCKmGameSettingsGo
{
public:
    explicit xCOldKmGameSettingsGo(unsigned minor) : m_uMinor(minor) {}
    xIMetaClass* GetMetaClass() const override
    {
        return g_oMetaClassLister.TryFindMetaClass(xCKmGameSettingsGo::c_u32MetaClassId);
    }
    bool Serialize(xISerializer& serializer) override
    {
        // Writes a ground-effect array by hand: a type mark, the length, then each pointer under
        // its indexed name. Used for both the footstep and the scuff effects.
        auto const Array = [&serializer](xCTGoPtr<xCFxGo>* pointers) {
            serializer.AddDebug("typeof(_xCArray)");
            unsigned uCount = c_uGroundCount;
            if (!serializer.Serialize(uCount, "Array.Length"))
                return false;
            for (unsigned i = 0; i < c_uGroundCount; ++i)
            {
                char szName[32];
                // The longest name an int can give takes 20 characters and the terminator, so 32
                // is enough. The first element is "<array>[0]".
                std::snprintf(szName, sizeof(szName), "%s[%d]", "<array>", int(i));
                if (!pointers[i].Serialize(serializer, szName))
                    return false;
                serializer.AddDebug("\n");
            }
            return true;
        };
        // Stands for the float that minors 9 to 11 kept; the load drops it.
        float fDropped = 0.25f;
        // The chain fixes the field order and stops at the first failure. In the last four terms a
        // true minor test skips the field. Minor 9 writes the dropped float and ends there; minor
        // 12 skips it and writes the mash texture, the journal and both vibration values.
        return xIImmaterialGo::Serialize(serializer) && m_rrFadeTexture.Serialize(serializer, "") &&
               m_pDefaultFootStepFx.Serialize(serializer, "") && Array(m_apGroundFootStepFx) &&
               serializer.Serialize(m_sHeroThreatZoneDangerParamName, "") &&
               serializer.Serialize(m_sSanityFlowSoundEventParamName, "") &&
               serializer.Serialize(m_sSanityAmountSoundEventParamName, "") &&
               serializer.Serialize(m_oSanityAmbientSoundEvent, "") &&
               serializer.Serialize(m_sSanityZoneDangerParamName, "") &&
               serializer.Serialize(m_fUiInfoSlidesStayRadius, "") && serializer.Serialize(m_bInvertSanityParam, "") &&
               m_pDefaultFootScuffFx.Serialize(serializer, "") && Array(m_apGroundFootScuffFx) &&
               m_oOutlineMinMax.Serialize(serializer, "") && serializer.Serialize(m_fOutlineFadeTime, "") &&
               m_rrSaveTexture.Serialize(serializer, "") &&
               (m_uMinor > 11 || serializer.Serialize(fDropped, "")) &&
               (m_uMinor < 10 || m_rrMashTexture.Serialize(serializer, "")) &&
               (m_uMinor < 11 || m_pMainJournal.Serialize(serializer, "")) &&
               (m_uMinor < 12 || (serializer.Serialize(m_fPadVibrationSanityRatioLimit, "") &&
                                  serializer.Serialize(m_fPadVibrationMagnitudeMax, "")));
    }

private:
    unsigned m_uMinor;
};

inline void _WriteSettings(xTWrite const& write, xTFail const& fail)
{
    // The cast gives access to SetVersion. Reflection must have been started, or the class is not
    // found and no settings seed is written.
    auto* const pClass =
        static_cast<xCMetaClass*>(g_oMetaClassLister.TryFindMetaClass(xCKmGameSettingsGo::c_u32MetaClassId));
    if (!pClass)
        return fail("no class xCKmGameSettingsGo");
    // The version belongs to the class, not to one object, so it has to be put back or later saves
    // of these settings would carry the old minor.
    xCVersion const oCurrent = pClass->GetVersion();
    // The two ends of the range that xCOldKmGameSettingsGo can write.
    for (unsigned uMinor : {9u, 12u})
    {
        xCOldKmGameSettingsGo oOld(uMinor);
        oOld.m_sSanityZoneDangerParamName = "Zone"_xs;
        // Stored from minor 11 on, so it reaches the second seed and not the first.
        oOld.m_pMainJournal.SetTargetName("Journal"_xs);
        oOld.m_fPadVibrationMagnitudeMax = 0.75f;
        pClass->SetVersion(xCVersion(oCurrent.GetMajor(), xUInt16(uMinor)));
        xCMemoryBinaryStream oBinary;
        bool const bSaved = xISerializable::SaveContentToBinaryStream(oOld, oBinary);
        // Restored straight after the save, before the load and before any early continue, so no
        // path leaves the class lowered.
        pClass->SetVersion(oCurrent);
        std::string const sStem = "xCKmGameSettingsGo-minor" + std::to_string(uMinor);
        std::string const sBinary = bSaved ? _Bytes(oBinary) : std::string();
        xCKmGameSettingsGo oLoaded;
        xCMemoryBinaryStream oIn;
        oIn.Write(sBinary.data(), unsigned(sBinary.size()));
        // A failed save is caught first, so the empty string is never loaded. The magnitude was
        // set to 0.75 for both seeds, but minor 9 has no place for it: the loaded object must then
        // show 0.5, and 0.75 at minor 12.
        if (!bSaved || !xISerializable::LoadContentFromBinaryStream(oLoaded, oIn) ||
            oLoaded.m_sSanityZoneDangerParamName != "Zone"_xs ||
            oLoaded.m_fPadVibrationMagnitudeMax != (uMinor >= 12 ? 0.75f : 0.5f))
        {
            fail(sStem + " does not save or load back");
            continue;
        }
        write("xClassesFuzz", sStem + ".xb",
              xFuzzClasses::MakeInput(xCKmGameSettingsGo::c_u32MetaClassId, 0, sBinary.data(), unsigned(sBinary.size())));
    }
}

inline void _WriteMeshes(xTWrite const& write, xTFail const& fail)
{
    auto* const pClass = static_cast<xCMetaClass*>(g_oMetaClassLister.TryFindMetaClass(xCKmMeshGo::c_u32MetaClassId));
    if (!pClass)
        return fail("no class xCKmMeshGo");
    xCVersion const oCurrent = pClass->GetVersion();
    for (unsigned uMinor : {0u, 7u})
    {
        xCOldKmMeshGo oOld(uMinor);
        oOld.m_sLightBoneName = "Lamp"_xs;
        oOld.m_fAnimPlaySpeed = 0.5f;
        pClass->SetVersion(xCVersion(oCurrent.GetMajor(), xUInt16(uMinor)));
        xCMemoryBinaryStream oBinary;
        xCMemoryTextStream oText;
        // Both forms come from the same object while the version is lowered; the text is not tried
        // if the binary save fails.
        bool const bSaved = xISerializable::SaveContentToBinaryStream(oOld, oBinary) &&
                            xISerializable::SaveContentToTextStream(oOld, oText);
        pClass->SetVersion(oCurrent);
        std::string const sStem = "xCKmMeshGo-minor" + std::to_string(uMinor);
        if (!bSaved)
        {
            fail("cannot save " + sStem);
            continue;
        }
        std::string const sBinary = _Bytes(oBinary);
        std::string const sText = oText.GetContent().Sz();
        xCKmMeshGo oFromBinary, oFromText;
        xCMemoryBinaryStream oBinaryIn;
        oBinaryIn.Write(sBinary.data(), unsigned(sBinary.size()));
        xCMemoryTextStream oTextIn;
        oTextIn.WriteLine(xCTStr<char>(sText.data(), unsigned(sText.size())));
        // Each form is judged by one field, the bone name for binary and the play speed for text.
        // At minor 0 both are stored after the light, so they come out right only if the load got
        // past it correctly.
        if (!xISerializable::LoadContentFromBinaryStream(oFromBinary, oBinaryIn) ||
            !xISerializable::LoadContentFromTextStream(oFromText, oTextIn) ||
            oFromBinary.m_sLightBoneName != "Lamp"_xs || oFromText.m_fAnimPlaySpeed != 0.5f)
        {
            fail(sStem + " does not load back");
            continue;
        }
        // The two seeds differ in the flag argument: 0 for the binary form, c_u8Text for the text
        // form.
        write("xClassesFuzz", sStem + ".xb",
              xFuzzClasses::MakeInput(xCKmMeshGo::c_u32MetaClassId, 0, sBinary.data(), unsigned(sBinary.size())));
        write("xClassesFuzz", sStem + ".xt",
              xFuzzClasses::MakeInput(xCKmMeshGo::c_u32MetaClassId, xFuzzClasses::c_u8Text, sText.data(),
                                      unsigned(sText.size())));
    }
}

// The hint saved as text, its first sentence's version word set to 0 and
// its delay (the one 0.625 of the file) taken out.
inline void _WriteOldSentence(xTWrite const& write, xTFail const& fail)
{
    xCKmHintGo oHint;
    // The two delays differ so that the first can be found in the text, and both are exact binary
    // fractions, so the comparisons after loading can be exact.
    oHint.m_aLevelSentences[0].m_fDelay = 0.625f;
    oHint.m_aLevelSentences[1].m_fDelay = 0.375f;
    xCMemoryTextStream oText;
    if (!xISerializable::SaveContentToTextStream(oHint, oText))
        return fail("cannot save a hint");
    std::string sText = oText.GetContent().Sz();
    std::size_t const uDelay = sText.find("f|=0.625\n");
    // Looks backwards from the delay for the nearest version word. A missing delay is passed on as
    // npos, since rfind from npos would search the whole text and could hit an unrelated word; the
    // test below then covers both failures.
    std::size_t const uVersion = uDelay == std::string::npos ? uDelay : sText.rfind("u|=1\n", uDelay);
    // A second 0.625 would make it unclear which line is the sentence's delay, so that is refused
    // too.
    if (uVersion == std::string::npos || sText.find("f|=0.625\n", uDelay + 1) != std::string::npos)
        return fail("the hint's first sentence is not in its text");
    // The delay lies after the version word, so erasing it leaves uVersion valid. The replacement
    // has the same length as what it replaces.
    sText.erase(uDelay, std::strlen("f|=0.625\n"));
    sText.replace(uVersion, std::strlen("u|=1\n"), "u|=0\n");
    xCKmHintGo oLoaded;
    xCMemoryTextStream oIn;
    oIn.WriteLine(xCTStr<char>(sText.data(), unsigned(sText.size())));
    // The first delay must come back as 0, since nothing is stored for it. The second must still
    // be 0.375, which shows that the sentences after the shortened one are read from the right
    // place.
    if (!xISerializable::LoadContentFromTextStream(oLoaded, oIn) || oLoaded.m_aLevelSentences[0].m_fDelay != 0.0f ||
        oLoaded.m_aLevelSentences[1].m_fDelay != 0.375f)
        return fail("the hint with a sentence of version 0 does not load back");
    write("xClassesFuzz", "xCKmHintGo-sentence0.xt",
          xFuzzClasses::MakeInput(xCKmHintGo::c_u32MetaClassId, xFuzzClasses::c_u8Text, sText.data(),
                                  unsigned(sText.size())));
}

inline void Write(xTWrite const& write, xTFail const& fail)
{
    // The three steps are independent: each reports its own failure, and the first two put the
    // class version back before they return, so their order is free.
    _WriteMeshes(write, fail);
    _WriteSettings(write, fail);
    _WriteOldSentence(write, fail);
}
} // namespace xKmPropsFuzzSeeds
