// Several ini files read as one.
#include "Common/Kernel/Streams/xConfigFileSet.h"

// Keeps the ini files that opened in a vector and runs the four typed reads through one shared
// loop, which gets the matching xCConfigFile reader as a member pointer. A path that fails to open
// leaves no entry, so a set without files answers false to every read.
void xCConfigFileSet::AddCfgFile(xCTStr<char> const& path)
{
    xCConfigFile oFile;
    if (oFile.Open(path))
        m_oFiles.AddCopy(oFile);
}

// The template is private and used only by the four readers below, so its body can stay here
// instead of in the header.
template <class T>
bool xCConfigFileSet::_Read(char const* section, char const* key, T& value,
                            bool (xCConfigFile::*read)(char const*, char const*, T&) const) const
{
    for (xCConfigFile const& oFile : m_oFiles)
        if (oFile.IsOpen() && (oFile.*read)(section, key, value))
            return true;
    return false;
}

bool xCConfigFileSet::ReadFloat(char const* section, char const* key, float& value) const
{
    return _Read<float>(section, key, value, &xCConfigFile::ReadFloat);
}

bool xCConfigFileSet::ReadBool(char const* section, char const* key, bool& value) const
{
    return _Read<bool>(section, key, value, &xCConfigFile::ReadBool);
}

bool xCConfigFileSet::ReadInt(char const* section, char const* key, int& value) const
{
    return _Read<int>(section, key, value, &xCConfigFile::ReadInt);
}

bool xCConfigFileSet::ReadUInt(char const* section, char const* key, unsigned int& value) const
{
    return _Read<unsigned int>(section, key, value, &xCConfigFile::ReadUInt);
}
