// The GLSL preprocessor on in-memory files: what reaches the GL compiler, the
// error lines, and which files fail.
#include "Common/Gl/xGlslPreprocessor.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestShaderFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
// Runs shader sources held in memory through xCSourcePreprocessor and checks three results
// together: success, the text that comes out and the error text. Run stores its source under the
// name main, calls the preprocessor and leaves the results in members, which the tests read
// straight afterwards. The tables reuse one preprocessor object for their rows, so a row also
// shows that nothing is left over from the one before. One test reads real files instead.
class xGlslPreprocessorTest : public ::testing::Test
{
protected:
    // Runs "main" with the folders "" and "lib/".
    bool Run(std::string const& source, std::vector<char const*> defines = {}, bool handleConditions = true)
    {
        m_oFiles["main"] = source;
        m_oPre.SetIncludeLoader(m_oShaders.GetLoader());
        // The list is handed over as a bare pointer and ends at this null. The vector is a copy,
        // so the caller's row does not grow.
        defines.push_back(nullptr);
        // Listed in search order: sub/deep.h is not found under the empty folder and is then found
        // as lib/sub/deep.h.
        xCTString<char> const aFolders[] = {xCTString<char>(), xCTString<char>("lib/")};
        xCTString<char> sOut;
        bool const bOk = m_oPre.OpenShaderFile("main", sOut, xCTBuffer<xCTString<char> const>(aFolders, 2),
                                               defines.data(), handleConditions);
        // Copied on failure too, since the tests also pin what was put out before the error.
        m_sOut.assign(sOut.Sz(), sOut.GetLength());
        m_sErrors.assign(m_oPre.GetErrors().Sz(), m_oPre.GetErrors().GetLength());
        return bOk;
    }

    xCTestShaderFiles m_oShaders;
    // Refers to the map inside m_oShaders, whose loader serves the includes, so a file added here
    // is visible to the preprocessor at the next run.
    std::map<std::string, std::string>& m_oFiles = m_oShaders.m_oFiles;
    xCSourcePreprocessor m_oPre;
    std::string m_sOut;
    std::string m_sErrors;
};

// One source with its expected results. A failing row still gives m_sOut, and m_sErrors may be
// empty although m_bOk is false: a missing include or an overlong line fails without a message.
struct xSSourceCase
{
    char const* m_szWhat;
    std::string m_sSource;
    std::vector<char const*> m_vDefines;
    bool m_bHandleConditions;
    std::string m_sOut;
    bool m_bOk;
    std::string m_sErrors;
};
} // namespace

