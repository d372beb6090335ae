// Database mapping: table and column names, the columns of a class, row
// literals, reading rows back into objects, and table updates, against the
// in-memory test database.
#include "Common/Basis/Documentation/xMetaDb.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Tests/Basis/Reflection/xFieldTestClasses.h"
#include "Tests/Basis/Documentation/xTestDb.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>

// Maps reflected classes to database tables and back, with xCTestDb as the database. This record
// has a field for each kind of column and one of a class type that gets none; the shape class has
// only the latter. The tests go from names, through columns and row literals, to a full round
// trip, and then cover table updates and the shared reference count. The expected names are the
// hexadecimal ids below written in decimal, so changing an id changes the strings in several
// tests.
class xCDbTestRecord
{
    xMETA_CLASS(xCDbTestRecord, xCNullClass, 0x0E120501);

public:
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        // A short id, so that its column name, field_0000017842, shows the zero padding. The other
        // ids already fill nine of the ten digits.
        xMETA_ATTRIBUTE(oClass, 17842, m_iLevel);
        xMETA_ATTRIBUTE(oClass, 0x0E120512, m_uCount);
        // The range also holds for values read from the database: the round trip test stores 3.5
        // and reads back 1.
        xMETA_ATTRIBUTE(oClass, 0x0E120513, m_fRatio).Clamp(0.0f, 1.0f);
        xMETA_ATTRIBUTE(oClass, 0x0E120514, m_sName);
        // A field of a class type. It has no storage access, so the table has four columns for
        // five fields.
        xMETA_ATTRIBUTE(oClass, 0x0E120515, m_oPoint);
    }

    int m_iLevel = 0;
    unsigned m_uCount = 0;
    float m_fRatio = 0.0f;
    xCTString<char> m_sName;
    xCTestPoint m_oPoint;
};

// Fields of class types only.
class xCDbTestShape
{
    xMETA_CLASS(xCDbTestShape, xCNullClass, 0x0E120502);

public:
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        // Both fields are of a class type, so this class has a table name but no columns.
        xMETA_ATTRIBUTE(oClass, 0x0E120521, m_oA);
        xMETA_ATTRIBUTE(oClass, 0x0E120522, m_oB);
    }

    xCTestPoint m_oA;
    xCTestPoint m_oB;
};

// Registration lets the tests reach the meta classes through xCTRegisterClass.
xREGISTER_CLASS(xCDbTestRecord);
xREGISTER_CLASS(xCDbTestShape);

namespace
{
std::string _Str(xCTStr<char> const& text)
{
    return std::string(text.Sz(), text.GetLength());
}

class xMetaDbTest : public ::testing::Test
{
protected:
    // Reflection is started once for the suite, before its first test, and not for each test.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    static xCMetaClass& RecordClass() { return *xCTRegisterClass<xCDbTestRecord>::MetaClass(); }
};
} // namespace

TEST_F(xMetaDbTest, NamesFollowTheTenDigitPattern)
{
    xCTString<char> sName;
    xCDbMetaClassTableDesc::FormatTableName(42, sName);
    EXPECT_EQ("class_0000000042", _Str(sName));
    EXPECT_EQ(42, xCDbMetaClassTableDesc::ScanTableName(sName.Sz()));
    sName = xCTStr<char>();
    xCDbMetaClassTableDesc::FormatColumnName(17842, sName);
    EXPECT_EQ("field_0000017842", _Str(sName));
    EXPECT_EQ(17842, xCDbMetaClassTableDesc::ScanColumnName(sName.Sz()));
    // A wrong prefix, a prefix without digits, an empty name and a column name: each gives -1 and
    // not an id.
    for (char const* szBad : {"table_0000000042", "class_", "", "field_0000000001"})
        EXPECT_EQ(-1, xCDbMetaClassTableDesc::ScanTableName(szBad)) << szBad;
    EXPECT_EQ(-1, xCDbMetaClassTableDesc::ScanTableName(nullptr));
}

