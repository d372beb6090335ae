// The text format (.xt): the writer's exact output, reading it back, the
// hand-written forms the reader accepts and the damaged ones it refuses.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

// A part embedded by value; m_iAdded came with version 1.1.
class xCTxtPart : public xISerializable
{
    xMETA_CLASS(xCTxtPart, xISerializable, 0x7E570002);

public:
    // The version goes into the class table as (1.1), and Serialize reads it back to learn which
    // fields a file holds.
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 1); }
    bool Serialize(xISerializer& serializer) override
    {
        // The base adds no line of its own: in the golden text m_iValue follows the part's opening
        // brace directly.
        if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_iValue, "m_iValue"))
            return false;
        // Version 1.0 data ends after m_iValue. Reading on would take the next line of the file,
        // which belongs to something else, so the load stops here and m_iAdded keeps its -1.
        // Saving never takes this exit and writes both fields.
        if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 1)
            return true;
        return serializer.Serialize(m_iAdded, "m_iAdded");
    }

    int m_iValue = 0;
    int m_iAdded = -1;
};

// One field of every kind, a pointer (not owned) and an embedded part.
class xCTxtThing : public xISerializable
{
    xMETA_CLASS(xCTxtThing, xISerializable, 0x7E570001);

public:
    bool Serialize(xISerializer& serializer) override
    {
        // The serializer works on a local pointer that is written back whatever the outcome. If a
        // later field fails, m_pOther may therefore already hold a loaded object, which the caller
        // has to destroy.
        xISerializable* pOther = m_pOther;
        // The order of this chain is the order of the lines in the file, and the first failure
        // skips the rest. The reader goes by position, not by name, so moving a field changes the
        // stored form.
        bool const bOk = serializer.Serialize(m_iInt, "m_iInt") && serializer.Serialize(m_uUInt, "m_uUInt") &&
                         serializer.Serialize(m_i64, "m_i64") && serializer.Serialize(m_u64, "m_u64") &&
                         serializer.Serialize(m_fFloat, "m_fFloat") && serializer.Serialize(m_bBool, "m_bBool") &&
                         serializer.Serialize(m_ucByte, "m_ucByte") && serializer.Serialize(m_sText, "m_sText") &&
                         serializer.Serialize(m_sWide, "m_sWide") && serializer.Serialize(m_acChars, 8, "m_acChars") &&
                         serializer.Serialize(m_aucBytes, 3, "m_aucBytes") &&
                         serializer.Serialize(pOther, "m_pOther") && serializer.Serialize(m_oPart, "m_oPart");
        m_pOther = pOther;
        return bOk;
    }

    int m_iInt = 0;
    unsigned m_uUInt = 0;
    long long m_i64 = 0;
    unsigned long long m_u64 = 0;
    float m_fFloat = 0.0f;
    bool m_bBool = false;
    unsigned char m_ucByte = 0;
    xCTString<char> m_sText;
    xCTString<wchar_t> m_sWide;
    char m_acChars[8] = {};
    unsigned char m_aucBytes[3] = {};
    // The destructor leaves this object alone; after a load, the tests destroy it through
    // DestroyLoaded.
    xISerializable* m_pOther = nullptr;
    xCTxtPart m_oPart;
};

// A chain of embedded objects m_iBelow levels deep (the children are owned).
class xCTxtNest : public xISerializable
{
    xMETA_CLASS(xCTxtNest, xISerializable, 0x7E570003);

public:
    ~xCTxtNest() override { delete m_pChild; }
    bool Serialize(xISerializer& serializer) override
    {
        // The depth comes first because it tells the reader whether a child follows. A value of 2
        // stands for three objects in all, with 2, 1 and 0 below them.
        if (!serializer.Serialize(m_iBelow, "m_iBelow"))
            return false;
        if (m_iBelow <= 0)
            return true;
        // On loading, the child is made only when its data is about to be read. When saving a
        // chain the test has built, it is there already.
        if (!m_pChild)
            m_pChild = new xCTxtNest();
        return serializer.Serialize(*m_pChild, "m_oChild");
    }

    int m_iBelow = 0;
    xCTxtNest* m_pChild = nullptr;
};

// Once written as xCTxtOld: the hook maps the old name.
class xCTxtRenamed : public xISerializable
{
    xMETA_CLASS(xCTxtRenamed, xISerializable, 0x7E570004);

public:
    bool Serialize(xISerializer& serializer) override { return serializer.Serialize(m_iValue, "m_iValue"); }
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override
    {
        // The base class is asked first; only if it maps nothing is the old name tried.
        // ReadsARenamedClass comes here both from a class table and from the older class text.
        return xISerializable::OnLoadingChangedClassHierarchy(info) ||
               info.HandleClassNameChange("xCTxtOld"_xs, "xCTxtRenamed"_xs);
    }

    int m_iValue = 0;
};

// A class id with its top bit set.
class xCTxtHighId : public xISerializable
{
    xMETA_CLASS(xCTxtHighId, xISerializable, 0x80000000u);

public:
    bool Serialize(xISerializer& serializer) override { return serializer.Serialize(m_iValue, "m_iValue"); }

    int m_iValue = 0;
};

xREGISTER_CLASS(xCTxtHighId);
xREGISTER_CLASS(xCTxtPart);
xREGISTER_CLASS(xCTxtThing);
xREGISTER_CLASS(xCTxtNest);
xREGISTER_CLASS(xCTxtRenamed);