TEST_F(xGlslPreprocessorTest, SourcesExpandAsTheGoldenTableSays)
{
    m_oFiles["inc.h"] = "x;\n";
    m_oFiles["lib/sub/deep.h"] = "deep;\n";
    m_oFiles["defs.h"] = "#define Q 3\n";
    m_oFiles["self.h"] = "#include \"self.h\"\n";
    // The longest line that is accepted. One more x makes 8195 characters, and that row fails with
    // just the line before it put out.
    std::string const sLong(8194, 'x');
    // A condition error does not stop the reading at once. In the row with an error before an
    // include, #if A - 1 logs two errors, inc.h still puts out its x; and then the include fails
    // and ends the file, so the last line is missing. Without an include the rest still comes out,
    // as z does after the error in an inactive branch.
    xSSourceCase const aCases[] = {
        {"empty file", "", {}, true, "", true, ""},
        {"only blanks, comments, indentation", "\n   \n// c\n\t  // d\n\t\n", {}, true, "", true, ""},
        {"indentation and comment go, the space before it stays", "    x = 1; // note\n", {}, true, "x = 1; \n", true,
         ""},
        {"block comments pass", "/* a */\n", {}, true, "/* a */\n", true, ""},
        {"no line joining", "#define A 1 \\\n+ 2\n", {}, true, "#define A 1 \\\n+ 2\n", true, ""},
        {"spaces after #", "#  version 100\n", {}, true, "#version 100\n", true, ""},
        {"carriage returns", "a\r\nb\r\n", {}, true, "a\nb\n", true, ""},
        {"include in place", "#include \"inc.h\"\ny;\n", {}, true, "x;\ny;\n", true, ""},
        {"include found in a later folder, backslashes turned", "#include \"sub\\deep.h\" // c\n", {}, true,
         "deep;\n", true, ""},
        {"two spaces after include", "#include  \"inc.h\"\ny;\n", {}, true, "", false, ""},
        {"missing include", "a\n#include \"none.h\"\nb\n", {}, true, "a\n", false, ""},
        {"include in inactive code is dropped", "#if 0\n#include \"none.h\"\n#endif\n", {}, true, "", true, ""},
        {"definitions of an include stay", "#include \"defs.h\"\n#if Q == 3\nyes\n#endif\n", {}, true,
         "#define Q 3\nyes\n", true, ""},
        {"an error before an include fails it and stops the file", "#if A - 1\n#endif\n#include \"inc.h\"\nafter\n",
         {}, true, "x;\n", false,
         "Error : Value cannot contain * / - ( ) at A - 1\nError : #if does not references a value at A - 1\n"},
        {"nested blocks in an inactive branch", "#if 0\n#if 1\na\n#else\nb\n#endif\nc\n#endif\nd\n", {}, true, "d\n",
         true, ""},
        {"else-if chain keeps the middle branch", "#if 0\na\n#elif 1\nb\n#else\nc\n#endif\nd\n", {}, true, "b\nd\n",
         true, ""},
        {"else-if chain keeps the first branch", "#if 1\na\n#elif 1\nb\n#elif 1\nc\n#else\nd\n#endif\ne\n", {}, true,
         "a\ne\n", true, ""},
        {"else-if chain falls to else", "#if 0\na\n#elif 0\nb\n#elif 0\nc\n#else\nd\n#endif\ne\n", {}, true, "d\ne\n",
         true, ""},
        {"condition error in an inactive branch", "#if 0\n#if defined(X)\n#endif\n#endif\nz\n", {}, true, "z\n",
         false, "Error : #if does not handle defined() function at defined(X)\n"},
        {"ifdef and ifndef", "#ifdef S\na\n#endif\n#ifndef S\nb\n#endif\n#ifdef T\nc\n#endif\n", {"-DS"}, true,
         "a\n", true, ""},
        {"ifdef name before a comment", "#ifdef S // soft\na\n#endif\n", {"-DS"}, true, "a\n", true, ""},
        {"undef is not emitted and forgets", "#define X 1\n#undef X\n#ifdef X\na\n#endif\n", {}, true,
         "#define X 1\n", true, ""},
        {"code define replaces the value", "#define X 1\n#define X 2\n#if X == 2\na\n#endif\n", {}, true,
         "#define X 1\n#define X 2\na\n", true, ""},
        {"a define with parameters is not recorded", "#define F(a) a\n#ifdef F\na\n#endif\n", {}, true,
         "#define F(a) a\n", true, ""},
        {"arguments other than -D are ignored", "#ifdef QUALITY\na\n#endif\n", {"QUALITY=2", "-I."}, true, "", true,
         ""},
        {"conditions off: directives stay", "#ifdef X\n#  define Y 1\n#endif\nz\n", {}, false,
         "#ifdef X\n#define Y 1\n#endif\nz\n", true, ""},
        {"unknown directives pass in active code only", "#extension GL_OES : enable\n#if 0\n#pragma x\n#endif\n", {},
         true, "#extension GL_OES : enable\n", true, ""},
        {"8194 characters are read", sLong + "\n", {}, true, sLong + "\n", true, ""},
        {"8195 characters fail", "a\n" + sLong + "x\nb\n", {}, true, "a\n", false, ""},
        {"byte-order mark before #", "\xEF\xBB\xBF#version 100\n", {}, true, "", false, ""},
        {"byte-order mark before code", "\xEF\xBB\xBFx;\n", {}, true, "\xEF\xBB\xBFx;\n", true, ""},
        // The forms that are not guarded by the line rules.
        {"else without if", "#else\na\n", {}, true, "a\n", false, "Error : #else without #if at else\n"},
        {"else-if without if", "#elif 1\na\n", {}, true, "a\n", false, "Error : #elif without #if at elif 1\n"},
        {"end without if", "#endif\na\n", {}, true, "a\n", false, "Error : #endif without #if at endif\n"},
        {"a bare include", "#include \na\n", {}, true, "", false,
         "Error : #include without a file name at include \n"},
        {"a file that includes itself", "#include \"self.h\"\n", {}, true, "", false,
         "Error : #include of a file that is being read at self.h\n"},
    };
    for (xSSourceCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szWhat);
        EXPECT_EQ(Run(oCase.m_sSource, oCase.m_vDefines, oCase.m_bHandleConditions), oCase.m_bOk);
        EXPECT_EQ(m_sOut, oCase.m_sOut);
        EXPECT_EQ(m_sErrors, oCase.m_sErrors);
    }
}

