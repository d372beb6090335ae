// Database mapping of reflected classes.
#include "Common/Basis/Documentation/xMetaDb.h"

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Strings/xStringFormat.h"

// Maps reflected classes to database tables by attaching a storage access to each supported value
// type and looking it up for every field. The accesses are attached at start-up; a table
// description built after that turns objects into row texts and result rows back into objects. It
// keeps columns, fields and accesses in parallel, so one index serves all three. xIDb builds its
// class-table calls on the virtual operations of a back end, and copies of a result share a count
// whose last holder tells the back end to release it.
xREGISTER_CLASS(xIDbNativeTypeAccess);

namespace
{
// Constructing this object hands the function to the kernel; no code in this file calls it
// directly.
xCGlobalFunction s_oCreateDbTypeAccesses(&_xCreateNativeDbTypeAccesses,
                                         xSGlobalFunctionPriority::eReflectionSpecificAccess,
                                         "_xCreateNativeDbTypeAccesses");

template <class T, xDbType::EType type>
void AddAccess()
{
    xCMetaClass* const pClass = xTGetMetaClassOf<T>();
    // A type whose meta class is not built gets no access, so fields of that type get no column
    // later.
    if (!_xIsMetaClassBuilt(pClass))
        return;
    pClass->AddMetaAdapter(*new xCTMetaAdapterImpl<xIDbNativeTypeAccess, xCTDbNativeTypeAccess<T, type>>(), nullptr, 0,
                           xCTStr<char>());
}

// A null text gives -1 before any scan. With the pattern of ScanTableName, "class_0000005423"
// converts one number and gives 5423.
int _xScanName(char const* text, char const* pattern)
{
    int iNumber = 0;
    return text && xStrScan(text, pattern, &iNumber) == 1 ? iNumber : -1;
}

// Name and type must both match, so a column whose type has changed counts as absent and
// UpdateTable replaces it.
bool _xHasEqual(xCTBuffer<xCDbColumnDesc const> const& columns, xCDbColumnDesc const& column)
{
    for (unsigned i = 0; i < columns.GetCount(); ++i)
        if (columns[i] == column)
            return true;
    return false;
}
} // namespace

// Appends to out and trusts the caller that value points to a T, since the pointer carries no
// type.
template <class T, xDbType::EType type>
void xCTDbNativeTypeAccess<T, type>::AddFormatValue(void const* value, xCTString<char>& out) const
{
    T const& rValue = *static_cast<T const*>(value);
    if constexpr (std::is_same_v<T, xCTString<char>>)
    {
        out.AddChar('\'');
        for (unsigned i = 0; i < rValue.GetLength(); ++i)
        {
            // A quote inside the text is doubled so that it does not end the SQL literal: O'Neil
            // becomes 'O''Neil'.
            if (rValue[i] == '\'')
                out.AddChar('\'');
            out.AddChar(rValue[i]);
        }
        out.AddChar('\'');
    }
    else
        xStringBlindFormat(out, "{0}", rValue);
}

// The last branch takes every other T as text, so a further numeric type needs a branch of its own
// here.
template <class T, xDbType::EType type>
void xCTDbNativeTypeAccess<T, type>::ReadValue(xCDbResultField const& field, xCVariant& value) const
{
    if constexpr (std::is_same_v<T, int>)
        value.ConstructCopy(field.GetInt());
    else if constexpr (std::is_same_v<T, unsigned int>)
        value.ConstructCopy(field.GetUInt());
    else if constexpr (std::is_same_v<T, float>)
        value.ConstructCopy(field.GetFloat());
    else
        value.ConstructCopy(field.GetText());
}

// The member bodies live in this file, so other files can link only against the types instantiated
// here. A new type needs a line here and an AddAccess call at start-up.
template class xCTDbNativeTypeAccess<int, xDbType::eInteger>;
template class xCTDbNativeTypeAccess<unsigned int, xDbType::eInteger>;
template class xCTDbNativeTypeAccess<float, xDbType::eReal>;
template class xCTDbNativeTypeAccess<xCTString<char>, xDbType::eText>;

