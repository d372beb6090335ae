// Database mapping of reflected classes: one table per class ("class_" and
// the class id), one column per field whose value type has a storage access
// ("field_" and the member id), one row per object. xIDb is the interface a
// database back end implements; none is part of the engine.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Reflection/xSafePtr.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xCDbResultField;
class xCTypedPtr;
class xCVariant;
class xIDb;
class xIMetaClass;
class xIMetaField;
class xIMetaType;

struct xDbType
{
    enum EType : xUInt32
    {
        eInteger = 0,
        eReal = 1,
        eText = 2,
        eNone = 4,
    };
};

class xCDbColumnDesc
{
public:
    xCDbColumnDesc() = default;
    xCDbColumnDesc(xCTStr<char> const& name, xDbType::EType type) : m_sName(name), m_eType(type) {}
    bool operator==(xCDbColumnDesc const& other) const { return m_eType == other.m_eType && m_sName.Equals(other.m_sName); }

    xCTString<char> m_sName;
    xDbType::EType m_eType = xDbType::eNone;
};

// How one value type is stored: its column type, its SQL literal, and the
// reading of a result field.
class xIDbNativeTypeAccess
{
    xMETA_ABSTRACT_CLASS(xIDbNativeTypeAccess, xCNullClass, 5423);
    _xACCESS_INTERFACE()
    virtual ~xIDbNativeTypeAccess() = default;
    virtual xDbType::EType GetType() const = 0;
    virtual void AddFormatValue(void const* value, xCTString<char>& out) const = 0;
    // Into an owned variant.
    virtual void ReadValue(xCDbResultField const& field, xCVariant& value) const = 0;
};

// int, unsigned int, float and xCTString<char>.
template <class T, xDbType::EType type>
class xCTDbNativeTypeAccess : public xIDbNativeTypeAccess
{
public:
    xDbType::EType GetType() const override { return type; }
    void AddFormatValue(void const* value, xCTString<char>& out) const override;
    void ReadValue(xCDbResultField const& field, xCVariant& value) const override;
};

// The storage access of a type under an aspect (super classes searched), or null.
xIDbNativeTypeAccess const* xFindDbNativeTypeAccess(xIMetaType const& type);

// The texts of one row to insert: "a, b" and "1, 'x'".
class xCDbRowInput
{
public:
    void Clear();
    bool IsEmpty() const { return m_uCount == 0; }
    bool IsNotEmpty() const { return m_uCount != 0; }

    void AddValue(xCTStr<char> const& column, xCTStr<char> const& literal);
    void AddValue(xCTStr<char> const& column, void* value, xIDbNativeTypeAccess const& access);
    // The type must have a storage access; a value without one is not added.
    void AddValue(xCTStr<char> const& column, void* value, xIMetaType const& type);
    void AddValue(xCTStr<char> const& column, xCTypedPtr const& value);

    xCTString<char> const& GetColumns() const { return m_sColumns; }
    xCTString<char> const& GetValues() const { return m_sValues; }
    unsigned GetCount() const { return m_uCount; }

private:
    xCTString<char> m_sColumns;
    xCTString<char> m_sValues;
    unsigned m_uCount = 0;
};

// A result of the back end, shared by its copies; the last one releases it.
class xCDbResult
{
public:
    xCDbResult() = default;
    xCDbResult(xIDb& db, xCSafePtr const& statement, xCSafePtr const& context);
    xCDbResult(xCDbResult const& other);
    xCDbResult& operator=(xCDbResult const& other);
    ~xCDbResult() { _Release(); }

    bool Next();
    unsigned GetFieldsCount() const;
    xCDbResultField GetField(unsigned int column) const;

    xIDb* GetDb() const { return m_pDb; }
    xCSafePtr const& GetStatement() const { return m_oStatement; }
    xCSafePtr const& GetContext() const { return m_oContext; }
    void SetContext(xCSafePtr const& context) { m_oContext = context; }
    int GetRefCount() const { return m_piCount ? *m_piCount : 0; }

private:
    void _Share(xCDbResult const& other);
    void _Release();

    mutable int* m_piCount = nullptr;
    xIDb* m_pDb = nullptr;
    xCSafePtr m_oStatement;
    xCSafePtr m_oContext;
};

class xCDbResultField
{
public:
    xCDbResultField(xCDbResult const& result, unsigned int column) : m_pResult(&result), m_uColumn(column) {}

    xCDbResult const& GetResult() const { return *m_pResult; }
    unsigned GetColumn() const { return m_uColumn; }

    int GetInt() const;
    unsigned int GetUInt() const;
    long long GetInt64() const;
    float GetFloat() const;
    double GetDouble() const;
    xCTString<char> GetText() const;
    xCTBuffer<unsigned char const> GetBlob() const;

private:
    xCDbResult const* m_pResult;
    unsigned m_uColumn;
};

// A count shared by copies that do not count themselves.
class xCDbRefCount
{
public:
    xCDbRefCount() = default;
    xCDbRefCount(xCDbRefCount const& other) = default;
    xCDbRefCount& operator=(xCDbRefCount const& other) = default;

    void IncRef();
    // The new count; at zero the count is freed. 0 without a count.
    int DecRef();
    int const* GetCount() const { return m_piCount; }

private:
    int* m_piCount = nullptr;
};

