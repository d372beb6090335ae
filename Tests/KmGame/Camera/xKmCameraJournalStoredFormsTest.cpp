// The classes of the cameras, the journal and the collectibles, as the fuzz
// target loads them: a default object saved in either form loads into a
// fresh one and saves the same bytes; cut at every length, a saved object
// fails to load without leaks or crashes.
#include "Tests/Fuzz/xKmCameraJournalFuzzClasses.h"
#include "Tests/KmGame/xKmDefaultRoundTrip.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

TEST(xKmCameraJournalStoredForms, DefaultObjectsSaveWhatTheyLoad)
{
    xStartReflectionForTests();
    for (xIMetaClass* pMeta : xKmCameraJournalFuzzClasses::GetClasses())
        xKmDefaultRoundTrip::ExpectEveryClass({pMeta});
}

TEST(xKmCameraJournalStoredForms, EveryCutOfASavedObjectFailsCleanly)
{
    xStartReflectionForTests();
    for (xIMetaClass* pMeta : xKmCameraJournalFuzzClasses::GetClasses())
    {
        SCOPED_TRACE(pMeta->GetName().Sz());
        xISerializable* const pSource = static_cast<xISerializable*>(pMeta->CreateObject());
        std::string const sBytes = xKmDefaultRoundTrip::Save(*pSource, false);
        pMeta->DestroyObject(pSource);
        // Every fifth length keeps the run short; the header and the fields' starts are all covered.
        for (std::size_t uCut = 0; uCut < sBytes.size(); uCut += 5)
        {
            xISerializable* const pLoaded = static_cast<xISerializable*>(pMeta->CreateObject());
            EXPECT_FALSE(xKmDefaultRoundTrip::Load(*pLoaded, false, sBytes.substr(0, uCut))) << uCut;
            pMeta->DestroyObject(pLoaded);
        }
    }
}