void _xCreateNativeDbTypeAccesses(bool start)
{
    // A restarted kernel's classes keep the accesses of the first start.
    xCMetaClassLister const& rLister = xCMetaClassLister::GrabInstance();
    if (!start || rLister.IsTerminated() || rLister.IsRestarted())
        return;
    AddAccess<float, xDbType::eReal>();
    AddAccess<unsigned int, xDbType::eInteger>();
    AddAccess<int, xDbType::eInteger>();
    AddAccess<xCTString<char>, xDbType::eText>();
}

// Null means the type cannot be stored: the interface's class is not built, the type has no
// default aspect, or no adapter was found. BuildFromClass then leaves the field out.
xIDbNativeTypeAccess const* xFindDbNativeTypeAccess(xIMetaType const& type)
{
    xCMetaClass const* const pApi = xCTRegisterClass<xIDbNativeTypeAccess>::MetaClass();
    xIMetaAspect const* const pAspect = type.GetDefaultAspect();
    if (!_xIsMetaClassBuilt(pApi) || !pAspect)
        return nullptr;
    return static_cast<xIDbNativeTypeAccess const*>(type.FindAdaptedApi(*pApi, *pAspect, true));
}

void xCDbRowInput::Clear()
{
    m_sColumns = xCTStr<char>();
    m_sValues = xCTStr<char>();
    m_uCount = 0;
}

// The literal goes in as it stands, so text must arrive already quoted. Both lists grow together,
// which keeps the nth column beside the nth literal.
void xCDbRowInput::AddValue(xCTStr<char> const& column, xCTStr<char> const& literal)
{
    if (m_uCount != 0)
    {
        m_sColumns.AddStr(", ");
        m_sValues.AddStr(", ");
    }
    m_sColumns.AddStr(column);
    m_sValues.AddStr(literal);
    ++m_uCount;
}

void xCDbRowInput::AddValue(xCTStr<char> const& column, void* value, xIDbNativeTypeAccess const& access)
{
    xCTString<char> sLiteral;
    access.AddFormatValue(value, sLiteral);
    AddValue(column, sLiteral);
}

void xCDbRowInput::AddValue(xCTStr<char> const& column, void* value, xIMetaType const& type)
{
    if (xIDbNativeTypeAccess const* const pAccess = xFindDbNativeTypeAccess(type))
        AddValue(column, value, *pAccess);
}

void xCDbRowInput::AddValue(xCTStr<char> const& column, xCTypedPtr const& value)
{
    if (value.m_pObject && value.m_pClass)
        AddValue(column, value.m_pObject, *value.m_pClass);
}

// The count starts at 1 for this holder. A default-constructed result has no count until it is
// first copied.
xCDbResult::xCDbResult(xIDb& db, xCSafePtr const& statement, xCSafePtr const& context)
    : m_piCount(new int(1)), m_pDb(&db), m_oStatement(statement), m_oContext(context)
{
}

xCDbResult::xCDbResult(xCDbResult const& other)
{
    _Share(other);
}

xCDbResult& xCDbResult::operator=(xCDbResult const& other)
{
    if (this == &other)
        return *this;
    // The other may be a copy of this one: count it before letting go.
    if (!other.m_piCount)
        other.m_piCount = new int(1);
    // If both share one count of 2, it goes to 3 here and back to 2 in _Release, so it never
    // touches zero on the way.
    ++*other.m_piCount;
    _Release();
    m_piCount = other.m_piCount;
    m_pDb = other.m_pDb;
    m_oStatement = other.m_oStatement;
    m_oContext = other.m_oContext;
    return *this;
}

// Overwrites m_piCount without releasing it, so it fits only an object that holds nothing yet, as
// in the copy constructor.
void xCDbResult::_Share(xCDbResult const& other)
{
    // The source gets a count of 1 for itself first; the increment below then makes it 2 for the
    // pair. The pointer is mutable because the source is const.
    if (!other.m_piCount)
        other.m_piCount = new int(1);
    m_piCount = other.m_piCount;
    ++*m_piCount;
    m_pDb = other.m_pDb;
    m_oStatement = other.m_oStatement;
    m_oContext = other.m_oContext;
}