TEST_F(xMetaDbTest, ColumnsForFieldsWithAStorageAccess)
{
    xCDbMetaClassTableDesc const oTable(RecordClass());
    EXPECT_TRUE(oTable.IsNotEmpty());
    // Asserted because the loop below reads four entries by index.
    ASSERT_EQ(4u, oTable.GetColumns().GetCount());
    struct SCase { char const* m_szName; xDbType::EType m_eType; };
    // The class's field list, newest first; the point has no column.
    SCase const aCases[] = {{"field_0236061972", xDbType::eText},
                            {"field_0236061971", xDbType::eReal},
                            {"field_0236061970", xDbType::eInteger},
                            {"field_0000017842", xDbType::eInteger}};
    // Columns and accesses run in parallel: entry i of one describes the same field as entry i of
    // the other. Signed and unsigned fields both map to the integer type.
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_EQ(aCases[i].m_szName, _Str(oTable.GetColumns()[i].m_sName));
        EXPECT_EQ(aCases[i].m_eType, oTable.GetColumns()[i].m_eType);
        EXPECT_EQ(aCases[i].m_eType, oTable.GetAccesses()[i]->GetType());
    }

    // The table name is the class id in decimal: 0x0E120502 is 236061954.
    xCDbMetaClassTableDesc oShapes(*xCTRegisterClass<xCDbTestShape>::MetaClass());
    EXPECT_EQ("class_0236061954", _Str(oShapes.GetTableName()));
    EXPECT_TRUE(oShapes.GetColumns().IsEmpty());
    oShapes.Clear();
    EXPECT_TRUE(oShapes.IsEmpty());
}

TEST_F(xMetaDbTest, RowInputTexts)
{
    xCDbRowInput oRow;
    EXPECT_TRUE(oRow.IsEmpty());
    oRow.AddValue("a", "1");
    oRow.AddValue("b", "'x'");
    EXPECT_EQ("a, b", _Str(oRow.GetColumns()));
    EXPECT_EQ("1, 'x'", _Str(oRow.GetValues()));
    EXPECT_EQ(2u, oRow.GetCount());

    xCDbTestRecord oRecord;
    oRecord.m_iLevel = -3;
    // Above 2147483647, the largest int, so the literal comes out right only if the value is
    // treated as unsigned.
    oRecord.m_uCount = 4000000000u;
    oRecord.m_fRatio = 0.5f;
    // The quote has to be doubled inside the SQL literal, giving 'it''s'.
    oRecord.m_sName = "it's";
    // Drops the two values added above, as the row input keeps collecting until it is cleared.
    oRow.Clear();
    xCDbMetaClassTableDesc const oTable(RecordClass());
    oTable.BuildRowInput(&oRecord, RecordClass(), oRow);
    EXPECT_EQ("field_0236061972, field_0236061971, field_0236061970, field_0000017842", _Str(oRow.GetColumns()));
    EXPECT_EQ("'it''s', 0.5, 4000000000, -3", _Str(oRow.GetValues()));

    oRow.Clear();
    // Pairs the address with its meta class, so the type of the value is known only at run time.
    xCTypedPtr const oTyped(&oRecord.m_iLevel, xTGetMetaClassOf<int>());
    oRow.AddValue("level", oTyped);
    // The point has no storage access, so neither its name nor a value is added and the two lists
    // stay equally long.
    oRow.AddValue("none", &oRecord.m_oPoint, *xTGetMetaClassOf<xCTestPoint>());
    EXPECT_EQ("level", _Str(oRow.GetColumns()));
    EXPECT_EQ("-3", _Str(oRow.GetValues()));
}