namespace
{
void DestroyLoaded(xISerializable* object)
{
    // Null is accepted because a failed load may stop before it has set any pointer. The object
    // goes back through its own meta class, since the loader created it from the class named in
    // the file.
    if (object)
        object->GetMetaClass()->DestroyObject(object);
}

std::string Save(xISerializable& main, bool cooked = false)
{
    xCMemoryTextStream oStream;
    xCTextSaver oSaver;
    // The flag has to be set before Open, as the header that carries it is the first thing in the
    // output.
    oSaver.SetCooked(cooked);
    EXPECT_TRUE(oSaver.Open(oStream));
    EXPECT_TRUE(oSaver.ProcessObjectAndPointers(main, "Object"));
    return oStream.GetContent().Sz();
}

bool Load(std::string const& text, xISerializable& main)
{
    xCMemoryTextStream oStream;
    // The "%s" keeps percent signs in the text from being taken as formats. The text ends at its
    // first zero byte, which is why LoadThrough below writes its text with an explicit length.
    oStream.PrintF("%s", text.c_str());
    return xISerializable::LoadContentFromTextStream(main, oStream);
}

// The graph of the golden text: a main thing pointing at a second thing that points back.
void BuildGraph(xCTxtThing& main, xCTxtThing& other)
{
    main.m_iInt = -7;
    // The value lies above the largest int, 2147483647, so it would not survive being written or
    // read as signed.
    main.m_uUInt = 4000000000u;
    main.m_i64 = -1234567890123ll;
    main.m_u64 = 18446744073709551615ull;
    // 0.1f has no exact binary form: with nine significant digits it is written as 0.100000001,
    // which reads back to the same float.
    main.m_fFloat = 0.1f;
    main.m_bBool = true;
    main.m_ucByte = 255;
    main.m_sText = "a\\b\nc";
    main.m_sWide = L"h\u00e9";
    std::strcpy(main.m_acChars, "abc");
    main.m_aucBytes[0] = 0x00;
    main.m_aucBytes[1] = 0xFF;
    // Each byte becomes two letters from a to p, low half first: 0x3A gives k for 10 and d for 3.
    // With aa for 0x00 and pp for 0xFF the block reads aappkd, and a z closes it.
    main.m_aucBytes[2] = 0x3A;
    main.m_pOther = &other;
    main.m_oPart.m_iValue = 42;
    main.m_oPart.m_iAdded = 43;
    other.m_iInt = 1;
    // This closes a cycle. The saver writes main's pointer as &0, the index in the object table,
    // and this one as MAIN, so neither object is written twice.
    other.m_pOther = &main;
}

// The class table comes first, with ids in decimal (0x7E570001 is 2119630849) and the base class
// id after "<". Then come the objects reached through pointers, then the main object, so that &0
// names something already read. ARefusedLoadGivesTheReasonWithItsLine counts lines in this text:
// an added or removed line shifts the numbers it expects.
char const c_szGolden[] = "//XPROJECT xCTextSaver\n"
                          "//V1.12\n"
                          "//FLAGS=0\n"
                          "*Classes=3\n"
                          "*Class0=xCTxtThing[2119630849](1.0)<[1941868]\n"
                          "*Class1=xISerializable[1941868](1.0)\n"
                          "*Class2=xCTxtPart[2119630850](1.1)<[1941868]\n"
                          "*Objects=1\n"
                          "*SingleObject0=C0\n"
                          "SingleObject0=C0\n"
                          "{\n"
                          "i|m_iInt=1\n"
                          "u|m_uUInt=0\n"
                          "i|m_i64=0\n"
                          "u|m_u64=0\n"
                          "f|m_fFloat=0\n"
                          "b|m_bBool=0\n"
                          "uc|m_ucByte=0\n"
                          "s|m_sText=\n"
                          "xCStringW|m_sWide\n"
                          "ver=0\n"
                          "u|length=0\n"
                          "s|m_acChars=\n"
                          "m_aucBytes(bin)=aaaaaaz\n"
                          "m_pOther=MAIN\n"
                          "m_oPart=C2\n"
                          "{\n"
                          "i|m_iValue=0\n"
                          "i|m_iAdded=-1\n"
                          "}\n"
                          "}\n"
                          "Object=C0\n"
                          "{\n"
                          "i|m_iInt=-7\n"
                          "u|m_uUInt=4000000000\n"
                          "i|m_i64=-1234567890123\n"
                          "u|m_u64=18446744073709551615\n"
                          "f|m_fFloat=0.100000001\n"
                          "b|m_bBool=1\n"
                          "uc|m_ucByte=255\n"
                          "s|m_sText=a\\\\b\\nc\n"
                          "xCStringW|m_sWide\n"
                          "ver=0\n"
                          "u|length=2\n"
                          "u|char=104\n"
                          "u|char=233\n"
                          "s|m_acChars=abc\n"
                          "m_aucBytes(bin)=aappkdz\n"
                          "m_pOther=&0\n"
                          "m_oPart=C2\n"
                          "{\n"
                          "i|m_iValue=42\n"
                          "i|m_iAdded=43\n"
                          "}\n"
                          "}\n";

class xTextFormatTest : public ::testing::Test
{
protected:
    // This runs before each test, not once per suite, so the call must bear being repeated.
    void SetUp() override { xStartReflectionForTests(); }
};

TEST_F(xTextFormatTest, WritesTheGoldenText)
{
    xCTxtThing oMain;
    xCTxtThing oOther;
    BuildGraph(oMain, oOther);
    EXPECT_EQ(Save(oMain), c_szGolden);
}

TEST_F(xTextFormatTest, ReadsTheGoldenTextIntoAnEqualGraph)
{
    xCTxtThing oMain;
    // The loader creates the second object and hands it over through m_pOther; from here on the
    // test has to destroy it.
    ASSERT_TRUE(Load(c_szGolden, oMain));
    EXPECT_EQ(oMain.m_iInt, -7);
    EXPECT_EQ(oMain.m_uUInt, 4000000000u);
    EXPECT_EQ(oMain.m_i64, -1234567890123ll);
    EXPECT_EQ(oMain.m_u64, 18446744073709551615ull);
    EXPECT_EQ(oMain.m_fFloat, 0.1f);
    EXPECT_TRUE(oMain.m_bBool);
    EXPECT_EQ(oMain.m_ucByte, 255);
    EXPECT_STREQ(oMain.m_sText.Sz(), "a\\b\nc");
    EXPECT_TRUE(oMain.m_sWide == xCTStr<wchar_t>(L"h\u00e9"));
    EXPECT_STREQ(oMain.m_acChars, "abc");
    EXPECT_EQ(oMain.m_aucBytes[0], 0x00);
    EXPECT_EQ(oMain.m_aucBytes[1], 0xFF);
    EXPECT_EQ(oMain.m_aucBytes[2], 0x3A);
    EXPECT_EQ(oMain.m_oPart.m_iValue, 42);
    EXPECT_EQ(oMain.m_oPart.m_iAdded, 43);
    xCTxtThing* const pOther = dynamic_cast<xCTxtThing*>(oMain.m_pOther);
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(pOther->m_iInt, 1);
    // The back pointer must lead to the caller's own object, not to a copy made by the loader.
    EXPECT_EQ(pOther->m_pOther, &oMain);
    // Written again, the graph gives the same text.
    EXPECT_EQ(Save(oMain), c_szGolden);
    // This comes after the second Save, which still follows the pointer.
    DestroyLoaded(pOther);
}

TEST_F(xTextFormatTest, IntegersReadInEveryFormTheScanAccepts)
{
    // Beside the plain decimals the saver writes, hand-written forms: blanks,
    // a plus sign, trailing text, values beyond the type.
    struct
    {
        char const* m_szInt;
        char const* m_szUInt;
        bool m_bOk;
        int m_iInt;
        unsigned m_uUInt;
    } const aCases[] = {
        {"-7", "4000000000", true, -7, 4000000000u},
        {" 12", "+5", true, 12, 5u},
        {"+3", " 6", true, 3, 6u},
        {"42abc", "7x", true, 42, 7u},
        {"-0", "0", true, 0, 0u},
        {"2147483648", "4294967295", true, 2147483647, 4294967295u},
        {"-2147483649", "1", true, -2147483647 - 1, 1u},
        {"1", "-1", false, 0, 0u},
        {"1", "4294967296", false, 0, 0u},
        {"1", "", false, 0, 0u},
        {"", "1", false, 0, 0u},
    };
    // Values out of range part ways by type. Signed ones are clamped, so 2147483648 reads as
    // 2147483647 and -2147483649 as -2147483648, while unsigned ones are refused, both 4294967296
    // and -1. An empty value is refused for either type.
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(std::string(rCase.m_szInt) + " / " + rCase.m_szUInt);
        std::string sText = c_szGolden;
        // 11 and 20 are the lengths of the two searched texts. The search hits the main object's
        // lines, as the second object holds 1 and 0 in these fields.
        sText.replace(sText.find("i|m_iInt=-7"), 11, std::string("i|m_iInt=") + rCase.m_szInt);
        sText.replace(sText.find("u|m_uUInt=4000000000"), 20, std::string("u|m_uUInt=") + rCase.m_szUInt);
        xCTxtThing oMain;
        bool const bOk = Load(sText, oMain);
        EXPECT_EQ(bOk, rCase.m_bOk);
        if (bOk)
        {
            EXPECT_EQ(oMain.m_iInt, rCase.m_iInt);
            EXPECT_EQ(oMain.m_uUInt, rCase.m_uUInt);
        }
        // The main object lives on the stack and must not be destroyed here; after a refusal the
        // pointer is still null, which DestroyLoaded accepts.
        if (oMain.m_pOther != &oMain)
            DestroyLoaded(oMain.m_pOther);
    }
}

