// The level identifier: short-id checks and the stored form.
#include "Common/Basis/Resources/xGameLevelIdentifier.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Describes the level identifier to the reflection system, checks short ids typed in the editor,
// and loads or saves the record. The class version declared in StaticConstructor and the minor
// version tests in Serialize belong together: a new trailing field needs both. Loading writes the
// short id directly, without the setter's check.
xREGISTER_CLASS(xCGameLevelIdentifier);

void xCGameLevelIdentifier::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Game level links"_xs).Version(1, 2);
    xMETA_ATTRIBUTE(oClass, 105465709, m_oIdentifier);
    xMETA_ATTRIBUTE(oClass, 105465710, m_sLevelFolder).SetLabel("Editor folder"_xs);
    // Registered as a property rather than an attribute so that edits go through
    // UiSetLevelShortId.
    auto& rShortId = xMETA_PROPERTY(oClass, 132065340, GetLevelShortId, UiSetLevelShortId);
    rShortId.SetLabel("Pointer short Id"_xs);
    rShortId.SetHelp("Used for pointing objects in this level. Must not contain 'scene', 'sibling', 'level' nor ':'"_xs);
}

void xCGameLevelIdentifier::UiSetLevelShortId(xCTString<char> const& shortId)
{
    xCTSz<char> const oText(shortId.Sz());
    // The words are refused only at the start, the colon anywhere: "level2" and "a:b" are
    // rejected, "mylevel" is accepted.
    if (oText.StartsWith("level") || oText.StartsWith("scene") || oText.StartsWith("sibling") ||
        shortId.FindFirstIndex(':') >= 0)
    {
        xPlatform::MessageBoxOk("Invalid short ID", "Message");
        return;
    }
    m_sShortId = shortId;
}

bool xCGameLevelIdentifier::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    // Written as 1 when saving, replaced by the stored word when loading.
    unsigned uVersion = 1;
    if (!serializer.Serialize(uVersion, "Version"))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Only version 1 exists: any other word is a damaged or foreign record.
    if (!bSaving && uVersion != 1)
    {
        xLog(xSLogLevel::Error, "xGameLevelIdentifier", "unknown version %u of a level identifier, not loaded",
             uVersion);
        return false;
    }
    if (!m_oIdentifier.m_oRef.Serialize(serializer, "m_oRef") ||
        !xSTSerialize<xCUniqueId>::Serialize(serializer, m_oIdentifier.m_oId, "m_oId"))
        return false;
    // Class information is asked for only when loading. A record of minor version 1 has the folder
    // but no short id, so m_sShortId keeps its present value.
    xUInt32 const u32Minor = bSaving ? 0 : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if ((bSaving || u32Minor >= 1) && !serializer.Serialize(m_sLevelFolder, "m_sLevelFolder"))
        return false;
    if ((bSaving || u32Minor >= 2) && !serializer.Serialize(m_sShortId, "m_sShortId"))
        return false;
    return true;
}