// Each condition decides between two lines of output, so a wrong verdict shows as the other word.
// A sum is worked out before comparing: with A=1 and B=2, A+B gives 3, which equals 3 and is
// greater than 2. N has an empty value and so equals the nothing to the right of its ==.
TEST_F(xGlslPreprocessorTest, ConditionsCompareTextsAndIntegers)
{
    struct xSCase
    {
        char const* m_szCondition;
        bool m_bKept;
        std::string m_sErrors;
    };
    // Defined: QUALITY=2, A=1, B=2, N (no value).
    xSCase const aCases[] = {
        {"QUALITY == 2", true, ""},
        {"QUALITY == 02", false, ""},   // text comparison
        {"QUALITY >= 2", true, ""},     // integer comparison
        {"QUALITY < 3", true, ""},
        {"QUALITY > 2", false, ""},
        {"QUALITY != 2", false, ""},
        {"QUALITY <= 2 ", true, ""},    // a trailing space does not hide the value
        {"QUALITY", false, "Error : Use #ifdef instead of #if for defines at QUALITY\n"},
        {"UNKNOWN", false, ""},
        {"UNKNOWN == UNKNOWN", true, ""}, // undefined names are their own text
        {"1", true, ""},
        {"0", false, ""},
        {"A+B > 2", true, ""},
        {"A+B == 3", true, ""},
        {"A + B == 3", false, ""}, // 'A ' and ' B' are not names
        {"A == 1 && B == 2", true, ""},
        {"A == 1 && B == 3", false, ""},
        {"A == 2 || B == 2", true, ""},
        {"A == 2 || B == 3 && A == 1", false, ""},
        {"A == 1 || B == 3 && A == 1", true, ""},
        {"N == ", true, ""},
        {"A - 1", false,
         "Error : Value cannot contain * / - ( ) at A - 1\nError : #if does not references a value at A - 1\n"},
        {"A == -1", false, "Error : Value cannot contain * / - ( ) at -1\n"},
        {"defined(A)", false, "Error : #if does not handle defined() function at defined(A)\n"},
        {"A)", false, "Error : #if does not handle parenthesis at A)\n"},
    };
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szCondition);
        // The #else matters for the rows with errors: a condition that cannot be evaluated counts
        // as false, so "no" comes out together with the error.
        bool const bOk = Run(std::string("#if ") + oCase.m_szCondition + "\nyes\n#else\nno\n#endif\n",
                             {"-DQUALITY=2", "-DA=1", "-DB=2", "-DN"});
        EXPECT_EQ(bOk, oCase.m_sErrors.empty());
        EXPECT_EQ(m_sOut, oCase.m_bKept ? "yes\n" : "no\n");
        EXPECT_EQ(m_sErrors, oCase.m_sErrors);
    }
}

// The file main counts as the first level. With 31 chain files the deepest, f30, is level 32 and
// is still read; with 40 files f31 would be level 33 and is refused.
TEST_F(xGlslPreprocessorTest, IncludesNestAtMostThirtyTwoDeep)
{
    // f0 includes f1 ... each file adds its own line after the include.
    auto const MakeChain = [this](int count) {
        for (int i = 0; i < count; ++i)
            m_oFiles["f" + std::to_string(i)] =
                (i + 1 < count ? "#include \"f" + std::to_string(i + 1) + "\"\n" : "") + "l" + std::to_string(i) + "\n";
    };
    MakeChain(31);
    EXPECT_TRUE(Run("#include \"f0\"\n"));
    // The include stands before each file's own line, so the deepest file comes out first. Two
    // lines of four characters make the 8.
    EXPECT_EQ(m_sOut.substr(0, 8), "l30\nl29\n");
    m_oFiles.clear();
    MakeChain(40);
    EXPECT_FALSE(Run("#include \"f0\"\n"));
    EXPECT_EQ(m_sErrors, "Error : #include nested too deep at f31\n");
    EXPECT_EQ(m_sOut, "");
}