TEST_F(xTextFormatTest, StringsRoundTripWithEveryLineEnd)
{
    // m_szRead: what reads back.
    struct
    {
        char const* m_szText;
        char const* m_szLine;
        char const* m_szRead;
    } const aCases[] = {
        {"plain", "s|m_sText=plain", "plain"},
        {"back\\slash", "s|m_sText=back\\\\slash", "back\\slash"},
        {"two\nlines", "s|m_sText=two\\nlines", "two\nlines"},
        // A bare carriage return would end the line: it is escaped too.
        {"cr\ronly", "s|m_sText=cr\\x0Donly", "cr\ronly"},
        {"crlf\r\nend", "s|m_sText=crlf\\x0D\\nend", "crlf\r\nend"},
        {"C:\\rocks\r", "s|m_sText=C:\\\\rocks\\x0D", "C:\\rocks\r"},
        {"\\x0D literal", "s|m_sText=\\\\x0D literal", "\\x0D literal"},
        {"\\n literal", "s|m_sText=\\\\n literal", "\\n literal"},
        {"\\r literal", "s|m_sText=\\\\r literal", "\\r literal"},
        {"trailing\\", "s|m_sText=trailing\\\\", "trailing\\"},
        {"", "s|m_sText=", ""},
    };
    // Three things are escaped: a backslash is doubled, a line feed becomes \\n and a carriage
    // return \\x0D. Doubling keeps apart a text that merely looks like an escape: the characters
    // \\x0D are stored as \\\\x0D and come back unchanged.
    for (auto const& rCase : aCases)
    {
        xCTxtThing oMain;
        oMain.m_sText = rCase.m_szText;
        std::string const sText = Save(oMain);
        // The line feeds on both sides make this match a whole line, so extra characters at either
        // end would fail it.
        EXPECT_NE(sText.find(std::string("\n") + rCase.m_szLine + "\n"), std::string::npos) << rCase.m_szLine;
        xCTxtThing oRead;
        ASSERT_TRUE(Load(sText, oRead)) << rCase.m_szLine;
        EXPECT_STREQ(oRead.m_sText.Sz(), rCase.m_szRead);
        // What was read is written back the same.
        EXPECT_EQ(Save(oRead), sText) << rCase.m_szLine;
    }
}

TEST_F(xTextFormatTest, EveryByteRoundTripsInsideAText)
{
    std::string sAll;
    // Counting starts at 1 because a zero byte ends a text.
    for (int i = 1; i < 256; ++i)
        sAll += char(i);
    // The extra texts put a backslash at the very end and carriage returns at both ends, where the
    // end of the line is nearest. With the 255 short texts added below, 258 are tried.
    std::vector<std::string> vTexts = {sAll, sAll + "\\", "\r" + sAll + "\r"};
    for (int i = 1; i < 256; ++i)
        vTexts.push_back(std::string("a") + char(i) + "b");
    for (std::string const& sText : vTexts)
    {
        SCOPED_TRACE(testing::PrintToString(sText));
        xCTxtThing oMain;
        oMain.m_sText = xCTStr<char>(sText.c_str(), unsigned(sText.size()));
        std::string const sFile = Save(oMain);
        xCTxtThing oRead;
        ASSERT_TRUE(Load(sFile, oRead));
        // Both sides are compared by length, so a text cut short or grown longer shows up.
        EXPECT_EQ(std::string(oRead.m_sText.Sz(), oRead.m_sText.GetLength()), sText);
    }
}

TEST_F(xTextFormatTest, HandWrittenBackslashesStayUnlessTheyEscape)
{
    struct
    {
        char const* m_szValue;
        char const* m_szRead;
    } const aCases[] = {
        {"C:\\rocks\\tree", "C:\\rocks\\tree"},
        {"a\\rb", "a\\rb"},
        {"cr\\x0D", "cr\r"},
        {"\\x0d \\x0 \\x", "\\x0d \\x0 \\x"},
        {"tab\\there", "tab\\there"},
        {"two\\nlines", "two\nlines"},
        {"one\\\\slash", "one\\slash"},
        {"\\\\\\n", "\\\n"},
        {"ends\\", "ends\\"},
        {"\\", "\\"},
    };
    xCTxtThing oTemplate;
    // A recognisable value makes the line easy to find; each case then puts its own raw text in
    // that place, past the escaping the saver would do.
    oTemplate.m_sText = "PLACEHOLDER";
    std::string const sTemplate = Save(oTemplate);
    std::string const sLine = "s|m_sText=PLACEHOLDER";
    std::size_t const uAt = sTemplate.find(sLine);
    ASSERT_NE(uAt, std::string::npos);
    // Only a doubled backslash, \\n and \\x0D with a capital D are escapes; \\r, \\t, \\x0d and a
    // lone backslash at the end stay as written. The reader goes from left to right: three
    // backslashes and an n give one backslash from the first pair, then a line feed.
    for (auto const& rCase : aCases)
    {
        std::string sText = sTemplate;
        sText.replace(uAt, sLine.size(), std::string("s|m_sText=") + rCase.m_szValue);
        xCTxtThing oRead;
        ASSERT_TRUE(Load(sText, oRead)) << rCase.m_szValue;
        EXPECT_STREQ(oRead.m_sText.Sz(), rCase.m_szRead) << rCase.m_szValue;
    }
}

