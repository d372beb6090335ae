// Localisation kinds, their notifiers, the system language chosen at start-up
// from "-loc" or the device locale, and kinds named in file names.
#include "Common/Kernel/Locale/xLocal.h"

#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Application/xJniThreadEnvironment.h"

#include <gtest/gtest.h>

#include "xHost/xHostJni.h"
#include "xHost/xHostLocale.h"

#include <string>
#include <vector>

namespace
{
// Checks the list of localisation kinds, the notifiers told when a kind changes its language, the
// choice of the system language and the kinds read from file names. The list is global, and so are
// g_vChanges and the Java locale set through xHost, so the fixture resets them around each test.
// _xInitTermLocalKinds(true) adds the "SYS" kind with the language it chose, and false empties the
// list. Listeners append one xSChange per call, which lets a test compare who was told, in what
// order and with which languages.
struct xSChange
{
    std::string m_sKind;
    xSLanguage::EType m_eOld;
    xSLanguage::EType m_eNew;
    xSLanguage::EType m_eCurrentWhenCalled;
    int m_iListener;

    // Compares member by member, so a whole vector of expected changes can be checked at once,
    // order included.
    bool operator==(xSChange const&) const = default;
};

// Filled in call order by the listeners. Tests clear it between steps, so that a check sees the
// calls of one step.
std::vector<xSChange> g_vChanges;

class xCListener
{
public:
    explicit xCListener(int id) : m_iId(id) {}
    void OnChange(xCTStr<char> const& kind, xSLanguage::EType oldLanguage, xSLanguage::EType newLanguage)
    {
        // The current language is asked for during the call, so the record shows whether the new
        // language was already in place when the listener was told.
        g_vChanges.push_back({kind.Sz(), oldLanguage, newLanguage, xLocal::GetKindCurrentLanguage(kind), m_iId});
    }
    // Builds a new notifier each time. Removal still works, because a notifier made from the same
    // object and method matches the registered one. It is built from this, so the listener must
    // outlive any change it is registered for.
    xTLocalKindNotifier Call() { return xTLocalKindNotifier(this, &xCListener::OnChange); }

private:
    int m_iId;
};

// Each test starts without kinds and without a JNI environment, and leaves none.
class xLocalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _xInitTermLocalKinds(false);
        g_vChanges.clear();
        xHost::SetJavaDefaultLocale(nullptr);
        // A null name switches the simulated failure off.
        xHost::SetJavaLocaleFailure(nullptr, false);
    }
    void TearDown() override
    {
        _xInitTermLocalKinds(false);
        // An environment left attached would make a later test read the device locale where it
        // expects the platform's plain "EN".
        xAndroid::GetGameThreadJniEnvironment().Detach();
        xHost::SetJavaDefaultLocale(nullptr);
        xHost::SetJavaLocaleFailure(nullptr, false);
    }
    // From here on the platform language comes from Java's default locale.
    static void AttachJni() { ASSERT_TRUE(xAndroid::GetGameThreadJniEnvironment().Attach(xHost::GetJavaVm())); }
};

// Runs one start-up and shut-down with the given switches and returns the system language chosen.
// The list holds switches alone, without a program name in front.
xSLanguage::EType StartWith(std::vector<char const*> const& arguments)
{
    // Nothing is handed to the start-up: creating oLine is what makes the switches visible to it,
    // so oLine has to exist first.
    xCCommandLine const oLine(int(arguments.size()), arguments.data());
    _xInitTermLocalKinds(true);
    // Has to be read before the shut-down, since without the "SYS" kind the answer is eNone.
    xSLanguage::EType const eLanguage = xLocal::GetSystemLanguage();
    _xInitTermLocalKinds(false);
    return eLanguage;
}
} // namespace

