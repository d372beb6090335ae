// The text format writer (.xt): an object graph as readable lines, one field
// a line, with the class table, the object table, one block per pointed
// object and the main object's block. A text value is kept on its line: a
// line feed is written as \n, so .xt cannot carry a carriage return (.xb
// does); a text with a line feed or a backslash loses its carriage returns.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Streams/xFileTextStream.h"
#include "Common/Kernel/Containers/xPair.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Streams/xTextStream.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

class xCTextSaver : public xISerializer
{
public:
    static constexpr xUInt16 c_uMajorVersion = 1;
    static constexpr xUInt16 c_uMinorVersion = 12;

    xCTextSaver();
    ~xCTextSaver() override;

    using xISerializer::Serialize;

    // Takes the stream (not owned) and writes the header.
    bool Open(xIWriteTextStream& stream);
    // Opens a file of its own for writing, then writes the header.
    bool Open(xCTStr<char> const& path);
    void Close();
    bool WriteHeader();
    bool WriteHeaderFlags();

    // The class table, the object table, the pointed objects, then the main object.
    bool ProcessObjectAndPointers(xISerializable& object, char const* name) override;
    bool SerializeObject(xISerializable& object, char const* name, bool unused);
    // A comment line; every line of the text starts with "//".
    void AddDebug(char const* text) override;
    void WriteIndent();

    bool IsSaving() const override { return true; }
    xCVersion GetFileVersion() const override { return xCVersion(c_uMajorVersion, c_uMinorVersion); }

    bool Serialize(xISerializable*& pointer, char const* name) override;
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
    bool _WriteString(char const* text, unsigned length, char const* name);
    // The index of the object's class in the class table, or -1.
    int _FindClassIndex(xISerializable const& object) const;
    // The object's index in the object table, or -1; through a sorted copy of
    // the table, as graphs of levels hold many thousands of objects.
    int _FindObjectIndex(xISerializable const* object) const;
    void _BuildObjectIndex();

    xCFileTextStream m_oFile;
    xIWriteTextStream* m_pStream = nullptr;
    // Tabs before each field and object line; never changed.
    xInt32 m_i32Indent = 0;
    xCTString<char> m_sScratch;
    xCTVector<xCTPair<xISerializable const*, unsigned>> m_voObjectIndex;
};

// A main object made of object pointers, so that several objects are copied as one text.
class xCGameObjectVectorSerializable : public xISerializable
{
public:
    // Answers as xISerializable itself.
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    bool Serialize(xISerializer& serializer) override;

    xCTVector<xISerializable*> m_vpObjects;
};