TEST_F(xTextFormatTest, WriterEdgeCases)
{
    xCTxtThing oMain;
    std::string const sCooked = Save(oMain, true);
    // rfind with start position 0 can match only at the beginning, so this tests that the text
    // starts with the cooked header.
    EXPECT_EQ(sCooked.rfind("//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=1\n//FLAG:Cooked=1\n*Classes=", 0), 0u);
    std::string const sPlain = Save(oMain);
    EXPECT_NE(sPlain.find("\nm_pOther=NULL\n"), std::string::npos);
    // An empty wide text has no char lines: the next field follows its length at once.
    EXPECT_NE(sPlain.find("\nxCStringW|m_sWide\nver=0\nu|length=0\ns|"), std::string::npos);

    // A cooked file reads back cooked.
    xCMemoryTextStream oStream;
    oStream.PrintF("%s", sCooked.c_str());
    xCTextLoader oLoader;
    ASSERT_TRUE(oLoader.Open(oStream));
    // The flag is known as soon as Open has read the header, before any object is read.
    EXPECT_TRUE(oLoader.IsCooked());
    EXPECT_TRUE(oLoader.ProcessObjectAndPointers(oMain, "Object"));

    // Comments, empty byte blocks and an id with the top bit set.
    xCMemoryTextStream oOut;
    xCTextSaver oSaver;
    ASSERT_TRUE(oSaver.Open(oOut));
    // Each line of a comment gets its own slashes, or "two" would be read as data; only the first
    // line has a blank after them. The empty comment adds no line.
    oSaver.AddDebug("one\ntwo");
    oSaver.AddDebug("");
    // A null pointer is allowed with a size of 0: the block is then just its closing z.
    oSaver.Serialize(static_cast<void*>(nullptr), 0, "empty");
    EXPECT_STREQ(oOut.GetContent().Sz(), "//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=0\n// one\n//two\nempty(bin)=z\n");
}

TEST_F(xTextFormatTest, ClassIdWithTheTopBitIsWrittenSigned)
{
    xCTxtHighId oObject;
    oObject.m_iValue = 3;
    std::string const sText = Save(oObject);
    // The id 0x80000000 is 2147483648, and as a signed 32-bit number 2147483648 - 4294967296 =
    // -2147483648. The load below shows that the negative form finds the class again.
    EXPECT_NE(sText.find("\n*Class0=xCTxtHighId[-2147483648](1.0)<[1941868]\n"), std::string::npos) << sText;
    xCTxtHighId oRead;
    ASSERT_TRUE(Load(sText, oRead));
    EXPECT_EQ(oRead.m_iValue, 3);
}

// A header and a class table for hand-written files.
std::string Header(char const* version = "//V1.12\n//FLAGS=0\n")
{
    // The argument holds every header line after the first, each with its line feed. Formats
    // without flag lines, such as 1.2, pass only the version.
    return std::string("//XPROJECT xCTextSaver\n") + version;
}

char const c_szPartTable[] = "*Classes=2\n"
                             "*Class0=xCTxtPart[2119630850](1.1)<[1941868]\n"
                             "*Class1=xISerializable[1941868](1.0)\n";

TEST_F(xTextFormatTest, ReadsHandWrittenForms)
{
    struct
    {
        char const* m_szWhat;
        std::string m_sText;
        int m_iValue;
        int m_iAdded;
    } const aCases[] = {
        {"tabs, comments and spaces",
         Header() + "// a comment\n" + c_szPartTable +
             "*Objects=0\n\n// another\nObject=C0\n\t{\n\t\ti|m_iValue=5\n\t\ti|m_iAdded=6\n\t}\n",
         5, 6},
        {"flags and no class table before 1.10",
         Header("//V1.9\n//FLAGS=1\n//FLAG:Other=x\n") +
             "*Objects=0\nObject=xCTxtPart[2119630850](1.1);xISerializable(1.0);\n{\ni|m_iValue=8\ni|m_iAdded=9\n}\n",
         8, 9},
        {"old class text, older version skips the new field",
         Header("//V1.9\n//FLAGS=0\n") + "*Objects=0\nObject=xCTxtPart(1.0);xISerializable(1.0);\n{\ni|m_iValue=3\n}\n",
         3, -1},
        {"1.2 has no flag lines",
         Header("//V1.2\n") + "*Objects=0\nObject=xCTxtPart(1.1);xISerializable(1.0);\n{\ni|v=4\ni|w=5\n}\n", 4, 5},
    };
    // The minor version is a whole number, so 1.9 is older than 1.10 and has no class table: the
    // object line itself names the classes and their versions. There xCTxtPart(1.0) stops the read
    // after m_iValue and leaves m_iAdded at -1. The lines v=4 and w=5 load as well, since names
    // are not compared.
    for (auto const& rCase : aCases)
    {
        xCTxtPart oPart;
        EXPECT_TRUE(Load(rCase.m_sText, oPart)) << rCase.m_szWhat;
        EXPECT_EQ(oPart.m_iValue, rCase.m_iValue) << rCase.m_szWhat;
        EXPECT_EQ(oPart.m_iAdded, rCase.m_iAdded) << rCase.m_szWhat;
    }

    // "=7" after "a=b" is not a number: the whole rest is the value.
    xCTxtThing oThing;
    std::string sText = Save(oThing);
    std::string const sFrom = "\ns|m_sText=\n";
    sText.replace(sText.find(sFrom), sFrom.size(), "\ns|m_sText=x=y\n");
    ASSERT_TRUE(Load(sText, oThing));
    EXPECT_STREQ(oThing.m_sText.Sz(), "x=y");

    // Spaces then "//": data, not a comment.
    sText.replace(sText.find("\ns|m_sText=x=y\n"), 15, "\n  //=kept\n");
    // Only tabs are skipped at the start of a line, so one that begins with a blank is data. Its
    // value starts after the first "=", and the odd name does not matter.
    ASSERT_TRUE(Load(sText, oThing));
    EXPECT_STREQ(oThing.m_sText.Sz(), "kept");
}