TEST_F(xMetaDbTest, ObjectsRoundTripThroughTheDatabase)
{
    xCTestDb oDb;
    xCDbMetaClassTableDesc const oTable(RecordClass());
    // Has to come before the insert, because the test database refuses rows for a table it does
    // not know.
    ASSERT_TRUE(oDb.CreateOrUpdateClassTable(oTable));
    xCDbTestRecord oRecord;
    oRecord.m_iLevel = 7;
    oRecord.m_uCount = 12;
    oRecord.m_fRatio = 0.25f;
    // Holds quotes and also a comma with a space, the separator of the value list, so both the
    // escaping and the splitting are put to the test.
    oRecord.m_sName = "a 'quoted', name";
    ASSERT_TRUE(oDb.InsertRowInClassTable(oTable, &oRecord, RecordClass()));
    // Out of the clamp's range in the database: clamped on the way in.
    oDb.m_oTables["class_0236061953"].m_vRows[0]["field_0236061971"] = "3.5";

    {
        // The inner block ends the life of both result handles before the release count is
        // checked.
        xCDbResult oResult = oDb.SelectAllFromClassTable(oTable);
        xCDbResult const oCopy = oResult;
        EXPECT_EQ(2, oResult.GetRefCount());
        EXPECT_EQ(4u, oResult.GetFieldsCount());
        // A result starts before its first row, so Next has to succeed before anything is read.
        ASSERT_TRUE(oResult.Next());
        xCDbTestRecord oRead;
        oTable.ReadRowOutput(&oRead, RecordClass(), oResult);
        EXPECT_EQ(7, oRead.m_iLevel);
        EXPECT_EQ(12u, oRead.m_uCount);
        EXPECT_EQ(1.0f, oRead.m_fRatio);
        EXPECT_EQ("a 'quoted', name", _Str(oRead.m_sName));
        EXPECT_FALSE(oResult.Next());
    }
    // Two handles shared one result, yet it was released once, when the last of them went.
    EXPECT_EQ(1, oDb.m_iReleased);
    // Only table creation and column changes are logged, so the insert and the select leave no
    // entry.
    EXPECT_EQ((std::vector<std::string>{"create class_0236061953"}), oDb.m_vLog);
}

TEST_F(xMetaDbTest, UpdateRemovesChangedColumnsThenAddsWanted)
{
    xCTestDb oDb;
    // From old to new, level changes its type, gone disappears, new appears, and keep only moves.
    xCDbColumnDesc const aOld[] = {{"keep", xDbType::eText}, {"level", xDbType::eInteger}, {"gone", xDbType::eReal}};
    xCDbColumnDesc const aNew[] = {{"level", xDbType::eReal}, {"keep", xDbType::eText}, {"new", xDbType::eInteger}};
    ASSERT_TRUE(oDb.CreateOrUpdateTable("t", xCTBuffer<xCDbColumnDesc const>(aOld, 3)));
    ASSERT_TRUE(oDb.CreateOrUpdateTable("t", xCTBuffer<xCDbColumnDesc const>(aNew, 3)));
    // The number after each name is the column type, 0 for integer and 1 for real. A changed type
    // shows as a removal with the old type and an addition with the new one: level goes from 0 to
    // 1. The moved column causes no change, since order does not count.
    EXPECT_EQ((std::vector<std::string>{"create t", "remove level 0", "remove gone 1", "add level 1", "add new 0"}),
              oDb.m_vLog);
    // UpdateTable fails for a table that does not exist, where CreateOrUpdateTable would create
    // it.
    EXPECT_FALSE(oDb.UpdateTable("missing", xCTBuffer<xCDbColumnDesc const>(aNew, 3)));
}

TEST(xDbRefCount, SharesWithoutCounting)
{
    xCDbRefCount oCount;
    // Without a prior IncRef the result is 0 and not a negative count.
    EXPECT_EQ(0, oCount.DecRef());
    oCount.IncRef();
    oCount.IncRef();
    // The copy points at the same counter and does not raise it: after two IncRef calls it still
    // stands at 2, so one DecRef through each object brings it to 0.
    xCDbRefCount oShared(oCount);
    EXPECT_EQ(oCount.GetCount(), oShared.GetCount());
    EXPECT_EQ(1, oShared.DecRef());
    EXPECT_EQ(0, oCount.DecRef());
    // Once the count reaches 0 the object that dropped it no longer holds a counter.
    EXPECT_EQ(nullptr, oCount.GetCount());
}