TEST_F(xLocalTest, KindsAreFoundByExactNameInOrder)
{
    // Without a system kind there is no language to borrow.
    EXPECT_EQ(xLocal::AddKind("MENU"_xs, xSLanguage::eNone), xSLanguage::eNone);
    EXPECT_EQ(xLocal::GetSystemLanguage(), xSLanguage::eNone);
    EXPECT_TRUE(xLocal::GetSystemLanguageSymbol().IsEmpty());
    // Start-up appends "SYS" to the kinds already there, so it gets index 1 here and not 0.
    _xInitTermLocalKinds(true);
    xLocal::SetSystemLanguage(xSLanguage::eFrench);
    EXPECT_EQ(xLocal::GetSystemLanguageSymbol(), "FR");
    // Asking for eNone borrows the system language, which is French at this point.
    EXPECT_EQ(xLocal::AddKind("VOICE"_xs, xSLanguage::eNone), xSLanguage::eFrench);
    EXPECT_EQ(xLocal::AddKind("menu"_xs, xSLanguage::eGerman), xSLanguage::eGerman);
    // A second kind of the same name is added, and never found.
    EXPECT_EQ(xLocal::AddKind("MENU"_xs, xSLanguage::eItalian), xSLanguage::eItalian);

    // The list is now MENU, SYS, VOICE, menu and the second MENU, at indices 0 to 4, so index 5 is
    // the first one past the end.
    EXPECT_EQ(xLocal::GetAllKindsCount(), 5u);
    EXPECT_EQ(xLocal::GetKindIndex("MENU"_xs), 0);
    EXPECT_EQ(xLocal::GetKindIndex("SYS"_xs), 1);
    EXPECT_EQ(xLocal::GetKindIndex("menu"_xs), 3);
    EXPECT_EQ(xLocal::GetKindIndex("MEN"_xs), -1);
    EXPECT_EQ(xLocal::GetKindNameByIndex(2), "VOICE");
    EXPECT_TRUE(xLocal::GetKindNameByIndex(5).IsEmpty());
    // The first MENU was added before there was a system language, and it does not pick one up
    // later.
    EXPECT_EQ(xLocal::GetKindCurrentLanguage("MENU"_xs), xSLanguage::eNone);
    EXPECT_EQ(xLocal::GetKindCurrentLanguage("nothing"_xs), xSLanguage::eNone);
    EXPECT_TRUE(xLocal::IsKindExisting("VOICE"_xs));
    EXPECT_FALSE(xLocal::IsKindExisting("VOICE "_xs));
}

TEST_F(xLocalTest, AvailableLanguages)
{
    xSLanguage::EType const aeLanguages[] = {xSLanguage::eGerman, xSLanguage::eEnglish};
    // The first language of the list becomes the current one.
    EXPECT_EQ(xLocal::AddKind("AUDIO"_xs, xCTBuffer<xSLanguage::EType const>(aeLanguages, 2)), xSLanguage::eGerman);
    // Duplicates are kept: English is already there, and the count goes from 2 to 3.
    xLocal::AddKindAvailableLanguage("AUDIO"_xs, xSLanguage::eEnglish);
    xCTVector<xSLanguage::EType> veCopy;
    xLocal::GetKindAvailableLanguages("AUDIO"_xs, veCopy);
    ASSERT_EQ(veCopy.GetCount(), 3u);
    EXPECT_EQ(veCopy[0], xSLanguage::eGerman);
    EXPECT_EQ(veCopy[2], xSLanguage::eEnglish);
    EXPECT_EQ(xLocal::GetKindAvailableLanguages("AUDIO"_xs).GetCount(), 3u);
    EXPECT_TRUE(xLocal::GetKindAvailableLanguage("AUDIO"_xs, xSLanguage::eEnglish));
    EXPECT_FALSE(xLocal::GetKindAvailableLanguage("AUDIO"_xs, xSLanguage::eFrench));

    // An empty list gives no language, and unknown kinds give empty lists.
    EXPECT_EQ(xLocal::AddKind("EMPTY"_xs, xCTBuffer<xSLanguage::EType const>()), xSLanguage::eNone);
    xLocal::AddKindAvailableLanguage("nothing"_xs, xSLanguage::eEnglish);
    // veCopy still holds the three AUDIO languages, so an unknown kind has to empty the vector and
    // not just leave it alone.
    xLocal::GetKindAvailableLanguages("nothing"_xs, veCopy);
    EXPECT_TRUE(veCopy.IsEmpty());
    EXPECT_TRUE(xLocal::GetKindAvailableLanguages("nothing"_xs).IsEmpty());
    EXPECT_FALSE(xLocal::GetKindAvailableLanguage("nothing"_xs, xSLanguage::eEnglish));
}