TEST_F(xTextFormatTest, ReadsByteBlocksOfEveryVersion)
{
    struct
    {
        char const* m_szVersion;
        char const* m_szLetters;
        bool m_bOk;
    } const aCases[] = {
        {"//V1.2\n", "aappkdz", true},  {"//V1.2\n", "aappkd", false},  {"//V1.1\n", "aappkd", true},
        {"//V1.1\n", "aappkdz", false}, {"//V1.2\n", "aappkqz", false}, {"//V1.2\n", "aappz", false},
    };
    // Three bytes need six letters. Version 1.2 demands the closing z and 1.1 does not allow it; a
    // letter past p or a block that is too short is refused.
    for (auto const& rCase : aCases)
    {
        xCMemoryTextStream oStream;
        oStream.PrintF("//XPROJECT x\n%sb(bin)=%s\n", rCase.m_szVersion, rCase.m_szLetters);
        xCTextLoader oLoader;
        ASSERT_TRUE(oLoader.Open(oStream));
        // The start values differ from the expected ones, so a read that did nothing could not
        // pass.
        unsigned char aucBytes[3] = {1, 2, 3};
        EXPECT_EQ(oLoader.Serialize(aucBytes, 3, "b"), rCase.m_bOk) << rCase.m_szVersion << rCase.m_szLetters;
        if (rCase.m_bOk)
        {
            EXPECT_EQ(aucBytes[0], 0x00);
            EXPECT_EQ(aucBytes[1], 0xFF);
            EXPECT_EQ(aucBytes[2], 0x3A);
        }
    }
    // A block larger than the line buffer reads through a buffer of its own.
    xCTxtThing oMain;
    // 40000 bytes make 80000 letters, more than the 65000 characters at which an ordinary line is
    // refused.
    std::vector<unsigned char> vBig(40000, 0x5A);
    xCMemoryTextStream oOut;
    xCTextSaver oSaver;
    ASSERT_TRUE(oSaver.Open(oOut));
    ASSERT_TRUE(oSaver.Serialize(vBig.data(), unsigned(vBig.size()), "big"));
    xCMemoryTextStream oIn;
    // The block is put under a 1.2 header. The saver's own header is skipped by the length of the
    // text given here, which must therefore match what Open writes, character for character.
    oIn.PrintF("//XPROJECT x\n//V1.2\n%s",
               oOut.GetContent().Sz() + std::strlen("//XPROJECT xCTextSaver\n//V1.12\n//FLAGS=0\n"));
    xCTextLoader oLoader;
    ASSERT_TRUE(oLoader.Open(oIn));
    std::vector<unsigned char> vRead(40000, 0);
    ASSERT_TRUE(oLoader.Serialize(vRead.data(), unsigned(vRead.size()), "big"));
    EXPECT_EQ(vRead, vBig);
}

TEST_F(xTextFormatTest, ReadsARenamedClass)
{
    struct
    {
        char const* m_szWhat;
        std::string m_sText;
    } const aCases[] = {
        {"class table", Header() +
                            "*Classes=2\n*Class0=xCTxtOld[2119630852](1.0)<[1941868]\n"
                            "*Class1=xISerializable[1941868](1.0)\n*Objects=0\nObject=C0\n{\ni|m_iValue=11\n}\n"},
        {"old class text", Header("//V1.9\n//FLAGS=0\n") +
                               "*Objects=0\nObject=xCTxtOld(1.0);xISerializable(1.0);\n{\ni|m_iValue=11\n}\n"},
    };
    // In the first text the id 2119630852 is that of xCTxtRenamed and only the name is old; the
    // second has no ids, so the name is all there is to go by.
    for (auto const& rCase : aCases)
    {
        xCTxtRenamed oObject;
        EXPECT_TRUE(Load(rCase.m_sText, oObject)) << rCase.m_szWhat;
        EXPECT_EQ(oObject.m_iValue, 11) << rCase.m_szWhat;
    }
}

TEST_F(xTextFormatTest, RefusesDamagedFiles)
{
    xCTxtThing oGood;
    xCTxtThing oOther;
    BuildGraph(oGood, oOther);
    std::string const sGolden = Save(oGood);
    // Each case damages a fresh copy at one place, the first match. If the text to replace is
    // missing, the check reports it and the copy stays whole, so the case then fails on loading
    // too. The searched texts are chosen to hit the intended line: "Object=C0" does not match
    // inside "SingleObject0=C0".
    auto const Replaced = [&](char const* from, char const* to)
    {
        std::string sText = sGolden;
        std::size_t const uAt = sText.find(from);
        EXPECT_NE(uAt, std::string::npos) << from;
        return uAt == std::string::npos ? sText : sText.replace(uAt, std::strlen(from), to);
    };
    struct
    {
        char const* m_szWhat;
        std::string m_sText;
    } const aCases[] = {
        {"minor 13", Replaced("//V1.12", "//V1.13")},
        {"major 2", Replaced("//V1.12", "//V2.0")},
        {"no version", Replaced("//V1.12", "//1.12")},
        {"no flag count", Replaced("//FLAGS=0", "//FLAGZ")},
        {"bool of 2", Replaced("b|m_bBool=1", "b|m_bBool=2")},
        {"byte of 256", Replaced("uc|m_ucByte=255", "uc|m_ucByte=256")},
        {"class index beyond the table", Replaced("Object=C0", "Object=C3")},
        {"object class beyond the table", Replaced("*SingleObject0=C0", "*SingleObject0=C3")},
        // The thing's class matched entry 0 just before: the part must not pass for it.
        {"part recorded as its owner's class", Replaced("m_oPart=C2", "m_oPart=C0")},
        {"pointer beyond the table", Replaced("m_pOther=&0", "m_pOther=&1")},
        {"pointer of no kind", Replaced("m_pOther=&0", "m_pOther=elsewhere")},
        {"negative class count", Replaced("*Classes=3", "*Classes=-1")},
        {"class count above 512", Replaced("*Classes=3", "*Classes=513")},
        {"negative object count", Replaced("*Objects=1", "*Objects=-2")},
        {"object count above a million", Replaced("*Objects=1", "*Objects=1000001")},
        {"malformed class line", Replaced("*Class2=xCTxtPart[2119630850](1.1)", "*Class2=xCTxtPart[2119630850]")},
        {"unknown class", Replaced("*Class0=xCTxtThing[2119630849]", "*Class0=xCTxtThing[12345]")},
        {"newer minor version", Replaced("xCTxtPart[2119630850](1.1)", "xCTxtPart[2119630850](1.2)")},
        {"other major version", Replaced("xCTxtPart[2119630850](1.1)", "xCTxtPart[2119630850](2.1)")},
        {"not a number", Replaced("i|m_iInt=-7", "i|m_iInt=seven")},
        {"wide string layout", Replaced("ver=0\nu|length=2", "ver=1\nu|length=2")},
        {"truncated", sGolden.substr(0, sGolden.find("m_pOther=&0"))},
        {"line too long", Replaced("s|m_sText=a", ("s|m_sText=" + std::string(65000, 'x')).c_str())},
    };
    // Each case has its own main object, so nothing read by one can hide in the next.
    for (auto const& rCase : aCases)
    {
        xCTxtThing oMain;
        EXPECT_FALSE(Load(rCase.m_sText, oMain)) << rCase.m_szWhat;
        // Whatever was taken before the failure is the caller's.
        if (oMain.m_pOther != &oMain)
            DestroyLoaded(oMain.m_pOther);
    }
}