TEST_F(xGlslPreprocessorTest, EachFileStartsAfresh)
{
    m_oFiles["defs.h"] = "#define Q 3\n";
    // This run fails after Q was recorded and with conditionals still open. If either carried
    // over, the next run would put out q or end in an error.
    EXPECT_FALSE(Run("#include \"defs.h\"\n#if 0\n#else\n#if Q\n"));
    EXPECT_TRUE(Run("#ifdef Q\nq\n#endif\nx\n"));
    EXPECT_EQ(m_sOut, "x\n");
    EXPECT_EQ(m_sErrors, "");
    xCTString<char> sValue;
    EXPECT_FALSE(m_oPre.FindDefine("Q", sValue));
}

TEST_F(xGlslPreprocessorTest, DefinitionsKeepTheirValueTexts)
{
    // An argument is split at its first =, so V gets x=y. For W the blanks around the value go
    // while the one inside stays. ASSERT ends the test here, as the lookups below mean nothing
    // after a failed run.
    ASSERT_TRUE(Run("#define  W  a b\t \n#define E\n", {"-DV=x=y", "-DV=z"}));
    struct xSCase
    {
        char const* m_szName;
        char const* m_szValue;
    };
    // The first of two argument definitions is found; a code value loses its edges.
    xSCase const aCases[] = {{"V", "x=y"}, {"W", "a b"}, {"E", ""}};
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szName);
        // Starts with a value that no row expects, so E shows that an empty value is really
        // written and not just left alone.
        xCTString<char> sValue("unset");
        ASSERT_TRUE(m_oPre.FindDefine(oCase.m_szName, sValue));
        EXPECT_STREQ(sValue.Sz(), oCase.m_szValue);
    }
}

using xGlslPreprocessorFileTest = xCTestFolder;

// Uses the overload without a folder list, on real files. The include has to come from the folder
// of the opened file, not from the one above, where a second inc.h with other text lies.
TEST_F(xGlslPreprocessorFileTest, ShortFormReadsDeviceFilesBesideThePath)
{
    std::filesystem::create_directories(Path("shaders"));
    MakeFile("shaders/main.px", "#include \"inc.h\"\r\n  y; // after\r\n");
    MakeFile("shaders/inc.h", "x;\n");
    MakeFile("inc.h", "wrong;\n");
    xCSourcePreprocessor oPre;
    // Output is appended, not replaced, so this text has to survive at the front.
    xCTString<char> sOut("kept\n");
    char const* const aszDefines[] = {nullptr};
    EXPECT_TRUE(oPre.OpenShaderFile(xCTStr<char>(Path("shaders/main.px").c_str()), sOut, aszDefines, true));
    EXPECT_STREQ(sOut.Sz(), "kept\nx;\ny; \n");
    EXPECT_FALSE(oPre.OpenShaderFile(xCTStr<char>(Path("shaders/none.px").c_str()), sOut, nullptr, true));
}

