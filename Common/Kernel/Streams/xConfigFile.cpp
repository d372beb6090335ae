// The typed ini reader.
#include "Common/Kernel/Streams/xConfigFile.h"

#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileOpen.h"
#include "Common/Kernel/Containers/xInterval.h"
#include "Common/Kernel/Streams/xMiniIni.h"

#include <cstring>

namespace
{
// Typed values are read through this buffer: at most 125 characters.
constexpr unsigned c_uValueSize = 128;
// Texts are read through this one: at most 1021 characters.
constexpr unsigned c_uStringSize = 1024;
// Smaller caller buffers could not even hold the missing-key marker.
constexpr unsigned c_uScratchSize = 16;

// Scans the value into up to three integers; the number scanned, or -1 when
// the value could not be read.
int ScanInts(xCConfigFile const& file, char const* section, char const* key, char const* format, int (&values)[3])
{
    char acValue[c_uValueSize];
    if (!file._ReadValueFromIniFile(section, key, acValue, c_uValueSize))
        return -1;
    // All three slots are passed whatever the format asks for, so a format may hold up to three
    // conversions, each of them for an int.
    return xStrScan(acValue, format, &values[0], &values[1], &values[2]);
}

int ScanFloats(xCConfigFile const& file, char const* section, char const* key, char const* format, float (&values)[4])
{
    char acValue[c_uValueSize];
    if (!file._ReadValueFromIniFile(section, key, acValue, c_uValueSize))
        return -1;
    return xStrScan(acValue, format, &values[0], &values[1], &values[2], &values[3]);
}

// The scanner has written every value it matched: the leading outputs take them.
template <class T, class V, unsigned n>
bool Deliver(int scanned, V const (&values)[n], T* const (&outputs)[n], unsigned wanted)
{
    // The bound on wanted also keeps the loop away from the null outputs that the shorter reads
    // pass. For "3 4" with three values wanted, the first two outputs become 3 and 4, the third is
    // left alone and the result is false.
    for (int i = 0; i < scanned && unsigned(i) < wanted; ++i)
        *outputs[i] = T(values[i]);
    // The comparison must be signed: as an unsigned number, the -1 of a failed read would pass for
    // a large count.
    return scanned >= int(wanted);
}

// Scans into local integers and converts them to T on delivery. Outputs beyond wanted may be null.
template <class T>
bool ReadInts(xCConfigFile const& file, char const* section, char const* key, char const* format, T* a, T* b, T* c,
              unsigned wanted)
{
    int aiValues[3] = {};
    T* const apOutputs[3] = {a, b, c};
    return Deliver(ScanInts(file, section, key, format, aiValues), aiValues, apOutputs, wanted);
}

bool ReadFloats(xCConfigFile const& file, char const* section, char const* key, char const* format, float* a, float* b,
                float* c, float* d, unsigned wanted)
{
    float afValues[4] = {};
    float* const apOutputs[4] = {a, b, c, d};
    return Deliver(ScanFloats(file, section, key, format, afValues), afValues, apOutputs, wanted);
}
} // namespace

bool xCConfigFile::Open(xCTStr<char> const& path)
{
    // The path is built in a local string, so a failed Open leaves the previously opened path in
    // force.
    xCTString<char> sPath(path);
    if (!xFile::GetFileExists(sPath.Sz()))
        return false;
    // A folder or an unreadable file in its place leaves every key at its
    // default: say so once, here, rather than let the defaults' consequences
    // be the only trace. (Opening a zip entry would inflate it: those are
    // files whenever they exist.)
    FILE* pFile = nullptr;
    // For a zip asset the second operand is not evaluated, so pFile stays null and the trial read
    // below is skipped.
    bool bReadable =
        xFile::IsAssetInZip(sPath.Sz()) || xFile::OpenFile(pFile, sPath.Sz(), xCFileOpen::TextReadExisting);
    if (pFile)
    {
        char ch = 0;
        bool bAtEnd = false;
        // Opening alone does not prove that the content can be read, so one byte is tried. An
        // empty file fails that read but reports its end, and still counts as readable.
        bReadable = xFile::ReadFile(pFile, &ch, 1, &bAtEnd) || bAtEnd;
        xFile::CloseFile(pFile);
    }
    if (!bReadable)
        xLog(xSLogLevel::Warn, "xConfigFile", "ini file %s cannot be read: its keys keep their defaults", sPath.Sz());
    // Done after the warning, which still needs sPath. An unreadable file is kept as open too, and
    // its reads then fail one by one.
    m_sPath = static_cast<xCTString<char>&&>(sPath);
    return true;
}