// The loader's reason for a refused load: what went wrong, on which line of
// the golden text, and what the line held. Only the first fault is the cause.
TEST_F(xTextFormatTest, ARefusedLoadGivesTheReasonWithItsLine)
{
    auto const Replaced = [](char const* from, char const* to)
    {
        // The fixed text is used, not a fresh Save, because the expected reasons contain its line
        // numbers.
        std::string sText = c_szGolden;
        std::size_t const uAt = sText.find(from);
        EXPECT_NE(uAt, std::string::npos) << from;
        return uAt == std::string::npos ? sText : sText.replace(uAt, std::strlen(from), to);
    };
    std::string const sGolden = c_szGolden;
    struct
    {
        char const* m_szWhat;
        std::string m_sText;
        char const* m_szReason;
    } const aCases[] = {
        {"minor 13", Replaced("//V1.12", "//V1.13"), "line 2: unsupported format version: \"//V1.13\""},
        {"no flag count", Replaced("//FLAGS=0", "//FLAGZ"), "line 3: no flag count: \"//FLAGZ\""},
        {"negative class count", Replaced("*Classes=3", "*Classes=-1"), "line 4: bad class count: \"-1\""},
        {"malformed class line", Replaced("*Class2=xCTxtPart[2119630850](1.1)", "*Class2=xCTxtPart[2119630850]"),
         "line 7: malformed class line: \"xCTxtPart[2119630850]<[1941868]\""},
        // The table reads; the object that needs the class is where it fails.
        {"unknown class", Replaced("*Class0=xCTxtThing[2119630849]", "*Class0=xCTxtThing[12345]"),
         "line 9: unknown class: \"C0\""},
        {"not a number", Replaced("i|m_iInt=-7", "i|m_iInt=seven"), "line 34: not an integer: \"seven\""},
        {"bool of 2", Replaced("b|m_bBool=1", "b|m_bBool=2"), "line 39: a bool must be 0 or 1: \"2\""},
        {"pointer beyond the table", Replaced("m_pOther=&0", "m_pOther=&1"),
         "line 49: bad object reference: \"&1\""},
        // The part's refusal and the objects around it follow from the first fault.
        {"newer minor version", Replaced("xCTxtPart[2119630850](1.1)", "xCTxtPart[2119630850](1.2)"),
         "line 26: the object's classes do not match the class table: \"C2\""},
        {"truncated", sGolden.substr(0, sGolden.find("m_pOther=&0")),
         "line 48: the data ends early: \"m_pOther\""},
    };
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szWhat);
        xCMemoryTextStream oStream;
        oStream.PrintF("%s", rCase.m_sText.c_str());
        xCTextLoader oLoader;
        xCTxtThing oMain;
        // If Open fails, the object is not read, so the reason still names the fault in the header
        // or the tables.
        EXPECT_FALSE(oLoader.Open(oStream) && oLoader.ProcessObjectAndPointers(oMain, "Object"));
        EXPECT_STREQ(oLoader.GetLastError().Sz(), rCase.m_szReason);
        if (oMain.m_pOther != &oMain)
            DestroyLoaded(oMain.m_pOther);
    }

    // A missing file has no line to name.
    xCTextLoader oLoader;
    // This loader is used again below, to show that opening a good text removes the reason left
    // here.
    EXPECT_FALSE(oLoader.Open("/nonexistent/xTextFormatTest.xt"_xs));
    EXPECT_STREQ(oLoader.GetLastError().Sz(), "cannot open /nonexistent/xTextFormatTest.xt");

    // A good load on the same loader leaves no reason behind.
    xCMemoryTextStream oGood;
    oGood.PrintF("%s", c_szGolden);
    xCTxtThing oMain;
    ASSERT_TRUE(oLoader.Open(oGood));
    ASSERT_TRUE(oLoader.ProcessObjectAndPointers(oMain, "Object"));
    EXPECT_TRUE(oLoader.GetLastError().IsEmpty());
    DestroyLoaded(oMain.m_pOther);
}

TEST_F(xTextFormatTest, RefusesNestingDeeperThanTheLoadInfoStack)
{
    // The outermost object counts too: 29 below make 30 nested objects, which still load, and 30
    // below make 31, which do not. Saving has no such limit here, as Save expects success for
    // both.
    for (int iBelow : {29, 30})
    {
        xCTxtNest oNest;
        oNest.m_iBelow = iBelow;
        xCTxtNest* pLevel = &oNest;
        // Each new level stores how many lie below it, so the last one holds 0 and Serialize stops
        // there. oNest owns the whole chain through its destructor.
        for (int i = iBelow - 1; i >= 0; --i)
        {
            pLevel->m_pChild = new xCTxtNest();
            pLevel = pLevel->m_pChild;
            pLevel->m_iBelow = i;
        }
        std::string const sText = Save(oNest);
        xCTxtNest oRead;
        EXPECT_EQ(Load(sText, oRead), iBelow < 30) << iBelow;
    }
}

TEST_F(xTextFormatTest, ObjectVectorAndFilesRoundTrip)
{
    xCTxtPart oA;
    oA.m_iValue = 1;
    xCTxtPart oB;
    oB.m_iValue = 2;
    xCGameObjectVectorSerializable oVector;
    // The vector does not own what it points to: these parts live on the stack, and the loaded
    // ones are destroyed by hand at the end.
    oVector.m_vpObjects.AddCopy(&oA);
    oVector.m_vpObjects.AddCopy(nullptr);
    oVector.m_vpObjects.AddCopy(&oB);

    // mkstemp writes the final name over the X characters, so this has to be a writable array. The
    // file it opens is closed at once because the saver opens it again by path.
    char acPath[] = "/tmp/xtextformat_XXXXXX";
    int const iFile = mkstemp(acPath);
    ASSERT_GE(iFile, 0);
    close(iFile);
    {
        // The block ends the saver's life before the file is read.
        xCTextSaver oSaver;
        ASSERT_TRUE(oSaver.Open(xCTStr<char>(acPath)));
        ASSERT_TRUE(oSaver.ProcessObjectAndPointers(oVector, "Object"));
    }
    xCGameObjectVectorSerializable oRead;
    ASSERT_TRUE(xISerializable::LoadContentFromFile(oRead, xCTStr<char>(acPath), false));
    // The file goes before the checks below, which may leave the test early.
    std::remove(acPath);
    ASSERT_EQ(oRead.m_vpObjects.GetCount(), 3u);
    // A null entry keeps its place, so the second part is still at index 2.
    EXPECT_EQ(oRead.m_vpObjects[1], nullptr);
    xCTxtPart* const pA = dynamic_cast<xCTxtPart*>(oRead.m_vpObjects[0]);
    xCTxtPart* const pB = dynamic_cast<xCTxtPart*>(oRead.m_vpObjects[2]);
    ASSERT_TRUE(pA && pB);
    EXPECT_EQ(pA->m_iValue, 1);
    EXPECT_EQ(pB->m_iValue, 2);
    DestroyLoaded(pA);
    DestroyLoaded(pB);
}