// Sources that would flood the GL compiler or never finish: each is refused
// with its error, and the output stops where the error was found.
TEST_F(xGlslPreprocessorTest, FloodingSourcesAreRefused)
{
    // M0 is M1 M1, M1 is M2 M2, ...: the last use doubles count times.
    auto const Doubling = [](int count, char const* use) {
        // A count of 40 defines M0 to M39, and the last of them ends in M40, which has no
        // definition. M0 thus stands for 2^40 names, from a source of 40 short lines.
        std::string sSource;
        for (int i = 0; i < count; ++i)
            sSource += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + " M" + std::to_string(i + 1) +
                       "\n";
        return sSource + use;
    };
    // F0 doubles its argument, F1 applies F0 twice, ...: F5 multiplies 2^32 times.
    std::string sCalls = "#define F0(x) x x\n";
    // Applying a macro twice squares its factor: F0 gives 2 copies, F1 4, F2 16, F3 256, F4 65,536
    // and F5 2^32.
    for (int i = 1; i < 6; ++i)
        sCalls += "#define F" + std::to_string(i) + "(x) F" + std::to_string(i - 1) + "(F" + std::to_string(i - 1) +
                  "(x))\n";
    // I0 is the identity and each next one applies the one below twice: the
    // text never grows, the work doubles per level.
    std::string sIdentity = "#define I0(x) x\n";
    // I1 uses I0 twice, I2 four times and I27 2^27 times. The row expects the length error even
    // so, which a limit on the final text alone would not give.
    for (int i = 1; i < 28; ++i)
        sIdentity += "#define I" + std::to_string(i) + "(x) I" + std::to_string(i - 1) + "(I" +
                     std::to_string(i - 1) + "(x))\n";
    std::string sNested = "y = ";
    for (int i = 0; i < 30; ++i)
        sNested += "D(";
    sNested += "q, r";
    for (int i = 0; i < 30; ++i)
        sNested += ", r)";
    // Each name stands for just one other, so the text does not multiply. It is the depth limit
    // that has to stop this, at C64, the 65th name.
    std::string sChain;
    for (int i = 0; i < 100; ++i)
        sChain += "#define C" + std::to_string(i) + " C" + std::to_string(i + 1) + "\n";
    std::string sDeepIf;
    for (int i = 0; i < 100000; ++i)
        sDeepIf += "#if 1\n";
    std::string sDeepElse = "#if 0\n#else\n";
    for (int i = 0; i < 2000; ++i)
        sDeepElse += "#ifndef X\n";
    // Every file includes the next twice: 2^30 long lines without a macro.
    for (int i = 0; i < 30; ++i)
        m_oFiles["d" + std::to_string(i)] = "#include \"d" + std::to_string(i + 1) + "\"\n#include \"d" +
                                            std::to_string(i + 1) + "\"\n";
    // At 4002 characters it is well under the 8194 allowed in a line. The files d0 to d30 and main
    // make 32 levels, the most that is allowed, so the nesting error does not get in first and the
    // length limit has to stop the 2^30 copies.
    std::string const sLongLine = "x" + std::string(4000, ' ') + ";";
    m_oFiles["d30"] = sLongLine + "\n";
    struct xSCase
    {
        char const* m_szWhat;
        std::string m_sSource;
        std::vector<char const*> m_vDefines;
        std::string m_sErrors;
    };
    // An error quotes the line at which the limit was hit: for the call spread over three lines
    // that is the one where its arguments end. Definitions from the arguments count as well: 24
    // names double and Z has 10 characters, so y = A; would grow to more than 167 million.
    xSCase const aCases[] = {
        {"macros that double 40 times", Doubling(40, "y = M0;\n"), {}, "Error : expanded source too long at y = M0;\n"},
        {"a doubling that is not used is harmless but its use is not", Doubling(40, "y;\n#undef M39\nM0;\n"), {},
         "Error : expanded source too long at M0;\n"},
        {"doubling through the argument definitions", "y = A;\n",
         {"-DA=B B", "-DB=C C", "-DC=D D", "-DD=E E", "-DE=F F", "-DF=G G", "-DG=H H", "-DH=I I", "-DI=J J",
          "-DJ=K K", "-DK=L L", "-DL=M M", "-DM=N N", "-DN=O O", "-DO=P P", "-DP=Q Q", "-DQ=R R", "-DR=S S",
          "-DS=T T", "-DT=U U", "-DU=V V", "-DV=W W", "-DW=Y Y", "-DY=Z Z", "-DZ=0123456789"},
         "Error : expanded source too long at y = A;\n"},
        {"a chain of 100 macros", sChain + "C0;\n", {}, "Error : macros nested too deep at C64\n"},
        {"macros with parameters that multiply", sCalls + "y = F5(a);\n", {},
         "Error : expanded source too long at y = F5(a);\n"},
        {"a call whose arguments run on past its line", sCalls + "y = F5(\n  a\n);\n", {},
         "Error : expanded source too long at );\n"},
        {"a name that expands to a call", sCalls + "#define G F5\ny = G(a);\n", {},
         "Error : expanded source too long at y = G(a);\n"},
        {"a name that expands to a call, its arguments on the next line", sCalls + "#define G x F5\ny = G\n(a);\n",
         {}, "Error : expanded source too long at (a);\n"},
        {"identities applied 2^27 times", sIdentity + "y = I27(a);\n", {},
         "Error : expanded source too long at y = I27(a);\n"},
        {"calls nested 30 deep on one line", "#define D(a, b) a b a b\n" + sNested + ";\n", {},
         "Error : expanded source too long at " + sNested + ";\n"},
        {"includes that double 30 times", "#include \"d0\"\n", {},
         "Error : expanded source too long at " + sLongLine + "\n"},
        {"100,000 nested #if", sDeepIf + "x\n", {}, "Error : #if nested too deep at if 1\n"},
        {"2,000 nested #ifndef under an #else", sDeepElse + "x\n", {}, "Error : #if nested too deep at ifndef X\n"},
    };
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szWhat);
        EXPECT_FALSE(Run(oCase.m_sSource, oCase.m_vDefines));
        EXPECT_EQ(m_sErrors, oCase.m_sErrors);
        // The exact output is not fixed here, just that it stays within the limit that the
        // preprocessor declares.
        EXPECT_LE(m_sOut.size(), std::size_t(xCSourcePreprocessor::c_uMaxExpandedLength));
    }
}

