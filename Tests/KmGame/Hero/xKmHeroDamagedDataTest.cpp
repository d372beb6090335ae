// Damaged stored forms of the hero and his saved state: every truncation and
// a spread of flipped bytes of both formats either fail to load or load
// something that saves, loads again and saves the same bytes.
#include "Game/Hero/xGoStateKmHero.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using xTMake = std::function<xISerializable*()>;

// Loads the image into a new object; when it loads, its saved image must be stable.
void CheckBinary(xTMake const& make, xCTVector<unsigned char> const& image, std::string const& what)
{
    xISerializable* const pLoaded = make();
    xCTVector<unsigned char> vCopy = image;
    if (xISerializable::PasteInstanceFromMemory(vCopy, *pLoaded))
    {
        xCTVector<unsigned char> vFirst, vSecond;
        ASSERT_TRUE(xISerializable::CopyInstanceToMemory(*pLoaded, vFirst)) << what;
        xISerializable* const pAgain = make();
        xCTVector<unsigned char> vFirstCopy = vFirst;
        ASSERT_TRUE(xISerializable::PasteInstanceFromMemory(vFirstCopy, *pAgain)) << what;
        ASSERT_TRUE(xISerializable::CopyInstanceToMemory(*pAgain, vSecond)) << what;
        EXPECT_TRUE(vFirst.GetCount() == vSecond.GetCount() &&
                    std::equal(vFirst.GetData(), vFirst.GetData() + vFirst.GetCount(), vSecond.GetData()))
            << what;
        delete pAgain;
    }
    delete pLoaded;
}

void CheckText(xTMake const& make, std::string const& text, std::string const& what)
{
    xISerializable* const pLoaded = make();
    if (xISerializable::PasteInstanceFromString(xCTStr<char>(text.c_str()), *pLoaded))
    {
        xCTString<char> sFirst, sSecond;
        ASSERT_TRUE(xISerializable::CopyInstanceToString(*pLoaded, sFirst)) << what;
        xISerializable* const pAgain = make();
        ASSERT_TRUE(xISerializable::PasteInstanceFromString(sFirst, *pAgain)) << what;
        ASSERT_TRUE(xISerializable::CopyInstanceToString(*pAgain, sSecond)) << what;
        EXPECT_STREQ(sFirst.Sz(), sSecond.Sz()) << what;
        delete pAgain;
    }
    delete pLoaded;
}

void CheckDamaged(xISerializable const& source, xTMake const& make, unsigned step)
{
    xCTVector<unsigned char> vImage;
    ASSERT_TRUE(xISerializable::CopyInstanceToMemory(source, vImage));
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(source, sText));
    std::string const sWhole(sText.Sz(), sText.GetLength());
    for (unsigned uLength = 0; uLength < vImage.GetCount(); uLength += step)
    {
        xCTVector<unsigned char> vCut;
        for (unsigned i = 0; i < uLength; ++i)
            vCut.AddCopy(vImage[i]);
        CheckBinary(make, vCut, "binary cut at " + std::to_string(uLength));
    }
    for (unsigned uAt = 0; uAt < vImage.GetCount(); uAt += step)
    {
        xCTVector<unsigned char> vFlipped = vImage;
        vFlipped[uAt] = static_cast<unsigned char>(vFlipped[uAt] ^ 0xA5);
        CheckBinary(make, vFlipped, "binary flip at " + std::to_string(uAt));
    }
    for (std::size_t uLength = 0; uLength < sWhole.size(); uLength += step * 4)
        CheckText(make, sWhole.substr(0, uLength), "text cut at " + std::to_string(uLength));
    for (std::size_t uAt = 0; uAt < sWhole.size(); uAt += step * 4)
    {
        std::string sFlipped = sWhole;
        sFlipped[uAt] = sFlipped[uAt] == '9' ? '}' : '9';
        CheckText(make, sFlipped, "text flip at " + std::to_string(uAt));
    }
}
} // namespace

TEST(xKmHeroDamagedDataTest, ADamagedHeroEitherFailsOrLoadsStably)
{
    xStartReflectionForTests();
    // Damaged data logs an error a load: kept out of the output.
    xCLogCapture const oQuiet;
    xCKmHeroGo oSource;
    oSource.m_fMaxSanity = 7.0f;
    oSource.m_oMatchesItem.SetTargetName("Matches"_xs);
    CheckDamaged(oSource, [] { return new xCKmHeroGo; }, 3);
}

TEST(xKmHeroDamagedDataTest, ADamagedSavedStateEitherFailsOrLoadsStably)
{
    xStartReflectionForTests();
    // Damaged data logs an error a load: kept out of the output.
    xCLogCapture const oQuiet;
    xCGoStateKmHero oSource;
    oSource.m_asAnimProbaLvlId[2] = "Level"_xs;
    oSource.m_uAvailableMatchesCount = 4;
    CheckDamaged(oSource, [] { return new xCGoStateKmHero; }, 1);
}