TEST_F(xTextFormatTest, UnreferencedObjectsOfADamagedFileAreFreed)
{
    // Two declared objects, no pointer to either: loading must not leak them.
    std::string const sText = Header() + c_szPartTable +
                              "*Objects=2\n*SingleObject0=C0\n*SingleObject1=C0\n"
                              "SingleObject0=C0\n{\ni|v=1\ni|w=1\n}\nSingleObject1=C0\n{\ni|v=1\ni|w=1\n}\n"
                              "Object=C0\n{\ni|v=2\ni|w=3\n}\n";
    xCTxtPart oPart;
    EXPECT_TRUE(Load(sText, oPart));
    EXPECT_EQ(oPart.m_iAdded, 3);
    // The brace in the search text selects the object's data, not its "*SingleObject1=C0"
    // declaration. The cut leaves object 0 read in full and object 1 declared but without data, so
    // the load fails with objects already created.
    std::string const sBroken = sText.substr(0, sText.find("SingleObject1=C0\n{"));
    EXPECT_FALSE(Load(sBroken, oPart));
}

TEST_F(xTextFormatTest, FloatsReadBackToTheSameBits)
{
    // The saver's nine digits identify every float; the reader must give the
    // value the engine's conversion gives, whichever path it takes.
    std::mt19937 oRandom(12345);
    // The fixed seed gives the same numbers in each run. The list starts with the hard cases: both
    // zeros, the largest float, the smallest normal one and the smallest of all, 1e-45.
    std::vector<float> vValues = {0.0f,   -0.0f,       0.1f, 1e-5f, 1e22f, 3.40282347e+38f, 1.17549435e-38f,
                                  1e-45f, 123456789.0f};
    while (vValues.size() < 100000)
    {
        // Random bits, not random values, spread the floats over all exponents; infinities and
        // NaNs are left out because they have no digits to compare.
        xUInt32 const uBits = oRandom();
        float fValue;
        std::memcpy(&fValue, &uBits, sizeof(fValue));
        if (std::isfinite(fValue))
            vValues.push_back(fValue);
    }
    xCMemoryTextStream oStream;
    oStream.PrintF("//XPROJECT x\n//V1.12\n//FLAGS=0\n");
    for (float fValue : vValues)
        oStream.PrintF("f|x=%.9g\n", double(fValue));
    // Hand-written forms on both sides of the short path's 15 digits and powers up to 22.
    char const* const aszForms[] = {"007.5", ".5", "5.", "-.25", "-0", "0.000000000000001", "0.0000000000000001",
                                    "123456789012345", "1234567890123456", "99999999999999.9e8", "1e22", "1e23",
                                    "1.5E-3", "2e-22", "2e-23", "+2", "1e-40", "4e38"};
    for (char const* szForm : aszForms)
        oStream.PrintF("f|x=%s\n", szForm);
    // The lines are read back strictly in the order written: the 100000 values, the forms, then
    // these three.
    oStream.PrintF("f|x=1.5e+\nf|x=12.5abc\nf|x=-nan\n");
    xCTextLoader oLoader;
    ASSERT_TRUE(oLoader.Open(oStream));
    for (float fValue : vValues)
    {
        float fRead = 0.0f;
        ASSERT_TRUE(oLoader.Serialize(fRead, "x"));
        // The bits are compared because == would take -0.0 for 0.0.
        ASSERT_EQ(std::memcmp(&fRead, &fValue, sizeof(float)), 0) << fValue << " read as " << fRead;
    }
    for (char const* szForm : aszForms)
    {
        bool bOk = false;
        // xStrToFloat sets the expected result, refusals included, so the loader may neither
        // accept nor reject a form on its own.
        float const fExpected = xStrToFloat(szForm, bOk);
        float fRead = 0.0f;
        EXPECT_EQ(oLoader.Serialize(fRead, "x"), bOk) << szForm;
        if (bOk)
        {
            EXPECT_EQ(std::memcmp(&fRead, &fExpected, sizeof(float)), 0) << szForm << " read as " << fRead;
        }
    }
    // Texts the short path leaves to the general conversion.
    float fRead = 0.0f;
    // An exponent without digits is dropped, so 1.5e+ gives 1.5, and 12.5abc gives the number
    // before the letters.
    EXPECT_TRUE(oLoader.Serialize(fRead, "x"));
    EXPECT_EQ(fRead, 1.5f);
    EXPECT_TRUE(oLoader.Serialize(fRead, "x"));
    EXPECT_EQ(fRead, 12.5f);
    EXPECT_TRUE(oLoader.Serialize(fRead, "x"));
    // A NaN is not equal to itself, so the usual comparison cannot be used here.
    EXPECT_TRUE(std::isnan(fRead));
}

TEST_F(xTextFormatTest, LineFunctions)
{
    xCMemoryTextStream oStream;
    oStream.PrintF("\t// c\n{\n\tkey=value=more\nnoequals\n");
    xUInt32 uCount = 99;
    char acBuffer[64];
    // The comment and the brace line are passed over. The value starts after the first "=", so the
    // second one belongs to it: "value=more" has 10 characters.
    char const* pValue = FileGetDataOnDataLine(oStream, &uCount, acBuffer, sizeof(acBuffer));
    ASSERT_NE(pValue, nullptr);
    EXPECT_STREQ(pValue, "value=more");
    EXPECT_EQ(uCount, 10u);
    // A line without "=" is still a data line, with an empty value and a count of 0.
    pValue = FileGetDataOnDataLine(oStream, &uCount, acBuffer, sizeof(acBuffer));
    EXPECT_STREQ(pValue, "");
    EXPECT_EQ(uCount, 0u);
    // At the end of the data the result is an empty text too, not null, so a caller cannot tell
    // the two apart by the pointer.
    pValue = FileGetDataOnDataLine(oStream, &uCount, acBuffer, sizeof(acBuffer));
    EXPECT_STREQ(pValue, "");
}

TEST_F(xTextFormatTest, CreateAndUnSerializeObjectOfAnOldFile)
{
    xCMemoryTextStream oStream;
    // Version 1.9 is needed here, since the call is a fatal stop for files with a class table. The
    // class text stands directly on the object's line, and its fields follow without braces.
    oStream.PrintF("//XPROJECT x\n//V1.9\n//FLAGS=0\nobj=xctxtpart(1.1);xISerializable(1.0);\ni|v=1\ni|w=2\n");
    xCTextLoader oLoader;
    ASSERT_TRUE(oLoader.Open(oStream));
    xISerializable* pObject = nullptr;
    // The class text names the class in other letter case: the check refuses it.
    EXPECT_FALSE(oLoader.CreateAndUnSerializeObject(pObject));

    xCMemoryTextStream oGood;
    oGood.PrintF("//XPROJECT x\n//V1.9\n//FLAGS=0\nobj=xCTxtPart(1.1);xISerializable(1.0);\ni|v=1\ni|w=2\n");
    xCTextLoader oGoodLoader;
    // The refused load has already consumed its stream, so the good text gets a stream and a
    // loader of its own.
    ASSERT_TRUE(oGoodLoader.Open(oGood));
    ASSERT_TRUE(oGoodLoader.CreateAndUnSerializeObject(pObject));
    xCTxtPart* const pPart = dynamic_cast<xCTxtPart*>(pObject);
    ASSERT_NE(pPart, nullptr);
    // The class text says version 1.1, so the second value is read as well.
    EXPECT_EQ(pPart->m_iAdded, 2);
    DestroyLoaded(pObject);
}