bool xCConfigFile::_ReadValueFromIniFile(char const* section, char const* key, char* buffer, unsigned int size) const
{
    if (!IsOpen() || size == 0)
        return false;
    // The missing-key marker has 13 characters, so a smaller buffer would cut it and the
    // comparison would no longer recognise it. The value is read through a 16-byte buffer, which
    // accepts up to 13 characters, and is then copied within the caller's size. Unlike in larger
    // buffers, a value too long for the caller can therefore succeed here in shortened form.
    if (size < c_uScratchSize)
    {
        char acScratch[c_uScratchSize];
        if (!_ReadValueFromIniFile(section, key, acScratch, c_uScratchSize))
            return false;
        save_strncpy(buffer, acScratch, int(size), xSIniQuote::eNone);
        return true;
    }
    // A null section or one without a bar goes straight to the single-section read.
    if (!section || !std::strchr(section, '|'))
        return __ReadValueFromIniFile(section, key, buffer, size);

    xCTString<char> sAlternative;
    // Each pass tries the text up to the next bar. For "A||B" it tries "A", skips the empty name
    // and then tries "B".
    for (char const* pStart = section;; ++pStart)
    {
        char const* pEnd = std::strchr(pStart, '|');
        unsigned const uLength = unsigned(pEnd ? pEnd - pStart : std::strlen(pStart));
        if (uLength)
        {
            sAlternative = xCTStr<char>(pStart, uLength);
            // An alternative whose value is too long fails like one without the key, so the search
            // moves on to the next.
            if (__ReadValueFromIniFile(sAlternative.Sz(), key, buffer, size))
                return true;
        }
        if (!pEnd)
            return false;
        // Left on the bar itself; the loop's increment steps over it.
        pStart = pEnd;
    }
}

bool xCConfigFile::__ReadValueFromIniFile(char const* section, char const* key, char* buffer, unsigned int size) const
{
    if (!IsOpen() || size == 0)
        return false;
    // The buffer is written even when the read fails: it then holds the marker or a value that may
    // be cut, so callers must use it only after a true result.
    int const iLength = ini_gets(section, key, c_szNotFound, buffer, int(size), m_sPath.Sz());
    if (std::strcmp(buffer, c_szNotFound) == 0)
        return false;
    // With a 128-byte buffer, 125 characters pass (127 < 128) and 126 do not.
    return unsigned(iLength) + 2 < size;
}

// The section is one plain name here: a bar in it does not separate alternatives as it does for
// reads.
bool xCConfigFile::_WriteValueToIniFile(char const* section, char const* key, char const* value)
{
    return ini_puts(section, key, value, m_sPath.Sz()) != 0;
}

bool xCConfigFile::ReadUInt(char const* section, char const* key, unsigned int& value) const
{
    // The text is scanned as a signed integer and then converted, so "-1" arrives as the largest
    // unsigned value.
    return ReadInts<unsigned int>(*this, section, key, "%d", &value, nullptr, nullptr, 1);
}

bool xCConfigFile::ReadUInt(char const* section, char const* key, unsigned int& a, unsigned int& b) const
{
    return ReadInts<unsigned int>(*this, section, key, "%d %d", &a, &b, nullptr, 2);
}