TEST_F(xLocalTest, NotifiersHearChangesOnly)
{
    xLocal::AddKind("MENU"_xs, xSLanguage::eEnglish);
    xCListener oFirst(1), oSecond(2);
    // Removing a notifier that was not registered has no effect, and it can still be added
    // afterwards.
    xLocal::RemoveKindLanguageChangeNotifier("MENU"_xs, oFirst.Call());
    xLocal::AddKindLanguageChangeNotifier("MENU"_xs, oFirst.Call());
    xLocal::AddKindLanguageChangeNotifier("MENU"_xs, oSecond.Call());
    xLocal::AddKindLanguageChangeNotifier("nothing"_xs, oSecond.Call());

    // Setting the language a kind already has tells nobody.
    xLocal::ChangeKindCurrentLanguage("MENU"_xs, xSLanguage::eEnglish);
    EXPECT_TRUE(g_vChanges.empty());
    xLocal::ChangeKindCurrentLanguage("MENU"_xs, xSLanguage::eFrench);
    // Listeners are told in the order they were added, and both already see French as the current
    // language.
    std::vector<xSChange> const vFirst = {{"MENU", xSLanguage::eEnglish, xSLanguage::eFrench, xSLanguage::eFrench, 1},
                                          {"MENU", xSLanguage::eEnglish, xSLanguage::eFrench, xSLanguage::eFrench, 2}};
    EXPECT_EQ(g_vChanges, vFirst);

    // Removed and added again: called last.
    g_vChanges.clear();
    xLocal::RemoveKindLanguageChangeNotifier("MENU"_xs, oFirst.Call());
    xLocal::AddKindLanguageChangeNotifier("MENU"_xs, oFirst.Call());
    xLocal::ChangeKindCurrentLanguage("MENU"_xs, xSLanguage::eGerman);
    ASSERT_EQ(g_vChanges.size(), 2u);
    EXPECT_EQ(g_vChanges[0].m_iListener, 2);
    EXPECT_EQ(g_vChanges[1].m_iListener, 1);
    // The notifier added for this unknown kind was dropped, so the count stays at 2.
    xLocal::ChangeKindCurrentLanguage("nothing"_xs, xSLanguage::eGerman);
    EXPECT_EQ(g_vChanges.size(), 2u);

    // The system kind's own notifier operations.
    _xInitTermLocalKinds(true);
    g_vChanges.clear();
    xLocal::AddSystemLanguageChangeNotifier(oSecond.Call());
    xLocal::SetSystemLanguage(xSLanguage::ePolish);
    xLocal::RemoveSystemLanguageChangeNotifer(oSecond.Call());
    xLocal::SetSystemLanguage(xSLanguage::eGreek);
    // Polish is heard and Greek is not, because the listener was removed between the two. The old
    // language is English, the one start-up chose here.
    std::vector<xSChange> const vSystem = {{"SYS", xSLanguage::eEnglish, xSLanguage::ePolish, xSLanguage::ePolish, 2}};
    EXPECT_EQ(g_vChanges, vSystem);
}

namespace
{
// Adds kinds while it is told, which moves every kind in memory.
void AddKindsWhenTold(xCTStr<char> const& kind, xSLanguage::EType, xSLanguage::EType newLanguage)
{
    // Growing the list twenty times would leave a reference into it dangling, so the code that
    // tells the notifiers must not hold one across a call.
    for (int i = 0; i < 20; ++i)
        xLocal::AddKind("MORE"_xs, newLanguage);
    // The notifier takes itself out of the very list being walked, and it uses the kind's name
    // after the kinds have moved.
    xLocal::RemoveKindLanguageChangeNotifier(kind, xTLocalKindNotifier(&AddKindsWhenTold));
}
} // namespace

TEST_F(xLocalTest, ANotifierMayChangeKindsWhileTold)
{
    xLocal::AddKind("MENU"_xs, xSLanguage::eEnglish);
    xCListener oListener(1);
    xLocal::AddKindLanguageChangeNotifier("MENU"_xs, xTLocalKindNotifier(&AddKindsWhenTold));
    xLocal::AddKindLanguageChangeNotifier("MENU"_xs, oListener.Call());
    xLocal::ChangeKindCurrentLanguage("MENU"_xs, xSLanguage::eFrench);
    // oListener stands behind the notifier that removed itself. One record means it was neither
    // skipped nor told twice.
    ASSERT_EQ(g_vChanges.size(), 1u);
    EXPECT_EQ(g_vChanges[0].m_sKind, "MENU");
    // MENU plus twenty kinds called MORE: equal names count separately.
    EXPECT_EQ(xLocal::GetAllKindsCount(), 21u);
    // A kind added with a single language has an empty list of available languages.
    EXPECT_EQ(xLocal::GetKindAvailableLanguages("MENU"_xs).GetCount(), 0u);
}

