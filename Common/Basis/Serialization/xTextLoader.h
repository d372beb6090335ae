// The text format reader (.xt): reads the lines written by xCTextSaver into a
// caller's main object, creating the pointed objects. It is positional: each
// field takes the next data line and what follows its first "="; names and
// type tags are not compared. Also the line functions other text readers use.
#pragma once

#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xLoadedObjectGraph.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Streams/xFileTextStream.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Streams/xTextStream.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

class xCMemoryTextStream;
class xIMetaClass;

inline constexpr unsigned c_uTextLoaderBufferSize = 65000;
inline constexpr xUInt16 c_uTextMajorVersion = 1;
inline constexpr xUInt16 c_uTextMinorVersion = 12;

// One line buffer for every text load: one load at a time, on the game thread.
extern char g_oCTextLoaderBuffer[c_uTextLoaderBufferSize];
// After each data-line lookup: the characters that followed the "=".
extern xUInt32 g_uFileGetLineReadChars;

// One line; null when it cannot be read (or does not fit). Given the address
// of g_uFileGetLineReadChars, a line of 0 or more than 64,999 characters
// comes back as an empty text; any other count receives the length.
char* FileGetLine(xIReadTextStream& stream, xUInt32* count, char* buffer, unsigned size);
// The start of the next data line (tabs skipped); an empty text at the end
// of the stream, null when a read fails.
char* FileGetDataLine(xIReadTextStream& stream, xUInt32* count, char* buffer, unsigned size);
// What follows the first "=" of the next data line, and its length.
char* FileGetDataOnDataLine(xIReadTextStream& stream, xUInt32* count, char* buffer, unsigned size);

class xCTextLoader : public xISerializer
{
public:
    // Bounds for a damaged file: the binary format's class limit, and the
    // pointer vectors' object limit.
    static constexpr int c_iMaxClasses = 512;
    static constexpr int c_iMaxObjects = 1000000;

    xCTextLoader();
    ~xCTextLoader() override;

    using xISerializer::Serialize;

    // Takes the stream (not owned) and reads the header.
    bool Open(xIReadTextStream& stream);
    // Opens a file of its own for reading, then reads the header.
    bool Open(xCTStr<char> const& path);
    void Close();
    bool ReadHeader();
    bool ReadHeaderFlags();

    // The tables, the pointed objects and the main object, then the post-load pass.
    bool ProcessObjectAndPointers(xISerializable& object, char const* name) override;
    // An object declared by its class name on its own line (older files only).
    bool CreateAndUnSerializeObject(xISerializable*& out);

    bool IsSaving() const override { return false; }
    xCVersion GetFileVersion() const override { return xCVersion(m_u16Major, m_u16Minor); }
    xCTStr<char> GetDebugDataSourceName() const override;
    // Why the last refused operation failed, with the line where the file
    // has one (empty when none did).
    xCTStr<char> GetLastError() const { return m_sError; }

    bool Serialize(xISerializable*& pointer, char const* name) override;

    void DropPointerRead(xISerializable const& object) override;
    bool Serialize(xISerializable& object, char const* name) override;
    bool Serialize(int& value, char const* name) override;
    bool Serialize(unsigned int& value, char const* name) override;
    bool Serialize(long long& value, char const* name) override;
    bool Serialize(unsigned long long& value, char const* name) override;
    bool Serialize(float& value, char const* name) override;
    bool Serialize(bool& value, char const* name) override;
    bool Serialize(unsigned char& value, char const* name) override;
    bool Serialize(xCTString<char>& value, char const* name) override;
    bool Serialize(xCTString<wchar_t>& value, char const* name) override;
    bool Serialize(char* chars, unsigned count, char const* name) override;
    bool Serialize(wchar_t* chars, unsigned count, char const* name) override;
    bool Serialize(void* bytes, unsigned size, char const* name) override;

private:
    // The value of the next data line into the shared buffer; null (logged)
    // when the line cannot be read or the data has ended.
    char const* _ReadValue(char const* what);
    char const* _ReadValue(char const* what, char* buffer, unsigned size);
    // The start of the next data line; null (logged) as above.
    char const* _ReadDataLine(char const* what);
    bool _ReadClassTable();
    bool _ReadObjectTable();
    // The class of an object-table line: by index, id or name; null (logged)
    // when there is none or it makes no serialisable objects.
    xIMetaClass* _FindObjectClass(char const* value);
    xIMetaClass* _LookUpObjectClass(char const* value);
    // The objects of the table that the main object's pointers do not reach
    // and no owner took (TakeLoadedObject), destroyed; after a failed load,
    // every one that no owner took.
    void _DestroyUnclaimedObjects(bool failed);
    // An object's classes against the class-table entry it names.
    bool _CheckTableClasses(xISerializable& object, unsigned classIndex);
    // Logs the failure and keeps the first reason of the operation; always false.
    bool _Fail(char const* what, char const* detail = nullptr);

    xIReadTextStream* m_pStream = nullptr;
    // The stream when it is a memory stream, whose lines are read in place.
    xCMemoryTextStream* m_pMemory = nullptr;
    xCFileTextStream m_oFile;
    xUInt16 m_u16Major = 0;
    xUInt16 m_u16Minor = 0;
    // Embedded objects being read; bounded by the load-info stack's depth.
    unsigned m_uDepth = 0;
    // Lines read, for the messages.
    unsigned m_uLine = 0;
    xCTString<char> m_sError;
    // Per object of the table: its class; and the pointers read between them.
    xCTVector<xIMetaClass*> m_vpCreatedClasses;
    xCLoadedObjectGraph m_oPointers;
    // Per class of the table: its meta class once an object line found it.
    xCTVector<xIMetaClass*> m_vpTableClasses;
    // Per class of the table: the class whose chain matched it without a hook.
    xCTVector<xIMetaClass const*> m_vpCheckedClasses;
};

// Reads the per-object class text of files older than version 10, from an
// object's own class up, checking each against the current class chain.
class xCTextLoaderHarvester : public xIClassInfoHarvester
{
public:
    xCTextLoaderHarvester(xISerializer& serializer, xISerializable& object, char const* classText);
    bool OnNewClass(xCTStr<char> const& name, xUInt32 id, xUInt32 major, xUInt32 minor) override;

private:
    xISerializer& m_rSerializer;
    xISerializable& m_rObject;
    char const* m_pPosition;
    bool m_bStop = false;
    int m_iSkipCount = 0;
};
