// The text forms of the engine's sample and test objects at their older
// minors, made from the current form of a default object: the class's
// version lowered, the lines of the later fields taken out and the values a
// minor held and later dropped put back. The samples' tests load them; the
// class fuzz target's seeds are written from them.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xString.h"

#include <string>
#include <vector>

struct xSSamplesOldForm
{
    std::string m_sClass;
    unsigned m_uMinor = 0;
    xUInt32 m_u32ClassId = 0;
    // Empty when the current form did not hold what the change needs.
    std::string m_sText;
};

namespace xSamplesOldForms
{
// What one old minor changes in the current text.
struct xSChange
{
    char const* m_szClass;
    unsigned m_uMinor;
    // The named fields the minor did not have.
    std::vector<char const*> m_vszRemoved;
    // A part of the text, and what the minor held there instead ("" for none).
    char const* m_szFrom;
    char const* m_szTo;
};

inline bool ReplaceOnce(std::string& text, std::string const& from, std::string const& to)
{
    std::size_t const uAt = text.find(from);
    if (uAt == std::string::npos)
        return false;
    text.replace(uAt, from.size(), to);
    return true;
}

// The text without the line of the named field; false when it has none.
inline bool RemoveField(std::string& text, std::string const& name)
{
    std::size_t const uAt = text.find("|" + name + "=");
    if (uAt == std::string::npos)
        return false;
    std::size_t const uStart = text.rfind('\n', uAt) + 1;
    std::size_t const uEnd = text.find('\n', uAt);
    text.erase(uStart, uEnd == std::string::npos ? std::string::npos : uEnd + 1 - uStart);
    return true;
}

inline std::vector<xSChange> const& GetChanges()
{
    static std::vector<xSChange> const s_vChanges = {
        // One flag after the cone's sphere flag: the sphere's outline.
        {"xCGeomtryIntersectTestGo", 0, {"m_bDisplayBoundingAABox1"}, "", ""},
        // A bool after the sentence, read and dropped.
        {"xCLocalTestGo", 0, {}, "s|Id=\n}", "s|Id=\nb|=1\n}"},
        {"xCInputTestGo", 0, {"m_bDisplayOnPlayOnly"}, "", ""},
        {"xCAnimTesterGO", 0, {"m_fAnimSpeed", "m_fAnimTime", "m_bUseAnimTime", "m_bDrawPoseMatrices",
                               "m_sBone1Name", "m_fBone1Angle", "m_sBone2Name", "m_fBone2Angle", "m_bDrawAnimOnion",
                               "m_bDrawPoseBox", "m_bDrawGraphicBox", "m_bDrawGrownPoseBox"}, "", ""},
        {"xCAnimTesterGO", 3, {"m_sBone1Name", "m_fBone1Angle", "m_sBone2Name", "m_fBone2Angle", "m_bDrawAnimOnion",
                               "m_bDrawPoseBox", "m_bDrawGraphicBox", "m_bDrawGrownPoseBox"}, "", ""},
        {"xCAnimTesterGO", 6, {"m_bDrawGrownPoseBox"}, "", ""},
        {"xCRVOTestSceneGo", 2, {"m_fMinSpeedToMove"}, "", ""},
        {"xCRVOTestGo", 0, {"m_fTestMaxSpeed", "m_fTestTargetSpeed", "m_fTestCurSpeed"}, "", ""},
        {"xCRVOTestGo", 1, {"m_fTestCurSpeed"}, "", ""},
        {"xCDetourRequestTestGo", 4, {"m_bDrawPathPolys", "m_bShowFirstPoly", "m_bShowLastPoly", "m_bDetailedDraw",
                                      "m_bPathOnPolyHeights", "m_bStartFromMarker"}, "", ""},
        {"xCDetourRequestTestGo", 7, {"m_bStartFromMarker"}, "", ""},
        // One radius for the three half-extent components, and no wireframe flag.
        {"xCDetourFlagsFindTestGo", 0, {"m_bWDrawPolyWireframe"}, "m_u8Flags=0\nf|=1\nf|=1\nf|=1\n",
         "m_u8Flags=0\nf|=2.5\n"},
        {"xCDetourFlagsFindTestGo", 1, {"m_bWDrawPolyWireframe"}, "", ""},
    };
    return s_vChanges;
}
} // namespace xSamplesOldForms

// Every old form of the table, made from a default object of its class.
inline std::vector<xSSamplesOldForm> xMakeSamplesOldForms()
{
    std::vector<xSSamplesOldForm> vForms;
    for (xSamplesOldForms::xSChange const& rChange : xSamplesOldForms::GetChanges())
    {
        xSSamplesOldForm oForm;
        oForm.m_sClass = rChange.m_szClass;
        oForm.m_uMinor = rChange.m_uMinor;
        xIMetaClass const* const pMeta = xCMetaClassLister::GrabInstance().FindMetaClassByName(rChange.m_szClass);
        xISerializable* const pObject = pMeta ? static_cast<xISerializable*>(pMeta->CreateObject()) : nullptr;
        xCTString<char> sCurrent;
        if (pObject && xISerializable::CopyToString(*pObject, sCurrent))
        {
            oForm.m_u32ClassId = pMeta->GetId();
            std::string sText = sCurrent.Sz();
            std::string const sClass = oForm.m_sClass + "[" + std::to_string(pMeta->GetId()) + "](1.";
            bool bOk = xSamplesOldForms::ReplaceOnce(sText, sClass + std::to_string(pMeta->GetVersion().GetMinor()) + ")",
                                                     sClass + std::to_string(rChange.m_uMinor) + ")");
            for (char const* szField : rChange.m_vszRemoved)
                bOk = bOk && xSamplesOldForms::RemoveField(sText, szField);
            if (*rChange.m_szFrom)
                bOk = bOk && xSamplesOldForms::ReplaceOnce(sText, rChange.m_szFrom, rChange.m_szTo);
            if (bOk)
                oForm.m_sText = sText;
        }
        if (pObject)
            pMeta->DestroyObject(pObject);
        vForms.push_back(oForm);
    }
    return vForms;
}