TEST_F(xLocalTest, SystemLanguageFromTheCommandLineElseEnglish)
{
    // No environment: the platform gives "EN".
    EXPECT_EQ(StartWith({}), xSLanguage::eEnglish);
    // Both "=" and ":" may separate the switch from its symbol, as the next line shows.
    EXPECT_EQ(StartWith({"-loc=fr"}), xSLanguage::eFrench);
    EXPECT_EQ(StartWith({"-dev", "-loc:pt-br"}), xSLanguage::eBrazilian);
    EXPECT_EQ(StartWith({"-loc=xx"}), xSLanguage::eEnglish);
    EXPECT_EQ(StartWith({"-loc="}), xSLanguage::eEnglish);
    EXPECT_EQ(StartWith({"-loc"}), xSLanguage::eEnglish);

    // With the device locale behind the unknown and the empty switch.
    AttachJni();
    xHost::SetJavaDefaultLocale("de_DE");
    // The same switch gave English above, so an unknown symbol falls through to the platform
    // language and not to a fixed default.
    EXPECT_EQ(StartWith({"-loc=xx"}), xSLanguage::eGerman);
    EXPECT_EQ(StartWith({"-loc="}), xSLanguage::eGerman);
    EXPECT_EQ(StartWith({"-loc=IT"}), xSLanguage::eItalian);
    // A locale that names no language means English.
    xHost::SetJavaDefaultLocale("ja_JP");
    EXPECT_EQ(StartWith({}), xSLanguage::eEnglish);

    // The shut-down empties the list; "SYS" comes first once started.
    xLocal::AddKind("MENU"_xs, xSLanguage::eEnglish);
    _xInitTermLocalKinds(false);
    EXPECT_EQ(xLocal::GetAllKindsCount(), 0u);
    _xInitTermLocalKinds(true);
    EXPECT_EQ(xLocal::GetKindNameByIndex(0), "SYS");
}

TEST_F(xLocalTest, PlatformLanguageFromTheDeviceLocale)
{
    EXPECT_EQ(xLocal::GetPlatformLanguage(), xSLanguage::eEnglish);
    AttachJni();
    JNIEnv* const pEnv = xAndroid::GetGameThreadJniEnvironment().GetEnv();
    struct
    {
        // Just the language part counts, so pt_BR gives Portuguese although "-loc=pt-br" gives
        // Brazilian. For "zh" the rest decides: TW, Hant and CHT mean Traditional, CN and Hans
        // Simplified. Japanese is in the table, but "ja" is not its symbol.
        char const* m_szLocale;
        xSLanguage::EType m_eLanguage;
    } const aCases[] = {
        {"en_US", xSLanguage::eEnglish},
        {"fr_CA", xSLanguage::eFrench},
        {"zh_TW", xSLanguage::eTraditionalChinese},
        {"zh_HK_#Hant", xSLanguage::eTraditionalChinese},
        {"zh__CHT", xSLanguage::eTraditionalChinese},
        {"zh_CN", xSLanguage::eSimplifiedChinese},
        {"zh_CN_#Hans", xSLanguage::eSimplifiedChinese},
        {"pt_BR", xSLanguage::ePortuguese},
        {"ja_JP", xSLanguage::eNone},
        {"cs_CZ", xSLanguage::eNone},
    };
    // Taken as the baseline. JNI local references made by a thread that stays in native code are
    // not released by themselves, so a query that kept one would raise this count.
    unsigned const uObjects = xHost::GetJavaObjectCount();
    for (auto const& c : aCases)
    {
        xHost::SetJavaDefaultLocale(c.m_szLocale);
        EXPECT_EQ(xLocal::GetPlatformLanguage(), c.m_eLanguage) << c.m_szLocale;
        // Every local reference is given back.
        EXPECT_EQ(xHost::GetJavaObjectCount(), uObjects) << c.m_szLocale;
        EXPECT_FALSE(pEnv->ExceptionCheck());
    }
}