TEST_F(xTextFormatTest, CreateAndUnSerializeObjectIsAFatalStopWithAClassTable)
{
    // The block runs in a child process, and the text at the end must appear in what that process
    // prints to its error output.
    EXPECT_DEATH(
        {
            xCMemoryTextStream oStream;
            oStream.PrintF("//XPROJECT x\n//V1.12\n//FLAGS=0\nobj=xCTxtPart(1.1)\n");
            xCTextLoader oLoader;
            oLoader.Open(oStream);
            xISerializable* pObject = nullptr;
            oLoader.CreateAndUnSerializeObject(pObject);
        },
        "CreateAndUnSerializeObject");
}
} // namespace

namespace
{
// A stream that is no memory stream: the loader reads it through ReadLine.
class xCTxtPlainStream : public xIReadTextStream
{
public:
    // Only a reference is kept, so the inner stream has to outlive this one.
    explicit xCTxtPlainStream(xCMemoryTextStream& inner) : m_rInner(inner) {}
    xInt32 ReadLine(char* buffer, unsigned size) override { return m_rInner.ReadLine(buffer, size); }
    bool ReadHexValue(int& value) override { return m_rInner.ReadHexValue(value); }
    bool IsEof() override { return m_rInner.IsEof(); }

private:
    xCMemoryTextStream& m_rInner;
};

struct xSTxtOutcome
{
    bool m_bOk = false;
    std::string m_sError;
    // This stays empty when the load is refused.
    std::string m_sResaved;
};

xSTxtOutcome LoadThrough(std::string const& text, bool plain)
{
    xCMemoryTextStream oStream;
    // The length is passed so that a zero byte inside the text gets through; one of the cases
    // below has one.
    oStream.WriteLine(xCTStr<char>(text.data(), unsigned(text.size())));
    xCTxtPlainStream oPlain(oStream);
    xCTextLoader oLoader;
    xCTxtThing oMain;
    xSTxtOutcome oOutcome;
    // The cast gives both branches the type xIReadTextStream, so the loader gets the same static
    // type either way and can tell a memory stream only by looking at the object itself.
    oOutcome.m_bOk = oLoader.Open(plain ? static_cast<xIReadTextStream&>(oPlain) : oStream) &&
                     oLoader.ProcessObjectAndPointers(oMain, "Object");
    oOutcome.m_sError = oLoader.GetLastError().Sz();
    // Saving follows m_pOther, so it has to happen before that object is destroyed below.
    if (oOutcome.m_bOk)
        oOutcome.m_sResaved = Save(oMain);
    if (oMain.m_pOther != &oMain)
        DestroyLoaded(oMain.m_pOther);
    return oOutcome;
}
} // namespace

// Lines read in place from a memory stream give what any other stream gives:
// the same values, refusals and reasons, line numbers included.
TEST_F(xTextFormatTest, AMemoryStreamReadsAsAnyOtherStream)
{
    std::string const sGolden = c_szGolden;
    // The replacement is a std::string, since one case contains a zero byte that a plain character
    // pointer would cut off.
    auto const Replaced = [&](char const* from, std::string const& to)
    {
        std::string sText = sGolden;
        std::size_t const uAt = sText.find(from);
        EXPECT_NE(uAt, std::string::npos) << from;
        return uAt == std::string::npos ? sText : sText.replace(uAt, std::strlen(from), to);
    };
    auto const EveryLine = [&](std::string const& prefix, std::string const& end)
    {
        std::string sText;
        // The three header lines start at offsets 0, 23 and 31 and the class table at 41, so the
        // limit of 40 keeps the prefix off the header only.
        for (std::size_t uStart = 0, uEnd; (uEnd = sGolden.find('\n', uStart)) != std::string::npos; uStart = uEnd + 1)
            sText += (uStart < 40 ? "" : prefix) + sGolden.substr(uStart, uEnd - uStart) + end;
        return sText;
    };
    struct
    {
        char const* m_szWhat;
        std::string m_sText;
        bool m_bOk;
    } const aCases[] = {
        {"golden", sGolden, true},
        {"tabs before every line", EveryLine("\t\t", "\n"), true},
        {"carriage returns and blank runs", EveryLine("", "\r\n\r\n"), true},
        {"comments and braces", Replaced("i|m_iInt=-7\n", "// note\n\t}\n{x\na/\ni|m_iInt=-7\n"), true},
        {"a line of only tabs", Replaced("i|m_iInt=-7\n", "\t\t\ni|m_iInt=-7\n"), true},
        {"a zero ends a line", Replaced("i|m_iInt=-7\n", std::string("i|m_iInt=-7\0", 12)), true},
        {"the longest line", Replaced("s|m_sText=a\\\\b\\nc", "s|m_sText=" + std::string(64989, 'x')), true},
        {"one character longer", Replaced("s|m_sText=a\\\\b\\nc", "s|m_sText=" + std::string(64990, 'x')), false},
        {"a long line of tabs", Replaced("i|m_iInt=-7\n", std::string(65000, '\t') + "\ni|m_iInt=-7\n"), false},
        {"truncated", sGolden.substr(0, sGolden.find("m_pOther=&0")), false},
        {"not a number", Replaced("i|m_iInt=-7", "\ti|m_iInt=seven"), false},
    };
    // The limit shows in the long cases: "s|m_sText=" has 10 characters, so 64989 more make 64999,
    // which loads, and one more makes 65000, which does not. Tabs count towards it even though
    // they are skipped. In the zero byte case the 12 characters are the 11 of the line and the
    // zero that stands in for its line feed.
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szWhat);
        xSTxtOutcome const oMemory = LoadThrough(rCase.m_sText, false);
        xSTxtOutcome const oPlain = LoadThrough(rCase.m_sText, true);
        // The expected result is checked first, since two streams that fail alike would satisfy
        // the comparisons after it.
        EXPECT_EQ(oMemory.m_bOk, rCase.m_bOk);
        EXPECT_EQ(oMemory.m_bOk, oPlain.m_bOk);
        EXPECT_EQ(oMemory.m_sError, oPlain.m_sError);
        EXPECT_EQ(oMemory.m_sResaved, oPlain.m_sResaved);
    }
}
