// Seeds of the reading panels for the class target: a panel with two pages
// saved at every minor from 4 (its registered version lowered, so the file
// says the minor it holds), and a page at every minor; and licence texts for
// the licence text target (tabs, accents, bad bytes).
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Game/Panels/xKmPanelEntry.h"
#include "Game/Panels/xKmPanelGo.h"
#include "Tests/Fuzz/xFuzzClasses.h"

#include <functional>
#include <string>

namespace xKmPanelsFuzzSeeds
{
using xTWrite = std::function<void(char const* target, std::string const& name, std::string const& bytes)>;
using xTFail = std::function<void(std::string const& what)>;

template <class T>
void _WriteAtEveryMinor(T& object, unsigned first, unsigned last, char const* stem, xTWrite const& write, xTFail const& fail)
{
    auto* const pClass = static_cast<xCMetaClass*>(g_oMetaClassLister.TryFindMetaClass(T::c_u32MetaClassId));
    if (!pClass)
        return fail(std::string("no class ") + stem);
    xCVersion const oCurrent = pClass->GetVersion();
    for (unsigned uMinor = first; uMinor <= last; ++uMinor)
    {
        pClass->SetVersion(xCVersion(oCurrent.GetMajor(), xUInt16(uMinor)));
        xCMemoryBinaryStream oBinary;
        if (!xISerializable::SaveContentToBinaryStream(object, oBinary))
            fail(std::string("cannot save ") + stem);
        write("xClassesFuzz", std::string(stem) + "-minor" + std::to_string(uMinor) + ".xb",
              xFuzzClasses::MakeInput(T::c_u32MetaClassId, 0, oBinary.GetContent().GetData(),
                                      oBinary.GetContent().GetCount()));
    }
    pClass->SetVersion(oCurrent);
}

inline void Write(xTWrite const& write, xTFail const& fail)
{
    xCKmPanelGo oPanel;
    oPanel.m_rrLayout = xCResourceRef("Levels"_xs, "Hud/ReadBook.level.xt"_xs, nullptr);
    oPanel.m_bUnveil = true;
    oPanel.AddEntry(xCResourceRef("Textes"_xs, "Menus~MNU.xls"_xs, nullptr), "JazzClub_ENCART_LVL1_JazzClub_China"_xs)
        .m_fDisplayDuration = 2.0f;
    oPanel.AddEntry().m_fPauseBeforeNextEntry = 1.0f;
    _WriteAtEveryMinor(oPanel, 4, xCKmPanelGo::c_uCurrentMinor, "xCKmPanelGo", write, fail);
    xCKmPanelEntry oEntry;
    oEntry.m_fExtraDisplayDuration = 1.0f;
    _WriteAtEveryMinor(oEntry, 0, xCKmPanelEntry::c_uCurrentMinor, "xCKmPanelEntry", write, fail);

    // Header: width byte, scale byte; then the file.
    write("xKmSlaTextFuzz", "tabs", std::string("\x40\x00", 2) + "1.\tFirst clause\n2.\tSecond\tclause\n");
    write("xKmSlaTextFuzz", "accents", std::string("\x20\x02", 2) + "Conditions g\xC3\xA9n\xC3\xA9rales \xE2\x80\x94 fin");
    write("xKmSlaTextFuzz", "bad", std::string("\x30\x01", 2) + "ok \xC3( \xFF \xED\xA0\x80 \xF0\x9F\x98 end");
}
} // namespace xKmPanelsFuzzSeeds