TEST_F(xLocalTest, AFailingLocaleQueryIsClearedAndLogged)
{
    AttachJni();
    JNIEnv* const pEnv = xAndroid::GetGameThreadJniEnvironment().GetEnv();
    struct
    {
        char const* m_szLocale;
        // The Java method that is made to fail; with m_bThrows false it fails without an
        // exception.
        char const* m_szFailing;
        bool m_bThrows;
        xSLanguage::EType m_eLanguage;
    } const aCases[] = {
        // Stopped before the language: "EN".
        {"fr_FR", "getDefault", true, xSLanguage::eEnglish},
        {"fr_FR", "getDefault", false, xSLanguage::eEnglish},
        {"fr_FR", "getLanguage", true, xSLanguage::eEnglish},
        {"fr_FR", "getLanguage", false, xSLanguage::eEnglish},
        // Stopped after it: "zh", which is no symbol.
        {"zh_TW", "toString", true, xSLanguage::eNone},
        {"zh_TW", "toString", false, xSLanguage::eNone},
        // The failing call is never made.
        {"fr_FR", "toString", true, xSLanguage::eFrench},
    };
    unsigned const uObjects = xHost::GetJavaObjectCount();
    for (auto const& c : aCases)
    {
        xHost::SetJavaDefaultLocale(c.m_szLocale);
        xHost::SetJavaLocaleFailure(c.m_szFailing, c.m_bThrows);
        ::testing::internal::CaptureStderr();
        xSLanguage::EType const eLanguage = xLocal::GetPlatformLanguage();
        std::string const sLog = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(eLanguage, c.m_eLanguage) << c.m_szFailing << " " << c.m_bThrows;
        // The exception has to be cleared before the query returns, because most JNI calls are not
        // allowed while one is pending.
        EXPECT_FALSE(pEnv->ExceptionCheck());
        EXPECT_EQ(xHost::GetJavaObjectCount(), uObjects);
        bool const bLogged = sLog.find(std::string("Java exception in ") + c.m_szFailing) != std::string::npos;
        // A log line is due when the failing method throws and is really called. The French row is
        // the exception: toString is needed for "zh" alone, so it is not reached.
        EXPECT_EQ(bLogged, c.m_bThrows && c.m_eLanguage != xSLanguage::eFrench) << sLog;
        // Nothing was refused for a pending exception.
        EXPECT_EQ(sLog.find("pending"), std::string::npos) << sLog;
    }
}

TEST_F(xLocalTest, KindFromFileName)
{
    struct
    {
        // The kind runs from the first "~" in the file name to the next ".", so
        // "Menu~VOICE.lang.xls" gives VOICE and "b~K~L.x" gives K~L. A "~" in the directory part
        // does not count, and a path without "/" or without "." gives no kind.
        char const* m_szPath;
        bool m_bFound;
        char const* m_szKind;
    } const aCases[] = {
        {"a/b~K.x", true, "K"},
        {"Data/Texts/Menu~VOICE.lang.xls", true, "VOICE"},
        {"a/b~.x", true, ""},
        {"a/b~K~L.x", true, "K~L"},
        {"a~K/b.x", false, "old"},
        {"b~K.x", false, "old"},
        {"a/b~K", false, "old"},
        {"a/bK.x", false, "old"},
        {"", false, "old"},
    };
    for (auto const& c : aCases)
    {
        // The old text shows what happens to the output when nothing is found: this inner function
        // leaves it untouched, while DetectKindFromFileName empties it.
        xCTString<char> sKind("old");
        EXPECT_EQ(xLocal::_xLocalDetectKindFromFileName(xCTStr<char>(c.m_szPath), sKind), c.m_bFound) << c.m_szPath;
        EXPECT_EQ(sKind, c.m_szKind) << c.m_szPath;
        sKind = "old";
        EXPECT_EQ(xLocal::DetectKindFromFileName(xCTStr<char>(c.m_szPath), sKind), c.m_bFound);
        EXPECT_EQ(sKind, c.m_bFound ? c.m_szKind : "") << c.m_szPath;
    }

    xLocal::AddKind("VOICE"_xs, xSLanguage::eEnglish);
    xCTString<char> sKind;
    xLocal::DetectRegisteredKindFromFileName("a/Menu~VOICE.xls"_xs, sKind, "SYS"_xs);
    EXPECT_EQ(sKind, "VOICE");
    // The name is detected, but kinds are compared by exact case, so the given default is used. It
    // is returned as it stands: "SYS" is not registered in this test either.
    xLocal::DetectRegisteredKindFromFileName("a/Menu~voice.xls"_xs, sKind, "SYS"_xs);
    EXPECT_EQ(sKind, "SYS");
    xLocal::DetectRegisteredKindFromFileName("a/Menu.xls"_xs, sKind, "MENU"_xs);
    EXPECT_EQ(sKind, "MENU");
}

TEST_F(xLocalTest, ReadingDurationCountsBytes)
{
    // The values fit 1 plus 0.1 per byte: 20 bytes give 1 + 2 = 3, an empty text gives 1, and two
    // bytes give 1.2. Japanese gets the same result as English.
    EXPECT_FLOAT_EQ(xLocal::GetReadingDuration("twenty bytes of text"_xs, xSLanguage::eEnglish), 3.0f);
    EXPECT_FLOAT_EQ(xLocal::GetReadingDuration("twenty bytes of text"_xs, xSLanguage::eJapanese), 3.0f);
    EXPECT_FLOAT_EQ(xLocal::GetReadingDuration(""_xs, xSLanguage::eEnglish), 1.0f);
    // UTF-8 bytes, not characters: "é" is two.
    EXPECT_FLOAT_EQ(xLocal::GetReadingDuration("\xC3\xA9"_xs, xSLanguage::eFrench), 1.2f);
}