bool xCConfigFile::ReadUInt(char const* section, char const* key, unsigned int& a, unsigned int& b, unsigned int& c) const
{
    return ReadInts<unsigned int>(*this, section, key, "%d %d %d", &a, &b, &c, 3);
}

bool xCConfigFile::ReadInt(char const* section, char const* key, int& value) const
{
    return ReadInts<int>(*this, section, key, "%d", &value, nullptr, nullptr, 1);
}

bool xCConfigFile::ReadInt(char const* section, char const* key, int& a, int& b) const
{
    return ReadInts<int>(*this, section, key, "%d %d", &a, &b, nullptr, 2);
}

bool xCConfigFile::ReadInt(char const* section, char const* key, int& a, int& b, int& c) const
{
    return ReadInts<int>(*this, section, key, "%d %d %d", &a, &b, &c, 3);
}

bool xCConfigFile::ReadFloat(char const* section, char const* key, float& value) const
{
    return ReadFloats(*this, section, key, "%f", &value, nullptr, nullptr, nullptr, 1);
}

bool xCConfigFile::ReadFloat(char const* section, char const* key, float& a, float& b) const
{
    return ReadFloats(*this, section, key, "%f %f", &a, &b, nullptr, nullptr, 2);
}

bool xCConfigFile::ReadFloat(char const* section, char const* key, float& a, float& b, float& c) const
{
    return ReadFloats(*this, section, key, "%f %f %f", &a, &b, &c, nullptr, 3);
}

bool xCConfigFile::ReadFloat(char const* section, char const* key, float& a, float& b, float& c, float& d) const
{
    return ReadFloats(*this, section, key, "%f %f %f %f", &a, &b, &c, &d, 4);
}

bool xCConfigFile::ReadFloatInterval(char const* section, char const* key, xCTInterval<float>& interval) const
{
    float afValues[4] = {};
    int const iScanned = ScanFloats(*this, section, key, "%f %f", afValues);
    // One number is enough here, which is why this does not go through ReadFloats: "5" gives the
    // ends 5 and 5, and "2 8" gives 2 and 8. Both a failed read (-1) and text that is no number
    // leave the interval alone.
    if (iScanned < 1)
        return false;
    interval.Set(afValues[0], iScanned == 1 ? afValues[0] : afValues[1]);
    return true;
}

bool xCConfigFile::ReadColor(char const* section, char const* key, xCColor& color) const
{
    // The components are written straight into the colour, so "1 0.5" returns false but has
    // already changed red and green.
    return ReadFloats(*this, section, key, "%f %f %f %f", &color.m_fR, &color.m_fG, &color.m_fB, &color.m_fA, 4);
}

bool xCConfigFile::ReadBool(char const* section, char const* key, bool& value) const
{
    int aiValues[3] = {};
    // Only numbers are understood: "2" reads as true, while the word "true" does not scan, so the
    // call returns false and the output keeps its value.
    if (ScanInts(*this, section, key, "%d", aiValues) != 1)
        return false;
    value = aiValues[0] != 0;
    return true;
}

bool xCConfigFile::ReadString(char const* section, char const* key, xCTString<char>& value) const
{
    char acValue[c_uStringSize];
    if (!_ReadValueFromIniFile(section, key, acValue, c_uStringSize))
        return false;
    value = acValue;
    return true;
}

// The default also answers for a value that is present but does not scan or is too long, so the
// caller cannot tell these cases from a missing key.
float xCConfigFile::ReadOrDefaultFloat(char const* section, char const* key, float defaultValue) const
{
    float fValue = 0.0f;
    return ReadFloat(section, key, fValue) ? fValue : defaultValue;
}

xCTString<char> xCConfigFile::ReadOrDefaultString(char const* section, char const* key,
                                                  xCTStr<char> const& defaultValue) const
{
    char acValue[c_uStringSize];
    // A text of 1022 characters or more yields the default, not a shortened text.
    if (!_ReadValueFromIniFile(section, key, acValue, c_uStringSize))
        return xCTString<char>(defaultValue);
    return xCTString<char>(acValue);
}