// With two holders the first call goes from 2 to 1 and leaves the back end alone; the second
// reaches 0 and calls it. The database is reached through a plain pointer, so it must outlive its
// results.
void xCDbResult::_Release()
{
    if (!m_piCount)
        return;
    if (--*m_piCount == 0)
    {
        delete m_piCount;
        // Cleared before the back end is called, so the result it receives no longer points to the
        // freed count but still has its statement and context.
        m_piCount = nullptr;
        if (m_pDb)
            m_pDb->_ReleaseResult(*this);
    }
    m_piCount = nullptr;
}

// False without a database, so a loop over a default-constructed result ends at once.
bool xCDbResult::Next()
{
    return m_pDb && m_pDb->_StepNext(*this);
}

unsigned xCDbResult::GetFieldsCount() const
{
    return m_pDb ? m_pDb->_GetFieldsCount(*this) : 0;
}

// The field keeps a pointer to this result, not a copy, so it must not be used after the result is
// gone.
xCDbResultField xCDbResult::GetField(unsigned int column) const
{
    return xCDbResultField(*this, column);
}

// Like the other getters here, passes the field itself to the back end, which reads the column
// from it. A result without a database gives zero or an empty value.
int xCDbResultField::GetInt() const
{
    return m_pResult->GetDb() ? m_pResult->GetDb()->_GetInt(*this) : 0;
}

unsigned int xCDbResultField::GetUInt() const
{
    return m_pResult->GetDb() ? m_pResult->GetDb()->_GetUInt(*this) : 0;
}

long long xCDbResultField::GetInt64() const
{
    return m_pResult->GetDb() ? m_pResult->GetDb()->_GetInt64(*this) : 0;
}

float xCDbResultField::GetFloat() const
{
    return m_pResult->GetDb() ? m_pResult->GetDb()->_GetFloat(*this) : 0.0f;
}

double xCDbResultField::GetDouble() const
{
    return m_pResult->GetDb() ? m_pResult->GetDb()->_GetDouble(*this) : 0.0;
}

xCTString<char> xCDbResultField::GetText() const
{
    return m_pResult->GetDb() ? m_pResult->GetDb()->_GetText(*this) : xCTString<char>();
}

xCTBuffer<unsigned char const> xCDbResultField::GetBlob() const
{
    return m_pResult->GetDb() ? m_pResult->GetDb()->_GetBlob(*this) : xCTBuffer<unsigned char const>();
}

// The first call creates the count. Copies made before it hold a null pointer and do not share
// that count; copies made afterwards do.
void xCDbRefCount::IncRef()
{
    if (m_piCount)
        ++*m_piCount;
    else
        m_piCount = new int(1);
}

// Only this copy's pointer is cleared at zero. Other copies still hold the old address, so the
// call that reaches zero must be the last use of any of them.
int xCDbRefCount::DecRef()
{
    if (!m_piCount)
        return 0;
    int const iCount = --*m_piCount;
    if (iCount == 0)
    {
        delete m_piCount;
        m_piCount = nullptr;
    }
    return iCount;
}

void xCDbMetaClassTableDesc::Clear()
{
    m_sTableName = xCTStr<char>();
    m_voColumns.Clear();
    m_vpFields.Clear();
    m_vpAccesses.Clear();
}

void xCDbMetaClassTableDesc::BuildFromClass(xIMetaClass const& metaClass)
{
    // Needed before a rebuild, because FormatTableName appends to the name and the lists are only
    // added to.
    Clear();
    FormatTableName(metaClass.GetId(), m_sTableName);
    for (xIMetaField const* pField = metaClass.GetFields(); pField; pField = pField->GetNextField())
    {
        xIMetaType const* const pType = pField->GetValueType();
        xIDbNativeTypeAccess const* const pAccess = pType ? xFindDbNativeTypeAccess(*pType) : nullptr;
        // Skips before anything is added, so the three lists stay the same length and in step.
        if (!pAccess || pAccess->GetType() == xDbType::eNone)
            continue;
        xCDbColumnDesc& rColumn = m_voColumns.Add();
        FormatColumnName(pField->GetId(), rColumn.m_sName);
        rColumn.m_eType = pAccess->GetType();
        m_vpFields.AddCopy(pField);
        m_vpAccesses.AddCopy(pAccess);
    }
}