class xCDbMetaClassTableDesc
{
public:
    xCDbMetaClassTableDesc() = default;
    explicit xCDbMetaClassTableDesc(xIMetaClass const& metaClass) { BuildFromClass(metaClass); }

    // The class's own fields, newest first, that have a storage access.
    void BuildFromClass(xIMetaClass const& metaClass);
    void Clear();

    static void FormatTableName(unsigned int classId, xCTString<char>& out);
    static void FormatColumnName(unsigned int memberId, xCTString<char>& out);
    // The number, or -1 when the text does not follow the pattern.
    static int ScanTableName(char const* text);
    static int ScanColumnName(char const* text);

    bool IsEmpty() const { return m_sTableName.IsEmpty(); }
    bool IsNotEmpty() const { return !m_sTableName.IsEmpty(); }

    void BuildRowInput(void const* object, xIMetaType const& type, xCDbRowInput& row) const;
    // The current row's fields, in column order, written through the fields' constraints.
    void ReadRowOutput(void* object, xIMetaType const& type, xCDbResult const& result) const;

    xCTString<char> const& GetTableName() const { return m_sTableName; }
    xCTVector<xCDbColumnDesc> const& GetColumns() const { return m_voColumns; }
    xCTVector<xIMetaField const*> const& GetFields() const { return m_vpFields; }
    xCTVector<xIDbNativeTypeAccess const*> const& GetAccesses() const { return m_vpAccesses; }

private:
    xCTString<char> m_sTableName;
    xCTVector<xCDbColumnDesc> m_voColumns;
    xCTVector<xIMetaField const*> m_vpFields;
    xCTVector<xIDbNativeTypeAccess const*> m_vpAccesses;
};

// A database. The back end implements the table, row and result operations.
class xIDb
{
public:
    xIDb() = default;
    xIDb(xIDb const&) = delete;
    xIDb& operator=(xIDb const&) = delete;
    virtual ~xIDb() = default;

    virtual bool IsOpen() const { return false; }
    virtual void Close() const {}
    virtual bool HasTable(xCTStr<char> const& table) = 0;
    virtual bool CreateTable(xCTStr<char> const& table, xCTBuffer<xCDbColumnDesc const> const& columns) = 0;
    virtual bool DropTable(xCTStr<char> const& table) = 0;
    // Removes the present columns that are not wanted, then adds the wanted
    // ones that are not present (a changed type is removed and added again).
    virtual bool UpdateTable(xCTStr<char> const& table, xCTBuffer<xCDbColumnDesc const> const& columns);
    virtual bool GetTableColumns(xCTStr<char> const& table, xCTVector<xCDbColumnDesc>& columns) = 0;
    virtual bool AddColumn(xCTStr<char> const& table, xCDbColumnDesc const& column) = 0;
    virtual bool RemoveColumn(xCTStr<char> const& table, xCDbColumnDesc const& column) = 0;
    virtual bool InsertRow(xCDbMetaClassTableDesc const& table, xCDbRowInput const& row) = 0;
    virtual xCDbResult SelectAllRows(xCDbMetaClassTableDesc const& table) = 0;
    virtual void BeginTransaction() {}
    virtual void CommitTransaction() {}
    virtual void RollbackTransaction() {}
    virtual xCTString<char> _GetDbTypeName(unsigned int) const { return xCTString<char>(); }
    virtual unsigned int _ScanDbTypeName(char const*) const { return xDbType::eNone; }
    virtual unsigned int _GetFieldsCount(xCDbResult const&) const { return 0; }
    virtual bool _StepNext(xCDbResult&) const { return false; }
    virtual void _ReleaseResult(xCDbResult&) const {}
    virtual int _GetInt(xCDbResultField const&) const { return 0; }
    virtual unsigned int _GetUInt(xCDbResultField const&) const { return 0; }
    virtual long long _GetInt64(xCDbResultField const&) const { return 0; }
    virtual float _GetFloat(xCDbResultField const&) const { return 0.0f; }
    virtual double _GetDouble(xCDbResultField const&) const { return 0.0; }
    virtual xCTString<char> _GetText(xCDbResultField const&) const { return xCTString<char>(); }
    virtual xCTBuffer<unsigned char const> _GetBlob(xCDbResultField const&) const { return xCTBuffer<unsigned char const>(); }

    bool CreateClassTable(xCDbMetaClassTableDesc const& table);
    bool UpdateClassTable(xCDbMetaClassTableDesc const& table);
    bool CreateOrUpdateTable(xCTStr<char> const& table, xCTBuffer<xCDbColumnDesc const> const& columns);
    bool CreateOrUpdateClassTable(xCDbMetaClassTableDesc const& table);
    xCDbResult SelectAllFromClassTable(xCDbMetaClassTableDesc const& table) { return SelectAllRows(table); }
    bool InsertRowInClassTable(xCDbMetaClassTableDesc const& table, void const* object, xIMetaType const& type);
    bool InsertRowInClassTable(xCDbMetaClassTableDesc const& table, xCTypedPtr const& object);
};

// Start-up (6000): the storage accesses of float, unsigned int, int and xCTString<char>.
void _xCreateNativeDbTypeAccesses(bool start);