TEST_F(xGlslPreprocessorTest, ExpansionsAndNestingWithinTheLimitsPass)
{
    // 2^16 uses of "x" and a name that expands inside itself stay well inside.
    std::string sSource = "#define A A + 1\n";
    for (int i = 0; i < 16; ++i)
        sSource += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + " M" + std::to_string(i + 1) + "\n";
    sSource += "#define M16 x\ny = M0 + A;\n";
    // Macros with parameters, also when a name is left without arguments.
    sSource += "#define MUL(a, b) ((a) * (b))\n#define TWICE(v) MUL(v, 2.0) + MUL(v, 2.0)\n"
               "c = TWICE(MUL(M1, TWICE(w)));\nd = MUL;\nf = MUL(2.0,\nTWICE(w));\ne = MUL(unclosed;\n";
    // One level fewer than allowed, so that the #if 1 below takes the last one. X has no
    // definition, so the blocks are active and z; comes out.
    for (unsigned i = 0; i + 1 < xCSourcePreprocessor::c_uMaxIfDepth; ++i)
        sSource += "#ifndef X\n";
    sSource += "#if 1\nz;\n";
    for (unsigned i = 0; i < xCSourcePreprocessor::c_uMaxIfDepth; ++i)
        sSource += "#endif\n";
    EXPECT_TRUE(Run(sSource));
    EXPECT_EQ(m_sErrors, "");
    // The calls come out as written: expansion is measured against the limits but not put into the
    // output. A macro name without arguments and a call that does not close are no error. The size
    // check in the message keeps the subtraction from wrapping below zero.
    EXPECT_TRUE(m_sOut.ends_with("c = TWICE(MUL(M1, TWICE(w)));\nd = MUL;\nf = MUL(2.0,\nTWICE(w));\ne = "
                                 "MUL(unclosed;\nz;\n"))
        << m_sOut.substr(m_sOut.size() > 200 ? m_sOut.size() - 200 : 0);
}

TEST_F(xGlslPreprocessorTest, AnOpenConditionalAtTheEndNamesWhereItBegan)
{
    m_oFiles["lib/open.h"] = "a;\n\n#ifdef X\n";
    m_oFiles["closed.h"] = "#if 1\n#endif\n";
    struct xSCase
    {
        char const* m_szWhat;
        std::string m_sSource;
        std::string m_sErrors;
    };
    xSCase const aCases[] = {
        {"the first of three", "x;\n#if 1\n#if 0\n#endif\n#ifdef Y\n", "Error : #if without #endif at main, line 2\n"},
        {"an else-if chain", "#if 0\n#elif 1\n", "Error : #if without #endif at main, line 1\n"},
        {"opened in an include", "#include \"closed.h\"\n#include \"open.h\"\n",
         "Error : #if without #endif at lib/open.h, line 3\n"},
    };
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szWhat);
        EXPECT_FALSE(Run(oCase.m_sSource));
        EXPECT_EQ(m_sErrors, oCase.m_sErrors);
    }
    // Conditions left to GL are not checked here.
    EXPECT_TRUE(Run("#if 1\n", {}, false));
}