// Pads the id with zeros to ten places: 5423 gives "class_0000005423". ScanTableName reverses it.
void xCDbMetaClassTableDesc::FormatTableName(unsigned int classId, xCTString<char>& out)
{
    out.AddPrint("class_%010d", int(classId));
}

void xCDbMetaClassTableDesc::FormatColumnName(unsigned int memberId, xCTString<char>& out)
{
    out.AddPrint("field_%010d", int(memberId));
}

int xCDbMetaClassTableDesc::ScanTableName(char const* text)
{
    return _xScanName(text, "class_%010d");
}

int xCDbMetaClassTableDesc::ScanColumnName(char const* text)
{
    return _xScanName(text, "field_%010d");
}

// Adds to the row without clearing it. The object must be of the class the description was built
// from, as the fields read it through an untyped pointer.
void xCDbMetaClassTableDesc::BuildRowInput(void const* object, xIMetaType const&, xCDbRowInput& row) const
{
    for (unsigned i = 0; i < m_voColumns.GetCount(); ++i)
    {
        xCVariant oValue;
        m_vpFields[i]->_GetValue(const_cast<void*>(object), oValue, xCt::uMax, 0);
        // A field that gives no value has nothing to format.
        if (!oValue.IsEmpty())
            row.AddValue(m_voColumns[i].m_sName, oValue.GetData(), *m_vpAccesses[i]);
    }
}

// Takes result field i for column i, so the query must return the columns in the description's
// order. It does not step the result; the caller calls Next first.
void xCDbMetaClassTableDesc::ReadRowOutput(void* object, xIMetaType const&, xCDbResult const& result) const
{
    for (unsigned i = 0; i < m_voColumns.GetCount(); ++i)
    {
        xCVariant oValue;
        m_vpAccesses[i]->ReadValue(result.GetField(i), oValue);
        m_vpFields[i]->SetValue(object, oValue, xCt::uMax, 0);
    }
}

bool xIDb::UpdateTable(xCTStr<char> const& table, xCTBuffer<xCDbColumnDesc const> const& columns)
{
    xCTVector<xCDbColumnDesc> voPresent;
    if (!GetTableColumns(table, voPresent))
        return false;
    // A failed step does not stop the others, as each call stands to the left of the && and so
    // still runs; the return value tells whether all succeeded.
    bool bOk = true;
    xCTBuffer<xCDbColumnDesc const> const oPresent = voPresent;
    // Removal comes first to free the name. With a as integer present and a as real wanted, the
    // old a goes before the new one is added.
    for (xCDbColumnDesc const& rColumn : voPresent)
        if (!_xHasEqual(columns, rColumn))
            bOk = RemoveColumn(table, rColumn) && bOk;
    for (unsigned i = 0; i < columns.GetCount(); ++i)
        if (!_xHasEqual(oPresent, columns[i]))
            bOk = AddColumn(table, columns[i]) && bOk;
    return bOk;
}

bool xIDb::CreateClassTable(xCDbMetaClassTableDesc const& table)
{
    return CreateTable(table.GetTableName(), table.GetColumns());
}

bool xIDb::UpdateClassTable(xCDbMetaClassTableDesc const& table)
{
    return UpdateTable(table.GetTableName(), table.GetColumns());
}

bool xIDb::CreateOrUpdateTable(xCTStr<char> const& table, xCTBuffer<xCDbColumnDesc const> const& columns)
{
    return HasTable(table) ? UpdateTable(table, columns) : CreateTable(table, columns);
}

bool xIDb::CreateOrUpdateClassTable(xCDbMetaClassTableDesc const& table)
{
    return CreateOrUpdateTable(table.GetTableName(), table.GetColumns());
}

// InsertRow is called even when no field gave a value, so a back end can receive an empty row.
bool xIDb::InsertRowInClassTable(xCDbMetaClassTableDesc const& table, void const* object, xIMetaType const& type)
{
    xCDbRowInput oRow;
    table.BuildRowInput(object, type, oRow);
    return InsertRow(table, oRow);
}

bool xIDb::InsertRowInClassTable(xCDbMetaClassTableDesc const& table, xCTypedPtr const& object)
{
    if (!object.m_pClass)
        return false;
    return InsertRowInClassTable(table, object.m_pObject, *object.m_pClass);
}
